#pragma once
// Payment terms: a description and three due-date offsets in days, kept in one
// text as description~days1~days2~days3 (customers' Pagamento, invoices'
// Metodo), and the list of ready-made terms in table Pagamenti.
#include "db/tables/paymenttermstable.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::registry {

struct PaymentTerms {
    QString description;
    QString days1;
    QString days2;
    QString days3;
};

// "Ri.Ba." with 30, 60 and "" gives "Ri.Ba.~30~60~".
QString composePaymentTerms(const PaymentTerms &terms);
// Split at the first three "~": no "~" leaves the whole text as description,
// missing offsets are empty, the rest after the third "~" is the third offset.
PaymentTerms splitPaymentTerms(const QString &text);

using db::PaymentTermRow;

// The next Pagamenti.Id: highest + 1, or 1.
qint64 ultimopaga(const QSqlDatabase &db, QString *error = nullptr);

// Every row in code order.
bool allPaymentTerms(const QSqlDatabase &db, QList<PaymentTermRow> *rows, QString *error);
// Rows whose description starts with prefix (taken literally, case ignored).
bool searchPaymentTerms(const QSqlDatabase &db, const QString &prefix, QList<PaymentTermRow> *rows, QString *error);

enum class PaymentTermWrite { Done, NotFound, Failed };

// Adds a row with the next code; newId receives it.
bool insertPaymentTerm(const QSqlDatabase &db, const QString &descrizione, qint64 *newId, QString *error);
PaymentTermWrite updatePaymentTerm(const QSqlDatabase &db, qint64 id, const QString &descrizione, QString *error);
PaymentTermWrite deletePaymentTerm(const QSqlDatabase &db, qint64 id, QString *error);

} // namespace brevano::registry
