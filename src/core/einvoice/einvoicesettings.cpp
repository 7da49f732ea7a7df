/*
 * Checks, normalises and saves the electronic-invoice data typed on the options page and in the
 * customer frame, and gathers the payment descriptions in use with their MPxx codes. The checks
 * work on normalised copies, so a typed "mi" or "I.T." is judged as it would be stored. Each check
 * returns the first problem it finds, or an empty text. paymentCodesInUse reads descriptions from
 * invoices, ready-made terms and MetodiPagamento. saveEInvoiceSettings writes the company row and
 * the changed codes inside one transaction.
 */
#include "einvoice/einvoicesettings.h"

#include "db/query.h"
#include "db/tables/invoicestable.h"
#include "db/tables/paymentmethodstable.h"
#include "db/tables/paymenttermstable.h"
#include "db/transaction.h"
#include "einvoice/einvoiceinput.h"
#include "einvoice/einvoicetext.h"
#include "einvoice/natures.h"

#include <QRegularExpression>
#include <QSet>

namespace brevano::einvoice {

namespace {

// A file-local copy of the anchored match: the whole text must match the pattern.
bool matches(const QString &text, const char *pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern))).match(text).hasMatch();
}

} // namespace

// Only the code fields change; natura, regimeFiscale and the other fields are kept as given.
db::EInvoiceCompany normalised(db::EInvoiceCompany c)
{
    c.provincia = codeText(c.provincia);
    c.nazione = codeText(c.nazione);
    c.codiceFiscale = codeText(c.codiceFiscale);
    c.paeseTrasmittente = codeText(c.paeseTrasmittente);
    c.codiceTrasmittente = codeText(c.codiceTrasmittente);
    return c;
}

db::EInvoiceCustomer normalised(db::EInvoiceCustomer c)
{
    c.codiceDestinatario = codeText(c.codiceDestinatario);
    c.pec = c.pec.trimmed();
    c.provincia = codeText(c.provincia);
    c.nazione = codeText(c.nazione);
    // An empty customer nation becomes "IT". The company's nation gets no such default, so an
    // empty one fails its Nazione check.
    if (c.nazione.isEmpty())
        c.nazione = QStringLiteral("IT");
    c.codiceFiscale = codeText(c.codiceFiscale);
    return c;
}

QString companyDataProblem(const db::EInvoiceCompany &raw)
{
    const db::EInvoiceCompany c = normalised(raw);
    // The checks run in a fixed order and stop at the first problem, so the next problem shows
    // only once this one is corrected.
    if (!regimeCodes().contains(c.regimeFiscale))
        return QStringLiteral("Regime fiscale non valido.");
    if (!c.provincia.isEmpty() && !matches(c.provincia, "[A-Z]{2}"))
        return QStringLiteral("Provincia: due lettere (MI).");
    // Unlike the optional fields around it, the company's nation is required: an empty one fails
    // here.
    if (!matches(c.nazione, "[A-Z]{2}"))
        return QStringLiteral("Nazione: due lettere (IT).");
    if (!c.codiceFiscale.isEmpty() && !matches(c.codiceFiscale, "[A-Z0-9]{11,16}"))
        return QStringLiteral("Codice fiscale: da 11 a 16 lettere o cifre.");
    if (!c.natura.isEmpty() && !isNature(c.natura))
        return QStringLiteral("Natura non valida.");
    if (!c.paeseTrasmittente.isEmpty() && !matches(c.paeseTrasmittente, "[A-Z]{2}"))
        return QStringLiteral("Paese del trasmittente: due lettere (IT).");
    if (!c.codiceTrasmittente.isEmpty() && !matches(c.codiceTrasmittente, "[A-Z0-9]{1,28}"))
        return QStringLiteral("Codice del trasmittente: fino a 28 lettere o cifre.");
    return QString();
}

QString customerDataProblem(const db::EInvoiceCustomer &raw)
{
    const db::EInvoiceCustomer c = normalised(raw);
    if (!c.codiceDestinatario.isEmpty() && !matches(c.codiceDestinatario, "[A-Z0-9]{7}"))
        return QStringLiteral("Attenzione: il codice destinatario ha 7 lettere o cifre! ");
    if (!c.pec.isEmpty() && !matches(c.pec, "[^@\\s]+@[^@\\s]+\\.[^@\\s]+"))
        return QStringLiteral("Attenzione: PEC non valida! ");
    if (!c.provincia.isEmpty() && !matches(c.provincia, "[A-Z]{2}"))
        return QStringLiteral("Attenzione: provincia di due lettere! ");
    if (!matches(c.nazione, "[A-Z]{2}"))
        return QStringLiteral("Attenzione: nazione di due lettere (IT)! ");
    if (!c.codiceFiscale.isEmpty() && !matches(c.codiceFiscale, "[A-Z0-9]{11,16}"))
        return QStringLiteral("Attenzione: codice fiscale da 11 a 16 lettere o cifre! ");
    // A private customer needs its own fiscal code here, although customerFiscalCode could also
    // take one from the P.I. field.
    if (c.privato && c.codiceFiscale.isEmpty())
        return QStringLiteral("Attenzione: un privato ha il codice fiscale! ");
    return QString();
}

