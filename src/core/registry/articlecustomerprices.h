#pragma once
// Customer prices of an article, kept from the article editor: a customer
// price row is a Listino row with the article's code and the customer's Id in
// Idcliente. Also the two pickers of the editor (suppliers, customers).
#include "app/statusline.h"
#include "registry/articleform.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brevano::registry {

// A row of a picker list: the name (RS) and its Id.
struct ArticlePickerRow {
    QString rs;
    qint64 id = 0;
};

// Suppliers (Fornitori) or customers (Clienti) whose name begins with text
// (all of them for ""), case ignored and taken literally, in storage order.
QList<ArticlePickerRow> pickArticleSuppliers(const QSqlDatabase &db, const QString &text, QString *error = nullptr);
QList<ArticlePickerRow> pickArticleCustomers(const QSqlDatabase &db, const QString &text, QString *error = nullptr);

// clientedesc of the article editor: "<RS> (<id>)" of the first customer with that Id, "" when none.
QString articleClientedesc(const QSqlDatabase &db, qint64 id);

// controlloCLI of the article editor: the price reads (decimal comma) as a number above 0 and a
// customer has been chosen.
bool articleControlloCLI(const QString &priceText, qint64 customerId);

struct ArticleCustomerPriceRow {
    QString customer; // clientedesc(IdCliente)
    QString price;    // Prezzo in plain form
    qint64 idCliente = 0;
};

// The customer prices of the article code (rows with Idcliente > 0), in
// storage order.
QList<ArticleCustomerPriceRow> articleCustomerPrices(const QSqlDatabase &db, const QString &code,
                                                     QString *error = nullptr);

enum class ArticleCustomerPriceOutcome { Added, Exists, Failed };

// "Aggiungi" when ready: adds the customer's price for the loaded article,
// with description, cost, VAT, supplier and note from the editor's fields,
// unless that customer already has a price for it. Panel 1 "Inserito codice
// personalizzato:" or "Non inserito gia esistente:", panel 2
// "<description> - <customer name> - Euro <price>".
ArticleCustomerPriceOutcome addArticleCustomerPrice(const QSqlDatabase &db, const ArticleForm &form, qint64 customerId,
                                                    const QString &customerName, const QString &priceText,
                                                    StatusLine &status, QString *error = nullptr);

// "Elimina": removes that customer's prices of the code.
bool deleteCustomerPrice(const QSqlDatabase &db, const QString &code, qint64 customerId, QString *error = nullptr);

} // namespace brevano::registry
