/*
 * Finds the documents an attachment may be linked to, and reads a linked document back.
 * searchDocuments sends invoices to searchInvoices and everything else to searchDdt; quotes and
 * delivery notes share the DDT table and are told apart by a "P-" number prefix. Each search
 * builds WHERE clauses with bound values, and found turns the resulting rows into FoundDocument.
 * linkFor makes a link from a found row, linkedDocument follows a link back by its type letter,
 * and read failures become nullopt or an error message.
 */
#include "attachments/documentsearch.h"
#include "db/tables/customerstable.h"
#include "db/tables/ddttable.h"
#include "db/tables/invoicestable.h"

#include "app/numberread.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/schema.h"
#include "documents/documentline.h"
#include "documents/invoiceregister.h"
#include "documents/yearrange.h"

#include <QSqlQuery>
#include <QVariant>

namespace brevano::attachments {

namespace {

const auto kQuotePrefix = QStringLiteral("P-");

bool hasQuotePrefix(const QString &text)
{
    // The prefix test ignores case, so "p-12" counts as a quote number.
    return text.startsWith(kQuotePrefix, Qt::CaseInsensitive);
}

// The documents a search statement found.
std::optional<QList<FoundDocument>> found(QSqlQuery q, QString *error)
{
    // Number, customer and date are read by column position, so the search statements must select
    // them in that order; rows read before a failure are dropped.
    QList<FoundDocument> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), db::fromDbDate(q.value(2))});
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        return std::nullopt;
    }
    return rows;
}

// The customer of a search by name; nullopt when the look-up failed.
std::optional<qint64> customerOf(const QSqlDatabase &db, const QString &text, QString *error)
{
    QString reason;
    const qint64 id = documents::trovaidcliente(db, text, &reason);
    // Failure is judged only by the reason text, never by the id returned.
    if (!reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        return std::nullopt;
    }
    return id;
}

std::optional<QList<FoundDocument>> searchDdt(const QSqlDatabase &db, const DocumentSearch &s, QString *error)
{
    const bool quotes = s.kind == LinkKind::Preventivo;
    QStringList where;
    QVariantList values;
    if (s.by == SearchBy::Numero) {
        // For a quote the typed prefix is dropped before the number is read, so "P-12" and "12"
        // both look for "P-12".
        const QString digits = quotes && hasQuotePrefix(s.text) ? s.text.mid(kQuotePrefix.size()) : s.text;
        const double n = leadingValue(digits);
        // A negative number returns nullopt and leaves error untouched.
        if (n < 0)
            return std::nullopt;
        // Zero, which includes text with no number, adds no number condition, so the search covers
        // the whole year; the comparison uses the typed text rather than n.
        if (n > 0) {
            where << db::Dialect::of(db).equalsIgnoringCase(QStringLiteral("d.Numero"));
            values << (quotes ? kQuotePrefix + digits : digits);
        }
    } else if (!s.text.isEmpty()) {
        const std::optional<qint64> customer = customerOf(db, s.text, error);
        if (!customer)
            return std::nullopt;
        where << QStringLiteral("d.IdCliente = ?");
        values << *customer;
    }
    // The year becomes a half-open date range: from inclusive, until exclusive.
    const documents::DateRange range = documents::yearRange(s.year);
    where << QStringLiteral("d.Data >= ? AND d.Data < ?");
    values << range.from << range.until;
    const db::Dialect dialect = db::Dialect::of(db);
    where << dialect.caseless(quotes ? QStringLiteral("d.Numero LIKE 'P-%'")
                                     : QStringLiteral("d.Numero NOT LIKE 'P-%'"));
    // Rows are ordered by the dialect's numericValue of the number after its two-character prefix
    // (the whole number for delivery notes), with rowid breaking ties.
    const QString order =
        quotes ? dialect.numericValue(QStringLiteral("substr(d.Numero, 3)")) + QStringLiteral(", d.rowid")
               : dialect.numericValue(QStringLiteral("d.Numero")) + QStringLiteral(", d.rowid");
    return found(db::ddts::search(db, where, values, order), error);
}

