#include "documents/invoicebody.h"
#include "db/tables/customerstable.h"

#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/numberformat.h"
#include "app/numberread.h"
#include "db/query.h"
#include "db/likepattern.h"
#include "db/schema.h"
#include "documents/documenteditor.h"
#include "documents/documentline.h"
#include "documents/yearrange.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace brevano::documents {

namespace {

InvoiceBodyRow lineRow(const DocumentLine &l, const QString &ddt, InvoiceBodyRow::Kind kind)
{
    return {kind,
            {l.idListino, l.shownDescription(), plainNumber(l.quantita), plainNumber(l.prezzo), plainNumber(l.sconto),
             plainNumber(l.grossAmount() - l.sconto), plainNumber(l.iva), ddt, QString::number(l.id),
             plainNumber(l.valoreMinimo), l.unita}};
}

QList<DocumentLine> lines(const QSqlDatabase &db, const QString &where, const QVariantList &values, QString *error)
{
    QList<DocumentLine> out;
    QSqlQuery q = db::runQuery(db, lineSelect() + where + QStringLiteral(" ORDER BY d.Id"), values);
    while (q.next())
        out.append(lineFromRecord(q.record()));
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
    QSqlQuery ddts = db::runQuery(db,
                         QStringLiteral("SELECT Numero, Data FROM DDT WHERE Anno = ? AND IdFattura = ? AND IdCliente = ? "
                                        "ORDER BY rowid"),
                         {invoice.year(), invoice.number, invoice.customerId});
    QList<QPair<QString, QDate>> attached;
    while (ddts.next())
        attached.append({ddts.value(0).toString(), db::fromDbDate(ddts.value(1))});
    if (const QString failed = db::failure(ddts); !failed.isEmpty())
        return readFailed<QList<InvoiceBodyRow>>(failed, error);
    const QString dash = QStringLiteral("-");
    for (const auto &[numero, data] : attached) {
        rows.append({InvoiceBodyRow::Kind::DdtHeader,
                     {QStringLiteral("DDT"),
                      QStringLiteral("Riferimento Ns. DDT -") + numero + QStringLiteral("- del ") + plainDate(data), dash,
                      dash, dash, dash, dash, numero, QStringLiteral("0"), QString(), QString()}});
        // The lines are found by the DDT's own year, which may differ from the invoice's.
        const QList<DocumentLine> ddtLines =
            lines(db, QStringLiteral("d.IdDDT = ? AND d.AnnoDDT = ?"), {numero, data.year()}, &reason);
        if (!reason.isEmpty())
            return readFailed<QList<InvoiceBodyRow>>(reason, error);
        for (const DocumentLine &l : ddtLines)
            rows.append(lineRow(l, numero, InvoiceBodyRow::Kind::DdtLine));
        if (!ddtLines.isEmpty())
            rows.append({InvoiceBodyRow::Kind::DdtClosing,
                         {dash, dash, dash, dash, dash, dash, dash, numero, QStringLiteral("0"), QString(), QString()}});
    }
    const QList<DocumentLine> loose =
        lines(db, QStringLiteral("d.AnnoFattura = ? AND d.IdDDT = '0' AND d.IdFattura = ?"),
              {invoice.year(), invoice.number}, &reason);
    if (!reason.isEmpty())
        return readFailed<QList<InvoiceBodyRow>>(reason, error);
    for (const DocumentLine &l : loose)
        rows.append(lineRow(l, QStringLiteral("0"), InvoiceBodyRow::Kind::LooseLine));
    return rows;
}

QList<AttachableDdt> attachableDdts(const QSqlDatabase &db, qint64 customerId, const QString &search, QString *error)
{
    QString sql = QStringLiteral("SELECT Numero, Data, note FROM DDT WHERE IdFattura = 0 AND IdCliente = ?");
    QVariantList values = {customerId};
    if (!search.isEmpty()) {
        if (search.contains(u'*') || search.contains(u'?')) {
            sql += QStringLiteral(" AND Numero LIKE ? ESCAPE '\\'");
            values.append(db::likeWildcards(search));
        } else {
            sql += QStringLiteral(" AND Numero = ?");
            values.append(search);
        }
    }
    QList<AttachableDdt> out;
    QSqlQuery q = db::runQuery(db, sql + QStringLiteral(" ORDER BY Data, rowid"), values);
    while (q.next())
        out.append({q.value(0).toString(), db::fromDbDate(q.value(1)), q.value(2).toString()});
    if (const QString failed = db::failure(q); !failed.isEmpty())
        return readFailed<QList<AttachableDdt>>(failed, error);
    return out;
}

bool inserisciDDT(const QSqlDatabase &constDb, const QString &ddtNumber, int ddtYear, const InvoiceKey &invoice,
                  QString *error)
{
    QSqlDatabase db = constDb;
    const DateRange r = yearRange(ddtYear);
    auto failed = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!db.transaction())
        return failed(db.lastError().text());
    QSqlQuery find = db::runQuery(db,
                         QStringLiteral("SELECT rowid FROM DDT WHERE Numero = ? AND Data >= ? AND Data < ? "
                                        "ORDER BY rowid LIMIT 1"),
                         {ddtNumber, r.from, r.until});
    const bool found = find.next();
    // The DDT header and its lines move together or not at all.
    QString reason = db::failure(find);
    if (reason.isEmpty() && found)
        reason = db::failure(db::runQuery(db, QStringLiteral("UPDATE DDT SET IdFattura = ?, Anno = ? WHERE rowid = ?"),
                                          {invoice.number, invoice.year(), find.value(0)}));
    if (reason.isEmpty())
        reason = db::failure(db::runQuery(db, QStringLiteral("UPDATE DDTd SET IdFattura = ?, AnnoFattura = ? WHERE AnnoDDT = ? AND IdDDT = ?"),
                                          {invoice.number, invoice.year(), ddtYear, ddtNumber}));
    if (reason.isEmpty() && !db.commit())
        reason = db.lastError().text();
    if (!reason.isEmpty()) {
        db.rollback();
        return failed(reason);
    }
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
    if (!dialogs.askYesNo(QStringLiteral("Sei sicuro di voler eliminare ") + row.column(1) + QStringLiteral(" - ")
                              + row.column(2) + QStringLiteral(" - ") + row.column(3),
                          QStringLiteral("Avviso:"), MessageIcon::Question))
        return BodyDeleteOutcome::Declined;

