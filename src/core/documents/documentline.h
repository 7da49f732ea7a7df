#pragma once
// A document line (DDTd row) and its arithmetic, shared by DDTs, quotes,
// invoices and their prints.
#include "app/money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace brevano::documents {

struct DocumentLine {
    qint64 id = 0;
    QString idDDT;
    qint64 annoDDT = 0;
    qint64 idFattura = 0;
    qint64 annoFattura = 0;
    QString idListino = QStringLiteral("0");
    QString descrizione;
    double quantita = 0;
    double prezzo = 0;
    double x = 0;
    double y = 0;
    QString unita = QStringLiteral("Pezzi"); // Null reads as "Pezzi"
    double valoreMinimo = 0;                 // Null reads as 0
    double sconto = 0;
    double iva = 0;
    QString articleDescription; // of the price-list article, shown when the line has none

    double grossAmount() const { return prezzo * quantita; }
    // Price × quantity − discount, rounded to the cent (halves away from zero).
    Money amount() const;
    bool hasMeasures() const { return x != 0 && y != 0; }
    // The description as lists and prints show it: the line's own text (the
    // article's when it has none), with the measures text appended when the
    // line has both measures.
    QString shownDescription() const;
    // "###" of the discount as a percentage of the gross amount; "" when the
    // line has no discount or no gross amount.
    QString discountPercentText() const;
    // "######.00" of the price of one square metre; "" without measures or price.
    QString pricePerSquareMetreText() const;
};

// " -( Altezza: CM 120,00 x Larghezza: CM  80,50 )-": the unit's first two
// characters, each measure as "##0.00" right-aligned in six characters.
QString measuresText(const QString &unit, double x, double y);

// A shown description split back into its text and measures.
struct ParsedDescription {
    QString text;
    bool hasMeasures = false;
    QString unitText; // "CM"
    QString height;   // "120,00"
    QString width;    // "80,50"
};
ParsedDescription parseDescription(const QString &shown);

struct DocumentTotals {
    double quantita = 0;
    double importo = 0; // gross
    double sconto = 0;
    Money iva; // on the base of every rate above 0 %, rounded to the cent
    Money totale;

    QString quantitaText() const;
    QString importoText() const;
    QString scontoText() const;
    QString ivaText() const;
    QString totaleText() const;
};
DocumentTotals computeTotals(const QList<DocumentLine> &lines);

// Lines of a document (number and year), in Id order. When the database
// cannot be read: no line, and error (when given) holds the message to show.
QList<DocumentLine> loadLines(const QSqlDatabase &db, const QString &numero, int year, QString *error = nullptr);

// One line by its Id; found is false when it is gone, or when the read failed
// (error, when given, then says why).
DocumentLine loadLineById(const QSqlDatabase &db, qint64 id, bool *found = nullptr, QString *error = nullptr);

// The next free line Id.
qint64 ultimaspesa(const QSqlDatabase &db);

} // namespace brevano::documents
