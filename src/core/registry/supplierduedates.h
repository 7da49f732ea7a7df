#pragma once
// Supplier due dates (table ScadenzeF) for a period: the list with its paid
// and unpaid totals, the correction of one movement, and the text print.
#include "db/rowsnapshot.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace brevano::print {
class LinePrinter;
}

namespace brevano::registry {

// One movement of the list, or the total row that closes it.
struct SupplierDueDateRow {
    bool isTotal = false;
    qint64 id = 0;
    qint64 idFattura = 0;
    qint64 idCliente = 0; // the supplier
    QDate valueDate;      // Scadenza ("Valuta")
    QDate dueDate;        // Scadenza1; null when the movement has none
    QString supplierName; // "" when the supplier no longer exists
    QString movementText; // Descrizione as stored; "" when Null
    bool hasMovementText = false;
    double amount = 0; // Avere
    QString stato;
    double attivita = 0;  // the amount when "Pagato" (total row: paid total)
    double passivita = 0; // the amount when "Insoluto" (total row: unpaid total)

    // The texts of the list's columns.
    QString idText() const;          // "-" on the total row
    QString dateText() const;        // "Data": valueDate dd/mm/yyyy
    QString descriptionText() const; // name " - " text; total: "Totale: Eur." balance
    QString attivitaText() const;    // plain number, "0,00" when none
    QString passivitaText() const;
    QString statoText() const;   // "-" on the total row
    QString dueDateText() const; // "Scadenza": dueDate dd/mm/yyyy, "" when none

    // A row that the "Movimento Contabile:" frame can correct.
    bool isEditable() const { return !isTotal && id > 0; }
};

struct SupplierDueDates {
    QList<SupplierDueDateRow> rows; // movements, then the total row
    double paidTotal = 0;
    double unpaidTotal = 0;
};

// The movements whose due date falls between from and to (both included),
// by due date, followed by the total row. Movements without a due date are
// never listed; a state other than "Pagato" and "Insoluto" counts in neither
// total. ok is false (and error says why) when the query fails.
SupplierDueDates loadSupplierDueDates(const QSqlDatabase &db, const QDate &from, const QDate &to, bool *ok = nullptr,
                                      QString *error = nullptr);

// The period shown when the panel opens: today minus two calendar months to
// today plus one.
QDate dueDatesPeriodStart(const QDate &today);
QDate dueDatesPeriodEnd(const QDate &today);

// The "Movimento Contabile:" frame.
QString movementFrameCaption(const SupplierDueDateRow &row); // "Movimento Contabile: " name " "
double movementFrameAmount(const SupplierDueDateRow &row);   // Attività + Passività

struct SupplierMovementEdit {
    qint64 id = 0;
    QDate valueDate;        // "Valuta:"
    QDate dueDate;          // "Scadenza:"; null keeps the stored due date
    QString amountText;     // "Importo:", Italian number
    QString stato;          // "Insoluto" or "Pagato"
    QString description;    // blank is stored as "-"
    db::RowSnapshot loaded; // the movement as read when the frame opened
};
// The movement opened in the frame as stored now (the listed row with the
// stored values), with the snapshot its "Aggiorna" compares; none when it is
// gone or could not be read (error says why).
struct LoadedSupplierMovement {
    std::optional<SupplierDueDateRow> row;
    db::RowSnapshot snapshot;
    QString error;
};
LoadedSupplierMovement loadSupplierMovement(const QSqlDatabase &db, const SupplierDueDateRow &listed);
// ChangedElsewhere, DeletedElsewhere: the movement is no longer as the frame
// loaded it (edit.loaded); nothing is written.
enum class MovementSaveOutcome { Saved, Missing, BadAmount, Failed, ChangedElsewhere, DeletedElsewhere };
MovementSaveOutcome updateSupplierMovement(const QSqlDatabase &db, const SupplierMovementEdit &edit,
                                           QString *error = nullptr);
// What the frame says when "Importo:" is not a number.
QString badAmountMessage();

// The due-date print: the heading and one line per row of the list, total
// row included, for "Courier New" 10 landscape.
void printSupplierDueDates(const SupplierDueDates &list, print::LinePrinter &printer);

} // namespace brevano::registry
