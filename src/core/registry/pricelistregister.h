#pragma once
// The price-list register: base articles (Idcliente Null) listed, searched
// and deleted. One query fills the list, supplier names included.
#include "registry/article.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace brevano::registry {

struct PriceListColumn {
    QString header;
    int widthTwips = 0; // 0: hidden
    bool rightAligned = true;
};

// The eleven columns, in order: "Codice Oggetto", "Descrizione", "Fornitore",
// "Costo", "Prezzo", "Attuali", "IVA", "Note", "IdFornitore", "Valoreminimo",
// "Unita".
const QList<PriceListColumn> &priceListColumns();
constexpr int kPriceListCodeColumn = 0;
constexpr int kPriceListDescriptionColumn = 1;
constexpr int kPriceListSupplierColumn = 2;
constexpr int kPriceListCostColumn = 3;
constexpr int kPriceListPriceColumn = 4;
constexpr int kPriceListStockColumn = 5;
constexpr int kPriceListVatColumn = 6;
constexpr int kPriceListNoteColumn = 7;
constexpr int kPriceListSupplierIdColumn = 8;
constexpr int kPriceListMinimumColumn = 9;
constexpr int kPriceListUnitColumn = 10;

// The entries of "In:" ("Codice Oggetto", "Descrizione", "IDFornitore",
// "Fornitore", "Note") and of "Ordina per:" (the same without "Fornitore").
QStringList priceListSearchFields();
QStringList priceListOrderFields();

// One register row: a base article with its supplier's name. A Null number
// is an empty optional; a Null stock reads 0.
struct PriceListRow {
    QString code;
    QString description;
    QString supplier; // "<RS> (<id>)", "" when the supplier is unknown
    std::optional<double> cost;
    std::optional<double> price;
    qint64 stock = 0;
    std::optional<double> vat;
    QString note;
    std::optional<qint64> supplierId;
    std::optional<double> minimumValue;
    QString unit;
};

// The text a column of the row shows (numbers in plain number form, empty
// when Null); "" for a column that does not exist.
QString priceListText(const PriceListRow &row, int column);

// The base article stored at rowid, with its supplier's name; none when it
// is gone or the read failed (error then says why).
std::optional<PriceListRow> baseArticleAt(const QSqlDatabase &db, qint64 rowid, QString *error = nullptr);

// Every base article, in storage order.
QList<PriceListRow> allBaseArticles(const QSqlDatabase &db, QString *error = nullptr);

// The quick search: base articles whose field begins with text (case ignored,
// taken literally; for "IDFornitore" the id's digits), or for "Fornitore"
// those of the supplier fornitoreid(text), sorted by the order field. An
// unknown field finds nothing.
QList<PriceListRow> searchBaseArticles(const QSqlDatabase &db, const QString &field, const QString &text,
                                       const QString &orderField, QString *error = nullptr);

// fornitoreid: the Id of the first supplier (storage order) whose name begins
// with text, 0 when none.
// 0 also when the read failed, with error (when given) saying why.
qint64 fornitoreid(const QSqlDatabase &db, const QString &text, QString *error = nullptr);

// fornitoredesc: "<RS> (<id>)" of the supplier with that Id, "" when none.
QString fornitoredesc(const QSqlDatabase &db, qint64 id);

// The row of an article; supplier is its fornitoredesc.
PriceListRow priceListRow(const Article &article, const QString &supplier);

// The question before deleting: "Sei sicuro di voler eliminare <code> - <description>".
QString deleteArticleQuestion(const QString &code, const QString &description);

// Deletes the article of that code with all its customer prices (every row
// whose code equals it, case ignored). Document lines are not touched.
bool deleteArticle(const QSqlDatabase &db, const QString &code, QString *error = nullptr);

} // namespace brevano::registry
