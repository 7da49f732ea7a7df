#pragma once
// A customer's own prices of articles: rows of Listino whose Idcliente is the
// customer's code, added from the base articles (Idcliente Null or 0).
#include "app/statusline.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace brevano::registry {

struct CustomerPrice {
    QString co;
    QString descrizione;
    double prezzo = 0;
    qint64 idCliente = 0;
};

struct BaseArticle {
    QString co;
    QString descrizione;
    double prezzo = 0;
    QVariant iva;         // as stored (may be Null)
    QVariant idFornitore; // as stored (may be Null)
};

bool customerPrices(const QSqlDatabase &db, qint64 idCliente, QList<CustomerPrice> *rows, QString *error);
// Base articles whose description starts with prefix (taken literally).
bool baseArticles(const QSqlDatabase &db, const QString &prefix, QList<BaseArticle> *rows, QString *error);

// The price typed in the price box (decimal comma); nullopt when it is not a number.
std::optional<double> customerPriceValue(const QString &text);

// controlloCLI: an article is chosen and the price typed is a number above 0
// that differs from the article's list price.
bool controlloCLI(const QString &priceText, double listPrice, bool articleChosen);

enum class CustomerPriceAdd { Added, AlreadyExists, Failed };

// Adds the customer's price for the article unless the customer already has a
// row for that article code. Status 1 "Inserito codice personalizzato:" or
// "Non inserito gia esistente:", status 2 name - description - Euro price.
CustomerPriceAdd addCustomerPrice(const QSqlDatabase &db, qint64 idCliente, const QString &customerName,
                                  const BaseArticle &article, double price, StatusLine &status, QString *error);

// Deleting a customer's price of an article: deleteCustomerPrice in
// registry/articlecustomerprices.h, shared with the article editor.

} // namespace brevano::registry
