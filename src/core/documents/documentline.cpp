#include "documents/documentline.h"
#include "db/query.h"
#include "db/tables/ddtlinestable.h"

#include "app/numberformat.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

namespace brevano::documents {

namespace {
const QString kMeasuresStart = QStringLiteral(" -( Altezza: ");
const QString kMeasuresMiddle = QStringLiteral(" x Larghezza: ");
const QString kMeasuresEnd = QStringLiteral(" )-");

QString measure(double v)
{
    return formatNumber(v, QStringLiteral("##0.00")).rightJustified(6, u' ');
}
} // namespace

Money DocumentLine::amount() const
{
    return Money::fromDouble(prezzo * quantita - sconto);
}

QString DocumentLine::shownDescription() const
{
    const QString text = descrizione.isEmpty() ? articleDescription : descrizione;
    return hasMeasures() ? text + measuresText(unita, x, y) : text;
}

QString DocumentLine::discountPercentText() const
{
    const double gross = grossAmount();
    if (sconto == 0 || gross == 0)
        return QString();
    return formatNumber(sconto * 100 / gross, QStringLiteral("###"));
}

QString DocumentLine::pricePerSquareMetreText() const
{
    if (prezzo == 0 || !hasMeasures())
        return QString();
    return formatNumber(prezzo / (x * y / 10000), QStringLiteral("######.00"));
}

QString measuresText(const QString &unit, double x, double y)
{
    const QString u = unit.left(2);
    return kMeasuresStart + u + u' ' + measure(x) + kMeasuresMiddle + u + u' ' + measure(y) + kMeasuresEnd;
}

ParsedDescription parseDescription(const QString &shown)
{
    ParsedDescription p;
    const qsizetype start = shown.indexOf(kMeasuresStart, 0, Qt::CaseInsensitive);
    if (start < 0) {
        p.text = shown;
        return p;
    }
    // Read by its markers, so measures of 1000 and more (seven characters)
    // come back as well as the usual six-character ones.
    p.text = shown.left(start + 1).trimmed();
    const qsizetype afterStart = start + kMeasuresStart.size();
    const qsizetype middle = shown.indexOf(kMeasuresMiddle, afterStart, Qt::CaseInsensitive);
    const qsizetype end = middle < 0 ? -1 : shown.indexOf(kMeasuresEnd, middle, Qt::CaseInsensitive);
    if (middle < 0 || end < 0) {
        p.text = shown;
        return p;
    }
    const QString heightPart = shown.mid(afterStart, middle - afterStart); // "CM 120,00"
    const QString widthPart = shown.mid(middle + kMeasuresMiddle.size(), end - middle - kMeasuresMiddle.size());
    p.hasMeasures = true;
    p.unitText = heightPart.left(2).trimmed();
    p.height = heightPart.mid(2).trimmed();
    p.width = widthPart.mid(2).trimmed();
    return p;
}

QString DocumentTotals::quantitaText() const
{
    return plainNumber(quantita);
}
QString DocumentTotals::importoText() const
{
    return plainNumber(importo);
}
QString DocumentTotals::scontoText() const
{
    return plainNumber(sconto);
}
QString DocumentTotals::ivaText() const
{
    return iva.amountText();
}
QString DocumentTotals::totaleText() const
{
    return totale.amountText();
}

DocumentTotals computeTotals(const QList<DocumentLine> &lines)
{
    DocumentTotals t;
    Money amounts;
    // The base of every rate above 0 % found in the lines, whatever rates
    // are offered for new lines; by rate, lowest first.
    QMap<double, Money> bases;
    for (const DocumentLine &l : lines) {
        t.quantita += l.quantita;
        t.importo += l.grossAmount();
        t.sconto += l.sconto;
        const Money a = l.amount();
        amounts += a;
        if (l.iva > 0)
            bases[l.iva] += a;
    }
    // One rounding of the rates' VAT together, not one per rate.
    double vat = 0;
    for (auto it = bases.cbegin(); it != bases.cend(); ++it)
        vat += it.value().toDouble() * it.key() / 100;
    t.iva = Money::fromDouble(vat);
    t.totale = amounts + t.iva;
    return t;
}

QList<DocumentLine> loadLines(const QSqlDatabase &db, const QString &numero, int year, QString *error)
{
    QList<DocumentLine> lines;
    QSqlQuery q = db::ddtlines::selectOfDocument(db, numero, year);
    while (q.next())
        lines.append(db::ddtlines::fromRecord(q.record()));
    // A document's lines are read whole or not at all.
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        return {};
    }
    return lines;
}

DocumentLine loadLineById(const QSqlDatabase &db, qint64 id, bool *found, QString *error)
{
    QSqlQuery q = db::ddtlines::selectById(db, id);
    const bool ok = q.next();
    if (found)
        *found = ok;
    if (error)
        *error = ok ? QString() : db::failure(q);
    return ok ? db::ddtlines::fromRecord(q.record()) : DocumentLine();
}

qint64 ultimaspesa(const QSqlDatabase &db)
{
    return db::ddtlines::nextId(db);
}

} // namespace brevano::documents
