/*
 * Reads one stored invoice, and everything its electronic invoice needs, into an EInvoiceInput,
 * and stops at the first failed read. The head row gives the date, the customer and the payment
 * text. The company data join the settings fields to the database row. The body comes from
 * documents::invoiceBody, and the ids of its lines then select the lines' own natures. natureOf
 * later resolves each line's nature from that map, falling back to the customer's and then the
 * company's.
 */
#include "einvoice/einvoiceinput.h"

#include "db/query.h"
#include "db/schema.h"
#include "db/tables/instalmentstable.h"
#include "db/tables/invoicestable.h"
#include "db/tables/linenaturestable.h"
#include "db/tables/paymentmethodstable.h"
#include "session/settings.h"

#include <QSqlQuery>
#include <QVariant>

namespace brevano::einvoice {

QString EInvoiceInput::natureOf(const documents::InvoiceBodyRow &row) const
{
    // lineNatures holds only the lines that have a nature of their own. For every other line,
    // value() gives an empty string, which passes the lookup on to the customer and then to the
    // company.
    const QString own = lineNatures.value(row.lineId);
    if (!own.isEmpty())
        return own;
    if (!customerEInvoice.natura.isEmpty())
        return customerEInvoice.natura;
    return company.einvoice.natura;
}

QString paymentDescription(const QString &metodo)
{
    // Only the text before the first '~' is kept: "Bonifico~30gg" gives "Bonifico". A text with no
    // '~' is returned whole.
    const qsizetype at = metodo.indexOf(u'~');
    return at < 0 ? metodo : metodo.left(at);
}

CompanyData readCompanyData(const QSqlDatabase &db, const Settings &settings, bool *ok, QString *error)
{
    CompanyData c;
    c.name = settings.companyName;
    c.address = settings.companyAddress;
    c.postcode = settings.companyPostcode;
    c.city = settings.companyCity;
    c.vatNumber = settings.companyVatNumber;
    c.phone = settings.companyPhone;
    // Only this database read can fail; the other fields are taken from the settings as they are.
    c.einvoice = db::einvoicecompany::load(db, ok, error);
    return c;
}

ReadOutcome readEInvoiceInput(const QSqlDatabase &db, const Settings &settings, qint64 number, int year,
                              EInvoiceInput &input, QString *error)
{
    // Every read failure except the body's is wrapped by db::readFailedMessage; the body's error
    // is passed on unchanged.
    auto failed = [&](const QString &reason) {
        if (error)
            *error = db::readFailedMessage(reason);
        return ReadOutcome::Failed;
    };
    QSqlQuery head = db::invoices::selectForPrint(db, number, year);
    // A missing row with an empty failure text means the invoice does not exist; a non-empty
    // failure text means the query itself failed.
    if (!head.next()) {
        const QString reason = db::failure(head);
        return reason.isEmpty() ? ReadOutcome::NotFound : failed(reason);
    }
    input.number = number;
    // The columns of selectForPrint are 0 the date, 1 the customer id and 2 the stored payment
    // text.
    input.date = db::fromDbDate(head.value(0));
    const qint64 customerId = head.value(1).toLongLong();
    input.metodo = head.value(2).toString();

    QString reason;
    bool ok = true;
    input.company = readCompanyData(db, settings, &ok, &reason);
    if (!ok)
        return failed(reason);
    // The code lookup reports failure only through reason, so any non-empty reason after it counts
    // as a failed read.
    input.paymentCode = db::paymentmethods::code(db, paymentDescription(input.metodo), &reason);
    if (!reason.isEmpty())
        return failed(reason);
    const std::optional<db::Customer> customer = db::customers::find(db, customerId, &reason);
    if (!reason.isEmpty())
        return failed(reason);
    // A customer missing from its table does not stop the read. An empty Customer is used with the
    // invoice's id, and customerFound records that the customer was absent.
    input.customerFound = customer.has_value();
    input.customer = customer.value_or(db::Customer{});
    input.customer.id = customerId;
    input.customerEInvoice = db::einvoicecustomers::find(db, customerId, &ok, &reason);
    if (!ok)
        return failed(reason);

    documents::InvoiceKey key;
    key.number = number;
    // Only the year is known here, so the key's date is set to January 1 of that year.
    key.date = QDate(year, 1, 1);
    key.customerId = customerId;
    QString bodyError;
    input.rows = documents::invoiceBody(db, key, &bodyError);
    if (!bodyError.isEmpty()) {
        if (error)
            *error = bodyError;
        return ReadOutcome::Failed;
    }
    QList<qint64> ids;
    // Only line rows can have a nature of their own, so headers and other rows are left out of the
    // lookup.
    for (const documents::InvoiceBodyRow &r : input.rows)
        if (r.isLine())
            ids.append(r.lineId);
    input.lineNatures = db::linenatures::ofLines(db, ids, &ok, &reason);
    if (!ok)
        return failed(reason);

    QSqlQuery due = db::instalments::selectDueDatesOfInvoice(db, number, year);
    // next() returns false both at the end and on an error, so the failure check runs after the
    // loop. The amounts are read as doubles and turned into Money.
    while (due.next())
        input.instalments.append({db::fromDbDate(due.value(0)), Money::fromDouble(due.value(1).toDouble())});
    if (const QString f = db::failure(due); !f.isEmpty())
        return failed(f);
    return ReadOutcome::Read;
}

} // namespace brevano::einvoice
