#include "db/owntables.h"

#include "db/transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace brevano::db {

namespace {

QString inList(const QString &column, const QStringList &values)
{
    QStringList quotedValues;
    for (const QString &v : values)
        quotedValues.append(u'\'' + v + u'\'');
    return QStringLiteral("\"%1\" IN (%2)").arg(column, quotedValues.join(QStringLiteral(", ")));
}

QStringList numberedCodes(const QString &prefix, int first, int last)
{
    QStringList codes;
    for (int i = first; i <= last; ++i)
        codes.append(prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return codes;
}

QList<Table> buildOwnTables()
{
    QList<Table> t;
    // What a payment description (the invoice's Metodo) means: its payment
    // method code in the electronic invoice and whether it is collected by
    // Ri.Ba.; a Null leaves the value its default (see paymentmethodstable.h).
    t.append({QStringLiteral("MetodiPagamento"),
              {{QStringLiteral("Descrizione"), ColumnType::Text, 255},
               {QStringLiteral("CodiceMP"), ColumnType::Text, 4, false,
                inList(QStringLiteral("CodiceMP"), numberedCodes(QStringLiteral("MP"), 1, 23))},
               {QStringLiteral("RiBa"), ColumnType::Long, 0, false, QStringLiteral("\"RiBa\" IN (0, 1)")}},
              {QStringLiteral("Descrizione")}});
    return t;
}

} // namespace

const QList<Table> &ownTables()
{
    static const QList<Table> all = buildOwnTables();
    return all;
}

bool ensureOwnTables(QSqlDatabase &db, QString *error)
{
    QStringList statements;
    const Dialect dialect = Dialect::of(db);
    const QStringList present = db.tables();
    for (const Table &t : ownTables()) {
        bool found = false;
        for (const QString &name : present)
            found = found || name.compare(t.name, Qt::CaseInsensitive) == 0;
        if (!found) {
            statements.append(createTableSql(t, dialect));
            continue;
        }
        const QSqlRecord record = db.record(dialect.storedName(t.name));
        for (const Column &c : t.columns) {
            bool has = false;
            for (int i = 0; i < record.count(); ++i)
                has = has || record.fieldName(i).compare(c.name, Qt::CaseInsensitive) == 0;
            if (!has)
                statements.append(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                      .arg(dialect.identifier(t.name), columnSql(c, dialect)));
        }
    }
    if (statements.isEmpty())
        return true;
    Transaction transaction(db);
    if (!transaction.begun()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    QSqlQuery q(db);
    for (const QString &sql : statements) {
        if (!q.exec(sql)) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    if (!transaction.commit()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    return true;
}

} // namespace brevano::db
