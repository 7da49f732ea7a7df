#pragma once
// Where printed pages go: the system's default printer, or a PDF file in the
// working folder when the system has no printer. Layouts paint on the device
// a sink gives them and never ask which one it is.
#include <QPageLayout>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QSaveFile;

namespace brevano {
class StatusLine;
}

namespace brevano::print {

class PrintSink {
public:
    virtual ~PrintSink() = default;
    // Starts a document: the device to paint its pages on, or null (error
    // says why). The device lives until finish().
    virtual QPagedPaintDevice *begin(const QString &jobName, const QPageLayout &layout, QString *error) = 0;
    // Ends the document once the painter on the device has ended; false
    // (error says why) when it did not reach its destination.
    virtual bool finish(QString *error) = 0;
    // Drops a document that could not be painted whole: nothing of it
    // reaches the destination.
    virtual void cancel() {}
    // The file the last document was written to; "" for a printer.
    virtual QString destination() const { return QString(); }
    // A printer takes a page form as a job of its own, page by page; a file
    // takes a document whole.
    virtual bool onePagePerJob() const { return false; }
};

// Writes each document to "<job name>.pdf" in a folder, never replacing a
// file: an existing name gets " (2)", " (3)", ... before the extension. Or,
// made with toFile(), to one file chosen by the user, which it replaces.
// A document is written under a temporary name beside its place, every
// write checked, and renamed into place only when complete; a failure names
// the file and the reason, and leaves nothing behind.
class PdfFileSink : public PrintSink {
public:
    explicit PdfFileSink(QString folder);
    static std::unique_ptr<PdfFileSink> toFile(const QString &path);
    ~PdfFileSink() override;

    QPagedPaintDevice *begin(const QString &jobName, const QPageLayout &layout, QString *error) override;
    bool finish(QString *error) override;
    void cancel() override;
    QString destination() const override { return m_path; }

private:
    QString m_folder;
    QString m_file; // the chosen file, "" for a name made from the job
    QString m_path;
    std::unique_ptr<QSaveFile> m_output;
    std::unique_ptr<QPdfWriter> m_writer;
};

// "Impossibile scrivere il file <file>: <reason>" for a file destination,
// "Errore di stampa: <reason>" for a printer.
QString printFailure(const PrintSink &sink, const QString &reason);

// The file name a job is written to in folder (see PdfFileSink).
QString pdfFileFor(const QString &folder, const QString &jobName);

// After a print: when it went to a file, status panel 1 reads "Stampa salvata
// in:" and panel 2 the file's path.
void reportPrintDestination(const PrintSink &sink, StatusLine &status);

} // namespace brevano::print