QString deliveryNote(const db::EInvoiceCustomer &raw)
{
    const db::EInvoiceCustomer c = normalised(raw);
    // After normalisation an empty nation is "IT", so only an explicitly foreign nation gives the
    // XXXXXXX note.
    if (c.nazione != QLatin1String("IT"))
        return QStringLiteral("Cliente estero: codice destinatario XXXXXXX.");
    // The recipient code is named as normalised, without its length being checked here; the XML
    // writer uses it only if it is seven letters or digits.
    if (!c.codiceDestinatario.isEmpty())
        return QStringLiteral("La fattura elettronica va al codice destinatario %1.").arg(c.codiceDestinatario);
    if (!c.pec.isEmpty())
        return QStringLiteral("La fattura elettronica va alla PEC %1 (codice 0000000).").arg(c.pec);
    return QStringLiteral("Senza codice destinatario né PEC la fattura elettronica resta nell'area riservata "
                          "del cliente sul sito dell'Agenzia delle Entrate (codice 0000000).");
}

QList<PaymentCode> paymentCodesInUse(const QSqlDatabase &db, bool *ok, QString *error)
{
    QStringList descriptions;
    QString reason;
    // Each description is trimmed and only its first occurrence is kept. The comparison is
    // case-sensitive, so "Bonifico" and "bonifico" both stay.
    auto take = [&](const QString &d) {
        const QString t = d.trimmed();
        if (!t.isEmpty() && !descriptions.contains(t))
            descriptions.append(t);
    };
    QSqlQuery invoices = db::invoices::selectMethods(db);
    while (invoices.next())
        take(paymentDescription(invoices.value(0).toString()));
    reason = db::failure(invoices);
    // Each source is read only when the one before it succeeded, so reason holds the first
    // failure.
    if (reason.isEmpty()) {
        QSqlQuery terms = db::paymentterms::all(db);
        while (terms.next())
            take(db::paymentterms::fromRecord(terms).descrizione);
        reason = db::failure(terms);
    }
    bool read = reason.isEmpty();
    QList<PaymentCode> out;
    if (read) {
        // all() sets read and reason itself when its read fails, which skips the lookups below.
        for (const db::PaymentMethodRow &r : db::paymentmethods::all(db, &read, &reason))
            take(r.descrizione);
    }
    if (read) {
        // The descriptions are sorted without regard to case before their codes are looked up, so
        // the list comes out alphabetical.
        std::sort(descriptions.begin(), descriptions.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        for (const QString &d : std::as_const(descriptions)) {
            // One code lookup per description; the first failure ends the loop and empties the
            // whole result.
            out.append({d, db::paymentmethods::code(db, d, &reason)});
            if (!reason.isEmpty()) {
                read = false;
                break;
            }
        }
    }
    if (ok)
        *ok = read;
    if (!read) {
        if (error)
            *error = reason;
        // On any failure the result is empty and ok is false; a partial list is never returned.
        return {};
    }
    return out;
}

bool saveEInvoiceSettings(const QSqlDatabase &db, const db::EInvoiceCompany &company, const QList<PaymentCode> &codes,
                          QString *error)
{
    // Every write below runs inside this transaction, and each early return skips the commit.
    db::Transaction transaction(db);
    if (!transaction.begun()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    if (!db::einvoicecompany::save(db, normalised(company), error))
        return false;
    for (const PaymentCode &c : codes) {
        QString reason;
        db::PaymentMethodRow row = db::paymentmethods::find(db, c.description, nullptr, &reason);
        if (!reason.isEmpty()) {
            if (error)
                *error = reason;
            return false;
        }
        // The code in force is the row's own, or the description's default when the row has none.
        // A code that has not changed is not written.
        const QString current = row.codiceMP.isEmpty() ? db::paymentmethods::defaultCode(c.description) : row.codiceMP;
        if (current == c.code)
            continue;
        // A code equal to the default is stored as empty, so choosing the default again clears
        // codiceMP rather than copying the default into it.
        row.codiceMP = c.code == db::paymentmethods::defaultCode(c.description) ? QString() : c.code;
        if (!db::paymentmethods::save(db, row, error))
            return false;
    }
    // A failed commit is reported the same way as a failed begin.
    if (!transaction.commit()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    return true;
}

} // namespace brevano::einvoice
