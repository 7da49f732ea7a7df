/*
 * Reads, totals, writes and deletes an invoice's single instalments for its entry window.
 * instalments maps the stored rows to InstalmentRow, and paidSum and pagata total the rows marked
 * paid. saveInstalment checks the typed input before it inserts or updates one row. A new row
 * takes its Id from ultimaspesaScadenze inside a transaction, while an update or a deletion writes
 * directly by Id and reports NotFound when no row changed.
 */
#include "documents/duedateentry.h"
#include "db/query.h"
#include "db/tables/instalmentstable.h"

#include "app/money.h"
#include "app/numberformat.h"
#include "app/numberread.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "documents/duedates.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace brevano::documents {

QList<InstalmentRow> instalments(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
    QList<InstalmentRow> rows;
    // Note the argument order: year first, then number.
    QSqlQuery q = db::instalments::selectOfInvoice(db, year, number);
    while (q.next()) {
        InstalmentRow r;
        r.id = q.value(0).toLongLong();
        r.scadenza = db::fromDbDate(q.value(1));
        r.avere = q.value(2).toDouble();
        r.stato = q.value(3).toString();
        r.descrizione = q.value(4).isNull() ? QStringLiteral("-") : q.value(4).toString();
        rows.append(r);
    }
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        // The partial list is dropped so the window never shows or sums only part of an invoice's
        // instalments.
        return {};
    }
    return rows;
}

double paidSum(const QList<InstalmentRow> &rows)
{
    double sum = 0;
    for (const InstalmentRow &r : rows)
        if (r.stato.compare(QLatin1String(kPagato), Qt::CaseInsensitive) == 0)
            sum += r.avere;
    // Passing the total through Money keeps it to the cent, so a sum such as 0.1 + 0.2 does not
    // carry floating-point drift.
    return Money::fromDouble(sum).toDouble();
}

double pagata(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
    // A failed read yields an empty list, and therefore 0.
    return paidSum(instalments(db, number, year, error));
}

QString invalidAmountMessage()
{
    return QStringLiteral("Importo non valido: scrivere un numero, per esempio 1.234,56");
}

InstalmentSave saveInstalment(const QSqlDatabase &db, const InvoiceRef &invoice, qint64 id,
                              const InstalmentInput &input)
{
    InstalmentSave result;
    const std::optional<double> amount = localeNumber(input.importo);
    if (!amount || !input.scadenza.isValid()) {
        result.outcome = InstalmentWrite::Refused;
        // The amount is checked first, so when both fields are wrong the amount message is the one
        // shown.
        result.message = amount ? QStringLiteral("Data di scadenza non valida.") : invalidAmountMessage();
        return result;
    }
    const QString descrizione =
        input.descrizione.isEmpty() ? instalmentDescription(input.stato, invoice.number) : input.descrizione;

    qint64 rowId = id;
    // A new instalment's Id is read and taken in one transaction (nextid.h).
    std::optional<db::Transaction> transaction;
    // Only an insert opens the transaction; an update keeps rowId = id and writes at once.
    if (id == 0) {
        transaction.emplace(db);
        if (!transaction->begun()) {
            result.message = QStringLiteral("Scadenza non salvata: ") + transaction->error();
            return result;
        }
        QString error;
        rowId = ultimaspesaScadenze(db, &error);
        // 0 is the failure answer of ultimaspesaScadenze, and error then says why.
        if (rowId == 0) {
            result.message = QStringLiteral("Scadenza non salvata: ") + error;
            return result;
        }
    }
    const double avere = Money::fromDouble(*amount).toDouble();
    const QSqlQuery q = id == 0
                            ? db::instalments::insert(db, rowId, invoice.number, invoice.customerId, invoice.year,
                                                      descrizione, db::toDbDate(input.scadenza), avere, input.stato)
                            : db::instalments::update(db, rowId, invoice.number, invoice.customerId, invoice.year,
                                                      descrizione, db::toDbDate(input.scadenza), avere, input.stato);
    if (!db::succeeded(q)) {
        result.message = QStringLiteral("Scadenza non salvata: ") + db::errorText(q);
        return result;
    }
    if (transaction && !transaction->commit()) {
        result.message = QStringLiteral("Scadenza non salvata: ") + transaction->error();
        return result;
    }
    // An update that touched no row means that Id no longer exists, so NotFound; an insert that
    // reaches here is Done.
    result.outcome = id != 0 && q.numRowsAffected() == 0 ? InstalmentWrite::NotFound : InstalmentWrite::Done;
    return result;
}

QString deleteQuestion(const InstalmentRow &row)
{
    return QStringLiteral("Sei sicuro di voler eliminare ") + plainNumber(row.avere) + QStringLiteral(" - ")
           + row.stato;
}

InstalmentWrite deleteInstalment(const QSqlDatabase &db, qint64 id, QString *error)
{
    const QSqlQuery q = db::instalments::deleteById(db, id);
    if (!db::succeeded(q)) {
        if (error)
            *error = db::errorText(q);
        return InstalmentWrite::Failed;
    }
    // Same rule for deletion: zero affected rows means NotFound.
    return q.numRowsAffected() > 0 ? InstalmentWrite::Done : InstalmentWrite::NotFound;
}

} // namespace brevano::documents
