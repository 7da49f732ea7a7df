#pragma once
// Amounts and quantities as the user sees them: Italian separators (thousands
// ".", decimals ","), halves rounded away from zero on the decimal value.
#include <QString>

namespace brevano {

// Renders value with a pattern such as "###,###,##0.00", "##0.00", "###",
// "000000" or "###,###,###.00": a "," in the integer part asks for thousands
// groups, each "0" forces a digit, the digits after "." are the decimals.
// An integer part without "0" shows nothing for a zero integer ("###" of 0 is "").
QString formatNumber(double value, const QString &pattern);

// The shortest text of value (15 significant digits), decimal comma and no
// grouping: 30,5; 20; 0,96; -100.
QString plainNumber(double value);

// Rounds to the given decimals, halves away from zero, judged on the value's
// 15-digit decimal form (so 2.675 gives 2.68 although its binary form is below).
double roundHalfAway(double value, int decimals);

} // namespace brevano
