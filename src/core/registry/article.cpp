/*
 * Fixed unit labels, plus the Article select list and record reader, which simply forward to the
 * price-list table's columns and fromRecord.
 */
#include "registry/article.h"

#include <QSqlQuery>

namespace brevano::registry {

QStringList articleUnits()
{
    return {QStringLiteral("Pezzi"), QStringLiteral("Ore"), QStringLiteral("CM\u00B2")};
}

QString unitPieces()
{
    return QStringLiteral("Pezzi");
}

QString articleColumns()
{
    return db::pricelist::columns();
}

Article articleFromRecord(const QSqlQuery &q)
{
    return db::pricelist::fromRecord(q);
}

} // namespace brevano::registry
