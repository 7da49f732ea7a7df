#pragma once
// The CBI file of a Ri.Ba. batch, as Italian banks take it: records of 120
// plain ASCII characters ended by CR LF, an "IB" header, seven records per
// instalment (14, 20, 30, 40, 50, 51, 70) and an "EF" trailer. Numbers are
// right-aligned with zeros, texts left-aligned with blanks, amounts in
// cents, dates DDMMYY.
#include "riba/bankdata.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace brevano::riba {

inline constexpr int kRecordLength = 120;

// Letters without their accents; anything but letters, digits, blank and
// . , - / ' & dropped (a typographic apostrophe becomes '); line breaks and
// tabs become blanks.
QString foldAscii(const QString &text);

// One instalment as the file presents it.
struct CbiInstalment {
    QDate due;
    qint64 cents = 0;
    qint64 customerCode = 0;
    QString debtorAbi, debtorCab, debtorBank;
    QString debtorName, debtorTaxCode;
    QString debtorAddress, debtorPostcode, debtorTown, debtorProvince;
    qint64 invoiceNumber = 0;
    QDate invoiceDate;
};

struct CbiFile {
    Creditor creditor;
    QDate created;
    QString support; // the file's name inside it, unique per date
    QList<CbiInstalment> instalments;
};

// The support name: DDMMYYHHMMSS and the SIA code.
QString supportName(const QDateTime &when, const QString &sia);
// What the receipt says is paid: "Fatt. 176 del 31/03/24".
QString paymentReason(qint64 invoiceNumber, const QDate &invoiceDate);
// The town and the province of a customer's city written "Milano (MI)" or
// "Milano MI"; the province is "" when the text does not end with one.
void splitProvince(const QString &city, QString *town, QString *province);

// The records, without line ends, each exactly 120 characters.
QStringList cbiRecords(const CbiFile &file);
// The records joined by CR LF, the last one ended too, as bytes.
QByteArray cbiContent(const QStringList &records);

} // namespace brevano::riba
