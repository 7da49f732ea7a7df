#pragma once
// Table MetodiPagamento (ours): what a payment description, as an invoice's
// Metodo holds it, means for the electronic invoice (its MPxx code) and for
// the bank (collected by Ri.Ba. or not). A description without a row, or a
// Null in a row, takes the default: Ri.Ba. for a description that starts
// with "Ri.Ba." or "RIBA" (any case), and MP12 for those, MP05 for the others.
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::db {

struct PaymentMethodRow {
    QString descrizione;
    QString codiceMP; // "" for the default
    int riba = -1;    // 0 or 1; -1 for the default
};

namespace paymentmethods {

// The defaults for a description without a row.
bool defaultRiba(const QString &description);
QString defaultCode(const QString &description);

// The row of one description (exact text), or the defaults when it has none;
// found tells whether there was a row. On a failed read error holds the reason.
PaymentMethodRow find(const QSqlDatabase &db, const QString &description, bool *found = nullptr,
                      QString *error = nullptr);

// The code and the Ri.Ba. flag of a description with the defaults applied;
// "" and false with error set on a failed read.
QString code(const QSqlDatabase &db, const QString &description, QString *error = nullptr);
bool isRiba(const QSqlDatabase &db, const QString &description, QString *error = nullptr);

// Every row, in description order; ok false (with error) on a failed read.
QList<PaymentMethodRow> all(const QSqlDatabase &db, bool *ok, QString *error = nullptr);

// Inserts or replaces the row of row.descrizione; a row with both values at
// their default is removed instead.
bool save(const QSqlDatabase &db, const PaymentMethodRow &row, QString *error = nullptr);

} // namespace paymentmethods
} // namespace brevano::db
