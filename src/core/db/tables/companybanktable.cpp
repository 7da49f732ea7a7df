/*
 * Reads and writes the single BancaAzienda row, always with Id 1, through runQuery, failure and
 * succeeded. Blank values are stored as Null, and a Null reads back as an empty string.
 */
#include "db/tables/companybanktable.h"

#include "db/query.h"

#include <QVariant>

namespace brevano::db::companybank {

namespace {

// Trims the text. A blank result becomes a Null of string type, so the bound parameter keeps its
// type. " " binds Null, and " 123 " binds "123", so saved values carry no outer spaces.
QVariant orNull(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

CompanyBankRow read(const QSqlDatabase &db, bool *ok, QString *error)
{
    // The table holds at most one meaningful row, the one with Id 1; any other row is ignored.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT CodiceSIA, ABI, CAB, Conto, NomeBreve, CodiceFiscale "
                                              "FROM BancaAzienda WHERE Id = 1"));
    CompanyBankRow row;
    if (q.next()) {
        row.codiceSia = q.value(0).toString();
        row.abi = q.value(1).toString();
        row.cab = q.value(2).toString();
        row.conto = q.value(3).toString();
        row.nomeBreve = q.value(4).toString();
        row.codiceFiscale = q.value(5).toString();
    }
    // Checked after next(), so an error raised while fetching counts as well. No row and no error
    // gives ok true and an all-empty row.
    const QString reason = failure(q);
    if (ok)
        *ok = reason.isEmpty();
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        // On failure any values already read are discarded and the row comes back empty.
        return CompanyBankRow();
    }
    return row;
}

bool save(const QSqlDatabase &db, const CompanyBankRow &row, QString *error)
{
    // An upsert: the first save inserts Id 1 and later saves overwrite it. ON CONFLICT (Id) needs
    // a unique constraint on Id.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("INSERT INTO BancaAzienda (Id, CodiceSIA, ABI, CAB, Conto, NomeBreve, "
                                          "CodiceFiscale) VALUES (1, ?, ?, ?, ?, ?, ?) ON CONFLICT (Id) DO UPDATE SET "
                                          "CodiceSIA = excluded.CodiceSIA, ABI = excluded.ABI, CAB = excluded.CAB, "
                                          "Conto = excluded.Conto, NomeBreve = excluded.NomeBreve, "
                                          "CodiceFiscale = excluded.CodiceFiscale"),
                           {orNull(row.codiceSia), orNull(row.abi), orNull(row.cab), orNull(row.conto),
                            orNull(row.nomeBreve), orNull(row.codiceFiscale)});
    if (!succeeded(q)) {
        if (error)
            *error = failure(q);
        return false;
    }
    return true;
}

} // namespace brevano::db::companybank