    const QString ddt = row.column(7);
    if (ddt == QLatin1String("0")) {
        QSqlQuery del = db::runQuery(db, QStringLiteral("DELETE FROM DDTd WHERE Id = ?"), {row.column(8).toLongLong()});
        if (!db::succeeded(del))
            return failed(db::failure(del));
        return del.numRowsAffected() > 0 ? BodyDeleteOutcome::Deleted : BodyDeleteOutcome::NothingFound;
    }
    // The attached DDT, then its lines by the DDT's own year: a DDT dated in
    // another year than the invoice detaches as well.
    QSqlQuery find = db::runQuery(db,
                         QStringLiteral("SELECT rowid, Data FROM DDT WHERE Anno = ? AND Numero = ? AND IdFattura = ? "
                                        "ORDER BY rowid LIMIT 1"),
                         {invoice.year(), ddt, invoice.number});
    if (!find.next()) {
        const QString reason = db::failure(find);
        return reason.isEmpty() ? BodyDeleteOutcome::NothingFound : failed(reason);
    }
    const QVariant rowid = find.value(0);
    const int ddtYear = db::fromDbDate(find.value(1)).year();
    if (!db.transaction())
        return failed(db.lastError().text());
    QString reason =
        db::failure(db::runQuery(db, QStringLiteral("UPDATE DDTd SET IdFattura = 0 WHERE AnnoDDT = ? AND IdDDT = ?"), {ddtYear, ddt}));
    if (reason.isEmpty())
        reason = db::failure(db::runQuery(db, QStringLiteral("UPDATE DDT SET IdFattura = 0 WHERE rowid = ?"), {rowid}));
    if (reason.isEmpty() && !db.commit())
        reason = db.lastError().text();
    if (!reason.isEmpty()) {
        db.rollback();
        return failed(reason);
    }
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
    return q.value(0).toString() + crlf + crlf + q.value(1).toString() + crlf + crlf + q.value(2).toString()
        + QStringLiteral("  ") + q.value(3).toString() + crlf + QStringLiteral("P.I. o C.F. ") + q.value(4).toString();
}

