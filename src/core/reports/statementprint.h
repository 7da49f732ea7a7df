#pragma once
// The customer statement (estrattoconto): a customer's invoices of a period
// on the "EC" page form, 23 rows a page, with the running totals of the
// invoice totals, the amounts paid and the residuals; a later page carries
// the totals so far on its row 0 ("Totale a riporto...").
#include "print/pageform.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace brevano::print {

struct StatementInvoice {
    qint64 number = 0;
    QDate date;
    double total = 0;    // Totale, unrounded
    double residual = 0; // residuo, to the cent
};

// The customer's invoices dated from..until (both included), by date. When
// the database cannot be read the list is empty and error says why.
QList<StatementInvoice> statementInvoices(const QSqlDatabase &db, qint64 customerId, const QDate &from,
                                          const QDate &until, QString *error = nullptr);

// "Estratto Conto: Rossi Mario dal 01/01/2026 al 31/12/2026".
QString statementTitle(const QString &name, const QDate &from, const QDate &until);

// Lays the invoices out on a fresh "EC" form. savePage(n) is called when
// page n is complete, its indicator written: for every page closed on the
// way ("Pagina : n") and for the last one ("Pagina : N \ N"), which stays in
// the form. Returns the number of pages; 0 (nothing laid out) without invoices.
int layoutStatement(PageForm &form, const QString &title, const QList<StatementInvoice> &invoices,
                    const std::function<void(int page)> &savePage);

} // namespace brevano::print
