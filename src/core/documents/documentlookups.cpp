#include "documents/documentlookups.h"

#include "app/numberread.h"
#include "db/query.h"
#include "db/likepattern.h"

#include <QSqlQuery>
#include <QVariant>

namespace brevano::documents {

namespace {

QList<PickRow> pick(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QList<PickRow> rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (q.exec())
        while (q.next())
            rows.append({q.value(0).toLongLong(), q.value(1).toString()});
    return rows;
}

} // namespace

QString clientedesc(const QSqlDatabase &db, qint64 id)
{
    return db::firstValue(db, QStringLiteral("SELECT RS FROM Clienti WHERE Id = ?"), {id}).toString();
}

QString fornitoredesc(const QSqlDatabase &db, qint64 id)
{
    return db::firstValue(db, QStringLiteral("SELECT RS FROM Fornitori WHERE Id = ?"), {id}).toString();
}

QString fornitoredest(const QSqlDatabase &db, const QString &numero, int year)
{
    return db::firstValue(db,
                      QStringLiteral("SELECT Destinazione FROM DDT WHERE Numero = ? AND Anno = ? "
                                     "ORDER BY rowid"),
                      {numero, year})
        .toString();
}

qint64 trovacliente(const QSqlDatabase &db, const QString &text, QString *error)
{
    return db::firstValue(db,
                      QStringLiteral("SELECT Id FROM Clienti WHERE RS LIKE ? ESCAPE '\\' ORDER BY RS"),
                      {db::likeContains(text)}, nullptr, error)
        .toLongLong();
}

qint64 fattann(const QSqlDatabase &db, const QString &invoiceNumber)
{
    return db::firstValue(db, QStringLiteral("SELECT Anno FROM Fatture WHERE Fattura = ? ORDER BY rowid"),
                      {static_cast<qint64>(leadingValue(invoiceNumber))})
        .toLongLong();
}

bool contaDDT(const QSqlDatabase &db, const QString &numero, int year, QString *error)
{
    return db::firstValue(db, QStringLiteral("SELECT 1 FROM DDTd WHERE IdDDT = ? AND AnnoDDT = ? LIMIT 1"),
                      {numero, year}, nullptr, error)
        .isValid();
}

QList<PickRow> pickCustomers(const QSqlDatabase &db, const QString &prefix)
{
    if (prefix.isEmpty())
        return pick(db, QStringLiteral("SELECT Id, RS FROM Clienti ORDER BY rowid"), {});
    return pick(db, QStringLiteral("SELECT Id, RS FROM Clienti WHERE RS LIKE ? ESCAPE '\\' ORDER BY rowid"),
                {db::likePrefix(prefix)});
}

QList<PickRow> pickCarriers(const QSqlDatabase &db, const QString &prefix)
{
    if (prefix.isEmpty())
        return pick(db, QStringLiteral("SELECT Id, RS FROM Fornitori WHERE TIPO = 'V' ORDER BY rowid"), {});
    return pick(db,
                QStringLiteral("SELECT Id, RS FROM Fornitori WHERE RS LIKE ? ESCAPE '\\' AND TIPO = 'V' "
                               "ORDER BY rowid"),
                {db::likePrefix(prefix)});
}

} // namespace brevano::documents
