#pragma once
// What an invoice is worth and owes: its gross total over its lines, the
// residual of its unpaid instalments and the next due date, and the rule that
// puts every due date on a month boundary.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace brevano::documents {

// Instalment states.
inline constexpr auto kInsoluto = "Insoluto";
inline constexpr auto kPagato = "Pagato";

// The gross total of invoice number/year: over every DDTd row of the invoice
// (lines of its DDTs and loose lines), net + net × IVA ÷ 100 with
// net = Prezzo × Quantita − Sconto. Not rounded; 0 without lines.
// These three answer 0 (or the null date) also when the database cannot be
// read; error (when given) then holds the message to show.
double totale(const QSqlDatabase &db, qint64 number, int year, QString *error = nullptr);

// The sum of the invoice's unpaid instalments, to the cent; 0 when none.
double residuo(const QSqlDatabase &db, qint64 number, int year, QString *error = nullptr);

// The earliest due date of the invoice's unpaid instalments; a null date when
// there is none.
QDate proxscad(const QSqlDatabase &db, qint64 number, int year, QString *error = nullptr);

// A due date as the lists show it: dd/mm/yyyy, and "" for the null date.
QString dueDateText(const QDate &date);

// Day 1..15 goes to the first of the month, the rest to its last day; a
// Saturday then moves on two days and a Sunday one, to the Monday.
QDate allineascad(const QDate &date);

// The next free Scadenze.Id: highest + 1, or 1.
qint64 ultimaspesaScadenze(const QSqlDatabase &db, QString *error = nullptr);

// Text of a created or defaulted instalment: state + " fattura: " + number.
QString instalmentDescription(const QString &stato, qint64 number);

// Whether the instalments of an invoice, whatever their state, add up to its
// gross total, both taken to the cent. A plan splits that total exactly, so a
// difference means that the lines or the instalments changed afterwards.
bool instalmentsMatch(double instalments, double total);
// "Le scadenze (188,83) non corrispondono al totale della fattura (318,43)".
QString instalmentMismatchMessage(double instalments, double total);

// The instalments of one invoice against its gross total, as the register
// computes them.
struct InstalmentBalance {
    int count = 0;          // instalments of the invoice
    double instalments = 0; // their sum, every state
    double total = 0;       // the gross total (Totale)
    QString error;          // the reading failed: nothing is known
    // True without instalments: there is no plan to compare.
    bool matches() const { return count == 0 || instalmentsMatch(instalments, total); }
    // The mismatch or the reading error; "" when all is well.
    QString message() const;
};
InstalmentBalance instalmentBalance(const QSqlDatabase &db, qint64 number, int year);

} // namespace brevano::documents
