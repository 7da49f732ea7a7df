#pragma once
// The VAT rates offered for new lines and articles ("Aliquote IVA" in the
// options window), kept in the database so that they travel with it. 0 %
// ("Esente") is always offered besides them. The setting only governs what
// is entered from now on: lines already stored keep their rate, and every
// total counts every rate it finds.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brevano::registry {

// The rates above 0 % offered while the database stores none: 20, 10 and 4.
QList<double> defaultVatRates();

struct OfferedVatRates {
    QList<double> rates; // above 0 %, highest first
    QString error;       // the setting could not be read: the message to show (rates then empty)
};
OfferedVatRates offeredVatRates(const QSqlDatabase &db);

// Stores the rates (above 0 %) as the setting, with 0 % beside them; false
// with the reason when it could not (the old setting then stays).
bool saveVatRates(const QSqlDatabase &db, const QList<double> &rates, QString *error = nullptr);

// A rate as the lists and messages show it: "22%", "5,5%".
QString vatRateText(double rate);
// Same rate to the hundredth of a point.
bool sameVatRate(double a, double b);

// The choices of a VAT list: each rate in plain number form, lowest first
// ("4", "10", "20"), then "Esente".
QStringList vatChoices(const QList<double> &rates);
QString exemptVatChoice(); // "Esente"
// The choice a new line or article starts from: the highest rate, the
// ordinary one ("20" by default); "Esente" when no rate is offered.
QString ordinaryVatChoice(const QList<double> &rates);
// The rate a choice stands for: "Esente", no choice or a text that is no
// number give 0.
double vatChoiceValue(const QString &choice);
// The choice that shows a rate: "Esente" for 0, the rate in plain number form
// otherwise ("22", "5,5"), offered or not.
QString vatChoiceFor(double rate);

// 0 % or one of the rates.
bool isOfferedVatRate(const QList<double> &rates, double rate);
// Why a line or article at that rate is refused: the rates in use and where
// to change them.
QString vatRateNotOfferedMessage(double rate, const QList<double> &rates);

// The options page's list: a typed rate added to it (decimal comma or point),
// highest first, or the reason it is refused (not a number, not above 0 and
// below 100, more than two decimals, already there).
struct VatRateAddition {
    QList<double> rates;
    QString error; // "" when added
};
VatRateAddition addVatRate(const QList<double> &rates, const QString &typed);

} // namespace brevano::registry
