#pragma once
// The line-entry window's rules: the arithmetic while the user types, the
// price-list search, the stock decrease and saving one line.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace brevano::documents {

// Where the line goes, set by the window that opens the line entry.
struct LineContext {
    QString documentNumber;   // IdDDT; "0" for a loose invoice line
    qint64 invoiceNumber = 0; // IdFattura
    qint64 documentYear = 0;  // AnnoDDT
    qint64 invoiceYear = 0;   // AnnoFattura
    qint64 customerId = 0;
    qint64 lineId = 0;   // the line being changed
    bool update = false; // "Aggiorna" instead of "Inserisci"
};

// One article of the price-list search.
struct ArticleRow {
    QString co;
    QString descrizione;
    double prezzo = 0;
    double iva = 0;
    double minimo = 0; // 0 when Null
    QString unita;     // "" when Null
};

// The texts of the window's fields, changed by the events below exactly as
// the window shows them.
struct LineEntry {
    QString articolo; // "Descrizione:"
    QString codice;   // article code held beside the description
    QString q = QStringLiteral("1");
    QString unita = QStringLiteral("Pezzi");
    double minimo = 0; // held by the unit list
    QString importo = QStringLiteral("0");
    QString iva = QStringLiteral("20"); // a VAT choice ("20", "Esente"); "" for none
    // A line being changed: its rate as stored, which it may keep although
    // that rate is no longer offered for new lines.
    std::optional<double> storedRate;
    QString subtot = QStringLiteral("0 ");
    QString percent = QStringLiteral("0");
    QString sconto = QStringLiteral("0");
    QString totale = QStringLiteral("0 ");
    QString alt = QStringLiteral("0,00");
    QString larg = QStringLiteral("0,00");
    QString costom2 = QStringLiteral("0");
    QString mis = QStringLiteral("cm");
    QString metr = QStringLiteral("0,00");
    bool scala = false; // "Scala dagli attuali"
    QString natura;     // a line at 0 %: its nature, "" for the customer's or company's

    bool isArea() const; // unit "CM²"

    void quantityChanged();    // the user changed "Quantità:"
    void priceKeyReleased();   // a key released in "Importo:"
    void percentChanged();     // the discount percentage
    void discountChanged();    // the discount amount
    void measureKeyReleased(); // a key released in the height or the width
    void squareMetrePriceKeyReleased();
    void chooseArticle(const ArticleRow &article);
    // Fills the fields from a line being changed.
    void loadLine(const struct DocumentLine &line);

private:
    void recompute(QString *typed, bool quantityEvent);
    void areaChanged();
};

// "." typed as decimal separator becomes ",".
QString dotToComma(const QString &text);

enum class SearchOption { Tutti, Cliente };
enum class ArticleField { Codice, Descrizione };
struct ArticleSearch {
    QList<ArticleRow> rows;
    SearchOption option = SearchOption::Cliente; // the option in force after the search
    QString error;                               // the price list could not be read (rows is then empty)
};
// Articles whose code or description begins with text: the base articles
// ("Tutti") or the customer's own prices ("Cliente"), falling back to the base
// articles when the customer has none.
ArticleSearch searchArticles(const QSqlDatabase &db, ArticleField field, const QString &text, SearchOption option,
                             qint64 customerId);

// Lowers the stock of the article by n pieces. On failure the stock stays.
struct StockResult {
    bool ok = false;
    QString totale;       // what the total field shows: the new stock, "0" when short
    bool changed = false; // whether the total field changes at all
};
StockResult scalaattuali(const QSqlDatabase &db, const QString &code, qint64 n);

// Validates and writes the line (with the stock decrease when asked) in one
// transaction: a line that is not saved leaves the stock as it was. Its VAT
// rate must be one in use (Aliquote IVA), or the rate a changed line was
// stored with.
struct SaveLineResult {
    bool saved = false;
    QString totale; // new text of the total field, when the stock check changed it
    bool totaleChanged = false;
    QString message; // why the database wrote nothing ("" for a refused check or stock)
    // A line the user must change first (no VAT choice, or a rate not in
    // use): the message box text.
    QString warning;
};
SaveLineResult saveLine(const QSqlDatabase &db, const LineContext &context, const LineEntry &entry);

} // namespace brevano::documents
