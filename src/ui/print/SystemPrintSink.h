#pragma once
// The system's default printer as a print sink, and the choice between it
// and a PDF file in the working folder when the system has no printer.
#include "print/printsink.h"

#include <QPrinter>
#include <memory>

namespace brevano {
class Session;
}

namespace brevano::ui {

class SystemPrinterSink : public print::PrintSink {
public:
    explicit SystemPrinterSink(const QString &printerName);
    QPagedPaintDevice *begin(const QString &jobName, const QPageLayout &layout, QString *error) override;
    bool finish(QString *error) override;
    bool onePagePerJob() const override { return true; }

private:
    QPrinter m_printer;
};

// The default printer when the system has one, otherwise a PDF file in the
// session's working folder.
std::unique_ptr<print::PrintSink> defaultPrintSink(const Session &session);

} // namespace brevano::ui
