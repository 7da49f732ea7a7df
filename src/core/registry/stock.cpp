/*
 * Reads typed stock text as whole pieces and builds the texts the stock field and the register
 * column show; stockFieldText formats what stockValue reads.
 */
#include "registry/stock.h"

#include "app/numberformat.h"
#include "app/numberread.h"
#include "registry/article.h"

#include <cmath>

namespace brevano::registry {

qint64 stockValue(const QString &text)
{
    const double v = roundHalfAway(leadingValue(text), 0);
    // A rounded value outside the 32-bit range, or one that is not finite, reads 0.
    if (!std::isfinite(v) || std::fabs(v) > 2147483647.0)
        return 0;
    return static_cast<qint64>(v);
}

QString stockFieldText(const QString &text)
{
    return formatNumber(static_cast<double>(stockValue(text)), QStringLiteral("000000"));
}

bool stockShownFor(const QString &unit)
{
    return unit == unitPieces();
}

QString stockColumnText(const QVariant &attuali)
{
    if (!attuali.isValid() || attuali.isNull())
        return QStringLiteral("0");
    return QString::number(attuali.toLongLong());
}

} // namespace brevano::registry
