/*
 * Runs a dialogue that asks for confirmation, then a month and a year, and checks only the month.
 * It then writes the period on the status line. Nothing outside the dialogs and the two status
 * panels is read or changed.
 */
#include "exchange/accountingexport.h"

#include "app/clock.h"
#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/statusline.h"

namespace brevano::exchange {

// toInt on the trimmed text accepts only a whole number: " 3 " gives 3, while "3a", "0", "13" or
// an empty box give nothing.
std::optional<int> accountingExportMonth(const QString &typed)
{
    bool ok = false;
    const int month = typed.trimmed().toInt(&ok);
    if (!ok || month < 1 || month > 12)
        return std::nullopt;
    return month;
}

QString accountingExportText(int month, const QString &year)
{
    return QStringLiteral("Esportazione fatture di ") + italianMonthName(month) + u' ' + year
           + QStringLiteral(" ad applicativo Zucchetti tm(c)");
}

bool esportaFattureZucchetti(Dialogs &dialogs, StatusLine &status, const Clock &clock)
{
    if (!dialogs.askYesNo(QStringLiteral("Sei sicuro di esportare le fatture di vendita'?"),
                          QStringLiteral("Richiesta:")))
        return false;
    const QDate today = clock.today();
    // The month box offers today's month. An empty answer, whether the box was cancelled or
    // cleared, ends the dialogue with no message.
    const QString typedMonth = dialogs.inputBox(QStringLiteral("Dammi il mese delle fatture:"), QStringLiteral("Mese:"),
                                                QString::number(today.month()));
    if (typedMonth.isEmpty())
        return false;
    const std::optional<int> month = accountingExportMonth(typedMonth);
    if (!month) {
        dialogs.message(QStringLiteral("Il mese \"%1\" non esiste: scrivere un numero da 1 a 12.").arg(typedMonth),
                        QStringLiteral("Attenzione"), MessageIcon::Warning);
        return false;
    }
    // A cancelled year box goes on with an empty year.
    const QString year = dialogs.inputBox(QStringLiteral("Dammi l'anno delle fatture:"), QStringLiteral("Anno:"),
                                          QString::number(today.year()));
    // Panel 1 names the operation and panel 2 the period. The year is not checked, so whatever was
    // typed appears as it is.
    status.setPanel(1, QStringLiteral("Operazione:"));
    status.setPanel(2, accountingExportText(*month, year));
    return true;
}

} // namespace brevano::exchange
