/*
 * Keeps the line-entry window's field texts consistent as the user types, searches the price list,
 * lowers an article's stock and writes one document line. Each event handler edits the fields in
 * place and ends in recompute or discountChanged, so quantity, price and percentage flow into
 * subtotal, discount and total in that order. For the CM² unit, areaChanged first derives the unit
 * price from the measured area and the price per square metre. loadLine fills the fields from a
 * stored line. saveLine checks the VAT choice, then writes the stock decrease, the line and its
 * nature in one transaction that it commits only when every step succeeds.
 */
#include "documents/lineentry.h"

#include "db/likepattern.h"
#include "db/query.h"
#include "db/tables/ddtlinestable.h"
#include "db/tables/linenaturestable.h"
#include "db/tables/pricelisttable.h"
#include "db/transaction.h"

#include "app/numberformat.h"
#include "app/numberread.h"
#include "documents/documentline.h"
#include "documents/documentlookups.h"
#include "registry/vatrates.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace brevano::documents {

namespace {

const QString kArea = QString::fromUtf8("CM²");

// The user's locale reading; a text that is not a number reads 0.
double value(const QString &text)
{
    return localeNumber(text).value_or(0.0);
}

void zeroWhenEmpty(QString &field)
{
    if (field.isEmpty())
        field = QStringLiteral("0");
}

// The choice of a stored rate, whether or not it is still offered (saving
// decides); a negative rate, which no entry lets in, leaves the choice.
QString vatChoice(double rate, const QString &current)
{
    return rate < 0 ? current : registry::vatChoiceFor(rate);
}

} // namespace

bool LineEntry::isArea() const
{
    return unita == kArea;
}

// Shared tail of the typing events. A quantity event on a unit other than the area one first
// raises the quantity to the minimum: with minimo 5, "3" becomes "5". Blank fields become "0", and
// so does the field just typed when it is not a number. The discount amount is then rebuilt from
// the percentage, so a hand-typed discount is replaced on every quantity or price change. Quantity
// 2, price 10 and 15 % give subtotal 20, discount 3 and total 17.
void LineEntry::recompute(QString *typed, bool quantityEvent)
{
    if (quantityEvent && !isArea() && minimo > 0 && localeNumber(q).value_or(0) < minimo)
        q = formatNumber(minimo, QStringLiteral("####0"));
    zeroWhenEmpty(q);
    zeroWhenEmpty(importo);
    zeroWhenEmpty(sconto);
    if (typed && !localeNumber(*typed))
        *typed = QStringLiteral("0");
    const double quantity = value(q);
    const double price = value(importo);
    subtot = u' ' + plainNumber(quantity * price);
    sconto = formatNumber(price * quantity * leadingValue(percent) / 100, QStringLiteral("########0.00"));
    discountChanged();
}

void LineEntry::quantityChanged()
{
    recompute(&q, true);
}

void LineEntry::priceKeyReleased()
{
    // Converted before recompute, so a price typed as "12.5" is read as "12,5" and not reset to
    // "0".
    importo = dotToComma(importo);
    recompute(&importo, false);
}

void LineEntry::percentChanged()
{
    // Unlike recompute, this leaves the quantity and the subtotal alone; only the discount amount
    // and the total follow the new percentage.
    sconto = formatNumber(value(importo) * value(q) * leadingValue(percent) / 100, QStringLiteral("########0.00"));
    discountChanged();
}

// The total is gross minus the discount amount as it stands. A hand-typed discount therefore holds
// until the next quantity, price or percentage event, and a discount that is not a number is reset
// to 0.
void LineEntry::discountChanged()
{
    zeroWhenEmpty(q);
    zeroWhenEmpty(importo);
    zeroWhenEmpty(sconto);
    if (!localeNumber(sconto))
        sconto = QStringLiteral("0");
    totale = u' ' + plainNumber(value(q) * value(importo) - value(sconto));
}

void LineEntry::measureKeyReleased()
{
    alt = dotToComma(alt);
    larg = dotToComma(larg);
    zeroWhenEmpty(alt);
    zeroWhenEmpty(larg);
    // Height 100 and width 200 give metr 20000. The call to recompute counts as a quantity event,
    // so for a unit other than the area one the quantity minimum is applied again.
    metr = formatNumber(value(alt) * value(larg), QStringLiteral("######0.00"));
    areaChanged();
    recompute(nullptr, true);
}

void LineEntry::squareMetrePriceKeyReleased()
{
    costom2 = dotToComma(costom2);
    // Must run before recompute, because it rewrites importo, which recompute multiplies by the
    // quantity.
    areaChanged();
    // The unit price changed: the totals follow it.
    recompute(nullptr, false);
}

