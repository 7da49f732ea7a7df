#include "registry/customerprices.h"
#include "db/query.h"
#include "db/likepattern.h"

#include "app/numberformat.h"
#include "app/numberread.h"
#include "registry/customersearch.h"

#include <QSqlError>
#include <QSqlQuery>

namespace brevano::registry {

namespace {

bool failed(const QSqlQuery &q, QString *error)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

} // namespace

bool customerPrices(const QSqlDatabase &db, qint64 idCliente, QList<CustomerPrice> *rows,
                    QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT CO, Descrizione, Prezzo, Idcliente FROM Listino "
                             "WHERE Idcliente = ? ORDER BY rowid"));
    q.addBindValue(idCliente);
    if (!q.exec())
        return failed(q, error);
    QList<CustomerPrice> read;
    while (q.next())
        read.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                     q.value(3).toLongLong()});
    if (!db::succeeded(q))
        return failed(q, error);
    *rows = read;
    return true;
}

bool baseArticles(const QSqlDatabase &db, const QString &prefix, QList<BaseArticle> *rows,
                  QString *error)
{
    QSqlQuery q(db);
    QString sql = QStringLiteral("SELECT CO, Descrizione, Prezzo, IVA, Idfornitore FROM Listino "
                                 "WHERE (Idcliente = 0 OR Idcliente IS NULL)");
    if (!prefix.isEmpty())
        sql += QStringLiteral(" AND Descrizione LIKE ? ESCAPE '\\'");
    q.prepare(sql + QStringLiteral(" ORDER BY rowid"));
    if (!prefix.isEmpty())
        q.addBindValue(db::likePrefix(prefix));
    if (!q.exec())
        return failed(q, error);
    QList<BaseArticle> read;
    while (q.next())
        read.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                     q.value(3), q.value(4)});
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
    return articleChosen && price && *price > 0 && *price != listPrice;
}

CustomerPriceAdd addCustomerPrice(const QSqlDatabase &db, qint64 idCliente,
                                  const QString &customerName, const BaseArticle &article,
                                  double price, StatusLine &status, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM Listino WHERE CO = ? AND Idcliente = ? LIMIT 1"));
    q.addBindValue(article.co);
    q.addBindValue(idCliente);
    if (!q.exec()) {
        failed(q, error);
        return CustomerPriceAdd::Failed;
    }
    CustomerPriceAdd outcome = CustomerPriceAdd::AlreadyExists;
    const bool exists = q.next();
    // Unless the price is known to be missing, nothing is added.
    if (!db::succeeded(q)) {
        failed(q, error);
        return CustomerPriceAdd::Failed;
    }
    if (!exists) {
        QSqlQuery ins(db);
        ins.prepare(QStringLiteral("INSERT INTO Listino (CO, Descrizione, Costo, Prezzo, IVA, "
                                   "Idfornitore, note, Idcliente) VALUES (?, ?, 0, ?, ?, ?, '-', ?)"));
        ins.addBindValue(article.co);
        ins.addBindValue(article.descrizione);
        ins.addBindValue(price);
        ins.addBindValue(article.iva);
        ins.addBindValue(article.idFornitore);
        ins.addBindValue(idCliente);
        if (!ins.exec()) {
            failed(ins, error);
            return CustomerPriceAdd::Failed;
        }
        outcome = CustomerPriceAdd::Added;
    }
    status.setPanel(1, outcome == CustomerPriceAdd::Added
                           ? QStringLiteral("Inserito codice personalizzato:")
                           : QStringLiteral("Non inserito gia esistente:"));
    status.setPanel(2, customerName + QStringLiteral(" - ") + article.descrizione
                           + QStringLiteral(" - Euro ") + formatNumber(price, QStringLiteral("###,###.000")));
    return outcome;
}

} // namespace brevano::registry
