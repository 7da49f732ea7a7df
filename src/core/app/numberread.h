#pragma once
// Reading numbers typed by the user or found in files.
#include <QString>
#include <optional>

namespace brevano {

// The leading numeric value: leading blanks are skipped, then an optional sign,
// digits, a decimal point and digits (and an exponent); reading stops at the
// first other character, a blank included. "" and text read 0; "12,50" reads 12;
// "3.5x" reads 3.5; "12 34" reads 12. A value too large for a double reads 0.
double leadingValue(const QString &text);

// The Italian conversion: decimal comma, "." as thousands separator in its
// places, surrounding blanks allowed. Anything else, "inf" and "nan" included,
// is a failure (nullopt).
std::optional<double> localeNumber(const QString &text);

} // namespace brevano
