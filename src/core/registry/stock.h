#pragma once
// Stock on hand of an article (Listino.attuali): whole pieces, kept for the
// articles counted in "Pezzi".
#include <QString>
#include <QVariant>

namespace brevano::registry {

// The pieces a typed text stands for: its leading numeric value rounded to a
// whole number; an empty or non-numeric text is 0.
qint64 stockValue(const QString &text);

// The text the stock field shows once left: six digits with leading zeros.
QString stockFieldText(const QString &text);

// The stock field is shown only for articles counted in pieces.
bool stockShownFor(const QString &unit);

// The register's column: the stored number, "0" when Null.
QString stockColumnText(const QVariant &attuali);

} // namespace brevano::registry