void LineEntry::areaChanged()
{
    if (!isArea())
        return;
    const double area = value(metr);
    // An area under the minimum is priced as the minimum: with minimo 5000, an area of 3000
    // becomes 5000.
    if (minimo > 0 && area < minimo)
        metr = formatNumber(minimo, QStringLiteral("#####0.00"));
    // The area is divided by 10000 before pricing: an area of 20000 at costom2 50 gives importo
    // 100.
    importo = formatNumber(value(costom2) * value(metr) / 10000, QStringLiteral("########0.00"));
}

void LineEntry::chooseArticle(const ArticleRow &a)
{
    articolo = a.descrizione;
    codice = a.co;
    minimo = a.minimo;
    // An area article's price goes to costom2, not to importo; areaChanged below derives importo
    // from the measures already entered.
    if (a.unita == kArea) {
        unita = kArea;
        costom2 = plainNumber(a.prezzo);
    } else if (a.unita == QLatin1String("Ore")) {
        unita = QStringLiteral("Ore");
        importo = plainNumber(a.prezzo);
    } else {
        unita = QStringLiteral("Pezzi");
        // Only a piece article starts its quantity at its minimum; a minimum of 0 leaves the
        // quantity as it was.
        if (a.minimo != 0)
            q = plainNumber(a.minimo);
        importo = plainNumber(a.prezzo);
    }
    iva = vatChoice(a.iva, iva);
    areaChanged();
    recompute(nullptr, false);
}

void LineEntry::loadLine(const DocumentLine &line)
{
    const ParsedDescription parsed = parseDescription(line.shownDescription());
    articolo = parsed.text;
    // A stored code "0" stands for no article, and saveLine writes "0" back for an empty code.
    codice = line.idListino == QLatin1String("0") ? QString() : line.idListino;
    if (parsed.hasMeasures) {
        alt = parsed.height;
        larg = parsed.width;
        mis = parsed.unitText.toLower();
        metr = formatNumber(value(alt) * value(larg), QStringLiteral("######0.00"));
    }
    q = plainNumber(line.quantita);
    importo = plainNumber(line.prezzo);
    sconto = plainNumber(line.sconto);
    percent = line.discountPercentText();
    if (percent.isEmpty())
        percent = QStringLiteral("0");
    // The price per square metre comes from a copy of the line carrying the measures shown. A zero
    // price or a line without measures leaves costom2 as it was.
    if (line.prezzo != 0 && parsed.hasMeasures) {
        const DocumentLine shown = [&] {
            DocumentLine l = line;
            l.x = value(alt);
            l.y = value(larg);
            return l;
        }();
        costom2 = shown.pricePerSquareMetreText();
    }
    iva = vatChoice(line.iva, iva);
    storedRate = line.iva;
    // Any unit other than "Pezzi" or "Ore", an empty one included, becomes the area unit.
    unita = line.unita == QLatin1String("Pezzi") || line.unita == QLatin1String("Ore") ? line.unita : kArea;
    minimo = line.valoreMinimo;
    subtot = u' ' + plainNumber(line.grossAmount());
    totale = u' ' + plainNumber(line.grossAmount() - line.sconto);
}

QString dotToComma(const QString &text)
{
    QString t = text;
    return t.replace(u'.', u',');
}

ArticleSearch searchArticles(const QSqlDatabase &db, ArticleField field, const QString &text, SearchOption option,
                             qint64 customerId)
{
    ArticleSearch result;
    result.option = option;
    const QString column = field == ArticleField::Codice ? QStringLiteral("CO") : QStringLiteral("Descrizione");
    // Runs at most twice. A Cliente search that finds nothing is repeated as Tutti, and
    // result.option tells the caller which search produced the rows.
    for (;;) {
        QSqlQuery q = db::pricelist::lineArticles(
            db, column, db::likePrefix(text),
            result.option == SearchOption::Cliente ? std::optional<qint64>(customerId) : std::nullopt);
        while (q.next())
            result.rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                                q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toString()});
        if (const QString reason = db::failure(q); !reason.isEmpty()) {
            result.rows.clear();
            result.error = db::readFailedMessage(reason);
            return result;
        }
        if (!result.rows.isEmpty() || result.option == SearchOption::Tutti)
            return result;
        result.option = SearchOption::Tutti;
    }
}

