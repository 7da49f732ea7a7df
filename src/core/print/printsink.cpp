#include "print/printsink.h"

#include "app/statusline.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>

namespace brevano::print {

QString pdfFileFor(const QString &folder, const QString &jobName)
{
    QString base = jobName.trimmed();
    // Characters that no file system accepts in a name.
    for (QChar &c : base)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'_';
    if (base.isEmpty())
        base = QStringLiteral("Stampa");
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

PdfFileSink::PdfFileSink(QString folder) : m_folder(std::move(folder)) {}

PdfFileSink::~PdfFileSink() = default;

QPagedPaintDevice *PdfFileSink::begin(const QString &jobName, const QPageLayout &layout,
                                      QString *error)
{
    m_writer.reset();
    if (!QFileInfo(m_folder).isDir()) {
        if (error)
            *error = QStringLiteral("Cartella di lavoro inesistente: ") + m_folder;
        return nullptr;
    }
    m_path = pdfFileFor(m_folder, jobName);
    m_writer = std::make_unique<QPdfWriter>(m_path);
    m_writer->setTitle(jobName);
    m_writer->setCreator(QStringLiteral("Brevano"));
    m_writer->setResolution(600);
    m_writer->setPageLayout(layout);
    return m_writer.get();
}

bool PdfFileSink::finish(QString *error)
{
    m_writer.reset();  // closes the file
    const QFileInfo written(m_path);
    if (!written.exists() || written.size() == 0) {
        if (error)
            *error = QStringLiteral("Impossibile scrivere il file ") + m_path;
        return false;
    }
    return true;
}

void reportPrintDestination(const PrintSink &sink, StatusLine &status)
{
    const QString file = sink.destination();
    if (file.isEmpty())
        return;
    status.setPanel(1, QStringLiteral("Stampa salvata in:"));
    status.setPanel(2, QDir::toNativeSeparators(file));
}

} // namespace brevano::print
