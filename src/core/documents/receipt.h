#pragma once
// A tax receipt: one Ricevute row of up to 19 lines of text, quantity, unit
// price and amount (both with VAT), numbered per calendar year. Reading,
// saving and the arithmetic of the editor's lines.
#include "db/rowsnapshot.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

namespace brevano {
class Dialogs;
}

namespace brevano::documents {

inline constexpr int kReceiptLines = 19;
inline constexpr int kReceiptTextLength = 23; // characters typed in a line's text

struct ReceiptLine {
    QString descr;
    qint64 quantity = 0;
    double unitPrice = 0; // importo: unit price with VAT
    double amount = 0;    // totale: unit price × quantity, or as typed
};

struct Receipt {
    qint64 number = 0;
    QDate date;
    QString note;
    std::array<ReceiptLine, kReceiptLines> lines;
    db::RowSnapshot snapshot; // its row as read, for the save of a change

    int year() const { return date.year(); }
    double total() const; // the sum of the lines' amounts
};

// The amount without a VAT of 20 %, stored beside each line (ivaK).
double receiptNetAmount(double amount);

// The receipt of that number and year; nullopt when there is none or the
// read failed (error then says why).
std::optional<Receipt> loadReceipt(const QSqlDatabase &db, qint64 number, int year, QString *error = nullptr);

// The receipt's total: the sum of its amounts, 0 when it does not exist or
// the read failed (error then says why).
double totaleric(const QSqlDatabase &db, qint64 number, int year, QString *error = nullptr);

// The price of an article as a receipt line takes it: price with its VAT.
double receiptUnitPrice(double price, double vatRate);
// The line amount a quantity gives, as the editor shows it (plain number).
QString receiptAmountText(double unitPrice, qint64 quantity);

// A line of the editor as typed: the amount is text until it is saved.
struct ReceiptEntryLine {
    QString descr;
    qint64 quantity = 0;
    double unitPrice = 0;
    QString amountText = QStringLiteral("0");
};
using ReceiptEntryLines = std::array<ReceiptEntryLine, kReceiptLines>;

// The editor's totals: quantities and amounts (an amount that is not a
// number counts 0 until it is corrected), as plain numbers.
struct ReceiptTotals {
    qint64 quantity = 0;
    double amount = 0;
};
ReceiptTotals receiptTotals(const ReceiptEntryLines &lines);

// Saving from the editor. A new receipt ("Salva") takes a number that is not
// used in the year of its date and the note "-"; an existing one
// ("Aggiorna", opened as number and year) is written over in place and keeps
// its note. Header and lines are one row, written by one statement.
struct ReceiptSave {
    QString numberText;
    QDate date;
    ReceiptEntryLines lines;
    std::optional<std::pair<qint64, int>> opened; // number and year of the receipt being changed
    db::RowSnapshot loaded;                       // its row as read when opened (Receipt::snapshot)
};
struct ReceiptSaveResult {
    bool saved = false;
    // The receipt opened was changed at another desk since: nothing written,
    // and the user chose to read it again (typed lines dropped).
    bool reload = false;
    qint64 number = 0;
    int year = 0;
};
// Every refusal and failure is told through dialogs; nothing is written then.
// A receipt changed at another desk since it was opened is not written over:
// the question offers to read it again.
ReceiptSaveResult saveReceipt(const QSqlDatabase &db, Dialogs &dialogs, const ReceiptSave &entry);
inline constexpr db::RecordNoun kReceiptNoun{"La ricevuta", true};

} // namespace brevano::documents
