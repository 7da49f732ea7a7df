#pragma once
// The electronic-invoice data as the options page and the customer frame edit
// them: the checks of what is typed, the payment descriptions in use with
// their MPxx codes, and the note on where an invoice without recipient will go.
#include "db/tables/einvoicecompanytable.h"
#include "db/tables/einvoicecustomerstable.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::einvoice {

// Why the company's data cannot be saved ("" when they can).
QString companyDataProblem(const db::EInvoiceCompany &company);
// Why a customer's data cannot be saved ("" when they can).
QString customerDataProblem(const db::EInvoiceCustomer &customer);
// Capitals, blanks trimmed: the form the fields are stored in.
db::EInvoiceCompany normalised(db::EInvoiceCompany company);
db::EInvoiceCustomer normalised(db::EInvoiceCustomer customer);

// What the customer frame says about where the invoice will be delivered.
QString deliveryNote(const db::EInvoiceCustomer &customer);

// A payment description in use (invoices, ready-made terms, rows of
// MetodiPagamento) with its code in force.
struct PaymentCode {
    QString description;
    QString code;
};
QList<PaymentCode> paymentCodesInUse(const QSqlDatabase &db, bool *ok, QString *error = nullptr);

// Saves the company's data and the codes in one transaction; a code equal to
// its description's default keeps no row of its own (its Ri.Ba. flag stays).
bool saveEInvoiceSettings(const QSqlDatabase &db, const db::EInvoiceCompany &company, const QList<PaymentCode> &codes,
                          QString *error);

} // namespace brevano::einvoice
