#pragma once
// The texts and numbers of the electronic invoice as its schema wants them:
// amounts with a point and two (or up to eight) decimals, texts in the
// characters the element accepts and cut to its length.
#include "app/money.h"

#include <QString>

namespace brevano::einvoice {

// "1234.50", "-0.05".
QString amountText(Money amount);
// At least two and at most eight decimals: "12.50", "0.33333333".
QString decimalText(double value);
// A rate in percent: "22.00".
QString rateText(double rate);

// A text for an element of Latin-1 characters (String…LatinType): the euro
// sign becomes "EUR", typographic quotes and dashes their plain forms, line
// breaks blanks, any other character outside Latin-1 "?"; blanks trimmed, cut
// to maxLength characters. "" stays "".
QString latinText(const QString &text, int maxLength);
// The same for an element of plain ASCII (String10Type …): accented letters
// lose their accent ("è" "e", "²" "2").
QString asciiText(const QString &text, int maxLength);

// Capitals and digits only, blanks removed: "it 012 345" gives "IT012345".
QString codeText(const QString &text);

} // namespace brevano::einvoice
