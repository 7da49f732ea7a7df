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

QStringList articleVatChoices()
{
    return {QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("Esente")};
}

double vatChoiceValue(const QString &choice)
{
    if (choice == QLatin1String("4"))
        return 4;
    if (choice == QLatin1String("10"))
        return 10;
    if (choice == QLatin1String("20"))
        return 20;
    return 0;
}

QString vatChoiceFor(const QString &rateText)
{
    if (rateText == QLatin1String("4") || rateText == QLatin1String("10") || rateText == QLatin1String("20"))
        return rateText;
    if (rateText == QLatin1String("0"))
        return QStringLiteral("Esente");
    return {};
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
