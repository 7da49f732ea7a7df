#pragma once
// The bank data of the Ri.Ba. batches: the checks of the typed codes, the
// account the file carries, and the company's data as the file needs it
// (bank codes from BancaAzienda, name and address from the settings), with
// what is missing named together with where to enter it.
#include "db/tables/companybanktable.h"

#include <QString>
#include <QStringList>

namespace brevano {
struct Settings;
}

namespace brevano::riba {

// Why a typed code cannot be used, "" when it can (or is empty):
// ABI and CAB are 5 digits, the SIA code 5 letters or digits, the account
// at most 12 letters or digits, or an IBAN.
QString abiProblem(const QString &abi);
QString cabProblem(const QString &cab);
QString siaProblem(const QString &sia);
QString accountProblem(const QString &account);

// An IBAN: two letters, two digits, then 11 to 30 letters or digits (blanks ignored).
bool isIban(const QString &text);
// The account of the file: the last 12 characters of an IBAN, or the
// account typed with zeros in front up to 12; "" when none was typed.
QString fileAccount(const QString &typed);
// The ABI and CAB inside an Italian IBAN ("IT", 27 characters); "" otherwise.
QString ibanAbi(const QString &typed);
QString ibanCab(const QString &typed);

// "-" (what editors store for a blank) and blanks count as nothing.
QString meaningful(const QString &text);

// The company as the file names it.
struct Creditor {
    QString sia, abi, cab, account;
    QString name, address, postcodeTown, vatNumber;
    QString taxCode;   // tax code, or the VAT number
    QString shortName; // short name, or the name
};

struct CreditorCheck {
    Creditor creditor;
    // One entry per missing or wrong value: what and where to enter it.
    QStringList problems;
    bool usable() const { return problems.isEmpty(); }
    // "Dati dell'azienda mancanti per la distinta Ri.Ba.:" and one line each.
    QString message() const;
};
// ABI and CAB left empty are taken from an Italian IBAN typed as the account.
CreditorCheck creditorOf(const db::CompanyBankRow &bank, const Settings &settings);

} // namespace brevano::riba
