/*
 * Keeps a customer's electronic-invoice data as a row that exists only while it differs from the
 * defaults. isDefault compares each field with the struct's initial values. save uses it to choose
 * between deleting the row and upserting it by IdCliente, and find hands back those same defaults
 * when no row is stored.
 */
#include "db/tables/einvoicecustomerstable.h"

#include "db/query.h"

#include <QVariant>

namespace brevano::db {

// Must match the member initialisers in the header; otherwise save would delete a row holding
// data, or keep one that find could rebuild from nothing.
bool EInvoiceCustomer::isDefault() const
{
    return codiceDestinatario.isEmpty() && pec.isEmpty() && provincia.isEmpty() && nazione == QLatin1String("IT")
           && !privato && codiceFiscale.isEmpty() && natura.isEmpty();
}

namespace einvoicecustomers {

namespace {

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

} // namespace

EInvoiceCustomer find(const QSqlDatabase &db, qint64 customerId, bool *ok, QString *error)
{
    EInvoiceCustomer row;
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT CodiceDestinatario, PEC, Provincia, Nazione, Privato, CodiceFiscale, "
                                          "Natura FROM FatturaElettronicaClienti WHERE IdCliente = ?"),
                           {customerId});
    if (q.next()) {
        row.codiceDestinatario = q.value(0).toString();
        row.pec = q.value(1).toString();
        row.provincia = q.value(2).toString();
        // Only Nazione falls back on Null: a nazione of "" is not default, so save writes a row
        // with Nazione Null, and find reads it back as "IT".
        if (!q.value(3).isNull())
            row.nazione = q.value(3).toString();
        // save stores 1 or 0; any other value, or Null, reads as not private.
        row.privato = q.value(4).toInt() == 1;
        row.codiceFiscale = q.value(5).toString();
        row.natura = q.value(6).toString();
    }
    const QString reason = failure(q);
    if (ok)
        *ok = reason.isEmpty();
    if (!reason.isEmpty() && error)
        *error = reason;
    return row;
}

bool save(const QSqlDatabase &db, qint64 customerId, const EInvoiceCustomer &row, QString *error)
{
    // One query variable for both branches lets a single check report the failure of either the
    // delete or the upsert.
    QSqlQuery q;
    if (row.isDefault())
        q = runQuery(db, QStringLiteral("DELETE FROM FatturaElettronicaClienti WHERE IdCliente = ?"), {customerId});
    else
        q = runQuery(
            db,
            QStringLiteral("INSERT INTO FatturaElettronicaClienti (IdCliente, CodiceDestinatario, PEC, "
                           "Provincia, Nazione, Privato, CodiceFiscale, Natura) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                           "ON CONFLICT (IdCliente) DO UPDATE SET "
                           "CodiceDestinatario = excluded.CodiceDestinatario, PEC = excluded.PEC, "
                           "Provincia = excluded.Provincia, Nazione = excluded.Nazione, "
                           "Privato = excluded.Privato, CodiceFiscale = excluded.CodiceFiscale, "
                           "Natura = excluded.Natura"),
            {customerId, textOrNull(row.codiceDestinatario), textOrNull(row.pec), textOrNull(row.provincia),
             textOrNull(row.nazione), row.privato ? 1 : 0, textOrNull(row.codiceFiscale), textOrNull(row.natura)});
    if (!succeeded(q)) {
        if (error)
            *error = failure(q);
        return false;
    }
    return true;
}

} // namespace einvoicecustomers
} // namespace brevano::db
