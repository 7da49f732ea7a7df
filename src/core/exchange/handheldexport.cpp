/*
 * Each of the three archives is described by one layout: the file name, the XML declaration, the
 * root and row elements, the source table, the sort key and the column-to-attribute fields.
 * buildArchive turns a layout into text lines by reading every row of its table and writing one
 * element per row, with the fields as attributes in list order. esportaArchivi builds the three
 * archives in a fixed order and passes each to the Windows-1252 line writer, updating the status
 * line as it goes.
 */
#include "exchange/handheldexport.h"

#include "app/cp1252.h"
#include "app/numberformat.h"
#include "app/statusline.h"
#include "db/query.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::exchange {

namespace {

// How a column's value becomes attribute text: as stored, as a whole number, or through
// plainNumber.
enum class Kind { Text, Whole, Decimal };

// One attribute: the SQL column it is read from, the attribute name written, how the value is
// formatted, and whether pulisci cleans it before it goes inside the quotes.
struct Field {
    const char *column;
    const char *attribute;
    Kind kind;
    bool escaped;
};

// Everything that differs between the three files. The column, table and order names are put into
// the SQL text unquoted, so they must stay fixed strings from this file.
struct ArchiveLayout {
    const char *fileName;
    const char *declaration;
    QString rootStart;
    const char *rootEnd;
    const char *element;
    bool selfClosing;
    const char *table;
    const char *order;
    QList<Field> fields;
};

// The price-list layout sits after the switch, so any Archive value the switch does not return for
// also gets it. Only the suppliers file has a lowercase encoding name and a namespaced root, and
// only price-list rows are self-closing.
ArchiveLayout layout(Archive archive)
{
    switch (archive) {
    case Archive::Suppliers:
        return {"fornitori.xml",
                "<?xml version=\"1.0\" encoding=\"utf-8\" ?>",
                QStringLiteral("<fornitori xmlns=\"%1\">").arg(QLatin1String(kSuppliersNamespace)),
                "</fornitori>",
                "fornitore",
                false,
                "Fornitori",
                "Id",
                {{"Id", "id", Kind::Whole, false},
                 {"TIPO", "TIPO", Kind::Text, false},
                 {"RS", "RS", Kind::Text, true},
                 {"PI", "PI", Kind::Text, false},
                 {"Indirizzo", "Indirizzo", Kind::Text, true},
                 {"CAP", "CAP", Kind::Text, false},
                 {"Citta", "Citta", Kind::Text, false},
                 {"Telefono", "Telefono", Kind::Text, false},
                 {"email", "Email", Kind::Text, true},
                 {"note", "note", Kind::Text, true}}};
    case Archive::Customers:
        return {"clienti.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
                QStringLiteral("<clienti>"),
                "</clienti>",
                "cliente",
                false,
                "Clienti",
                "Id",
                {{"Id", "id", Kind::Whole, false},
                 {"RS", "RS", Kind::Text, true},
                 {"PI", "PI", Kind::Text, false},
                 {"Indirizzo", "Indirizzo", Kind::Text, true},
                 {"CAP", "CAP", Kind::Text, false},
                 {"Citta", "Citta", Kind::Text, false},
                 {"Telefono", "Telefono", Kind::Text, false},
                 {"email", "Email", Kind::Text, true},
                 {"Pagamento", "pagamento", Kind::Text, false},
                 {"note", "note", Kind::Text, true}}};
    case Archive::PriceList: break;
    }
    return {"Listino.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
            QStringLiteral("<listini>"),
            "</listini>",
            "listino",
            true,
            "Listino",
            "CO",
            {{"CO", "co", Kind::Text, false},
             {"Descrizione", "descrizione", Kind::Text, true},
             {"Idfornitore", "idfornitore", Kind::Whole, false},
             {"Costo", "costo", Kind::Decimal, false},
             {"Prezzo", "prezzo", Kind::Decimal, false},
             {"IVA", "iva", Kind::Decimal, false},
             {"note", "note", Kind::Text, true},
             {"ValoreMinimo", "valoreminimo", Kind::Decimal, false},
             {"Unita", "unita", Kind::Text, true}}};
}

// A NULL from the database becomes an empty attribute, whatever the kind.
QString valueText(const QVariant &value, Kind kind)
{
    if (value.isNull())
        return QString();
    switch (kind) {
    case Kind::Text: return value.toString();
    case Kind::Whole:
        // A whole-number column holds whole numbers; anything else keeps its value.
        if (value.typeId() == QMetaType::Double)
            return plainNumber(value.toDouble());
        return QString::number(value.toLongLong());
    // Decimals always go through plainNumber, whatever type the driver returned.
    case Kind::Decimal: return plainNumber(value.toDouble());
    }
    return QString();
}

} // namespace

