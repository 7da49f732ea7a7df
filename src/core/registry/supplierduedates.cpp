/*
 * Loads supplier instalments whose due date falls in a period, puts each amount in the paid
 * (attivita) or unpaid (passivita) column, sums both, then appends a total row that the row text
 * methods render differently. A movement opened for correction is reread through the ledger loader
 * together with a snapshot, and updateSupplierMovement compares that snapshot inside a transaction
 * before writing, so a change made elsewhere stops the save. printSupplierDueDates lays out the
 * same rows, total row included, as fixed-width text lines.
 */
#include "registry/supplierduedates.h"
#include "db/query.h"
#include "db/tables/supplierinstalmentstable.h"

#include "app/dateformat.h"
#include "app/numberformat.h"
#include "app/numberread.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "documents/ledger.h"
#include "print/lineprinter.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::registry {

namespace {

const QString kPaid = QStringLiteral("Pagato");
const QString kUnpaid = QStringLiteral("Insoluto");

QString dateText(const QDate &d)
{
    return d.isValid() ? plainDate(d) : QString();
}

} // namespace

QString SupplierDueDateRow::idText() const
{
    return isTotal ? QStringLiteral("-") : QString::number(id);
}

QString SupplierDueDateRow::dateText() const
{
    return isTotal ? QString() : registry::dateText(valueDate);
}

QString SupplierDueDateRow::descriptionText() const
{
    // The total row shows the balance paid minus unpaid, e.g. paid 300 and unpaid 120 give a
    // balance of 180.
    if (isTotal)
        return QStringLiteral("Totale: Eur.") + formatNumber(attivita - passivita, QStringLiteral("#####0.00"));
    // A Null description shows nothing, not even the supplier name.
    if (!hasMovementText)
        return QString();
    return supplierName + QStringLiteral(" - ") + movementText;
}

QString SupplierDueDateRow::attivitaText() const
{
    // A movement whose state is neither Pagato nor Insoluto shows 0,00 in both columns.
    return isTotal || stato == kPaid ? plainNumber(attivita) : QStringLiteral("0,00");
}

QString SupplierDueDateRow::passivitaText() const
{
    return isTotal || stato == kUnpaid ? plainNumber(passivita) : QStringLiteral("0,00");
}

QString SupplierDueDateRow::statoText() const
{
    return isTotal ? QStringLiteral("-") : stato;
}

QString SupplierDueDateRow::dueDateText() const
{
    return isTotal ? QString() : registry::dateText(dueDate);
}

SupplierDueDates loadSupplierDueDates(const QSqlDatabase &db, const QDate &from, const QDate &to, bool *ok,
                                      QString *error)
{
    SupplierDueDates out;
    QSqlQuery q = db::supplierinstalments::selectDue(db, from, to);
    const bool done = db::succeeded(q);
    if (ok)
        *ok = done;
    if (!done) {
        if (error)
            *error = db::errorText(q);
    }
    // Columns are read by position, so their order must follow the selectDue query.
    while (done && q.next()) {
        SupplierDueDateRow r;
        r.id = q.value(0).toLongLong();
        r.idFattura = q.value(1).toLongLong();
        r.idCliente = q.value(2).toLongLong();
        r.valueDate = db::fromDbDate(q.value(3));
        r.dueDate = db::fromDbDate(q.value(4));
        r.amount = q.value(5).toDouble();
        r.stato = q.value(6).toString();
        r.hasMovementText = !q.value(7).isNull();
        r.movementText = q.value(7).toString();
        r.supplierName = q.value(8).toString();
        // The same amount feeds the row's column and the running total, so the total row's figures
        // are the sums of the listed columns.
        if (r.stato == kPaid) {
            r.attivita = r.amount;
            out.paidTotal += r.amount;
        } else if (r.stato == kUnpaid) {
            r.passivita = r.amount;
            out.unpaidTotal += r.amount;
        }
        out.rows.append(r);
    }
    // A walk ended by a damaged page is an error, never a shorter list with
    // smaller totals.
    if (done && !db::succeeded(q)) {
        if (ok)
            *ok = false;
        if (error)
            *error = db::failure(q);
        out.rows.clear();
        out.paidTotal = out.unpaidTotal = 0;
    }
    // The total row is appended even after a failed query or walk, so the list is never empty;
    // after a failure it holds zeros.
    SupplierDueDateRow total;
    total.isTotal = true;
    total.attivita = out.paidTotal;
    total.passivita = out.unpaidTotal;
    out.rows.append(total);
    return out;
}

QDate dueDatesPeriodStart(const QDate &today)
{
    // QDate::addMonths clamps to the month's last day, e.g. today 31 May gives a period from 31
    // March to 30 June.
    return today.addMonths(-2);
}

QDate dueDatesPeriodEnd(const QDate &today)
{
    return today.addMonths(1);
}

QString movementFrameCaption(const SupplierDueDateRow &row)
{
    return QStringLiteral("Movimento Contabile: ") + row.supplierName + u' ';
}

