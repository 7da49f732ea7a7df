#include "documents/duedateentry.h"
#include "db/query.h"

#include "app/money.h"
#include "app/numberformat.h"
#include "app/numberread.h"
#include "db/schema.h"
#include "documents/duedates.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::documents {

QList<InstalmentRow> instalments(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
    QList<InstalmentRow> rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT Id, Scadenza, Avere, Stato, Descrizione FROM Scadenze "
                             "WHERE Anno = ? AND IdFattura = ? ORDER BY rowid"));
    q.addBindValue(year);
    q.addBindValue(number);
    q.exec();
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
    return Money::fromDouble(sum).toDouble();
}

double pagata(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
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
        result.message = amount ? QStringLiteral("Data di scadenza non valida.") : invalidAmountMessage();
        return result;
    }
    const QString descrizione = input.descrizione.isEmpty()
        ? instalmentDescription(input.stato, invoice.number)
        : input.descrizione;

    QSqlQuery q(db);
    qint64 rowId = id;
    if (id == 0) {
        QString error;
        rowId = ultimaspesaScadenze(db, &error);
        if (rowId == 0) {
            result.message = QStringLiteral("Scadenza non salvata: ") + error;
            return result;
        }
        q.prepare(QStringLiteral("INSERT INTO Scadenze (IdFattura, IdCliente, Anno, Descrizione, Scadenza, "
                                 "Avere, Stato, Id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    } else {
        q.prepare(QStringLiteral("UPDATE Scadenze SET IdFattura = ?, IdCliente = ?, Anno = ?, Descrizione = ?, "
                                 "Scadenza = ?, Avere = ?, Stato = ? WHERE Id = ?"));
    }
    q.addBindValue(invoice.number);
    q.addBindValue(invoice.customerId);
    q.addBindValue(invoice.year);
    q.addBindValue(descrizione);
    q.addBindValue(db::toDbDate(input.scadenza));
    q.addBindValue(Money::fromDouble(*amount).toDouble());
    q.addBindValue(input.stato);
    q.addBindValue(rowId);
    if (!q.exec()) {
        result.message = QStringLiteral("Scadenza non salvata: ") + q.lastError().text();
        return result;
    }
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
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM Scadenze WHERE rowid = "
                             "(SELECT rowid FROM Scadenze WHERE Id = ? ORDER BY rowid LIMIT 1)"));
    q.addBindValue(id);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return InstalmentWrite::Failed;
    }
    return q.numRowsAffected() > 0 ? InstalmentWrite::Done : InstalmentWrite::NotFound;
}

} // namespace brevano::documents
