#pragma once
// The invoice register: its rows with total, paid, residual and next due
// date, its searches and status totals, and deleting an invoice.
#include "app/money.h"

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

struct InvoiceRow {
    qint64 fattura = 0;
    QDate data;
    int anno = 0;
    QString cliente;
    double totale = 0; // gross over all the invoice's lines, unrounded
    double pagata = 0;
    Money residuo;  // the unpaid instalments
    QDate proxscad; // null when nothing is due
    QString note;
    QString metodo;
    qint64 clienteId = 0;
    bool hasLines = false;       // some line carries the number, in any year
    bool hasInstalments = false; // some instalment, paid or not
    double instalmentSum = 0;    // the sum of all of them

    // 1 something unpaid, 2 no lines, 3 nothing left to pay.
    int icon() const;
    // The instalments no longer add up to the total (instalmentsMatch), so
    // the paid amount and the residual do not tell what the invoice owes.
    bool instalmentsMismatch() const;
    QString instalmentWarning() const; // the message, "" when they match
    QString totaleText() const;        // "###,###,##0.00"
};

// Every invoice matching the filter, ordered by number; total, residual,
// next due date, lines and customer name come with each row from one query.
struct InvoiceFilter {
    std::optional<qint64> number;
    std::optional<int> year;
    std::optional<qint64> customerId;
    QDate from, until; // inclusive date range when valid
    std::optional<double> numberFrom, numberUntil;
};
// When the database cannot be read the list is empty and error (which callers
// show instead of the list) says why.
QList<InvoiceRow> invoiceRows(const QSqlDatabase &db, const InvoiceFilter &filter, QString *error = nullptr);

// "Fatture € T - Da Riscuotere € R = Pagate € T−R"; empty for no rows.
QString registerTotals(const QList<InvoiceRow> &rows);

// The id of the first customer whose name contains the text; 0 when none or
// when the read failed (error, when given, then says why).
qint64 trovaidcliente(const QSqlDatabase &db, const QString &text, QString *error = nullptr);
// Whether some line, of any year, carries the invoice number.
bool contaFT(const QSqlDatabase &db, qint64 number);

enum class InvoiceSearchField { Fattura, Cliente, Data };
struct InvoiceQuickSearch {
    QString text;
    InvoiceSearchField field = InvoiceSearchField::Fattura;
    bool currentYear = true;
    int year = 0;
};
struct InvoiceSearchResult {
    bool run = false;     // false: nothing happens
    bool invalid = false; // "Stringa di ricerca non valida!"
    QList<InvoiceRow> rows;
    QString error; // the database could not be read (run is then false)
};
InvoiceSearchResult quickSearch(const QSqlDatabase &db, const InvoiceQuickSearch &s);
QList<InvoiceRow> monthSearch(const QSqlDatabase &db, int year, int month, QString *error = nullptr);
// Nothing (nullopt) unless 0 < from <= until, or when the read failed (error
// then says why).
std::optional<QList<InvoiceRow>> numberSearch(const QSqlDatabase &db, const QString &from, const QString &until,
                                              int year, QString *error = nullptr);

enum class InvoiceDeleteOutcome { Declined, NotFound, Deleted, KeptLines, Failed };
// Deletes the invoice after asking (twice when it has lines): its loose lines
// go, every DDT attached to it (with or without lines) becomes uninvoiced, and
// its instalments are deleted with it, so that a later invoice of the same
// number and year starts clean.
namespace invoice {
InvoiceDeleteOutcome elimina(const QSqlDatabase &db, Dialogs &dialogs, StatusLine &status, const InvoiceRow &row);
} // namespace invoice

} // namespace brevano::documents
