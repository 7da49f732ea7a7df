#include "app/money.h"

#include "app/numberformat.h"

#include <cmath>

namespace brevano {

Money Money::fromDouble(double amount)
{
    if (!std::isfinite(amount))
        return Money();
    // roundHalfAway gives the double nearest to a value of two decimals, so
    // a hundred times it lies within a rounding error of the whole cents.
    return Money(std::llround(roundHalfAway(amount, 2) * 100.0));
}

Money Money::times(double quantity) const
{
    return fromDouble(toDouble() * quantity);
}

Money Money::percent(double rate) const
{
    return fromDouble(toDouble() * rate / 100);
}

QString Money::format(const QString &pattern) const
{
    return formatNumber(toDouble(), pattern);
}

QString Money::amountText() const
{
    return format(QStringLiteral("###,###,##0.00"));
}

QString Money::plainText() const
{
    return plainNumber(toDouble());
}

} // namespace brevano
