#include "registry/article.h"

#include <QSqlQuery>

namespace brevano::registry {

QStringList articleUnits()
{
    return {QStringLiteral("Pezzi"), QStringLiteral("Ore"), QStringLiteral("CM\u00B2")};
}

QString unitPieces() { return QStringLiteral("Pezzi"); }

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
    if (rateText == QLatin1String("4") || rateText == QLatin1String("10")
        || rateText == QLatin1String("20"))
        return rateText;
    if (rateText == QLatin1String("0"))
        return QStringLiteral("Esente");
    return {};
}

QString articleColumns()
{
    return QStringLiteral("CO, Descrizione, Idfornitore, Costo, Prezzo, IVA, note, Idcliente, "
                          "ValoreMinimo, Unita, attuali");
}

Article articleFromRecord(const QSqlQuery &q)
{
    auto value = [&](int i) { return q.value(i).isNull() ? QVariant() : q.value(i); };
    Article a;
    a.co = q.value(0).toString();
    a.descrizione = q.value(1).toString();
    a.idFornitore = value(2);
    a.costo = value(3);
    a.prezzo = value(4);
    a.iva = value(5);
    a.note = q.value(6).toString();
    a.idCliente = value(7);
    a.valoreMinimo = value(8);
    a.unita = value(9);
    a.attuali = value(10);
    return a;
}

} // namespace brevano::registry
