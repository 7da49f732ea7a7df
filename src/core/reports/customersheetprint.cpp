/*
 * Reads a customer's sheet and fills the ClientiDett form with it. readCustomerSheet gathers the
 * customer, its latest instalments and its prices, stopping on the first failed read.
 * fillCustomerSheet then writes them to the form, capping the rows at kSheetDueDates and
 * kSheetPrices.
 */
#include "reports/customersheetprint.h"
#include "db/tables/instalmentstable.h"
#include "db/tables/pricelisttable.h"

#include "app/dateformat.h"
#include "app/numberformat.h"
#include "db/query.h"
#include "db/schema.h"

#include <QSqlQuery>

namespace brevano::print {

namespace {

// True when the query reports a failure reason. error, when given, then receives the message built
// by db::readFailedMessage.
bool failed(const QSqlQuery &q, QString *error)
{
    const QString reason = db::failure(q);
    if (reason.isEmpty())
        return false;
    if (error)
        *error = db::readFailedMessage(reason);
    return true;
}

} // namespace

std::optional<CustomerSheet> readCustomerSheet(const QSqlDatabase &db, qint64 id, QString *error)
{
    QString reason;
    std::optional<registry::Customer> customer = registry::findCustomer(db, id, &reason);
    // An empty reason means there is no such customer. error is then left as it was, so the caller
    // can tell a missing customer from a failed read.
    if (!customer) {
        if (!reason.isEmpty() && error)
            *error = db::readFailedMessage(reason);
        return std::nullopt;
    }
    CustomerSheet sheet;
    sheet.customer = std::move(*customer);

    // The 18 latest due dates, in date order: the last ones of the walk.
    QSqlQuery q = db::instalments::selectOfCustomer(db, id);
    // Keeps a sliding window of the last kSheetDueDates rows read: with 25 instalments, the first
    // 7 are dropped one by one and rows 8 to 25 remain.
    while (q.next()) {
        CustomerSheet::DueDate d;
        d.invoice = q.value(0).toLongLong();
        d.description = q.value(1).toString();
        d.due = db::fromDbDate(q.value(2));
        d.amount = q.value(3).toDouble();
        d.state = q.value(4).toString();
        sheet.dueDates.append(d);
        if (sheet.dueDates.size() > kSheetDueDates)
            sheet.dueDates.removeFirst();
    }
    // A failure after some rows were read still discards the whole sheet.
    if (failed(q, error))
        return std::nullopt;

    q = db::pricelist::customerSheetPrices(db, id, kSheetPrices);
    while (q.next())
        sheet.prices.append({q.value(0).toString(), q.value(1).toString(), q.value(2)});
    if (failed(q, error))
        return std::nullopt;
    return sheet;
}

void fillCustomerSheet(PageForm &form, const CustomerSheet &sheet)
{
    const registry::Customer &c = sheet.customer;
    // The references bind to the members of c, so the table is valid only inside this function.
    const struct {
        const char *field;
        const QString &text;
    } data[] = {{"RS", c.rs},       {"PI", c.pi},    {"IN", c.indirizzo}, {"CA", c.cap}, {"CI", c.citta},
                {"TE", c.telefono}, {"EM", c.email}, {"PA", c.pagamento}, {"NO", c.note}};
    form.setText(QStringLiteral("idcli"), QString::number(c.id));
    for (const auto &d : data)
        form.setText(QString::fromLatin1(d.field), d.text);

    for (int r = 0; r < sheet.dueDates.size() && r < kSheetDueDates; ++r) {
        const CustomerSheet::DueDate &d = sheet.dueDates.at(r);
        form.setText(QStringLiteral("idsca"), r, QString::number(d.invoice));
        form.setText(QStringLiteral("descsca"), r, d.description);
        form.setText(QStringLiteral("scasca"), r, plainDate(d.due));
        // An open instalment is a credit, a paid one a debit.
        if (d.state.startsWith(u'I'))
            form.setText(QStringLiteral("cresca"), r, plainNumber(d.amount));
        else if (d.state.startsWith(u'P'))
            form.setText(QStringLiteral("debsca"), r, plainNumber(d.amount));
    }
    for (int r = 0; r < sheet.prices.size() && r < kSheetPrices; ++r) {
        const CustomerSheet::Price &p = sheet.prices.at(r);
        form.setText(QStringLiteral("listcod"), r, p.code);
        form.setText(QStringLiteral("listdesc"), r, p.description);
        form.setText(QStringLiteral("listprez"), r, p.price.isNull() ? QString() : plainNumber(p.price.toDouble()));
    }
}

} // namespace brevano::print
