/*
 * Reads the VAT rates offered from the database, stores a new set of rates, and builds the texts,
 * choices and messages that the editors and the options page show. Rates count as the same when
 * they round to the same hundredth of a point, so sameVatRate, isOfferedVatRate, saveVatRates and
 * addVatRate all compare rates in the same way. The stored setting always carries a 0 row that
 * offeredVatRates drops again. "Esente" is added only as a choice, never as a listed rate.
 */
#include "registry/vatrates.h"

#include "app/numberformat.h"
#include "app/numberread.h"
#include "db/query.h"
#include "db/tables/vatratestable.h"

#include <algorithm>
#include <cmath>

namespace brevano::registry {

namespace {

// Rounds to the nearest hundredth of a point as an integer: 5.5 gives 550, 5.504 gives 550 and
// 5.506 gives 551.
qint64 hundredths(double rate)
{
    return std::llround(rate * 100);
}

// Descending order, the order the options list and the refusal message show.
void highestFirst(QList<double> &rates)
{
    std::sort(rates.begin(), rates.end(), [](double a, double b) { return a > b; });
}

} // namespace

QList<double> defaultVatRates()
{
    return {20, 10, 4};
}

OfferedVatRates offeredVatRates(const QSqlDatabase &db)
{
    OfferedVatRates offered;
    bool ok = false;
    QString reason;
    const QList<double> stored = db::vatrates::all(db, &ok, &reason);
    if (!ok) {
        offered.error = db::readFailedMessage(reason);
        return offered;
    }
    // Only a table with no rows falls back to the defaults. A setting saved with no rates above 0
    // still holds its 0 row, so it gives an empty list, and ordinaryVatChoice then offers
    // "Esente".
    if (stored.isEmpty()) {
        offered.rates = defaultVatRates();
        return offered;
    }
    // Drops the 0 row that saveVatRates always stores, and any negative rate.
    for (double rate : stored)
        if (rate > 0)
            offered.rates.append(rate);
    highestFirst(offered.rates);
    return offered;
}

bool saveVatRates(const QSqlDatabase &db, const QList<double> &rates, QString *error)
{
    // Starts with 0 so that the stored setting is never empty. Because isOfferedVatRate treats 0
    // as already present, rates equal to the hundredth are stored once: {22, 22.001, 10} gives
    // rows {0, 22, 10}.
    QList<double> rows{0};
    for (double rate : rates)
        if (rate > 0 && !isOfferedVatRate(rows, rate))
            rows.append(rate);
    return db::vatrates::replaceAll(db, rows, error);
}

QString vatRateText(double rate)
{
    return plainNumber(rate) + u'%';
}

bool sameVatRate(double a, double b)
{
    return hundredths(a) == hundredths(b);
}

QStringList vatChoices(const QList<double> &rates)
{
    // Sorts a copy, so the caller's list keeps its order. Rates at or below 0 are skipped and
    // "Esente" is added once, at the end.
    QList<double> lowestFirst = rates;
    std::sort(lowestFirst.begin(), lowestFirst.end());
    QStringList choices;
    for (double rate : lowestFirst)
        if (rate > 0)
            choices.append(vatChoiceFor(rate));
    choices.append(exemptVatChoice());
    return choices;
}

QString exemptVatChoice()
{
    return QStringLiteral("Esente");
}

QString ordinaryVatChoice(const QList<double> &rates)
{
    const auto highest = std::max_element(rates.begin(), rates.end());
    // An empty list has no maximum, because max_element returns end().
    return highest == rates.end() || *highest <= 0 ? exemptVatChoice() : vatChoiceFor(*highest);
}

double vatChoiceValue(const QString &choice)
{
    if (choice == exemptVatChoice())
        return 0;
    // Anything localeNumber cannot read counts as 0, the same as "Esente".
    return localeNumber(choice).value_or(0.0);
}

QString vatChoiceFor(double rate)
{
    // Compares exactly with 0, not to the hundredth.
    return rate == 0 ? exemptVatChoice() : plainNumber(rate);
}

bool isOfferedVatRate(const QList<double> &rates, double rate)
{
    // 0 is always offered, even with an empty list, and so is any rate that rounds to 0
    // hundredths.
    if (sameVatRate(rate, 0))
        return true;
    return std::any_of(rates.begin(), rates.end(), [&](double r) { return sameVatRate(r, rate); });
}

QString vatRateNotOfferedMessage(double rate, const QList<double> &rates)
{
    QList<double> shown = rates;
    highestFirst(shown);
    QStringList texts;
    for (double r : shown)
        if (r > 0)
            texts.append(vatRateText(r));
    // With no rate above 0 in the list, the message names only "Esente".
    const QString inUse = texts.isEmpty() ? QStringLiteral("solo Esente")
                                          : texts.join(QStringLiteral(", ")) + QStringLiteral(" ed Esente");
    return QStringLiteral("Aliquota IVA %1 non in uso: le aliquote in uso sono %2 "
                          "(si cambiano in Opzioni, Opzioni generali, scheda \"Aliquote IVA\").")
        .arg(vatRateText(rate), inUse);
}

VatRateAddition addVatRate(const QList<double> &rates, const QString &typed)
{
    VatRateAddition r;
    r.rates = rates;
    // Trims, drops one trailing "%", trims again and turns a point into a comma, so " 5.5 % "
    // reaches localeNumber as "5,5".
    QString text = typed.trimmed();
    if (text.endsWith(u'%'))
        text.chop(1);
    text = text.trimmed().replace(u'.', u',');
    const std::optional<double> value = localeNumber(text);
    // Checked before the range test, so "0" or "0,004" gets the message about "Esente" and not the
    // invalid-number message.
    if (value && std::abs(*value) < 0.005) {
        r.error = QStringLiteral("L'aliquota 0% (Esente) è sempre proposta: non occorre aggiungerla.");
        return r;
    }
    // The last test allows at most two decimals. For "5,5", 550 equals hundredths 550, so it
    // passes. For "5,555", 555.5 against llround's 556 differs by 0.5, so it is refused.
    if (!value || *value <= 0 || *value >= 100 || std::abs(*value * 100 - double(hundredths(*value))) > 1e-6) {
        r.error = QStringLiteral("Aliquota non valida: scrivere un numero maggiore di 0 e minore di 100, "
                                 "con al più due decimali (per esempio 22 oppure 5,5).");
        return r;
    }
    if (isOfferedVatRate(rates, *value)) {
        r.error = QStringLiteral("L'aliquota %1 è già nell'elenco.").arg(vatRateText(*value));
        return r;
    }
    // Stores the value rebuilt from its hundredths (550 / 100 = 5.5), so the list holds rounded
    // values.
    r.rates.append(double(hundredths(*value)) / 100);
    highestFirst(r.rates);
    return r;
}

} // namespace brevano::registry