StockResult scalaattuali(const QSqlDatabase &db, const QString &code, qint64 n)
{
    StockResult r;
    // The stock is kept on the base article; its last row in stored order.
    QSqlQuery q = db::pricelist::stockRow(db, code);
    if (!db::succeeded(q) || !q.next())
        return r;
    const qint64 rowid = q.value(0).toLongLong();
    const qint64 stock = q.value(1).toLongLong();
    if (stock == 0)
        return r;
    const qint64 left = stock - n;
    r.changed = true;
    // Short stock writes nothing and leaves ok false, so saveLine saves no line while the field
    // shows "0". Stock 2 less 5 takes this branch; stock 10 less 3 writes 7. A missing row or a
    // stock of 0 also leaves ok false, but without changing the field.
    if (left < 0) {
        r.totale = QStringLiteral("0");
        return r;
    }
    r.totale = QString::number(left);
    r.ok = db::succeeded(db::pricelist::setStock(db, rowid, left));
    return r;
}

namespace {
const QString kLineNotSaved = QStringLiteral("Riga non salvata: ");
}

SaveLineResult saveLine(const QSqlDatabase &constDb, const LineContext &c, const LineEntry &e)
{
    QSqlDatabase db = constDb;
    SaveLineResult result;
    // A line without a description is skipped: saved stays false and there is no message or
    // warning.
    if (e.articolo.isEmpty())
        return result;
    const double rate = registry::vatChoiceValue(e.iva);
    if (e.iva.isEmpty()) {
        result.warning = QStringLiteral("Scegliere l'aliquota IVA della riga.");
        return result;
    }
    // The offered-rates check is skipped only when changing a line whose chosen rate equals its
    // stored one. A new line, or a changed rate, must be among the rates in use.
    if (!(c.update && e.storedRate && registry::sameVatRate(*e.storedRate, rate))) {
        const registry::OfferedVatRates offered = registry::offeredVatRates(db);
        if (!offered.error.isEmpty()) {
            result.message = kLineNotSaved + offered.error;
            return result;
        }
        if (!registry::isOfferedVatRate(offered.rates, rate)) {
            result.warning = registry::vatRateNotOfferedMessage(rate, offered.rates);
            return result;
        }
    }
    db::Transaction transaction(db);
    if (!transaction.begun()) {
        result.message = kLineNotSaved + transaction.error();
        return result;
    }
    auto fail = [&](const QString &message = QString()) {
        result.message = message;
        return result;
    };
    // The stock is lowered inside the transaction before the line is written, with the quantity
    // rounded to whole pieces: "2,6" lowers it by 3. A refused decrease returns with no message
    // and leaves the transaction uncommitted.
    if (e.scala && !e.codice.isEmpty()) {
        const StockResult stock = scalaattuali(db, e.codice, std::llround(value(e.q)));
        result.totale = stock.totale;
        result.totaleChanged = stock.changed;
        if (!stock.ok)
            return fail();
    }
    const QVariantList fields = {c.documentNumber,
                                 c.invoiceNumber,
                                 c.documentYear,
                                 c.invoiceYear,
                                 e.codice.isEmpty() ? QStringLiteral("0") : e.codice,
                                 e.articolo,
                                 value(e.q),
                                 value(e.alt),
                                 value(e.larg),
                                 e.unita.isEmpty() ? QStringLiteral("Pezzi") : e.unita,
                                 e.minimo,
                                 value(e.importo),
                                 value(e.sconto),
                                 rate};
    // A new line takes a fresh Id. That Id, or the existing one, is also the key for the line's
    // nature below.
    qint64 lineId = c.lineId;
    if (!c.update) {
        const qint64 id = ultimaspesa(db);
        lineId = id;
        if (id == 0) // the next Id could not be read
            return fail();
        const QSqlQuery q = db::ddtlines::insertLine(db, fields, id);
        if (!db::succeeded(q))
            return fail(kLineNotSaved + db::errorText(q));
    } else {
        const QSqlQuery q = db::ddtlines::updateLine(db, fields, c.lineId, c.documentYear, c.invoiceYear);
        if (!db::succeeded(q))
            return fail(kLineNotSaved + db::errorText(q));
        // An update that matches no row by Id and years counts as a failure, so nothing is
        // committed.
        if (q.numRowsAffected() < 1)
            return fail(QStringLiteral("Riga non trovata: nessuna modifica salvata."));
    }
    // The nature of a line at 0 % goes with the line; a taxed line has none.
    QString natureError;
    if (!db::linenatures::set(db, lineId, rate == 0 ? e.natura : QString(), &natureError))
        return fail(kLineNotSaved + natureError);
    if (!transaction.commit())
        return fail(kLineNotSaved + transaction.error());
    result.saved = true;
    return result;
}

} // namespace brevano::documents
