/*
 * Builds the rows of an invoice body from its attached DDTs and its loose lines, turns them into
 * the list's texts and the print's totals, and attaches or detaches DDTs. invoiceBody reads the
 * DDTs, their lines and the loose lines in turn and stops at the first failed read, so a caller
 * gets either the whole body or none of it. fatttotali then folds those rows into per-rate taxable
 * and VAT amounts. inserisciDDT and eliminaRigaFattura write inside a db::Transaction, so a DDT's
 * header and its lines change together. The print look-ups each walk one query and report a
 * failure through readFailed.
 */
#include "documents/invoicebody.h"

#include "db/tables/customerstable.h"
#include "db/tables/ddtlinestable.h"
#include "db/tables/ddttable.h"
#include "db/tables/instalmentstable.h"
#include "db/tables/invoicestable.h"
#include <algorithm>

#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/numberformat.h"
#include "app/numberread.h"
#include "db/likepattern.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "documents/documenteditor.h"
#include "documents/documentline.h"
#include "documents/yearrange.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace brevano::documents {

namespace {

// net is left unrounded here, so the rounding to the cent happens once per row, in amount().
InvoiceBodyRow lineRow(const DocumentLine &l, const QString &ddt, InvoiceBodyRow::Kind kind)
{
    InvoiceBodyRow r;
    r.kind = kind;
    r.ddt = ddt;
    r.lineId = l.id;
    r.code = l.idListino;
    r.description = l.shownDescription();
    r.quantity = l.quantita;
    r.unitPrice = l.prezzo;
    r.discount = l.sconto;
    r.net = l.grossAmount() - l.sconto;
    r.vatRate = l.iva;
    r.minimumValue = l.valoreMinimo;
    r.unit = l.unita;
    return r;
}

// Header and closing rows carry only their kind, the DDT number and, for headers, the DDT date;
// lineId and every amount stay 0.
InvoiceBodyRow frameRow(InvoiceBodyRow::Kind kind, const QString &ddt, const QDate &date = QDate())
{
    InvoiceBodyRow r;
    r.kind = kind;
    r.ddt = ddt;
    r.ddtDate = date;
    return r;
}

// error is written only while it is still empty, so the first failure is kept and a later clean
// walk cannot clear it.
QList<DocumentLine> lines(QSqlQuery q, QString *error)
{
    QList<DocumentLine> out;
    while (q.next())
        out.append(db::ddtlines::fromRecord(q.record()));
    if (error && error->isEmpty())
        *error = db::failure(q);
    return out;
}

// The reason of a failed read as shown, and nothing for the caller to use.
template <typename T>
T readFailed(const QString &reason, QString *error)
{
    if (error)
        *error = db::readFailedMessage(reason);
    return T();
}

} // namespace

QList<InvoiceBodyRow> invoiceBody(const QSqlDatabase &db, const InvoiceKey &invoice, QString *error)
{
    // An invoice is shown, totalled and printed whole or not at all.
    QString reason;
    QList<InvoiceBodyRow> rows;
    // Every DDT number and date is collected before any line query runs, so the DDT walk is
    // finished and its failure checked once.
    QSqlQuery ddts = db::ddts::selectOfInvoice(db, invoice.year(), invoice.number, invoice.customerId);
    QList<QPair<QString, QDate>> attached;
    while (ddts.next())
        attached.append({ddts.value(0).toString(), db::fromDbDate(ddts.value(1))});
    if (const QString failed = db::failure(ddts); !failed.isEmpty())
        return readFailed<QList<InvoiceBodyRow>>(failed, error);
    // A DDT with two lines gives a header, two DdtLine rows and a closing row; a DDT without lines
    // gives its header only.
    for (const auto &[numero, data] : attached) {
        rows.append(frameRow(InvoiceBodyRow::Kind::DdtHeader, numero, data));
        // The lines are found by the DDT's own year, which may differ from the invoice's.
        const QList<DocumentLine> ddtLines = lines(db::ddtlines::selectOfDocument(db, numero, data.year()), &reason);
        if (!reason.isEmpty())
            return readFailed<QList<InvoiceBodyRow>>(reason, error);
        for (const DocumentLine &l : ddtLines)
            rows.append(lineRow(l, numero, InvoiceBodyRow::Kind::DdtLine));
        if (!ddtLines.isEmpty())
            rows.append(frameRow(InvoiceBodyRow::Kind::DdtClosing, numero));
    }
    const QList<DocumentLine> loose =
        lines(db::ddtlines::selectLooseOfInvoice(db, invoice.number, invoice.year()), &reason);
    if (!reason.isEmpty())
        return readFailed<QList<InvoiceBodyRow>>(reason, error);
    for (const DocumentLine &l : loose)
        rows.append(lineRow(l, QStringLiteral("0"), InvoiceBodyRow::Kind::LooseLine));
    return rows;
}

