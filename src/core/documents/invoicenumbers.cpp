#include "documents/invoicenumbers.h"
#include "db/likepattern.h"

#include "documents/documentlookups.h"

#include <QSqlQuery>
#include <QVariant>

namespace brevano::documents {

qint64 ultimaFTT(const QSqlDatabase &db, int year)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT MAX(Fattura) FROM Fatture WHERE Anno = ?"));
    q.addBindValue(year);
    if (q.exec() && q.next() && !q.value(0).isNull())
        return q.value(0).toLongLong() + 1;
    return 1;
}

bool DDTSTATO(const QSqlDatabase &db, qint64 customerId)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM DDT WHERE IdFattura = 0 AND IdCliente = ? LIMIT 1"));
    q.addBindValue(customerId);
    return q.exec() && q.next();
}

QList<InvoiceCustomer> invoiceCustomers(const QSqlDatabase &db, const QString &prefix)
{
    QList<InvoiceCustomer> rows;
    QString sql = QStringLiteral("SELECT c.Id, c.RS, c.Pagamento, "
                                 "EXISTS (SELECT 1 FROM DDT d WHERE d.IdFattura = 0 AND d.IdCliente = c.Id) "
                                 "FROM Clienti c");
    if (!prefix.isEmpty())
        sql += QStringLiteral(" WHERE c.RS LIKE ? ESCAPE '\\'");
    sql += QStringLiteral(" ORDER BY c.rowid");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    if (!prefix.isEmpty())
        q.addBindValue(db::likePrefix(prefix));
    if (!q.exec())
        return rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toBool()});
    return rows;
}

} // namespace brevano::documents
