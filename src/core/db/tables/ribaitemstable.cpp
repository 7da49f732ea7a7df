/*
 * Stores and reads the items of Ri.Ba. batches in RibaEffetti, and picks the instalments that may
 * go into a new batch. selectCandidates joins Scadenze with invoices, customers and banks, and
 * drops whatever a backed hold covers. insert writes each chosen instalment under its progressive.
 * setOutcome and countWithOutcome let the caller record outcomes and tell when none is pending.
 * Dates are bound through toDbDate.
 */
#include "db/tables/ribaitemstable.h"

#include "db/query.h"
#include "db/schema.h"

#include <QVariant>

namespace brevano::db::ribaitems {

QSqlQuery insert(const QSqlDatabase &db, int year, qint64 number, int progressive, qint64 instalmentId, qint64 invoice,
                 int invoiceYear, qint64 customer, const QString &customerName, const QDate &due, double amount)
{
    // An empty name is bound as a typed Null string rather than "", so an item with no customer
    // name reads back as Null.
    const QVariant name = customerName.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(customerName);
    return runQuery(
        db,
        QStringLiteral("INSERT INTO RibaEffetti (Anno, Numero, Progressivo, IdScadenza, Fattura, "
                       "AnnoFattura, Cliente, RagioneSociale, Scadenza, Importo) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {year, number, progressive, instalmentId, invoice, invoiceYear, customer, name, toDbDate(due), amount});
}

QSqlQuery ofBatch(const QSqlDatabase &db, int year, qint64 number)
{
    return runQuery(db,
                    QStringLiteral("SELECT e.Progressivo, e.IdScadenza, e.Fattura, e.AnnoFattura, e.Cliente, "
                                   "e.RagioneSociale, e.Scadenza, e.Importo, e.Esito, e.DataEsito FROM RibaEffetti e "
                                   "WHERE e.Anno = ? AND e.Numero = ? ORDER BY e.Progressivo"),
                    {year, number});
}

// The Esito IS NULL condition means a recorded outcome is never overwritten; a second call changes
// zero rows, which shows only in numRowsAffected().
QSqlQuery setOutcome(const QSqlDatabase &db, int year, qint64 number, int progressive, const QString &outcome,
                     const QDate &date)
{
    return runQuery(db,
                    QStringLiteral("UPDATE RibaEffetti SET Esito = ?, DataEsito = ? "
                                   "WHERE Anno = ? AND Numero = ? AND Progressivo = ? AND Esito IS NULL"),
                    {outcome, toDbDate(date), year, number, progressive});
}

// Compared with the batch's item count, equality means every item has its outcome.
QSqlQuery countWithOutcome(const QSqlDatabase &db, int year, qint64 number)
{
    return runQuery(db,
                    QStringLiteral("SELECT COUNT(*) FROM RibaEffetti WHERE Anno = ? AND Numero = ? "
                                   "AND Esito IS NOT NULL"),
                    {year, number});
}

QSqlQuery returnedInstalments(const QSqlDatabase &db)
{
    // An instalment's Id is given again once the highest is deleted: a batch
    // item is the instalment of that Id only while it still belongs to the
    // same invoice.
    return runQuery(db, QStringLiteral("SELECT DISTINCT e.IdScadenza FROM RibaEffetti e JOIN RibaDistinte d "
                                       "ON d.Anno = e.Anno AND d.Numero = e.Numero "
                                       "JOIN Scadenze s ON s.Id = e.IdScadenza AND s.IdFattura = e.Fattura "
                                       "AND s.Anno = e.AnnoFattura "
                                       "WHERE e.Esito = 'Insoluto' AND d.Stato <> 'Annullata'"));
}

// An instalment is left out only when a hold exists and the batch holding it has an item of the
// same invoice, so a stale hold on a reused Id hides nothing. The counted subquery likewise counts
// only returns of the same invoice in batches not cancelled. Example: an instalment returned
// unpaid in two batches, one later cancelled, counts 1. The LEFT JOINs keep instalments whose
// customer or bank row is missing, with Null columns. A customer with several BancheClienti rows
// yields one row per bank.
QSqlQuery selectCandidates(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    return runQuery(
        db,
        QStringLiteral(
            "SELECT s.Id, s.IdFattura, s.Anno, f.Data, f.Metodo, f.ClienteId, c.Id, c.RS, c.PI, c.Indirizzo, c.CAP, "
            "c.Citta, b.ABI, b.CAB, b.Banca, s.Scadenza, s.Avere, "
            "(SELECT COUNT(*) FROM RibaEffetti e JOIN RibaDistinte d ON d.Anno = e.Anno AND d.Numero = e.Numero "
            "WHERE e.IdScadenza = s.Id AND e.Fattura = s.IdFattura AND e.AnnoFattura = s.Anno "
            "AND e.Esito = 'Insoluto' AND d.Stato <> 'Annullata') "
            "FROM Scadenze s JOIN Fatture f ON f.Fattura = s.IdFattura AND f.Anno = s.Anno "
            "LEFT JOIN Clienti c ON c.Id = f.ClienteId "
            "LEFT JOIN BancheClienti b ON b.IdCliente = f.ClienteId "
            "WHERE s.Stato = 'Insoluto' AND s.IdFattura > 0 AND s.Scadenza >= ? AND s.Scadenza <= ? "
            "AND NOT EXISTS (SELECT 1 FROM RibaImpegni i JOIN RibaEffetti e ON e.Anno = i.Anno "
            "AND e.Numero = i.Numero AND e.IdScadenza = i.IdScadenza "
            "WHERE i.IdScadenza = s.Id AND e.Fattura = s.IdFattura AND e.AnnoFattura = s.Anno) "
            "ORDER BY s.Scadenza, s.Anno, s.IdFattura, s.Id"),
        {toDbDate(from), toDbDate(to)});
}

} // namespace brevano::db::ribaitems
