#pragma once
// Everything the electronic invoice of one stored invoice is made of, read
// from the database and the settings in one go: the company, the customer,
// the invoice's body as the invoice editor and print take it, the natures of
// its lines at 0 %, its instalments and its payment method code.
#include "app/money.h"
#include "db/tables/customerstable.h"
#include "db/tables/einvoicecompanytable.h"
#include "db/tables/einvoicecustomerstable.h"
#include "documents/invoicebody.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano {
struct Settings;
}

namespace brevano::einvoice {

struct CompanyData {
    QString name, address, postcode, city, vatNumber, phone; // Fatturazione.inf
    db::EInvoiceCompany einvoice;
};

struct InstalmentData {
    QDate due;
    Money amount;
};

struct EInvoiceInput {
    CompanyData company;
    qint64 number = 0;
    QDate date;
    QString metodo;      // Fatture.Metodo as stored
    QString paymentCode; // MPxx of its description
    bool customerFound = false;
    db::Customer customer;
    db::EInvoiceCustomer customerEInvoice;
    QList<documents::InvoiceBodyRow> rows;
    QHash<qint64, QString> lineNatures; // by line Id, the lines that have their own
    QList<InstalmentData> instalments;

    // The nature of a line: its own, else the customer's, else the company's; "" none.
    QString natureOf(const documents::InvoiceBodyRow &row) const;
};

// The description part of a payment terms text (before the first "~").
QString paymentDescription(const QString &metodo);

enum class ReadOutcome { Read, NotFound, Failed };
// Reads invoice number/year. On Failed, error holds the message to show.
ReadOutcome readEInvoiceInput(const QSqlDatabase &db, const Settings &settings, qint64 number, int year,
                              EInvoiceInput &input, QString *error);

// The company data of the settings file and the database; ok false (error set) on a failed read.
CompanyData readCompanyData(const QSqlDatabase &db, const Settings &settings, bool *ok, QString *error);

} // namespace brevano::einvoice
