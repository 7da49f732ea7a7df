#pragma once
// The Ri.Ba. batches ("distinte"): which unpaid instalments may be
// presented to the bank, the batch created with its CBI file in one
// transaction, its cancellation, and the outcome of each instalment, paid
// (the instalment becomes "Pagato" as the customer ledger marks it) or
// returned unpaid (it stays "Insoluto", is marked and may be presented again).
#include "app/money.h"
#include "riba/bankdata.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace brevano {
struct Settings;
}

namespace brevano::riba {

// An unpaid instalment of an invoice whose payment terms are a Ri.Ba.
struct RibaCandidate {
    qint64 instalmentId = 0;
    qint64 invoice = 0;
    int invoiceYear = 0;
    QDate invoiceDate;
    qint64 customerId = 0;
    QString customerName;
    QString taxCode; // the customer's PI
    QString address, postcode, city;
    QString abi, cab, bank; // the customer's bank
    QDate due;
    Money amount;
    int timesReturned = 0; // earlier batches that came back unpaid
    // What keeps it out of a batch ("ABI, CAB mancanti"); "" when it can go.
    QString missing;
};

struct RibaSelection {
    QList<RibaCandidate> eligible; // by due date and invoice
    QList<RibaCandidate> apart;    // customers without bank data or tax code, amounts not above zero
    QString error;                 // the read failed: both lists are empty
};
// The instalments due from `from` to `to` that no open or paid batch holds.
RibaSelection ribaInstalments(const QSqlDatabase &db, const QDate &from, const QDate &to);

// The company's data as the file needs it; error set when it could not be read.
CreditorCheck ribaCreditor(const QSqlDatabase &db, const Settings &settings, QString *error);

// What the batch is made of: the instalments chosen among those the
// period offered (only their Ids count: everything is read again).
struct RibaBatchRequest {
    QDate from, to;
    QList<RibaCandidate> chosen;
    QDateTime now; // the batch's date and the file's
    QString path;  // where the file goes
};

struct RibaBatchResult {
    enum Outcome { Created, NothingChosen, CompanyData, Taken, Failed } outcome = Failed;
    int year = 0;
    qint64 number = 0;
    int count = 0;
    Money total;
    QString message; // why it was not created
    // "Distinta Ri.Ba. n. 3/2026: 5 scadenze, totale 1.234,56 euro."
    QString summary() const;
};
// Checks the company's data, then in one transaction stores the batch with
// the next number of the year, checks that every chosen instalment may
// still be presented (another batch may have taken it meanwhile), stores
// its instalments and writes the file (under a temporary name, renamed into
// place). Nothing is kept when any step fails.
RibaBatchResult createRibaBatch(const QSqlDatabase &db, const Settings &settings, const RibaBatchRequest &request);

// A stored batch.
struct RibaBatch {
    int year = 0;
    qint64 number = 0;
    QDate date, from, to;
    QString state; // "Aperta", "Esitata", "Annullata"
    QString support, path;
    int count = 0;
    int pending = 0; // instalments without an outcome
    Money total;
    QString title() const; // "3/2026"
};
struct RibaBatchList {
    QList<RibaBatch> batches; // newest first
    QString error;
};
RibaBatchList ribaBatches(const QSqlDatabase &db);

struct RibaBatchItem {
    int progressive = 0;
    qint64 instalmentId = 0;
    qint64 invoice = 0;
    int invoiceYear = 0;
    qint64 customerId = 0;
    QString customerName;
    QDate due;
    Money amount;
    QString outcome; // "", "Pagato", "Insoluto"
    QDate outcomeDate;
    // "", "Pagata", "Insoluta (respinta)".
    QString outcomeText() const;
};
struct RibaBatchItems {
    QList<RibaBatchItem> items; // in file order
    QString error;
};
RibaBatchItems ribaBatchItems(const QSqlDatabase &db, int year, qint64 number);

// Cancels an open batch without outcomes: its instalments are free again.
// False with the reason (also when it cannot be cancelled).
bool cancelRibaBatch(const QSqlDatabase &db, int year, qint64 number, QString *error);

enum class RibaOutcome { Paid, Returned };
// Records the outcome of one instalment of an open batch: paid marks the
// instalment "Pagato" through the customer ledger's own operation; returned
// lets the instalment go (it stays "Insoluto"). The batch is "Esitata" once
// every instalment has its outcome. False with the reason; note tells what
// the user should know although it was recorded (an instalment deleted
// meanwhile from the ledger).
bool recordRibaOutcome(const QSqlDatabase &db, int year, qint64 number, int progressive, RibaOutcome outcome,
                       const QDate &today, QString *error, QString *note = nullptr);

// The Scadenze Ids that a batch returned unpaid (the ledger marks them).
QSet<qint64> returnedInstalments(const QSqlDatabase &db, QString *error = nullptr);
// The mark shown beside such an instalment.
QString returnedMark();

} // namespace brevano::riba
