#include "session/settings.h"

#include "app/cp1252.h"
#include "app/numberread.h"

#include <QFileInfo>

namespace brevano {

QString Settings::defaultLogoFile()
{
    // The blanks are part of the value: a logoFile read back from the file must match this string
    // character for character to compare equal to the default.
    return QString(51, u' ') + QStringLiteral("Trascinare il file qui...");
}

bool Settings::operator==(const Settings &o) const
{
    // Compares the written lines rather than the members, so two settings are equal exactly when
    // they would produce the same 29 lines of text.
    return settingsLines(*this) == settingsLines(o);
}

namespace {

// Number lines carry a leading blank and flag lines (flagLine below) do not. Both are read back
// through leadingValue, so the blank matters to the written text and to operator==.
QString numberLine(bool v)
{
    return v ? QStringLiteral(" 1") : QStringLiteral(" 0");
}
QString flagLine(bool v)
{
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

// Applies a number or flag value; members of a choice group are cleared when
// the field is set.
void applySwitch(bool &field, const QString &text, std::initializer_list<bool *> group = {})
{
    // Only exactly 0 or exactly 1 changes anything; a value such as 2 or 0.5 leaves the field and
    // its group as they were.
    const double v = leadingValue(text);
    if (v == 0) {
        field = false;
    } else if (v == 1) {
        // Clearing the group before setting the field keeps at most one member true after a 1. A 0
        // clears only this field, so applying 0 to the set member leaves the group with none set.
        for (bool *other : group)
            *other = false;
        field = true;
    }
}

} // namespace

QStringList settingsLines(const Settings &s)
{
    // The order must match the case numbers in applySettingsLine: element i of this list is line i
    // + 1, and settingsSwitch indexes it by line - 1.
    return {s.logoTop,
            s.logoLeft,
            s.logoHeight,
            s.logoWidth,
            s.documentFont,
            s.logoFile,
            numberLine(s.showPieceMeasures),
            numberLine(s.withholdingTax),
            s.heightPrefix,
            s.widthPrefix,
            s.heightSuffix,
            s.widthSuffix,
            s.reserved,
            s.companyName,
            s.companyAddress,
            s.companyPostcode,
            s.companyCity,
            s.companyVatNumber,
            s.companyPhone,
            flagLine(s.headerFromImage),
            numberLine(s.invoicePrintQuantity),
            numberLine(s.invoicePrintPrice),
            numberLine(s.invoicePrintDiscount),
            flagLine(s.paymentListUnpaid),
            flagLine(s.paymentListPaid),
            flagLine(s.paymentListDirectRemittance),
            flagLine(s.invoicePrintNumeric),
            flagLine(s.invoicePrintMeasured),
            s.handheldFolder};
}

void applySettingsLine(Settings &s, int line, const QString &t)
{
    // A line number outside 1..29 reaches default and changes nothing.
    switch (line) {
    case 1: s.logoTop = t; break;
    case 2: s.logoLeft = t; break;
    case 3: s.logoHeight = t; break;
    case 4: s.logoWidth = t; break;
    case 5: s.documentFont = t; break;
    case 6: s.logoFile = t; break;
    case 7: applySwitch(s.showPieceMeasures, t); break;
    case 8: applySwitch(s.withholdingTax, t); break;
    case 9: s.heightPrefix = t; break;
    case 10: s.widthPrefix = t; break;
    case 11: s.heightSuffix = t; break;
    case 12: s.widthSuffix = t; break;
    case 13: s.reserved = t; break;
    case 14: s.companyName = t; break;
    case 15: s.companyAddress = t; break;
    case 16: s.companyPostcode = t; break;
    case 17: s.companyCity = t; break;
    case 18: s.companyVatNumber = t; break;
    case 19: s.companyPhone = t; break;
    case 20: applySwitch(s.headerFromImage, t); break;
    case 21: applySwitch(s.invoicePrintQuantity, t); break;
    case 22: applySwitch(s.invoicePrintPrice, t); break;
    case 23: applySwitch(s.invoicePrintDiscount, t); break;
    case 24: applySwitch(s.paymentListUnpaid, t, {&s.paymentListPaid, &s.paymentListDirectRemittance}); break;
    case 25: applySwitch(s.paymentListPaid, t, {&s.paymentListUnpaid, &s.paymentListDirectRemittance}); break;
    case 26: applySwitch(s.paymentListDirectRemittance, t, {&s.paymentListUnpaid, &s.paymentListPaid}); break;
    case 27: applySwitch(s.invoicePrintNumeric, t, {&s.invoicePrintMeasured}); break;
    case 28: applySwitch(s.invoicePrintMeasured, t, {&s.invoicePrintNumeric}); break;
    case 29: s.handheldFolder = t; break;
    default: break;
    }
}

void setSettingsSwitch(Settings &s, int line, bool on)
{
    // Goes through the text path, so the group clearing in applySwitch applies here as well.
    applySettingsLine(s, line, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool settingsSwitch(const Settings &s, int line)
{
    // Reads the switch back from its written text. QStringList::value gives a default-constructed
    // string, instead of failing, for a line outside 1..29.
    return leadingValue(settingsLines(s).value(line - 1)) == 1;
}

QString SettingsReadResult::message() const
{
    return QStringLiteral("Controllare le opzioni Generali e salvare le modifiche. - ") + QString::number(errorNumber)
           + QStringLiteral(": ") + errorDescription;
}

SettingsReadResult readSettingsFile(const QString &path, Settings &s)
{
    SettingsReadResult r;
    // A missing file is not an error: present stays false, errorNumber stays 0, and s keeps
    // whatever it held.
    if (!QFileInfo::exists(path))
        return r;
    r.present = true;
    const cp1252::ReadResult file = cp1252::readLines(path);
    if (!file.ok) {
        r.errorNumber = kErrorFileAccess;
        r.errorDescription = QStringLiteral("Errore di accesso al percorso/file");
        return r;
    }
    for (int line = 1; line <= kSettingsLines; ++line) {
        if (line > file.lines.size()) {
            r.errorNumber = kErrorPastEndOfFile;
            r.errorDescription = QStringLiteral("Input oltre la fine del file");
            return r;
        }
        applySettingsLine(s, line, file.lines.at(line - 1));
        r.linesApplied = line;
    }
    return r;
}

bool writeSettingsFile(const QString &path, const Settings &s, QString *error)
{
    // The text written is settingsLines, the same list operator== compares; the encoding and the
    // error text come from cp1252::writeLines.
    return cp1252::writeLines(path, settingsLines(s), error);
}

} // namespace brevano
