#pragma once
// Table DatiFatturaElettronica (ours): the company's data of the electronic
// invoice that Fatturazione.inf does not hold, in one row (Id 1). Without the
// row, or with a Null, a value takes its default.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brevano::db {

struct EInvoiceCompany {
    QString regimeFiscale = QStringLiteral("RF01");
    QString provincia; // "" when not given
    QString nazione = QStringLiteral("IT");
    QString codiceFiscale;      // "" when it is the VAT number
    QString natura;             // of lines at 0 % when neither line nor customer says; "" none
    QString paeseTrasmittente;  // "" for the company's country
    QString codiceTrasmittente; // "" for the company's VAT number
    QStringList natureBollo;    // the natures that carry the stamp duty
};

namespace einvoicecompany {

// The row, with the defaults for what it lacks; ok false (error set) on a failed read.
EInvoiceCompany load(const QSqlDatabase &db, bool *ok, QString *error = nullptr);
bool save(const QSqlDatabase &db, const EInvoiceCompany &row, QString *error = nullptr);

} // namespace einvoicecompany
} // namespace brevano::db
