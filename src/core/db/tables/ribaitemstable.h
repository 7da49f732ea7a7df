#pragma once
// Table RibaEffetti (ours): the instalments of each Ri.Ba. batch, numbered
// from 1 as in its file, with what was presented (invoice, customer, due
// date, amount) and the outcome the user recorded: "Pagato", or "Insoluto"
// for a receipt the bank returned unpaid. Also the read of the instalments
// that may go into a batch. Statements come back run.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace brevano::db::ribaitems {

inline constexpr auto kPaid = "Pagato";
inline constexpr auto kReturned = "Insoluto";

// customerName is the name presented (kept as it was).
QSqlQuery insert(const QSqlDatabase &db, int year, qint64 number, int progressive, qint64 instalmentId, qint64 invoice,
                 int invoiceYear, qint64 customer, const QString &customerName, const QDate &due, double amount);
// Progressivo, IdScadenza, Fattura, AnnoFattura, Cliente, RagioneSociale,
// Scadenza, Importo, Esito, DataEsito of a batch, in file order.
QSqlQuery ofBatch(const QSqlDatabase &db, int year, qint64 number);
// Records the outcome of an instalment that has none yet.
QSqlQuery setOutcome(const QSqlDatabase &db, int year, qint64 number, int progressive, const QString &outcome,
                     const QDate &date);
// How many instalments of the batch have an outcome.
QSqlQuery countWithOutcome(const QSqlDatabase &db, int year, qint64 number);
// The Scadenze Ids returned unpaid in a batch that was not cancelled.
QSqlQuery returnedInstalments(const QSqlDatabase &db);

// The unpaid instalments of invoices (IdFattura > 0) due from `from` to `to`
// that no batch holds, by due date and invoice: s.Id, IdFattura, Anno, the
// invoice's Data, Metodo and ClienteId, the customer's Id (Null when it does
// not exist), RS, PI, Indirizzo, CAP, Citta, its bank's ABI, CAB, Banca,
// Scadenza, Avere, and how many times the instalment came back unpaid.
QSqlQuery selectCandidates(const QSqlDatabase &db, const QDate &from, const QDate &to);

} // namespace brevano::db::ribaitems
