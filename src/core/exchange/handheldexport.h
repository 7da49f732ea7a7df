#pragma once
// The archive export to the handheld edition: fornitori.xml, clienti.xml and
// Listino.xml written into the synchronisation folder, Windows-1252 with CR LF,
// in the exact layout the handheld reads.
#include "app/pulisci.h"
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace brevano {
class StatusLine;
}

namespace brevano::exchange {

// The namespace of the suppliers' root element.
inline constexpr auto kSuppliersNamespace = "http://www.brevano.it/schemas/fornitori";

// The escaped attributes are cleaned by pulisci.
using brevano::pulisci;

enum class Archive { Suppliers, Customers, PriceList };

// The file name of an archive in the folder: "fornitori.xml", "clienti.xml",
// "Listino.xml".
QString archiveFileName(Archive archive);

// One archive's file content built from the database.
struct ArchiveText {
    QString error;     // the read failed: the message to show
    int rows = 0;      // rows of the table; 0 means no file is written
    QStringList lines; // the file's lines, each written with CR LF
};
ArchiveText buildArchive(const QSqlDatabase &db, Archive archive);

struct ExportResult {
    bool ok = false;
    QString message; // shown with the title below when not ok
    QString title;
};

// "Esporta archivi su PocketPC": the three files in turn, each written under a
// temporary name and renamed into place, a table without rows leaving its
// file as it was. Stops at the first file that cannot be read or written; the
// files written before it stay. repaint lets the window show the status.
ExportResult esportaArchivi(const QSqlDatabase &db, const QString &folder, StatusLine &status,
                            const std::function<void()> &repaint = {});

} // namespace brevano::exchange
