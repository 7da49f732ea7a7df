#pragma once
// The user's settings, kept in Fatturazione.inf in the working folder: 29 lines
// of Windows-1252 text, a value's meaning is its line number.
#include <QString>
#include <QStringList>

namespace brevano {

struct Settings {
    QString logoTop = QStringLiteral("00000");                // 1
    QString logoLeft = QStringLiteral("00000");               // 2
    QString logoHeight = QStringLiteral("00000");             // 3
    QString logoWidth = QStringLiteral("00000");              // 4
    QString documentFont = QStringLiteral("Times New Roman"); // 5
    QString logoFile = defaultLogoFile();                     // 6
    bool showPieceMeasures = false;                           // 7  number
    bool withholdingTax = false;                              // 8  number
    QString heightPrefix = QStringLiteral("Altezza: ");       // 9
    QString widthPrefix = QStringLiteral("Larghezza: ");      // 10
    QString heightSuffix = QStringLiteral(" - ");             // 11
    QString widthSuffix = QStringLiteral(" - ");              // 12
    QString reserved;                                         // 13, written back unchanged
    QString companyName;                                      // 14
    QString companyAddress;                                   // 15
    QString companyPostcode;                                  // 16
    QString companyCity;                                      // 17
    QString companyVatNumber;                                 // 18
    QString companyPhone;                                     // 19
    bool headerFromImage = true;                              // 20 flag
    bool invoicePrintQuantity = true;                         // 21 number
    bool invoicePrintPrice = true;                            // 22 number
    bool invoicePrintDiscount = true;                         // 23 number
    bool paymentListUnpaid = true;                            // 24 flag, one of 24-26
    bool paymentListPaid = false;                             // 25 flag
    bool paymentListDirectRemittance = false;                 // 26 flag
    bool invoicePrintNumeric = true;                          // 27 flag, one of 27-28
    bool invoicePrintMeasured = false;                        // 28 flag
    QString handheldFolder;                                   // 29

    // The caption of the options window's drop area, the value of logoFile
    // before any picture was chosen: 51 blanks and "Trascinare il file qui...".
    static QString defaultLogoFile();

    bool operator==(const Settings &other) const;
    bool operator!=(const Settings &other) const { return !(*this == other); }
};

inline constexpr int kSettingsLines = 29;
inline constexpr auto kSettingsFileName = "Fatturazione.inf";

// The 29 lines as they are written.
QStringList settingsLines(const Settings &s);

// Applies line number `line` (1..29) of the file to s: text fields take the
// text; number and flag lines are read by their leading numeric value, 0 clears
// the field, 1 sets it (clearing the others of its choice group), anything else
// leaves it as it was.
void applySettingsLine(Settings &s, int line, const QString &text);

// Sets or clears the number or flag field of that line (7, 8, 20 to 28) by the
// same rule, so that a choice group keeps one member set.
void setSettingsSwitch(Settings &s, int line, bool on);
bool settingsSwitch(const Settings &s, int line);

struct SettingsReadResult {
    bool present = false; // the file exists
    int linesApplied = 0;
    int errorNumber = 0; // 0: read completely
    QString errorDescription;
    // "Controllare le opzioni Generali e salvare le modifiche. - 62: ..."
    QString message() const;
};

inline constexpr int kErrorPastEndOfFile = 62;
inline constexpr int kErrorFileAccess = 75;

// Reads the file into s line by line; a file that cannot be read or ends
// before line 29 stops the reading, and the lines applied so far stay.
SettingsReadResult readSettingsFile(const QString &path, Settings &s);
bool writeSettingsFile(const QString &path, const Settings &s, QString *error = nullptr);

} // namespace brevano
