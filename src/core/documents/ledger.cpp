/*
 * Keeps the customer and supplier ledgers of dated movements, each in the table that ledgerConfig
 * names for its kind. ledgerTree lists the months that have movements. loadLedger reads the
 * movements with their paid and unpaid totals and appends a balance row. LedgerRow formats each
 * row into the columns of its config. Editing goes through loadLedgerMovement, which takes a
 * snapshot of the row first, and saveLedgerMovement, which compares that snapshot inside the
 * write's transaction. Every single-row operation addresses the first row holding the movement's
 * Id by its rowid.
 */
#include "documents/ledger.h"

#include "app/dateformat.h"
#include "app/numberformat.h"
#include "app/numberread.h"
#include "db/dialect.h"
#include "db/nextid.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace brevano::documents {

namespace {

// The two Stato values that count. A movement in any other state is neither paid nor unpaid and
// joins neither total.
const QString kPaid = QStringLiteral("Pagato");
const QString kUnpaid = QStringLiteral("Insoluto");

QString dateOrEmpty(const QDate &d)
{
    return d.isValid() ? plainDate(d) : QString();
}

// The party and period conditions; the table name is one of the two constants.
QString whereClause(qint64 partyId, bool month)
{
    QStringList parts;
    // A party id of 0 means every party and adds no condition. The placeholders come party first,
    // then the two dates, which is the order loadLedger binds them.
    if (partyId != 0)
        parts << QStringLiteral("IdCliente = ?");
    if (month)
        parts << QStringLiteral("Scadenza BETWEEN ? AND ?");
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// The first row holding the Id; 0 when there is none, -1 when the read failed.
qint64 rowOf(const QSqlDatabase &db, const QString &table, qint64 id, QString *error)
{
    // When several rows share an Id, the earliest rowid is taken.
    QSqlQuery q =
        db::runQuery(db, QStringLiteral("SELECT rowid FROM %1 WHERE Id = ? ORDER BY rowid LIMIT 1").arg(table), {id});
    if (q.next())
        return q.value(0).toLongLong();
    // A failure returns -1, kept apart from the 0 of no row; callers test < 0 and == 0 separately.
    if (!db::succeeded(q)) {
        if (error)
            *error = db::failure(q);
        return -1;
    }
    return 0;
}

} // namespace

const LedgerConfig &ledgerConfig(LedgerKind kind)
{
    // Both configs are built once and returned by reference. The widths list matches the column
    // list index by index: nine entries for customers, ten for suppliers.
    static const LedgerConfig customers{LedgerKind::Customers,
                                        QStringLiteral("Scadenze"),
                                        QStringLiteral("Contabile"),
                                        {QStringLiteral("Id"), QStringLiteral("IdFattura"), QStringLiteral("IdCliente"),
                                         QStringLiteral("Data"), QStringLiteral("Descrizione"),
                                         QStringLiteral("Credito"), QStringLiteral("Debito"), QStringLiteral("Stato"),
                                         QStringLiteral("Data")},
                                        {0, 0, 0, 1200, 3000, 900, 900, 0, 0},
                                        5,
                                        6,
                                        false,
                                        QStringLiteral("Brevano - Stampa contabile cliente: ")};
    static const LedgerConfig suppliers{LedgerKind::Suppliers,
                                        QStringLiteral("ScadenzeF"),
                                        QStringLiteral("Contabilef"),
                                        {QStringLiteral("Id"), QStringLiteral("IdFattura"), QStringLiteral("IdCliente"),
                                         QStringLiteral("Data"), QStringLiteral("Descrizione"),
                                         QStringLiteral("Attività"), QStringLiteral("Passività"),
                                         QStringLiteral("Stato"), QStringLiteral("Data"), QStringLiteral("Scadenza")},
                                        {0, 0, 0, 1200, 2500, 900, 900, 0, 0, 1200},
                                        5,
                                        6,
                                        true,
                                        QStringLiteral("Brevano - Stampa contabile Fornitore: ")};
    // Any kind other than Customers gets the supplier config.
    return kind == LedgerKind::Customers ? customers : suppliers;
}

QString ledgerTitle(const QString &partyName)
{
    // The name is followed by 21 spaces; the all-customers title puts them before its text
    // instead.
    return partyName + QString(21, u' ');
}

QString allCustomersLedgerTitle()
{
    return QString(21, u' ') + QStringLiteral("Tutti i Clienti");
}

LedgerTree ledgerTree(const QSqlDatabase &db, LedgerKind kind, qint64 partyId)
{
    LedgerTree tree;
    // One pass: the distinct months, in order ("YYYY-MM" sorts as the dates do).
    QSqlQuery q = db::runQuery(db,
                               QStringLiteral("SELECT DISTINCT substr(%3, 1, 7) FROM %1%2 ORDER BY 1")
                                   .arg(ledgerConfig(kind).table, whereClause(partyId, false),
                                        db::Dialect::of(db).isoDate(QStringLiteral("Scadenza"))),
                               partyId != 0 ? QVariantList{partyId} : QVariantList{});
    while (q.next()) {
        // hasAll is set by any row, even one without a date.
        tree.hasAll = true;
        // Appending "-01" makes "YYYY-MM-01", the month's first day. A missing date yields an
        // invalid date, which is skipped.
        const QDate first = db::fromDbDate(q.value(0).toString() + QStringLiteral("-01"));
        if (!first.isValid())
            continue; // a movement without a date shows under "Tutte" only
        tree.months.append(
            {formatDate(first, QStringLiteral("mm-yyyy")), formatDate(first, QStringLiteral("mmmm-yyyy")), first});
    }
    // On a failure, months already read are dropped and only the error remains.
    if (!db::succeeded(q)) {
        tree = LedgerTree();
        tree.error = db::failure(q);
    }
    return tree;
}

QString allMonthsLabel()
{
    return QStringLiteral("Tutte le scadenze");
}

QString monthLabel(const LedgerMonth &month)
{
    return QStringLiteral("Mese: ") + month.text;
}

QString LedgerRow::dateText() const
{
    return isBalance ? QStringLiteral("-") : dateOrEmpty(date);
}

QString LedgerRow::descriptionText() const
{
    // The balance shows paid minus unpaid: 500 paid and 200 unpaid give 300.00.
    if (isBalance)
        return QStringLiteral("Totale: Eur.") + formatNumber(paid - unpaid, QStringLiteral("#####0.00"));
    // A null description falls back to the invoice id, for example "Fattura: 12".
    return hasDescription ? description : QStringLiteral("Fattura: ") + QString::number(idFattura);
}

QString LedgerRow::paidText() const
{
    // Pagato shows the amount here and Insoluto shows "0,00"; any other state leaves the column
    // empty. unpaidText mirrors this.
    if (isBalance || stato == kPaid)
        return plainNumber(paid);
    return stato == kUnpaid ? QStringLiteral("0,00") : QString();
}

QString LedgerRow::unpaidText() const
{
    if (isBalance || stato == kUnpaid)
        return plainNumber(unpaid);
    return stato == kPaid ? QStringLiteral("0,00") : QString();
}

QStringList LedgerRow::columns(LedgerKind kind) const
{
    const bool suppliers = kind == LedgerKind::Suppliers;
    if (isBalance) {
        // The balance row's ids are "0". Suppliers get a "-" and an extra empty cell, so the count
        // matches the config's nine or ten columns.
        QStringList c{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                      dateText(),          descriptionText(),   paidText(),
                      unpaidText(),        QStringLiteral("-"), suppliers ? QStringLiteral("-") : QString()};
        if (suppliers)
            c << QString();
        return c;
    }
    // The ninth cell is the second date for suppliers and the date again for customers. Suppliers
    // then repeat the second date as a tenth cell.
    QStringList c{QString::number(id),
                  QString::number(idFattura),
                  idCliente ? QString::number(*idCliente) : QString(),
                  dateText(),
                  descriptionText(),
                  paidText(),
                  unpaidText(),
                  stato,
                  suppliers ? dateOrEmpty(secondDate) : dateText()};
    if (suppliers)
        c << dateOrEmpty(secondDate);
    return c;
}

namespace {

QString movementColumns(const LedgerConfig &cfg)
{
    // The column order fixes the indices movementOf reads. Scadenza1 sits at index 7 and is read
    // only when the config has a second date.
    return QStringLiteral("Id, IdFattura, IdCliente, Scadenza, Avere, Stato, Descrizione")
           + (cfg.hasSecondDate ? QStringLiteral(", Scadenza1") : QString());
}

LedgerRow movementOf(const QSqlQuery &q, const LedgerConfig &cfg)
{
    LedgerRow r;
    r.id = q.value(0).toLongLong();
    r.idFattura = q.value(1).toLongLong();
    const QVariant party = q.value(2);
    // A null IdCliente leaves the optional empty, which columns shows as an empty cell.
    if (!party.isNull())
        r.idCliente = party.toLongLong();
    r.date = db::fromDbDate(q.value(3));
    r.amount = q.value(4).toDouble();
    r.stato = q.value(5).toString();
    const QVariant description = q.value(6);
    // hasDescription keeps a null description apart from an empty one.
    r.hasDescription = !description.isNull();
    r.description = description.toString();
    if (cfg.hasSecondDate)
        r.secondDate = db::fromDbDate(q.value(7));
    return r;
}

} // namespace

LedgerList loadLedger(const QSqlDatabase &db, LedgerKind kind, qint64 partyId, const std::optional<LedgerMonth> &month)
{
    const LedgerConfig &cfg = ledgerConfig(kind);
    QVariantList values;
    // Values are bound in the order whereClause emits its conditions.
    if (partyId != 0)
        values << partyId;
    if (month)
        values << db::toDbDate(month->first) << db::toDbDate(month->last());
    // Movements of one date in the order they were entered.
    QSqlQuery q = db::runQuery(db,
                               QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4, rowid")
                                   .arg(movementColumns(cfg), cfg.table, whereClause(partyId, month.has_value()),
                                        db::Dialect::of(db).ascending(QStringLiteral("Scadenza"))),
                               values);
    LedgerList list;
    while (q.next()) {
        LedgerRow &r = list.rows.emplaceBack();
        r = movementOf(q, cfg);
        // The amount goes to paid or unpaid by its state; rows in other states add to neither
        // total.
        if (r.stato == kPaid) {
            r.paid = r.amount;
            list.paidTotal += r.amount;
        } else if (r.stato == kUnpaid) {
            r.unpaid = r.amount;
            list.unpaidTotal += r.amount;
        }
    }
    // A walk cut short by a damaged page is an error, never a shorter list.
    if (!db::succeeded(q)) {
        LedgerList failed;
        failed.error = db::failure(q);
        return failed;
    }
    // The balance row is added only when there are movements; an empty ledger has none.
    if (!list.rows.isEmpty()) {
        LedgerRow balance;
        balance.isBalance = true;
        balance.paid = list.paidTotal;
        balance.unpaid = list.unpaidTotal;
        list.rows.append(balance);
    }
    return list;
}

qint64 ultimaspesa(const QSqlDatabase &db, LedgerKind kind, QString *error)
{
    return db::nextId(db, ledgerConfig(kind).table, error);
}

LedgerMovementEdit editOf(const LedgerRow &row, qint64 partyId)
{
    LedgerMovementEdit e;
    e.id = row.id;
    e.partyId = partyId;
    e.date = row.date;
    e.secondDate = row.secondDate;
    e.amountText = plainNumber(row.amount);
    // Any state other than Pagato is edited as Insoluto.
    e.stato = row.stato == kPaid ? kPaid : kUnpaid;
    // descriptionText is used, so a null description is edited as "Fattura: N".
    e.description = row.descriptionText();
    return e;
}

LoadedMovement loadLedgerMovement(const QSqlDatabase &db, LedgerKind kind, qint64 id)
{
    LoadedMovement out;
    const LedgerConfig &cfg = ledgerConfig(kind);
    const qint64 rowid = rowOf(db, cfg.table, id, &out.error);
    // A missing row and a failed read both return here; only the failure carries a message.
    if (rowid <= 0) {
        if (!out.error.isEmpty())
            out.error = db::readFailedMessage(out.error);
        return out;
    }
    // The snapshot before the values shown: a change made in between makes
    // the save ask, never lets it write over the change.
    if (!out.snapshot.add(db, cfg.table, {QStringLiteral("rowid")}, {rowid}, &out.error))
        return out;
    QSqlQuery q = db::runQuery(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(movementColumns(cfg), cfg.table), {rowid});
    // When no row is read and there is no error, the row stays default.
    if (q.next())
        out.row = movementOf(q, cfg);
    else if (const QString reason = db::failure(q); !reason.isEmpty())
        out.error = db::readFailedMessage(reason);
    return out;
}

LedgerOutcome saveLedgerMovement(const QSqlDatabase &db, LedgerKind kind, const LedgerMovementEdit &edit,
                                 QString *error)
{
    // The amount is checked before any transaction or read.
    const std::optional<double> amount = localeNumber(edit.amountText);
    if (!amount)
        return LedgerOutcome::BadAmount;
    const LedgerConfig &cfg = ledgerConfig(kind);
    // A blank description is stored as "-".
    const QString description = edit.description.trimmed().isEmpty() ? QStringLiteral("-") : edit.description;
    // The second date is written only for a config that has one, and only when it is valid.
    const bool secondDate = cfg.hasSecondDate && edit.secondDate.isValid();

    QString sql;
    QVariantList values;
    qint64 rowid = 0;
    // A new movement's Id is read and taken in one transaction (nextid.h).
    std::optional<db::Transaction> transaction;
    if (!edit.id) {
        transaction.emplace(db);
        if (!transaction->begun()) {
            if (error)
                *error = transaction->error();
            return LedgerOutcome::Failed;
        }
        const qint64 id = ultimaspesa(db, kind, error);
        if (id == 0)
            return LedgerOutcome::Failed;
        // New movements always get IdFattura 0. The binding order is Id, party, then the shared
        // values below: description, date, optional second date, amount, state.
        sql = QStringLiteral("INSERT INTO %1 (Id, IdFattura, IdCliente, Descrizione, Scadenza, %2Avere, Stato) "
                             "VALUES (?, 0, ?, ?, ?, %3?, ?)")
                  .arg(cfg.table, secondDate ? QStringLiteral("Scadenza1, ") : QString(),
                       secondDate ? QStringLiteral("?, ") : QString());
        values << id << edit.partyId;
    } else if (!edit.loaded.isEmpty()) {
        // Opened in the frame: the comparison and the write in one
        // transaction. (A caller writing within its own transaction passes
        // no snapshot.)
        transaction.emplace(db);
        if (!transaction->begun()) {
            if (error)
                *error = transaction->error();
            return LedgerOutcome::Failed;
        }
        // Any change since the snapshot stops the save before anything is written.
        switch (edit.loaded.compare(db, error)) {
        case db::StoredChange::None: break;
        case db::StoredChange::Unread: return LedgerOutcome::Failed;
        case db::StoredChange::Changed: return LedgerOutcome::ChangedElsewhere;
        case db::StoredChange::Deleted: return LedgerOutcome::DeletedElsewhere;
        }
    }
    if (edit.id) {
        // The rowid is looked up again, inside the transaction when there is one.
        rowid = rowOf(db, cfg.table, *edit.id, error);
        if (rowid < 0)
            return LedgerOutcome::Failed;
        if (rowid == 0)
            return LedgerOutcome::Missing;
        // In the all-parties view the row keeps its party.
        sql = QStringLiteral("UPDATE %1 SET %2Descrizione = ?, Scadenza = ?, %3Avere = ?, Stato = ? WHERE rowid = ?")
                  .arg(cfg.table, edit.partyId != 0 ? QStringLiteral("IdCliente = ?, ") : QString(),
                       secondDate ? QStringLiteral("Scadenza1 = ?, ") : QString());
        // The party is rewritten only when one is chosen; in the all-parties view (party 0) the
        // row keeps its party.
        if (edit.partyId != 0)
            values << edit.partyId;
    }
    values << description << db::toDbDate(edit.date);
    if (secondDate)
        values << db::toDbDate(edit.secondDate);
    values << *amount << edit.stato;
    // The rowid is bound last, for the WHERE.
    if (edit.id)
        values << rowid;
    QSqlQuery q = db::runQuery(db, sql, values);
    if (!db::succeeded(q)) {
        if (error)
            *error = db::failure(q);
        return LedgerOutcome::Failed;
    }
    // Commit happens only when a transaction was opened. An edit without a snapshot writes outside
    // one.
    if (transaction && !transaction->commit()) {
        if (error)
            *error = transaction->error();
        return LedgerOutcome::Failed;
    }
    return LedgerOutcome::Done;
}

LedgerOutcome deleteLedgerMovement(const QSqlDatabase &db, LedgerKind kind, qint64 id, QString *error)
{
    const QString table = ledgerConfig(kind).table;
    // The delete runs without a transaction or snapshot comparison; a row already gone gives
    // Missing.
    const qint64 rowid = rowOf(db, table, id, error);
    if (rowid < 0)
        return LedgerOutcome::Failed;
    if (rowid == 0)
        return LedgerOutcome::Missing;
    QSqlQuery q = db::runQuery(db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table), {rowid});
    if (!db::succeeded(q)) {
        if (error)
            *error = db::failure(q);
        return LedgerOutcome::Failed;
    }
    return LedgerOutcome::Done;
}

QString ledgerDeleteQuestion(const LedgerRow &row)
{
    return QStringLiteral("Sei sicuro di voler eliminare ") + row.dateText() + QStringLiteral(" - ")
           + row.descriptionText();
}

QString ledgerBadAmountMessage()
{
    return QStringLiteral("Attenzione: Importo non valido! Movimento non salvato.");
}

QString ledgerMissingMessage()
{
    return QStringLiteral("Movimento non trovato: è stato eliminato nel frattempo.");
}

} // namespace brevano::documents
