#pragma once
// The receipt register: its rows with their totals, the searches, the status
// totals, deleting a receipt, and the article search of the receipt lines.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace brevano {
class Dialogs;
class StatusLine;
} // namespace brevano

namespace brevano::documents {

struct ReceiptRow {
    qint64 ricevuta = 0;
    QDate data;
    int anno = 0;
    QString note;
    double totale = 0;          // the sum of the receipt's amounts
    QString totaleText() const; // "€ " and "###,###,###.00"
};

struct ReceiptFilter {
    std::optional<qint64> number;
    std::optional<int> year;
    QDate from, until; // inclusive date range when valid
    std::optional<double> numberFrom, numberUntil;
};
// Every receipt matching the filter, in the order they were written, each
// with its total, from one query. A failed read gives nullopt and error.
std::optional<QList<ReceiptRow>> receiptRows(const QSqlDatabase &db, const ReceiptFilter &filter,
                                             QString *error = nullptr);

// Status panel 2 of the list: "ricevute € " and the sum (also for none).
QString receiptRegisterTotals(const QList<ReceiptRow> &rows);

// The choices of "In:", in their order.
enum class ReceiptSearchField { Ricevuta, Cliente, Data };
struct ReceiptQuickSearch {
    QString text;
    ReceiptSearchField field = ReceiptSearchField::Ricevuta;
    bool currentYear = true;
    int year = 0;
};
struct ReceiptSearchResult {
    bool run = false;     // false: the list stays as it is
    bool invalid = false; // "Stringa di ricerca non valida!"
    QList<ReceiptRow> rows;
    QString error; // the database could not be read (run is then false)
};
// "Ricevuta": the number (all for 0, nothing below 0); "Data": that day;
// "Cliente": nothing, receipts carry no customer.
ReceiptSearchResult receiptQuickSearch(const QSqlDatabase &db, const ReceiptQuickSearch &s);
// The receipts of a month.
std::optional<QList<ReceiptRow>> receiptMonthSearch(const QSqlDatabase &db, int year, int month,
                                                    QString *error = nullptr);
// Nothing (nullopt, error empty) unless 0 < from <= until.
std::optional<QList<ReceiptRow>> receiptNumberSearch(const QSqlDatabase &db, const QString &from, const QString &until,
                                                     int year, QString *error = nullptr);

enum class ReceiptDeleteOutcome { Declined, NotFound, Deleted, Failed };
// Asks, then deletes the receipt; the status line follows each step.
ReceiptDeleteOutcome eliminaRicevuta(const QSqlDatabase &db, Dialogs &dialogs, StatusLine &status,
                                     const ReceiptRow &row);

// An article offered to a receipt line: base articles of the price list only.
struct ReceiptArticle {
    QString code;
    QString description;
    double price = 0;
    double vat = 0;
    double minimum = 0;
    QString unit;
};
// At most four articles whose code (byCode) or description begins with text.
std::optional<QList<ReceiptArticle>> receiptArticles(const QSqlDatabase &db, const QString &text, bool byCode,
                                                     QString *error = nullptr);

} // namespace brevano::documents
