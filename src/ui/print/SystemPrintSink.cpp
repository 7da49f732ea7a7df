/*
 * Wraps a QPrinter as a print sink. begin checks that the named printer is valid, sets the job
 * name and page layout, then hands the printer out as the paint device. finish reports a printer
 * left in the Error state. defaultPrintSink picks the system's default printer, or a PDF file sink
 * in the session's working folder when the system reports none.
 */
#include "ui/print/SystemPrintSink.h"

#include "session/session.h"

#include <QPrinterInfo>

namespace brevano::ui {

SystemPrinterSink::SystemPrinterSink(const QString &printerName) : m_printer(QPrinter::HighResolution)
{
    m_printer.setPrinterName(printerName);
}

QPagedPaintDevice *SystemPrinterSink::begin(const QString &jobName, const QPageLayout &layout, QString *error)
{
    if (!m_printer.isValid()) {
        if (error)
            *error = QStringLiteral("Stampante non disponibile: ") + m_printer.printerName();
        return nullptr;
    }
    m_printer.setDocName(jobName);
    m_printer.setPageLayout(layout);
    return &m_printer;
}

bool SystemPrinterSink::finish(QString *error)
{
    if (m_printer.printerState() == QPrinter::Error) {
        if (error)
            *error = QStringLiteral("Errore di stampa su ") + m_printer.printerName();
        return false;
    }
    return true;
}

std::unique_ptr<print::PrintSink> defaultPrintSink(const Session &session)
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull())
        return std::make_unique<SystemPrinterSink>(printer.printerName());
    return std::make_unique<print::PdfFileSink>(session.workingFolder());
}

} // namespace brevano::ui
