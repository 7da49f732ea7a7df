#pragma once
// The accounting registers: the customer ledger over Scadenze and the
// supplier ledger over ScadenzeF, one design in two configurations. A month
// tree of the dates that hold movements, the list of a month or of all of
// them with its balance row, and the movements added, changed and deleted.
#include "db/rowsnapshot.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace brevano::documents {

enum class LedgerKind { Customers, Suppliers };

// What differs between the two registers.
struct LedgerConfig {
    LedgerKind kind;
    QString table;          // "Scadenze" / "ScadenzeF"
    QString windowName;     // "Contabile" / "Contabilef"
    QStringList headers;    // the list's columns, in order
    QList<int> widthsTwips; // 0: hidden
    int paidColumn = 5;     // "Credito" / "Attività"
    int unpaidColumn = 6;   // "Debito" / "Passività"
    bool hasSecondDate;     // Scadenza1, "Scadenza:"
    QString printHeading;   // "Brevano - Stampa contabile cliente: " / "... Fornitore: "
};
const LedgerConfig &ledgerConfig(LedgerKind kind);

// The opener's title: the party's name followed by 21 blanks; for every
// customer 21 blanks and "Tutti i Clienti".
QString ledgerTitle(const QString &partyName);
QString allCustomersLedgerTitle();

// One node of the month tree.
struct LedgerMonth {
    QString key;  // "mm-yyyy"
    QString text; // "mmmm-yyyy", Italian month name
    QDate first;  // first day of the month
    QDate last() const { return first.addMonths(1).addDays(-1); }
};
struct LedgerTree {
    bool hasAll = false;       // "Tutte": some movement exists (even without a date)
    QList<LedgerMonth> months; // in date order
    QString error;             // the read failed: nothing is known
};
// The months of the party's movements (partyId 0: every party), from one query.
LedgerTree ledgerTree(const QSqlDatabase &db, LedgerKind kind, qint64 partyId);

// The period label above the list.
QString allMonthsLabel();                     // "Tutte le scadenze"
QString monthLabel(const LedgerMonth &month); // "Mese: " + text

// One row of the list: a movement, or the balance row that closes it.
struct LedgerRow {
    bool isBalance = false;
    qint64 id = 0;
    qint64 idFattura = 0;
    std::optional<qint64> idCliente;
    QDate date;        // Scadenza ("Valuta:")
    QDate secondDate;  // Scadenza1, suppliers only; null when none
    double amount = 0; // Avere
    QString stato;
    QString description; // as stored
    bool hasDescription = false;
    double paid = 0;   // the amount when "Pagato" (balance row: the paid sum)
    double unpaid = 0; // the amount when "Insoluto" (balance row: the unpaid sum)

    QString dateText() const;        // "Data" (balance row: "-")
    QString descriptionText() const; // or "Fattura: " + IdFattura; balance: "Totale: Eur." + balance
    QString paidText() const;        // plain number, "0,00", or "" for another state
    QString unpaidText() const;
    // Every column of the list, hidden ones included.
    QStringList columns(LedgerKind kind) const;
    // A row the movement frame can open and "Elimina" can delete.
    bool isMovement() const { return !isBalance; }
};
struct LedgerList {
    QList<LedgerRow> rows; // movements by date, then the balance row when there is one
    double paidTotal = 0;
    double unpaidTotal = 0;
    QString error; // the read failed: rows is empty
};
// The party's movements (partyId 0: every party) of one month, or of all
// months when month is empty.
LedgerList loadLedger(const QSqlDatabase &db, LedgerKind kind, qint64 partyId, const std::optional<LedgerMonth> &month);

// The next free Id of the register's table: highest + 1, or 1.
qint64 ultimaspesa(const QSqlDatabase &db, LedgerKind kind, QString *error = nullptr);

// What the movement frame saves.
struct LedgerMovementEdit {
    std::optional<qint64> id; // the movement changed; none adds one
    qint64 partyId = 0;       // 0 while changing keeps the row's party
    QDate date;               // "Valuta:"
    QDate secondDate;         // "Scadenza:" (suppliers); null leaves it as it is
    QString amountText;       // "Importo:", Italian number
    QString stato;            // "Insoluto" or "Pagato"
    QString description;      // blank is stored as "-"
    db::RowSnapshot loaded;   // the movement changed, as read when opened
};
// The frame's opening values for a row ("Modifica").
LedgerMovementEdit editOf(const LedgerRow &row, qint64 partyId);

// The movement opened for a change, as stored now (the first row of the Id),
// with the snapshot its save compares; none when it is gone or could not be
// read (error says why).
struct LoadedMovement {
    std::optional<LedgerRow> row;
    db::RowSnapshot snapshot;
    QString error;
};
LoadedMovement loadLedgerMovement(const QSqlDatabase &db, LedgerKind kind, qint64 id);

// ChangedElsewhere, DeletedElsewhere: the movement is no longer as the frame
// loaded it (edit.loaded); nothing is written.
enum class LedgerOutcome { Done, BadAmount, Missing, Failed, ChangedElsewhere, DeletedElsewhere };
inline constexpr db::RecordNoun kMovementNoun{"Il movimento"};
// A new movement (no id) takes its Id in a transaction of its own, so it is
// not saved inside another; a change runs in the caller's, when there is one.
LedgerOutcome saveLedgerMovement(const QSqlDatabase &db, LedgerKind kind, const LedgerMovementEdit &edit,
                                 QString *error = nullptr);
LedgerOutcome deleteLedgerMovement(const QSqlDatabase &db, LedgerKind kind, qint64 id, QString *error = nullptr);

// "Sei sicuro di voler eliminare " + date + " - " + description.
QString ledgerDeleteQuestion(const LedgerRow &row);
// Shown in the frame when "Importo:" is not a number.
QString ledgerBadAmountMessage();
// Status panel 2 when the movement was deleted meanwhile.
QString ledgerMissingMessage();

} // namespace brevano::documents
