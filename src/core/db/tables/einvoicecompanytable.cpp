/*
 * Reads and writes the one row (Id 1) of the company's electronic-invoice settings. load starts
 * from the struct's defaults and the default stamp natures, then overwrites them with what is
 * stored. save upserts every column, passing the plain texts through textOrNull so that empty ones
 * are stored as Null.
 */
#include "db/tables/einvoicecompanytable.h"

#include "db/query.h"
#include "einvoice/natures.h"

#include <QVariant>

namespace brevano::db::einvoicecompany {

namespace {

// A Null of string type instead of an empty string, so the column reads back as Null.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

} // namespace

EInvoiceCompany load(const QSqlDatabase &db, bool *ok, QString *error)
{
    EInvoiceCompany row;
    // Set before the query so that a missing row, or a Null NatureBollo, keeps the default list.
    row.natureBollo = einvoice::defaultStampNatures();
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT RegimeFiscale, Provincia, Nazione, CodiceFiscale, Natura, "
                                              "PaeseTrasmittente, CodiceTrasmittente, NatureBollo "
                                              "FROM DatiFatturaElettronica WHERE Id = 1"));
    if (q.next()) {
        // Only RegimeFiscale, Nazione and NatureBollo fall back on Null: a regime saved as "" is
        // stored as Null and loads as "RF01", while a Null Provincia loads as "".
        if (!q.value(0).isNull())
            row.regimeFiscale = q.value(0).toString();
        row.provincia = q.value(1).toString();
        if (!q.value(2).isNull())
            row.nazione = q.value(2).toString();
        row.codiceFiscale = q.value(3).toString();
        row.natura = q.value(4).toString();
        row.paeseTrasmittente = q.value(5).toString();
        row.codiceTrasmittente = q.value(6).toString();
        if (!q.value(7).isNull())
            row.natureBollo = einvoice::stampNaturesFromText(q.value(7).toString());
    }
    const QString reason = failure(q);
    if (ok)
        *ok = reason.isEmpty();
    if (!reason.isEmpty() && error)
        *error = reason;
    return row;
}

bool save(const QSqlDatabase &db, const EInvoiceCompany &row, QString *error)
{
    // The conflict clause on Id turns every save after the first into an update, so the table
    // keeps one row.
    QSqlQuery q = runQuery(
        db,
        QStringLiteral("INSERT INTO DatiFatturaElettronica (Id, RegimeFiscale, Provincia, Nazione, CodiceFiscale, "
                       "Natura, PaeseTrasmittente, CodiceTrasmittente, NatureBollo) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT (Id) DO UPDATE SET RegimeFiscale = excluded.RegimeFiscale, "
                       "Provincia = excluded.Provincia, Nazione = excluded.Nazione, "
                       "CodiceFiscale = excluded.CodiceFiscale, Natura = excluded.Natura, "
                       "PaeseTrasmittente = excluded.PaeseTrasmittente, "
                       "CodiceTrasmittente = excluded.CodiceTrasmittente, NatureBollo = excluded.NatureBollo"),
        {textOrNull(row.regimeFiscale), textOrNull(row.provincia), textOrNull(row.nazione),
         textOrNull(row.codiceFiscale), textOrNull(row.natura), textOrNull(row.paeseTrasmittente),
         textOrNull(row.codiceTrasmittente), QVariant(einvoice::stampNaturesText(row.natureBollo))});
    if (!succeeded(q)) {
        if (error)
            *error = failure(q);
        return false;
    }
    return true;
}

} // namespace brevano::db::einvoicecompany
