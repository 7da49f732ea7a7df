#pragma once
// The payment list "Scadenze per Banca:" (scadenzeperbanca): the invoices the
// invoice register lists, chosen by their payment state, on the "ListFATT"
// page form: three head rows per invoice (the invoice, the customer's
// address, the payment terms), its due dates of the chosen state and a
// separator row, 55 rows a page, the totals of the invoices on the last page.
#include "documents/invoiceregister.h"
#include "print/pagefile.h"
#include "print/pageform.h"
#include "reports/registerlistpages.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace brevano::print {

// The selection of the register's print options: "Insoluti" lists invoices
// with something left to pay and their open due dates, "Pagati" those with
// something paid and their paid due dates, "Rimessa diretta" those with
// nothing paid and nothing due.
enum class PaymentSelection { Insoluto, Pagato, Rimessa };

struct PaymentListInput {
    QList<documents::InvoiceRow> rows; // the register's list, in list order
    ListSearch search;
    PaymentSelection selection = PaymentSelection::Insoluto;
    ListColumns columns; // the register's "Totale", "Pagato", "Residuo"
    QDate today;
};

// What the list looks up about its invoices: per invoice, the customer's VAT
// number and name, address, the payment text and the due dates.
struct PaymentDueDate {
    QDate due;
    double amount = 0;
    QString state;
};
struct PaymentListInvoice {
    QString customer;               // PI + " " + RS
    QString address;                // Indirizzo + " " + CAP + " " + Citta
    QString payment;                // the part of Metodo before the first "~"
    QList<PaymentDueDate> dueDates; // by due date
};
// Whether the selection lists the invoice: "Insoluto" one with a residual,
// "Pagato" one with something paid, "Rimessa" one with neither.
bool paymentSelected(const documents::InvoiceRow &row, PaymentSelection selection);

// One entry per row of rows (empty for a row the selection leaves out);
// error says why when the database could not be
// read (the list is then empty).
QList<PaymentListInvoice> paymentListLookups(const QSqlDatabase &db, const QList<documents::InvoiceRow> &rows,
                                             PaymentSelection selection, QString *error = nullptr);

// The selection's state word of Scadenze.Stato ("Insoluto", "Pagato"; a
// "Rimessa" matches no due date).
QString paymentSelectionWord(PaymentSelection selection);

// Lays the list out on a fresh "ListFATT" form (lookups one per input row).
// savePage(n) is called when page n is complete, its indicator written: for
// every page closed on the way ("Pagina : n") and for the last one
// ("Pagina: N \ N"), which stays in the form with its totals row shown.
// Returns the number of pages.
int layoutPaymentList(PageForm &form, const PaymentListInput &input, const QList<PaymentListInvoice> &lookups,
                      const std::function<void(int page)> &savePage);

} // namespace brevano::print
