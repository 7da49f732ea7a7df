#pragma once
// What the DDT and quote editor does besides showing lines: deleting a line,
// copying a quote into a DDT, and the look-ups of the DDT and quote prints.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano {
class Dialogs;
}

namespace brevano::documents {

struct DocumentLine;

// A quote the customer's DDT may take its lines from.
struct ImportableQuote {
    QString numero;
    QDate data;
    QString note;
};
// The customer's open quotes (all years) whose note does not begin with
// "Importato", by date.
// A failed read: none, and error (when given) holds the message to show.
QList<ImportableQuote> importableQuotes(const QSqlDatabase &db, qint64 idCliente, QString *error = nullptr);

// Copies the quote's lines into the DDT (with the DDT's number and year) and
// replaces the quote's note with "Importato nella DDT <n> del <date>", in one
// transaction. Nothing happens when the quote is gone. Returns the lines copied.
// When the quote or its lines cannot be read nothing is written and error
// (when given) holds the message to show.
int inserisciPREV(const QSqlDatabase &db, const QString &quote, int quoteYear, const QString &ddtNumber,
                  const QDate &ddtDate, QString *error = nullptr);

// Asks "Sei sicuro di voler eliminare <document> - <invoice> - <description>"
// and deletes the line on Yes (a line already gone is no error). True when
// the answer was Yes and nothing failed.
bool eliminaRiga(const QSqlDatabase &db, Dialogs &dialogs, const DocumentLine &line, const QString &documentNumber);

// The description of the base article with that code, "" when none.
QString articolodesc(const QSqlDatabase &db, const QString &code);

// Print look-ups. Each answers an empty text (or its default) when nothing
// is found; a read that fails answers the same with error (when given)
// holding the message to show. The document is found by its number and the
// year of its date: Anno holds the invoice's year once a DDT is invoiced.
QString clienteboll(const QSqlDatabase &db, qint64 idCliente,
                    QString *error = nullptr);                                // name, address, CAP city, P.I.
QString vettore(const QSqlDatabase &db, qint64 id, QString *error = nullptr); // "N/A" when none
QString destinazione(const QSqlDatabase &db, const QString &numero, const QDate &data,
                     QString *error = nullptr); // "IDEM" when Null
QString pagamento(const QSqlDatabase &db, const QString &numero, const QDate &data, QString *error = nullptr);
QString bollnote(const QSqlDatabase &db, const QString &numero, const QDate &data, QString *error = nullptr);

} // namespace brevano::documents
