#pragma once
// Quotes written on the handheld: the list of "Prev*.xml" files in the
// synchronisation folder, their import as desktop quotes, and their deletion.
#include "documents/documentline.h"
#include "exchange/quotefile.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace brevano {
class Dialogs;
}

namespace brevano::exchange {

struct QuoteListRow {
    QString customer; // the customer text of the file (the id)
    QString date;     // the date text
    QString total;    // "###,###,##0.00" of quantity × price over the lines
    QString fileName;
};

// "Aggiorna": a row per "Prev*.xml" file of the folder (any case), sorted by
// name. nullopt with an empty folder: the list stays as it is. A missing
// folder is said in a message and gives no row. A file that does not parse
// says so (three messages, one per value) and is listed with empty texts and
// total "0,00".
std::optional<QList<QuoteListRow>> aggiornaPrev(const QString &folder, Dialogs &dialogs);

// The three values of the list, each read afresh; a parse error shows "You
// have error " and the reason (customer, date) or "ERRORE: " and the reason
// (total) and gives "" or "0,00".
QString clientedaPREVXML(const QString &path, Dialogs &dialogs);
QString datadaPREVXML(const QString &path, Dialogs &dialogs);
QString totaleprev(const QString &path, Dialogs &dialogs);

// The lines of a parsed file as DDTd values (quantity, discount, price,
// height and width in the Italian conversion, an empty text reading 0; VAT and
// minimum by their leading value). false with error when a line cannot be.
bool convertQuoteLines(const QuoteFile &file, QList<documents::DocumentLine> *lines, QString *error);

// "Importa": asks "Sei sicuro di voler importare il preventivo di " and the
// customer text; on Yes writes a quote numbered by ultimaPREV of the year of
// its date, with the file's customer, date and lines, in one transaction. A file that
// cannot be read whole writes nothing and says why. The new number, or ""
// when nothing was imported.
QString importaPrev(const QSqlDatabase &db, Dialogs &dialogs, const QString &path, const QString &customerText,
                    const QDate &today);

// "Elimina": asks "Sei sicuro di voler eliminare " and the customer text; on
// Yes deletes the file. true when it is gone; a failed deletion is said.
bool eliminaPrev(Dialogs &dialogs, const QString &path, const QString &customerText);

} // namespace brevano::exchange