QStringList invoiceBodyTexts(const InvoiceBodyRow &row)
{
    const QString dash = QStringLiteral("-");
    const QString ddt = row.ddt;
    switch (row.kind) {
    case InvoiceBodyRow::Kind::DdtHeader:
        return {QStringLiteral("DDT"),
                QStringLiteral("Riferimento Ns. DDT -") + ddt + QStringLiteral("- del ") + plainDate(row.ddtDate),
                dash,
                dash,
                dash,
                dash,
                dash,
                ddt,
                QStringLiteral("0"),
                QString(),
                QString()};
    case InvoiceBodyRow::Kind::DdtClosing:
        // Column 8 holds "0" on header and closing rows, matching their lineId, and only the DDT
        // column holds a real value.
        return {dash, dash, dash, dash, dash, dash, dash, ddt, QStringLiteral("0"), QString(), QString()};
    case InvoiceBodyRow::Kind::DdtLine:
    case InvoiceBodyRow::Kind::LooseLine: break;
    }
    return {row.code,
            row.description,
            plainNumber(row.quantity),
            plainNumber(row.unitPrice),
            plainNumber(row.discount),
            plainNumber(row.net),
            plainNumber(row.vatRate),
            ddt,
            QString::number(row.lineId),
            plainNumber(row.minimumValue),
            row.unit};
}

QList<AttachableDdt> attachableDdts(const QSqlDatabase &db, qint64 customerId, const QString &search, QString *error)
{
    // A search containing * or ? is turned into a LIKE pattern by likeWildcards; any other text,
    // an empty one included, is passed as it stands with pattern false.
    const bool pattern = search.contains(u'*') || search.contains(u'?');
    QList<AttachableDdt> out;
    QSqlQuery q = db::ddts::selectAttachable(db, customerId, pattern ? db::likeWildcards(search) : search, pattern);
    while (q.next())
        out.append({q.value(0).toString(), db::fromDbDate(q.value(1)), q.value(2).toString()});
    if (const QString failed = db::failure(q); !failed.isEmpty())
        return readFailed<QList<AttachableDdt>>(failed, error);
    return out;
}

bool inserisciDDT(const QSqlDatabase &constDb, const QString &ddtNumber, int ddtYear, const InvoiceKey &invoice,
                  QString *error)
{
    // A non-const handle is needed for the transaction; copying a QSqlDatabase gives another
    // handle to the same connection.
    QSqlDatabase db = constDb;
    // The DDT header is looked up by its number within the date range of ddtYear.
    const DateRange r = yearRange(ddtYear);
    auto failed = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    db::Transaction transaction(db);
    if (!transaction.begun())
        return failed(transaction.error());
    QSqlQuery find = db::ddts::selectRowid(db, ddtNumber, r.from, r.until);
    const bool found = find.next();
    // The DDT header and its lines move together or not at all.
    QString reason = db::failure(find);
    // When no header is found, the lines are still attached and the commit still runs; only a read
    // or write error stops it.
    if (reason.isEmpty() && found)
        reason = db::failure(db::ddts::attachToInvoice(db, find.value(0), invoice.number, invoice.year()));
    if (reason.isEmpty())
        reason = db::failure(db::ddtlines::attachToInvoice(db, ddtNumber, ddtYear, invoice.number, invoice.year()));
    // The commit runs only when every earlier step succeeded.
    if (reason.isEmpty() && !transaction.commit())
        reason = transaction.error();
    if (!reason.isEmpty())
        return failed(reason);
    return true;
}