double movementFrameAmount(const SupplierDueDateRow &row)
{
    // Returns the stored amount directly; for a Pagato or Insoluto row this equals attivita plus
    // passivita, and for another state it is still the full amount.
    return row.amount;
}

QString badAmountMessage()
{
    return QStringLiteral("Attenzione: Importo non valido! Movimento non aggiornato.");
}

MovementSaveOutcome updateSupplierMovement(const QSqlDatabase &db, const SupplierMovementEdit &edit, QString *error)
{
    // The amount is checked before anything is opened, so a bad number touches nothing.
    const std::optional<double> amount = localeNumber(edit.amountText);
    if (!amount)
        return MovementSaveOutcome::BadAmount;
    std::optional<db::Transaction> transaction;
    // Without a snapshot there is no transaction and no comparison; the update is written
    // directly.
    if (!edit.loaded.isEmpty()) {
        transaction.emplace(db);
        if (!transaction->begun()) {
            if (error)
                *error = transaction->error();
            return MovementSaveOutcome::Failed;
        }
        // Any outcome other than None returns before the update, so nothing is written.
        switch (edit.loaded.compare(db, error)) {
        case db::StoredChange::None: break;
        case db::StoredChange::Unread: return MovementSaveOutcome::Failed;
        case db::StoredChange::Changed: return MovementSaveOutcome::ChangedElsewhere;
        case db::StoredChange::Deleted: return MovementSaveOutcome::DeletedElsewhere;
        }
    }
    QSqlQuery find = db::supplierinstalments::selectRowid(db, edit.id);
    if (!db::succeeded(find)) {
        if (error)
            *error = db::errorText(find);
        return MovementSaveOutcome::Failed;
    }
    if (!find.next()) {
        if (!db::succeeded(find)) {
            if (error)
                *error = db::failure(find);
            return MovementSaveOutcome::Failed;
        }
        return MovementSaveOutcome::Missing;
    }
    const qint64 rowid = find.value(0).toLongLong();

    // A blank or whitespace-only description is stored as -, otherwise the text is kept untrimmed.
    const QString description = edit.description.trimmed().isEmpty() ? QStringLiteral("-") : edit.description;
    const QSqlQuery q =
        db::supplierinstalments::update(db, rowid, description, edit.valueDate, edit.dueDate, *amount, edit.stato);
    if (!db::succeeded(q)) {
        if (error)
            *error = db::errorText(q);
        return MovementSaveOutcome::Failed;
    }
    if (transaction && !transaction->commit()) {
        if (error)
            *error = transaction->error();
        return MovementSaveOutcome::Failed;
    }
    return MovementSaveOutcome::Saved;
}

LoadedSupplierMovement loadSupplierMovement(const QSqlDatabase &db, const SupplierDueDateRow &listed)
{
    LoadedSupplierMovement out;
    documents::LoadedMovement stored = documents::loadLedgerMovement(db, documents::LedgerKind::Suppliers, listed.id);
    out.snapshot = stored.snapshot;
    out.error = stored.error;
    if (!stored.row)
        return out;
    // Starts from the listed row so idCliente and supplierName stay as listed, then overlays the
    // stored values.
    SupplierDueDateRow &r = out.row.emplace(listed);
    r.idFattura = stored.row->idFattura;
    r.valueDate = stored.row->date;
    r.dueDate = stored.row->secondDate;
    r.amount = stored.row->amount;
    r.stato = stored.row->stato;
    r.movementText = stored.row->description;
    r.hasMovementText = stored.row->hasDescription;
    return out;
}

void printSupplierDueDates(const SupplierDueDates &list, print::LinePrinter &printer)
{
    const QString margin = QStringLiteral("  ");
    // 69 spaces, bar, 13 spaces, bar, 11 spaces: the column rules under the heading, printed
    // twice.
    const QString separator = QString(69, u' ') + u'|' + QString(13, u' ') + u'|' + QString(11, u' ');
    const QString amountPattern = QStringLiteral("###,###,##0.00");

    printer.print();
    printer.print(margin + QStringLiteral("Brevano - Stampa contabile scadenze fornitori: "));
    printer.print(QStringLiteral("Pagina: ") + QString::number(1), false, true);
    printer.print();
    printer.print(margin
                  + QStringLiteral("Scadenza:    Descrizione:                                  "
                                   "          | Attività:   | Passività:"));
    printer.print(margin + separator);
    printer.print(margin + separator);
    for (const SupplierDueDateRow &r : list.rows) {
        // Each line is the due date padded to 12, a space, the description right-aligned to 56
        // (longer text is not cut), then both amounts in 12-wide cells; the total row has no due
        // date.
        printer.print(margin + r.dueDateText().leftJustified(12) + u' ' + r.descriptionText().rightJustified(56)
                      + QStringLiteral("| ") + formatNumber(r.attivita, amountPattern).rightJustified(12)
                      + QStringLiteral("| ") + formatNumber(r.passivita, amountPattern).rightJustified(12));
    }
}

} // namespace brevano::registry