QString fattscad(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
    QString out;
    QSqlQuery q = db::runQuery(db, QStringLiteral("SELECT Scadenza, Avere FROM Scadenze WHERE IdFattura = ? AND Anno = ? ORDER BY rowid"),
                      {number, year});
    while (q.next())
        out += QStringLiteral("( ") + plainDate(db::fromDbDate(q.value(0))) + QStringLiteral(" - € ")
            + plainNumber(q.value(1).toDouble()) + QStringLiteral(") ");
    if (const QString failed = db::failure(q); !failed.isEmpty())
        return readFailed<QString>(failed, error);
    return out;
}

QString fattnote(const QSqlDatabase &db, qint64 number, int year, QString *error)
{
    QSqlQuery q = db::runQuery(db, QStringLiteral("SELECT note FROM Fatture WHERE Fattura = ? AND Anno = ? ORDER BY rowid LIMIT 1"),
                      {number, year});
    if (q.next())
        return q.value(0).toString();
    if (const QString failed = db::failure(q); !failed.isEmpty())
        return readFailed<QString>(failed, error);
    return QString();
}

qint64 invoiceCustomer(const QSqlDatabase &db, qint64 number, int year)
{
    QSqlQuery q = db::runQuery(db, QStringLiteral("SELECT ClienteId FROM Fatture WHERE Fattura = ? AND Anno = ? ORDER BY rowid LIMIT 1"),
                      {number, year});
    return q.next() ? q.value(0).toLongLong() : 0;
}

namespace {

QString amountText(double value)
{
    return formatNumber(value, QStringLiteral("###,###,##0.00"));
}

} // namespace

double InvoiceTotals::taxable() const
{
    return roundHalfAway(taxable20 + taxable10 + taxable4 + exempt, 2);
}

double InvoiceTotals::vat() const
{
    return roundHalfAway(vat20 + vat10 + vat4, 2);
}

QString InvoiceTotals::taxableText() const
{
    return amountText(taxable());
}

QString InvoiceTotals::vatText() const
{
    return amountText(vat());
}

QString InvoiceTotals::withholdingText() const
{
    return amountText(withholding);
}

QString InvoiceTotals::totalText() const
{
    return amountText(total);
}

InvoiceTotals fatttotali(const QList<InvoiceBodyRow> &rows)
{
    InvoiceTotals t;
    for (const InvoiceBodyRow &row : rows) {
        const std::optional<double> net = localeNumber(row.column(5));
        if (row.column(0) == QLatin1String("RITENUTA")) {
            t.hasWithholding = true;
            t.withholding = roundHalfAway(net.value_or(0), 2);
            continue;
        }
        if (row.column(3) == QLatin1String("0") || !net)
            continue;
        const double amount = roundHalfAway(*net, 2);
        const QString rate = row.column(6);
        if (rate == QLatin1String("20"))
            t.taxable20 += amount;
        else if (rate == QLatin1String("10"))
            t.taxable10 += amount;
        else if (rate == QLatin1String("4"))
            t.taxable4 += amount;
        else if (rate == QLatin1String("0"))
            t.exempt += amount;
    }
    t.taxable20 = roundHalfAway(t.taxable20, 2);
    t.taxable10 = roundHalfAway(t.taxable10, 2);
    t.taxable4 = roundHalfAway(t.taxable4, 2);
    t.exempt = roundHalfAway(t.exempt, 2);
    t.vat20 = roundHalfAway(t.taxable20 * 20 / 100, 2);
    t.vat10 = roundHalfAway(t.taxable10 * 10 / 100, 2);
    t.vat4 = roundHalfAway(t.taxable4 * 4 / 100, 2);
    t.total = roundHalfAway(t.exempt + t.taxable20 + t.vat20 + t.taxable10 + t.vat10 + t.taxable4 + t.vat4
                                + (t.hasWithholding ? t.withholding : 0),
                            2);
    return t;
}

} // namespace brevano::documents