BodyDeleteOutcome eliminaRigaFattura(const QSqlDatabase &constDb, Dialogs &dialogs, const InvoiceKey &invoice,
                                     const InvoiceBodyRow &row, QString *error)
{
    QSqlDatabase db = constDb;
    auto failed = [&](const QString &reason) {
        if (error)
            *error = reason;
        return BodyDeleteOutcome::Failed;
    };
    // The question names columns 1 to 3: for a line its description, quantity and unit price; for
    // a DDT header the DDT reference and two dashes.
    const QStringList texts = invoiceBodyTexts(row);
    if (!dialogs.askYesNo(QStringLiteral("Sei sicuro di voler eliminare ") + texts.at(1) + QStringLiteral(" - ")
                              + texts.at(2) + QStringLiteral(" - ") + texts.at(3),
                          QStringLiteral("Avviso:"), MessageIcon::Question))
        return BodyDeleteOutcome::Declined;

    const QString ddt = row.ddt;
    // A loose line is a single delete by its Id, so it needs no transaction; zero affected rows
    // answers NothingFound.
    if (ddt == QLatin1String("0")) {
        QSqlQuery del = db::ddtlines::deleteById(db, row.lineId);
        if (!db::succeeded(del))
            return failed(db::failure(del));
        return del.numRowsAffected() > 0 ? BodyDeleteOutcome::Deleted : BodyDeleteOutcome::NothingFound;
    }
    // The attached DDT, then its lines by the DDT's own year: a DDT dated in
    // another year than the invoice detaches as well.
    QSqlQuery find = db::ddts::selectAttachedRowidAndDate(db, invoice.year(), ddt, invoice.number);
    // No row gives NothingFound when the read succeeded and Failed when it did not.
    if (!find.next()) {
        const QString reason = db::failure(find);
        return reason.isEmpty() ? BodyDeleteOutcome::NothingFound : failed(reason);
    }
    const QVariant rowid = find.value(0);
    // The lines are looked up under the year of the DDT's stored date, so a DDT of year N attached
    // to an invoice of year N+1 still finds its lines.
    const int ddtYear = db::fromDbDate(find.value(1)).year();
    db::Transaction transaction(db);
    if (!transaction.begun())
        return failed(transaction.error());
    // The lines are detached before the header, both inside one transaction, so a failure at
    // either step leaves neither changed.
    QString reason = db::failure(db::ddtlines::detachFromInvoice(db, ddt, ddtYear));
    if (reason.isEmpty())
        reason = db::failure(db::ddts::detach(db, rowid));
    if (reason.isEmpty() && !transaction.commit())
        reason = transaction.error();
    if (!reason.isEmpty())
        return failed(reason);
    return BodyDeleteOutcome::Detached;
}

QString listinodesc(const QSqlDatabase &db, const QString &code)
{
    return articolodesc(db, code);
}

QString clientefatt(const QSqlDatabase &db, qint64 customerId, QString *error)
{
    QSqlQuery q = db::customers::address(db, customerId, true);
    if (!q.next()) {
        if (const QString failed = db::failure(q); !failed.isEmpty())
            return readFailed<QString>(failed, error);
        return QString();
    }
    const QString crlf = QStringLiteral("\r\n");
    // The result has CRLF line ends: column 0, a blank line, column 1, a blank line, columns 2 and
    // 3 on one line two spaces apart, then the tax code line.
    return q.value(0).toString() + crlf + crlf + q.value(1).toString() + crlf + crlf + q.value(2).toString()
           + QStringLiteral("  ") + q.value(3).toString() + crlf + QStringLiteral("P.I. o C.F. ")
           + q.value(4).toString();
}

