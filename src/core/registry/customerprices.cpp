/*
 * Reads a customer's own prices and the base articles of Listino into plain lists, checks the
 * typed price, and adds a customer price row. Each reader runs one db::pricelist query and
 * collects its rows into a local list. That list goes to the caller only when both the query and
 * the walk over its rows succeeded, so a failure leaves *rows as it was. addCustomerPrice first
 * looks for a row the customer already has for the article code. It writes only when that lookup
 * proved no such row exists, then reports the outcome on status panels 1 and 2.
 */
#include "registry/customerprices.h"
#include "db/likepattern.h"
#include "db/query.h"
#include "db/tables/pricelisttable.h"

#include "app/numberformat.h"
#include "app/numberread.h"
#include "registry/customersearch.h"

#include <QSqlError>
#include <QSqlQuery>

namespace brevano::registry {

namespace {

// Copies the query's error text into error when the caller passed one and returns false, so the
// readers can return it directly; addCustomerPrice ignores the false and returns its own Failed.
bool failed(const QSqlQuery &q, QString *error)
{
    if (error)
        *error = db::errorText(q);
    return false;
}

} // namespace

bool customerPrices(const QSqlDatabase &db, qint64 idCliente, QList<CustomerPrice> *rows, QString *error)
{
    QSqlQuery q = db::pricelist::customerPrices(db, idCliente);
    if (!db::succeeded(q))
        return failed(q, error);
    QList<CustomerPrice> read;
    while (q.next())
        read.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toLongLong()});
    // Checked again after the loop because a walk that stops on an error would otherwise pass off
    // a partial list as complete.
    if (!db::succeeded(q))
        return failed(q, error);
    *rows = read;
    return true;
}

bool baseArticles(const QSqlDatabase &db, const QString &prefix, QList<BaseArticle> *rows, QString *error)
{
    // An empty prefix goes as a null QString instead of a pattern; a non-empty one is escaped by
    // likePrefix so its wildcard characters match literally.
    QSqlQuery q = db::pricelist::basePicks(db, prefix.isEmpty() ? QString() : db::likePrefix(prefix));
    if (!db::succeeded(q))
        return failed(q, error);
    QList<BaseArticle> read;
    while (q.next())
        read.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3), q.value(4)});
    if (!db::succeeded(q))
        return failed(q, error);
    *rows = read;
    return true;
}

std::optional<double> customerPriceValue(const QString &text)
{
    return localeNumber(text);
}

bool controlloCLI(const QString &priceText, double listPrice, bool articleChosen)
{
    const auto price = customerPriceValue(priceText);
    // With list price 12.5: "12,5" reads as 12.5 and equals it, so false; "13" gives true; "0",
    // "-2" or "abc" give false, as does any price when no article is chosen.
    return articleChosen && price && *price > 0 && *price != listPrice;
}

CustomerPriceAdd addCustomerPrice(const QSqlDatabase &db, qint64 idCliente, const QString &customerName,
                                  const BaseArticle &article, double price, StatusLine &status, QString *error)
{
    QSqlQuery q = db::pricelist::customerPriceExists(db, article.co, idCliente);
    if (!db::succeeded(q)) {
        failed(q, error);
        return CustomerPriceAdd::Failed;
    }
    // Starts as AlreadyExists and becomes Added only after the insert succeeds.
    CustomerPriceAdd outcome = CustomerPriceAdd::AlreadyExists;
    const bool exists = q.next();
    // Unless the price is known to be missing, nothing is added.
    if (!db::succeeded(q)) {
        failed(q, error);
        return CustomerPriceAdd::Failed;
    }
    if (!exists) {
        db::Article row;
        row.co = article.co;
        row.descrizione = article.descrizione;
        // The customer's row gets cost 0 and note "-", while iva and idFornitore are copied as
        // stored, Null included.
        row.costo = 0;
        row.prezzo = price;
        row.iva = article.iva;
        row.idFornitore = article.idFornitore;
        row.note = QStringLiteral("-");
        row.idCliente = idCliente;
        const QSqlQuery ins = db::pricelist::insertCustomerPrice(db, row);
        if (!db::succeeded(ins)) {
            failed(ins, error);
            return CustomerPriceAdd::Failed;
        }
        outcome = CustomerPriceAdd::Added;
    }
    // The panels are set only on the two non-failure paths; every Failed return leaves them
    // untouched.
    status.setPanel(1, outcome == CustomerPriceAdd::Added ? QStringLiteral("Inserito codice personalizzato:")
                                                          : QStringLiteral("Non inserito gia esistente:"));
    status.setPanel(2, customerName + QStringLiteral(" - ") + article.descrizione + QStringLiteral(" - Euro ")
                           + formatNumber(price, QStringLiteral("###,###.000")));
    return outcome;
}

} // namespace brevano::registry
