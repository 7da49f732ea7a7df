#pragma once
// A quote file written by the handheld edition ("Prev*.xml"): the customer id
// in the first element Cliente, the date in the first element data, and one
// line per child element Articolo of the root carrying attributes, read by
// attribute position (code, quantity, discount, price, VAT, unit, minimum,
// height, width) with the description as its text.
#include <QList>
#include <QString>

namespace brevano::exchange {

// Positions of an Articolo's attributes; a line element needs all of them.
inline constexpr int kQuoteLineAttributes = 9;

struct QuoteFileLine {
    QString code;
    QString description;
    QString quantity; // the texts as found, converted when imported
    QString discount;
    QString price;
    QString vat;
    QString unit;
    QString minimum;
    QString height;
    QString width;
};

struct QuoteFile {
    // The XML parser's reason when the file cannot be read or parsed; the
    // other members are then empty.
    QString parseError;
    QString customer; // "" when the file has no Cliente
    QString date;     // "" when the file has no data
    QList<QuoteFileLine> lines;
    // Why the lines cannot be imported (an Articolo with fewer attributes
    // than positions); "" when they can.
    QString linesError;
};

QuoteFile readQuoteFile(const QString &path);

} // namespace brevano::exchange