QString archiveFileName(Archive archive)
{
    return QString::fromLatin1(layout(archive).fileName);
}

ArchiveText buildArchive(const QSqlDatabase &db, Archive archive)
{
    // The query's columns follow the field list, so q.value(i) below lines up with l.fields[i].
    const ArchiveLayout l = layout(archive);
    QStringList columns;
    for (const Field &f : l.fields)
        columns.append(QString::fromLatin1(f.column));
    // Rows of equal key keep the order they were written in.
    QSqlQuery q =
        db::runQuery(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, rowid")
                             .arg(columns.join(QStringLiteral(", ")), QLatin1String(l.table), QLatin1String(l.order)));
    ArchiveText out;
    out.lines.append(QString::fromLatin1(l.declaration));
    out.lines.append(l.rootStart);
    const QString open = u'<' + QLatin1String(l.element);
    // Price-list rows end as <listino .../>; the others end as <cliente ...></cliente>, with
    // nothing between the tags.
    const QString close = l.selfClosing ? QStringLiteral("/>") : QStringLiteral("></%1>").arg(QLatin1String(l.element));
    while (q.next()) {
        QString element = open;
        for (qsizetype i = 0; i < l.fields.size(); ++i) {
            const Field &f = l.fields[i];
            QString value;
            // A price-list row with no unit is written as Pezzi. Only a NULL triggers this; an
            // empty string stays empty.
            if (archive == Archive::PriceList && qstrcmp(f.column, "Unita") == 0 && q.value(int(i)).isNull())
                value = QStringLiteral("Pezzi");
            else
                value = valueText(q.value(int(i)), f.kind);
            // Attributes not marked as escaped are written raw, so their values go between the
            // quotes exactly as read.
            element +=
                u' ' + QLatin1String(f.attribute) + QStringLiteral("=\"") + (f.escaped ? pulisci(value) : value) + u'"';
        }
        out.lines.append(element + close);
        ++out.rows;
    }
    // This is checked after the loop, so a read that fails part-way throws away the lines and the
    // count. No partial file is written, and the error text tells a failure apart from an empty
    // table.
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        out.error = db::readFailedMessage(reason);
        out.rows = 0;
        out.lines.clear();
        return out;
    }
    // An empty line comes before the closing root tag.
    out.lines.append(QString());
    out.lines.append(QString::fromLatin1(l.rootEnd));
    return out;
}

// Writes the archives one after another into folder. result.ok is true only when all three were
// built and every one with rows was written.
ExportResult esportaArchivi(const QSqlDatabase &db, const QString &folder, StatusLine &status,
                            const std::function<void()> &repaint)
{
    ExportResult result;
    // An empty folder is refused before the status line changes, with a notice title rather than
    // an error one.
    if (folder.isEmpty()) {
        result.message = QStringLiteral("Inserire un percorso valido per i dati!");
        result.title = QStringLiteral("Avviso:");
        return result;
    }
    status.setPanel(1, QStringLiteral("Operazione:"));
    // The first status text names only the suppliers and is not changed for the later files.
    // repaint lets the window show it before the reading starts.
    status.setPanel(2, QStringLiteral("Creazione XML fornitori..."));
    if (repaint)
        repaint();
    // Every failure goes through here: the status line reports an incomplete update and the error
    // becomes the message. result is returned as it stands, with ok still false.
    auto stop = [&](const QString &message) {
        status.setPanel(1, QStringLiteral("Operazione:"));
        status.setPanel(2, QStringLiteral("Aggiornamento Pocket Brevano non completato."));
        result.message = message;
        result.title = QStringLiteral("Errore");
        return result;
    };
    // Whether the folder exists is checked for each archive after it is built, and only when it
    // has rows. With all three tables empty, the export reports success even when the folder is
    // missing.
    const QFileInfo dir(folder);
    for (Archive archive : {Archive::Suppliers, Archive::Customers, Archive::PriceList}) {
        const QString path = QDir(folder).filePath(archiveFileName(archive));
        const ArchiveText text = buildArchive(db, archive);
        if (!text.error.isEmpty())
            return stop(text.error);
        if (text.rows == 0)
            continue;
        QString reason;
        if (!dir.isDir())
            reason = QStringLiteral("la cartella non esiste");
        else if (!cp1252::writeLines(path, text.lines, &reason) && reason.isEmpty())
            reason = QStringLiteral("scrittura non riuscita");
        if (!reason.isEmpty())
            return stop(
                QStringLiteral("Impossibile scrivere il file %1: %2").arg(QDir::toNativeSeparators(path), reason));
        if (repaint)
            repaint();
    }
    status.setPanel(1, QStringLiteral("Operazione:"));
    status.setPanel(2, QStringLiteral("Aggiornamento Pocket Brevano completato."));
    result.ok = true;
    return result;
}

} // namespace brevano::exchange