QString fattscad(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
    QString out;
    QSqlQuery q = db::instalments::selectDueDatesOfInvoice(db, number, year);
    while (q.next())
        out += QStringLiteral("( ") + plainDate(db::fromDbDate(q.value(0))) + QStringLiteral(" - € ")
               + plainNumber(q.value(1).toDouble()) + QStringLiteral(") ");
    if (const QString failed = db::failure(q); !failed.isEmpty())
        return readFailed<QString>(failed, error);
    return out;
}

QString fattnote(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
    QSqlQuery q = db::invoices::selectNote(db, number, year);
    if (q.next())
        return q.value(0).toString();
    if (const QString failed = db::failure(q); !failed.isEmpty())
        return readFailed<QString>(failed, error);
    return QString();
}

qint64 invoiceCustomer(const QSqlDatabase &db, qint64 number, int year)
{
    QSqlQuery q = db::invoices::selectCustomer(db, number, year);
    // A missing invoice and a failed read both answer 0; the two cannot be told apart here.
    return q.next() ? q.value(0).toLongLong() : 0;
}

Money InvoiceTotals::taxableAt(double rate) const
{
    // Rates are compared as exact doubles. A rate of 0 falls back to the exempt sum, because
    // fatttotali never puts 0 % lines into rates.
    for (const RateTotal &r : rates)
        if (r.rate == rate)
            return r.taxable;
    return rate == 0 ? exempt : Money();
}

Money InvoiceTotals::vatAt(double rate) const
{
    for (const RateTotal &r : rates)
        if (r.rate == rate)
            return r.vat;
    // There is no exempt fallback here, since 0 % lines carry no VAT.
    return Money();
}

Money InvoiceTotals::taxable() const
{
    // The sum starts from the exempt amount, so the taxable total includes the 0 % lines.
    Money sum = exempt;
    for (const RateTotal &r : rates)
        sum += r.taxable;
    return sum;
}

Money InvoiceTotals::vat() const
{
    Money sum;
    for (const RateTotal &r : rates)
        sum += r.vat;
    return sum;
}

QString InvoiceTotals::taxableText() const
{
    return taxable().amountText();
}

QString InvoiceTotals::vatText() const
{
    return vat().amountText();
}

QString InvoiceTotals::withholdingText() const
{
    return withholding.amountText();
}

QString InvoiceTotals::totalText() const
{
    return total.amountText();
}

InvoiceTotals fatttotali(const QList<InvoiceBodyRow> &rows)
{
    InvoiceTotals t;
    for (const InvoiceBodyRow &row : rows) {
        // Header and closing rows hold no amount; a text line (no price)
        // counts nowhere.
        if (!row.isLine())
            continue;
        // The RITENUTA row is taken before the zero-price test and replaces any earlier one, so
        // the last such row is the one that counts.
        if (row.code == QLatin1String("RITENUTA")) {
            t.hasWithholding = true;
            t.withholding = row.amount();
            continue;
        }
        // A line with price 0 is skipped even when its net is not 0.
        if (row.unitPrice == 0)
            continue;
        const Money amount = row.amount();
        if (row.vatRate == 0) {
            t.exempt += amount;
            continue;
        }
        if (row.vatRate < 0)
            continue; // no entry lets one in
        // The first priced line at a rate appends that rate's entry; later lines at the same exact
        // value add to it.
        auto it =
            std::find_if(t.rates.begin(), t.rates.end(), [&](const RateTotal &r) { return r.rate == row.vatRate; });
        if (it == t.rates.end())
            it = t.rates.insert(t.rates.end(), RateTotal{row.vatRate, Money(), Money()});
        it->taxable += amount;
    }
    // VAT is worked out once per rate, on the rate's taxable amount.
    std::sort(t.rates.begin(), t.rates.end(), [](const RateTotal &a, const RateTotal &b) { return a.rate > b.rate; });
    for (RateTotal &r : t.rates)
        r.vat = r.taxable.percent(r.rate);
    // The withholding is added with its own sign: taxable 100, VAT 22 and a withholding of −20
    // give 102. A total below zero makes the invoice a credit note.
    t.total = t.taxable() + t.vat() + (t.hasWithholding ? t.withholding : Money());
    return t;
}

} // namespace brevano::documents
