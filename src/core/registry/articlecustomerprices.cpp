/*
 * Serves the article editor's customer-price panel: supplier and customer pickers, the customer
 * label, the price check, and listing, adding and removing Listino rows that carry a customer Id.
 * Each reader reports a failed start through db::errorText and a failure met while stepping
 * through db::failure, then returns an empty result. addArticleCustomerPrice inserts only when its
 * lookup of code and customer ended with no row.
 */
#include "registry/articlecustomerprices.h"
#include "db/likepattern.h"
#include "db/query.h"
#include "db/tables/customerstable.h"
#include "db/tables/pricelisttable.h"
#include "db/tables/supplierstable.h"

#include "app/numberformat.h"
#include "app/numberread.h"
#include "registry/article.h"

#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace brevano::registry {

namespace {

// Column 0 is the name and column 1 the Id. A failure found after stepping drops the rows already
// read, so a caller never gets a partial list together with an error.
QList<ArticlePickerRow> pick(QSqlQuery q, QString *error)
{
    QList<ArticlePickerRow> rows;
    if (!db::succeeded(q)) {
        if (error)
            *error = db::errorText(q);
        return rows;
    }
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toLongLong()});
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = reason;
        return {};
    }
    return rows;
}

} // namespace

QList<ArticlePickerRow> pickArticleSuppliers(const QSqlDatabase &db, const QString &text, QString *error)
{
    return pick(db::suppliers::namesAndIds(db, text, db::likePrefix(text)), error);
}

QList<ArticlePickerRow> pickArticleCustomers(const QSqlDatabase &db, const QString &text, QString *error)
{
    return pick(db::customers::namesAndIds(db, text, db::likePrefix(text)), error);
}

QString articleClientedesc(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery q = db::customers::firstName(db, id);
    // A failed query and a missing customer both yield "", so a caller cannot tell them apart; Id
    // 7 named Rossi gives "Rossi (7)".
    if (!db::succeeded(q) || !q.next())
        return {};
    return q.value(0).toString() + QStringLiteral(" (") + QString::number(id) + u')';
}

bool articleControlloCLI(const QString &priceText, qint64 customerId)
{
    // Unreadable text fails, a price reading as 0 fails, and a customer Id of 0 (none chosen)
    // fails.
    const std::optional<double> price = localeNumber(priceText);
    return price && *price > 0 && customerId > 0;
}

QList<ArticleCustomerPriceRow> articleCustomerPrices(const QSqlDatabase &db, const QString &code, QString *error)
{
    QList<ArticleCustomerPriceRow> rows;
    QSqlQuery q = db::pricelist::articleCustomerPrices(db, code);
    if (!db::succeeded(q)) {
        if (error)
            *error = db::errorText(q);
        return rows;
    }
    while (q.next()) {
        ArticleCustomerPriceRow row;
        // Column 0 is the customer Id, 1 the price, 2 the name; a Null name leaves customer empty
        // instead of showing the bare "(id)".
        row.idCliente = q.value(0).toLongLong();
        if (!q.value(2).isNull())
            row.customer = q.value(2).toString() + QStringLiteral(" (") + QString::number(row.idCliente) + u')';
        // A Null price stays empty rather than turning into "0".
        row.price = q.value(1).isNull() ? QString() : plainNumber(q.value(1).toDouble());
        rows.append(row);
    }
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = reason;
        return {};
    }
    return rows;
}

ArticleCustomerPriceOutcome addArticleCustomerPrice(const QSqlDatabase &db, const ArticleForm &form, qint64 customerId,
                                                    const QString &customerName, const QString &priceText,
                                                    StatusLine &status, QString *error)
{
    // Unreadable price text is both stored and shown as 0.
    const double price = localeNumber(priceText).value_or(0.0);
    // Panel 2 joins description, customer name and the price with three decimals; both the
    // duplicate and the success path use it, a failure never does.
    auto report = [&](const QString &title) {
        status.setPanel(1, title);
        status.setPanel(2, form.descrizione + QStringLiteral(" - ") + customerName + QStringLiteral(" - Euro ")
                               + formatNumber(price, QStringLiteral("###,###.000")));
    };

    QSqlQuery q = db::pricelist::customerPriceExists(db, form.loadedCode, customerId);
    if (!db::succeeded(q)) {
        if (error)
            *error = db::errorText(q);
        return ArticleCustomerPriceOutcome::Failed;
    }
    if (q.next()) {
        report(QStringLiteral("Non inserito gia esistente:"));
        return ArticleCustomerPriceOutcome::Exists;
    }
    // Unless the price is known to be missing, nothing is added.
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = reason;
        return ArticleCustomerPriceOutcome::Failed;
    }
    // Releases the lookup's result set before the insert runs on the same connection.
    q.finish();

    auto orDash = [](const QString &t) { return t.isEmpty() ? QStringLiteral("-") : t; };
    db::Article row;
    // The loaded code is used, not the code field, so an unsaved code edit never reaches the
    // customer price row.
    row.co = form.loadedCode;
    row.descrizione = orDash(form.descrizione);
    row.costo = localeNumber(form.costo).value_or(0.0);
    row.prezzo = price;
    row.iva = vatChoiceValue(form.iva);
    row.idFornitore = form.idFornitore;
    row.note = orDash(form.note);
    row.idCliente = customerId;
    const QSqlQuery ins = db::pricelist::insertCustomerPrice(db, row);
    if (!db::succeeded(ins)) {
        if (error)
            *error = db::errorText(ins);
        return ArticleCustomerPriceOutcome::Failed;
    }
    report(QStringLiteral("Inserito codice personalizzato:"));
    return ArticleCustomerPriceOutcome::Added;
}

bool deleteCustomerPrice(const QSqlDatabase &db, const QString &code, qint64 customerId, QString *error)
{
    // Success only means the statement ran; a delete that matched no rows still answers true.
    const QSqlQuery q = db::pricelist::removeCustomerPrice(db, code, customerId);
    if (!db::succeeded(q)) {
        if (error)
            *error = db::errorText(q);
        return false;
    }
    return true;
}

} // namespace brevano::registry
