#pragma once
// The link file of a picture (the picture's name + ".xml"): the documents
// the picture belongs to. UTF-8 text, lines ended by CR LF:
//   <?xml version="1.0" encoding="utf-8" ?>
//   <allegato>
//   <file path="source path">file name</file>
//   (empty)
//   <documento tipo ="D" numero="12" anno="2026">customer</documento>
//   (empty)                        ... one pair per linked document
//   </allegato>
#include "app/pulisci.h"
#include <QByteArray>
#include <QList>
#include <QString>

namespace brevano::attachments {

struct DocumentLink {
    QString tipo;    // "P" quote, "D" DDT, "F" invoice
    QString numero;  // as stored: quotes with "P-"
    QString anno;    // the year of the document's date
    QString cliente; // the customer's name
};

// Every written value but the number is cleaned by pulisci.
using brevano::pulisci;

// The whole link file.
QByteArray linkFileContent(const QString &sourcePath, const QString &fileName, const QList<DocumentLink> &links);

struct LinkFileRead {
    bool ok = false;
    QString error; // the parser's reason (or why the file could not be opened)
    QList<DocumentLink> links;
};

// Every "documento" element of the file, wherever it stands, in document
// order: its first three attributes by position (type, number, year) and its
// text. A file that cannot be opened or parsed gives no links and the reason.
LinkFileRead readLinkFile(const QString &path);

} // namespace brevano::attachments
