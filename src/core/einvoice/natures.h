#pragma once
// The codes of the electronic invoice that the program offers: the natures of
// the lines without VAT (the sub-codes the exchange system accepts today), the
// tax regimes and the natures that carry the stamp duty by default.
#include <QString>
#include <QStringList>

namespace brevano::einvoice {

// N1, N2.1, N2.2, N3.1 … N3.6, N4, N5, N6.1 … N6.9, N7.
const QStringList &natureCodes();
// "N2.2 - Non soggette - altri casi", for the choices; the code alone for an unknown one.
QString natureLabel(const QString &code);
bool isNature(const QString &code);

// RF01 … RF19 as the schema knows them (there is no RF03).
const QStringList &regimeCodes();
QString regimeLabel(const QString &code);
inline constexpr auto kDefaultRegime = "RF01";

// N1, N2.1, N2.2, N3.5, N3.6, N4.
QStringList defaultStampNatures();
// The stamp-nature setting as stored: codes separated by blanks. Unknown
// codes are left out.
QStringList stampNaturesFromText(const QString &text);
QString stampNaturesText(const QStringList &codes);

} // namespace brevano::einvoice
