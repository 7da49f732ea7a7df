#include "documents/documentlookups.h"

#include "db/query.h"
#include "db/likepattern.h"
#include "documents/yearrange.h"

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

QString fornitoredest(const QSqlDatabase &db, const QString &numero, const QDate &data)
{
    // By the year of the date: Anno holds the invoice's year once the DDT is invoiced.
    const DateRange r = yearRange(data.year());
    return db::firstValue(db,
                      QStringLiteral("SELECT Destinazione FROM DDT WHERE Numero = ? AND Data >= ? AND Data < ? "
                                     "ORDER BY rowid"),
                      {numero, r.from, r.until})
        .toString();
}

qint64 trovacliente(const QSqlDatabase &db, const QString &text)
{
    return db::firstValue(db,
                      QStringLiteral("SELECT Id FROM Clienti WHERE RS LIKE ? ESCAPE '\\' ORDER BY RS"),
                      {db::likeContains(text)})
        .toLongLong();
}

qint64 fattann(const QSqlDatabase &db, const QString &numero, const QDate &data)
{
    // Invoicing writes the invoice's year into the DDT's Anno; the invoice number
    // alone does not tell which year's invoice it is.
    const DateRange r = yearRange(data.year());
    return db::firstValue(db,
                      QStringLiteral("SELECT CASE WHEN IdFattura > 0 THEN Anno ELSE 0 END FROM DDT "
                                     "WHERE Numero = ? AND Data >= ? AND Data < ? ORDER BY rowid"),
                      {numero, r.from, r.until})
        .toLongLong();
}

bool contaDDT(const QSqlDatabase &db, const QString &numero, int year)
{
    return db::firstValue(db, QStringLiteral("SELECT 1 FROM DDTd WHERE IdDDT = ? AND AnnoDDT = ? LIMIT 1"),
                      {numero, year})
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