std::optional<QList<FoundDocument>> searchInvoices(const QSqlDatabase &db, const DocumentSearch &s, QString *error)
{
    QStringList where;
    QVariantList values;
    if (s.by == SearchBy::Numero) {
        const double n = leadingValue(s.text);
        if (n < 0)
            return std::nullopt;
        if (n > 0) {
            where << QStringLiteral("f.Fattura = ?");
            // Invoices match the numeric value n, so "12abc" finds invoice 12.
            values << n;
        }
    } else {
        // Unlike the DDT search, an empty name is still passed to the customer look-up.
        const std::optional<qint64> customer = customerOf(db, s.text, error);
        if (!customer)
            return std::nullopt;
        where << QStringLiteral("f.ClienteId = ?");
        values << *customer;
    }
    where << QStringLiteral("f.Anno = ?");
    values << s.year;
    return found(db::invoices::search(db, where, values), error);
}

} // namespace

QString typeLetter(LinkKind kind)
{
    switch (kind) {
    case LinkKind::Preventivo: return QStringLiteral("P");
    case LinkKind::DDT: return QStringLiteral("D");
    case LinkKind::Fattura: return QStringLiteral("F");
    }
    // Reached only for a value outside the enumeration, which gives an empty letter.
    return QString();
}

std::optional<QList<FoundDocument>> searchDocuments(const QSqlDatabase &db, const DocumentSearch &search,
                                                    QString *error)
{
    return search.kind == LinkKind::Fattura ? searchInvoices(db, search, error) : searchDdt(db, search, error);
}

DocumentLink linkFor(const FoundDocument &found, LinkKind kind)
{
    // The year is taken from the document's date and stored in the link as text.
    return {typeLetter(kind), found.numero, QString::number(found.data.year()), found.cliente};
}

LinkedDocument linkedDocument(const QSqlDatabase &db, const DocumentLink &link)
{
    LinkedDocument out;
    // A non-numeric year becomes 0.
    const int year = link.anno.toInt();
    auto failed = [&](const QSqlQuery &q) {
        if (const QString reason = db::failure(q); !reason.isEmpty()) {
            out.error = db::readFailedMessage(reason);
            out.found = false;
            return true;
        }
        return false;
    };
    // Quotes and delivery notes both read the DDT table by number within the year's date range,
    // and only the first row is used.
    if (link.tipo == QLatin1String("P") || link.tipo == QLatin1String("D")) {
        out.kind = link.tipo == QLatin1String("P") ? LinkKind::Preventivo : LinkKind::DDT;
        const documents::DateRange range = documents::yearRange(year);
        QSqlQuery q = db::ddts::selectForLink(db, link.numero, range.from, range.until);
        if (q.next()) {
            out.found = true;
            out.document.number = q.value(0).toString();
            out.document.date = db::fromDbDate(q.value(1));
            out.document.customerId = q.value(2).toLongLong();
            out.document.carrierId = q.value(3).toLongLong();
        }
        // A read failure clears found and sets the error; a missing document returns found false
        // with no error.
        if (failed(q) || !out.found)
            return out;
        QString error;
        // Lines are loaded by the stored number and year, and a failure here turns the result into
        // not found.
        out.document.lines = documents::loadLines(db, out.document.number, out.document.date.year(), &error);
        if (!error.isEmpty()) {
            out.error = error;
            out.found = false;
        }
        return out;
    }
    if (link.tipo == QLatin1String("F")) {
        out.kind = LinkKind::Fattura;
        // The stored number text is read with leadingValue, so a non-numeric number looks for
        // invoice 0.
        QSqlQuery q = db::invoices::selectForLink(db, leadingValue(link.numero), year);
        if (q.next()) {
            out.found = true;
            out.fattura = q.value(0).toLongLong();
            out.clienteId = q.value(1).toLongLong();
            out.data = db::fromDbDate(q.value(2));
            out.metodo = q.value(3).toString();
        }
        // The return value is not needed, because failed has already set the error fields.
        failed(q);
    }
    // An unknown type letter returns out with nothing read and no error.
    return out;
}

} // namespace brevano::attachments
