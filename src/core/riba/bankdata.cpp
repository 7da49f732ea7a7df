/*
 * Checks the bank codes typed for the company and for customers, and builds the Creditor that the
 * CBI file needs from the company's bank row and the settings. Typed codes are first normalised:
 * blanks are removed and the text is upper-cased. Each check returns a message, or an empty text
 * when the value is acceptable. creditorOf fills each field, falling back to the IBAN or to other
 * fields where it can, then lists every missing or invalid value together with the options page
 * where it is entered.
 */
#include "riba/bankdata.h"

#include "session/settings.h"

#include <QRegularExpression>

namespace brevano::riba {

namespace {

// Removing every blank, not only those at the ends, lets an IBAN typed in groups of four, in lower
// case, be treated as one upper-case run.
QString compact(const QString &text)
{
    QString t = text.trimmed().toUpper();
    t.remove(u' ');
    return t;
}

// Only ASCII counts: digits always, and letters of either case when digitsOnly is false. An empty
// text passes, so callers must test for emptiness themselves.
bool allOf(const QString &text, bool digitsOnly)
{
    for (const QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!digit && (digitsOnly || !letter))
            return false;
    }
    return true;
}

QString fiveDigits(const QString &value, const QString &name)
{
    const QString v = value.trimmed();
    // An empty value is not a problem here. Whether a value is required is decided by the callers,
    // which report it as missing instead.
    if (v.isEmpty() || (v.size() == 5 && allOf(v, true)))
        return QString();
    return QStringLiteral("%1: servono 5 cifre").arg(name);
}

const QString kBankPage = QStringLiteral("Opzioni generali, scheda \"Banca\"");
const QString kGeneralPage = QStringLiteral("Opzioni generali, scheda \"Generali\"");

} // namespace

QString abiProblem(const QString &abi)
{
    return fiveDigits(abi, QStringLiteral("ABI"));
}

QString cabProblem(const QString &cab)
{
    return fiveDigits(cab, QStringLiteral("CAB"));
}

QString siaProblem(const QString &sia)
{
    const QString v = sia.trimmed();
    if (v.isEmpty() || (v.size() == 5 && allOf(v, false)))
        return QString();
    return QStringLiteral("Codice SIA: servono 5 lettere o cifre");
}

bool isIban(const QString &text)
{
    // The pattern is compiled once and shared by every call; it is anchored at both ends, so
    // nothing may follow the 11 to 30 characters.
    static const QRegularExpression iban(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
    return iban.match(compact(text)).hasMatch();
}

QString accountProblem(const QString &account)
{
    const QString v = compact(account);
    // The account passes when it is blank, when it is an IBAN of any country, or when it has at
    // most 12 letters or digits.
    if (v.isEmpty() || isIban(v) || (v.size() <= 12 && allOf(v, false)))
        return QString();
    return QStringLiteral("Conto: al massimo 12 lettere o cifre, oppure l'IBAN");
}

QString fileAccount(const QString &typed)
{
    const QString v = compact(typed);
    if (v.isEmpty())
        return QString();
    if (isIban(v))
        return v.right(12);
    // A short account is padded with zeros, so "123" becomes "000000000123"; a longer one that is
    // not an IBAN keeps its first 12 characters.
    return v.size() >= 12 ? v.left(12) : QString(12 - v.size(), u'0') + v;
}

QString ibanAbi(const QString &typed)
{
    const QString v = compact(typed);
    // Only an Italian IBAN of 27 characters yields an ABI: the five characters that follow the
    // country code, the two check digits and one more character. The CAB is the five characters
    // after that.
    return v.size() == 27 && v.startsWith(QLatin1String("IT")) && isIban(v) ? v.mid(5, 5) : QString();
}

QString ibanCab(const QString &typed)
{
    const QString v = compact(typed);
    return v.size() == 27 && v.startsWith(QLatin1String("IT")) && isIban(v) ? v.mid(10, 5) : QString();
}

QString meaningful(const QString &text)
{
    const QString t = text.trimmed();
    return t == QLatin1String("-") ? QString() : t;
}

QString CreditorCheck::message() const
{
    return QStringLiteral("Dati dell'azienda mancanti per la distinta Ri.Ba.:\n- ")
           + problems.join(QStringLiteral("\n- "));
}

CreditorCheck creditorOf(const db::CompanyBankRow &bank, const Settings &settings)
{
    CreditorCheck check;
    Creditor &c = check.creditor;
    c.sia = compact(bank.codiceSia);
    // An ABI typed by hand takes precedence; the IBAN is used only when the field is blank.
    c.abi = bank.abi.trimmed().isEmpty() ? ibanAbi(bank.conto) : bank.abi.trimmed();
    c.cab = bank.cab.trimmed().isEmpty() ? ibanCab(bank.conto) : bank.cab.trimmed();
    c.account = fileAccount(bank.conto);
    c.name = meaningful(settings.companyName);
    c.address = meaningful(settings.companyAddress);
    c.postcodeTown = (meaningful(settings.companyPostcode) + u' ' + meaningful(settings.companyCity)).trimmed();
    c.vatNumber = meaningful(settings.companyVatNumber);
    c.taxCode = meaningful(bank.codiceFiscale).isEmpty() ? c.vatNumber : meaningful(bank.codiceFiscale);
    c.shortName = meaningful(bank.nomeBreve).isEmpty() ? c.name : meaningful(bank.nomeBreve);

    // A missing value is reported by naming it, and a present but invalid one by its check
    // message. Both are followed by the page where the value is entered.
    auto need = [&](const QString &value, const QString &problem, const QString &what, const QString &where) {
        if (value.isEmpty())
            check.problems.append(QStringLiteral("%1 (%2)").arg(what, where));
        else if (!problem.isEmpty())
            check.problems.append(QStringLiteral("%1 (%2)").arg(problem, where));
    };
    need(c.sia, siaProblem(c.sia), QStringLiteral("il codice SIA"), kBankPage);
    need(c.abi, abiProblem(c.abi), QStringLiteral("l'ABI della banca"), kBankPage);
    need(c.cab, cabProblem(c.cab), QStringLiteral("il CAB della banca"), kBankPage);
    // The check runs on the account as typed, because c.account has already been padded or cut to
    // 12 characters and would hide an over-long entry.
    need(c.account, accountProblem(bank.conto), QStringLiteral("il conto o l'IBAN"), kBankPage);
    need(c.name, QString(), QStringLiteral("la ragione sociale"), kGeneralPage);
    need(c.taxCode, QString(), QStringLiteral("la partita IVA o il codice fiscale"),
         kGeneralPage + QStringLiteral(", oppure scheda \"Banca\""));
    return check;
}

} // namespace brevano::riba
