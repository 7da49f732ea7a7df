#pragma once
// The single instalments of an invoice as its entry window lists and edits
// them: the list with the paid sum, adding, changing and deleting one.
#include "documents/duedateplan.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::documents {

struct InstalmentRow {
    qint64 id = 0;
    QDate scadenza;
    double avere = 0;
    QString stato;
    QString descrizione; // "-" when Null
};

// The invoice's instalments in stored order. When the database cannot be
// read: none, and error (when given) holds the message to show.
QList<InstalmentRow> instalments(const QSqlDatabase &db, qint64 number, int year, QString *error = nullptr);

// "Pagata:": the sum of the "Pagato" rows, to the cent.
double paidSum(const QList<InstalmentRow> &rows);
// The same sum read from the database; 0 with error set when it cannot be read.
double pagata(const QSqlDatabase &db, qint64 number, int year, QString *error = nullptr);

// What ScadenzeIns holds.
struct InstalmentInput {
    QDate scadenza;
    QString importo; // typed amount, Italian form
    QString stato;   // "Insoluto" or "Pagato"
    QString descrizione;
};

enum class InstalmentWrite { Done, NotFound, Refused, Failed };

struct InstalmentSave {
    InstalmentWrite outcome = InstalmentWrite::Failed;
    QString message; // for Refused and Failed
};

// The message for an "Importo:" that is not a number.
QString invalidAmountMessage();

// "Inserisci" (id 0: a new row with the next Id) or "Aggiorna" (the row of id;
// NotFound when it is gone). An amount that is not a number in Italian form is
// refused and nothing is written; the amount is kept to the cent. An empty
// description becomes state + " fattura: " + number.
InstalmentSave saveInstalment(const QSqlDatabase &db, const InvoiceRef &invoice, qint64 id,
                              const InstalmentInput &input);

// "Elimina": the question asked before deleting a row.
QString deleteQuestion(const InstalmentRow &row);
InstalmentWrite deleteInstalment(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

} // namespace brevano::documents
