#pragma once
// The DDT and quote register: its rows, its searches, deleting a document and
// making a tax receipt from a document's lines.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace brevano {
class Clock;
class Dialogs;
class StatusLine;
} // namespace brevano

namespace brevano::documents {

struct DocumentRow {
    QString numero;
    qint64 idFattura = 0;
    QString cliente; // "" when the customer no longer exists
    QDate data;
    QString note;
    qint64 idCliente = 0;
    qint64 idVettore = 0;
    bool hasLines = false;

    // The register's state picture: 1 invoiced with lines, 2 invoiced without
    // lines, 3 open with lines, 4 open without lines.
    int statePicture() const;
    // "<number> - <invoice> - <date>", as deletion names the document.
    QString deletionKey() const;
};

enum class SearchField { Numero, Cliente, Data };

struct QuickSearch {
    QString text;
    SearchField field = SearchField::Numero;
    bool quotes = false;     // "Preventivi"
    bool currentYear = true; // "Anno corrente"
    int year = 0;            // the current year
};

// nullopt: the search does nothing and the list keeps what it shows; when the
// database could not be read, error (set only then) says why.
std::optional<QList<DocumentRow>> quickSearch(const QSqlDatabase &db, const QuickSearch &s, QString *error = nullptr);
// A choice of "Numero" in "In:" with "Visualizza subito": every document for an
// empty or non-numeric text, otherwise the documents numbered as typed.
std::optional<QList<DocumentRow>> numberChoiceSearch(const QSqlDatabase &db, const QString &text,
                                                     QString *error = nullptr);
// "Numerica": documents whose numeric value lies between the two bounds;
// nothing happens unless 0 < from <= until.
std::optional<QList<DocumentRow>> rangeSearch(const QSqlDatabase &db, const QString &from, const QString &until,
                                              bool currentYear, int year, QString *error = nullptr);
// "Ricerca per mese": the documents of one kind dated in a month.
std::optional<QList<DocumentRow>> monthSearch(const QSqlDatabase &db, int year, int month, bool quotes,
                                              QString *error = nullptr);
// The document just saved from the header window.
std::optional<QList<DocumentRow>> savedDocument(const QSqlDatabase &db, const QString &numero, int year,
                                                QString *error = nullptr);

enum class DeleteOutcome { Declined, NotFound, Deleted, KeptLines, Failed };

// Deletes the document shown in the row after asking; with lines it asks a
// second time and deletes lines and header together. The document is found
// by number and date, so a DDT whose year was changed by its invoice is found.
namespace ddt {
DeleteOutcome elimina(const QSqlDatabase &db, Dialogs &dialogs, StatusLine &status, const DocumentRow &row);
} // namespace ddt

struct ReceiptOutcome {
    bool created = false;
    qint64 number = 0;
};
// A tax receipt from the document's first 19 lines; told to the user.
ReceiptOutcome creaRicevuta(const QSqlDatabase &db, Dialogs &dialogs, const Clock &clock, const DocumentRow &row);

} // namespace brevano::documents
