/*
 * Writes printed documents to PDF files and words print failures for the user. begin opens a
 * QSaveFile at the chosen or generated path and returns a QPdfWriter on it; after painting, finish
 * commits the file, or cancel drops it. printFailure and reportPrintDestination depend only on the
 * sink's destination.
 */
#include "print/printsink.h"

#include "app/statusline.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

namespace brevano::print {

QString pdfFileFor(const QString &folder, const QString &jobName)
{
    QString base = jobName.trimmed();
    // Characters that no file system accepts in a name.
    for (QChar &c : base)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'_';
    // Only an empty or all-blank job name trims to empty here and gets the default base.
    if (base.isEmpty())
        base = QStringLiteral("Stampa");
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    // Example: with "Fattura.pdf" and "Fattura (2).pdf" present, the loop returns "Fattura
    // (3).pdf".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

namespace {

// Why a file could not be written, in the user's words, with the system's
// own text when it says more than "Unknown error".
QString fileFailure(const QFileDevice &file)
{
    QString reason;
    switch (file.error()) {
    case QFileDevice::OpenError: reason = QStringLiteral("impossibile creare il file"); break;
    case QFileDevice::PermissionsError: reason = QStringLiteral("permesso negato"); break;
    case QFileDevice::ResourceError: reason = QStringLiteral("spazio su disco esaurito"); break;
    case QFileDevice::RenameError: reason = QStringLiteral("impossibile dare al file il suo nome"); break;
    case QFileDevice::WriteError: reason = QStringLiteral("scrittura non riuscita (disco pieno?)"); break;
    default: reason = QStringLiteral("errore del file"); break;
    }
    const QString system = file.errorString();
    if (!system.isEmpty() && system != QLatin1String("Unknown error"))
        reason += QStringLiteral(" - ") + system;
    return reason;
}

} // namespace

PdfFileSink::PdfFileSink(QString folder) : m_folder(std::move(folder)) {}

std::unique_ptr<PdfFileSink> PdfFileSink::toFile(const QString &path)
{
    // For a chosen file the folder is only its directory; begin checks the folder only when no
    // file is set.
    auto sink = std::make_unique<PdfFileSink>(QFileInfo(path).absolutePath());
    sink->m_file = path;
    return sink;
}

PdfFileSink::~PdfFileSink()
{
    cancel();
}

QPagedPaintDevice *PdfFileSink::begin(const QString &jobName, const QPageLayout &layout, QString *error)
{
    // A document left open by an earlier begin is dropped first.
    cancel();
    if (m_file.isEmpty() && !QFileInfo(m_folder).isDir()) {
        if (error)
            *error = QStringLiteral("Cartella di lavoro inesistente: ") + QDir::toNativeSeparators(m_folder);
        return nullptr;
    }
    // m_path is set before opening, so the failure message below already names the file.
    m_path = m_file.isEmpty() ? pdfFileFor(m_folder, jobName) : m_file;
    m_output = std::make_unique<QSaveFile>(m_path);
    if (!m_output->open(QIODevice::WriteOnly)) {
        if (error)
            *error = printFailure(*this, fileFailure(*m_output));
        m_output.reset();
        return nullptr;
    }
    m_writer = std::make_unique<QPdfWriter>(m_output.get());
    m_writer->setTitle(jobName);
    m_writer->setCreator(QStringLiteral("Brevano"));
    // At 600 dots per inch, paintPageOnSheet's twip scale is 600/1440 device units per twip.
    m_writer->setResolution(600);
    m_writer->setPageLayout(layout);
    return m_writer.get();
}

bool PdfFileSink::finish(QString *error)
{
    // The writer goes before the file it writes into is checked or committed.
    m_writer.reset();
    if (!m_output) {
        if (error)
            *error = printFailure(*this, QStringLiteral("documento non avviato"));
        return false;
    }
    // Every write of the document, the flush at closing and the rename into
    // place: commit() fails (and removes the temporary file) if any failed.
    QString reason;
    bool committed = false;
    // Checked in order: an earlier write error, then an empty file with nothing painted, then the
    // commit itself.
    if (m_output->error() != QFileDevice::NoError)
        reason = fileFailure(*m_output); // NOLINT(bugprone-branch-clone): commit() only after clean writes
    else if (m_output->pos() == 0)
        reason = QStringLiteral("documento vuoto");
    else if (!m_output->commit())
        reason = fileFailure(*m_output);
    else
        committed = true;
    // cancelWriting keeps a failed or empty document from reaching its place.
    if (!committed)
        m_output->cancelWriting();
    m_output.reset();
    if (!committed) {
        if (error)
            *error = printFailure(*this, reason);
        return false;
    }
    return true;
}

void PdfFileSink::cancel()
{
    // With nothing begun it changes nothing, so the destructor and begin call it freely.
    m_writer.reset();
    if (m_output)
        m_output->cancelWriting();
    m_output.reset(); // the temporary file goes with it
}

QString printFailure(const PrintSink &sink, const QString &reason)
{
    const QString file = sink.destination();
    // Empty for a printer, or for a file sink before its first begin.
    if (file.isEmpty())
        return QStringLiteral("Errore di stampa: ") + reason;
    return QStringLiteral("Impossibile scrivere il file ") + QDir::toNativeSeparators(file) + QStringLiteral(": ")
           + reason;
}

void reportPrintDestination(const PrintSink &sink, StatusLine &status)
{
    const QString file = sink.destination();
    // A printer leaves the status panels untouched.
    if (file.isEmpty())
        return;
    status.setPanel(1, QStringLiteral("Stampa salvata in:"));
    status.setPanel(2, QDir::toNativeSeparators(file));
}

} // namespace brevano::print
