/*
 * Builds the text of a picture's link file and reads one back. linkFileContent writes the header,
 * the file element and one documento element per link, each followed by an empty line, ending
 * every line with CR LF. readLinkFile streams the XML and turns each documento element into a
 * DocumentLink, so a written file reads back as the same links in the same order.
 */
#include "attachments/linkfile.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace brevano::attachments {

QByteArray linkFileContent(const QString &sourcePath, const QString &fileName, const QList<DocumentLink> &links)
{
    const QString q(u'"');
    QStringList lines;
    lines << QStringLiteral("<?xml version=") + q + QStringLiteral("1.0") + q + QStringLiteral(" encoding=") + q
                 + QStringLiteral("utf-8") + q + QStringLiteral(" ?>");
    lines << QStringLiteral("<allegato>");
    lines << QStringLiteral("<file path=") + q + pulisci(sourcePath) + q + u'>' + pulisci(fileName)
                 + QStringLiteral("</file>");
    lines << QString();
    // Links are written in list order, which is the order readLinkFile later returns them in.
    for (const DocumentLink &l : links) {
        lines << QStringLiteral("<documento tipo =") + q + pulisci(l.tipo) + q + QStringLiteral(" numero=") + q
                     + l.numero + q + QStringLiteral(" anno=") + q + pulisci(l.anno) + q + u'>' + pulisci(l.cliente)
                     + QStringLiteral("</documento>");
        lines << QString();
    }
    lines << QStringLiteral("</allegato>");
    QByteArray out;
    for (const QString &line : std::as_const(lines))
        out += line.toUtf8() + "\r\n";
    return out;
}

LinkFileRead readLinkFile(const QString &path)
{
    LinkFileRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = QStringLiteral("impossibile aprire il file %1 (%2)")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return read;
    }
    QXmlStreamReader xml(&file);
    QList<DocumentLink> links;
    while (!xml.atEnd()) {
        // Any token other than a documento start tag is skipped; the loop ends at the end of the
        // file or at the first parse error.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("documento"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        DocumentLink link;
        // A missing attribute gives an empty string: an element with only two attributes gets an
        // empty anno.
        auto attribute = [&](int i) { return i < attributes.size() ? attributes.at(i).value().toString() : QString(); };
        link.tipo = attribute(0);
        link.numero = attribute(1);
        link.anno = attribute(2);
        // Reads up to the element's end tag, taking the text of any child elements too, so the
        // next readNext continues after this element.
        link.cliente = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        links.append(link);
    }
    // A document that is not well formed gives nothing, however far it went.
    if (xml.hasError()) {
        read.error = QStringLiteral("%1 (riga %2, colonna %3)")
                         .arg(xml.errorString())
                         .arg(xml.lineNumber())
                         .arg(xml.columnNumber());
        return read;
    }
    read.ok = true;
    read.links = links;
    return read;
}

} // namespace brevano::attachments
