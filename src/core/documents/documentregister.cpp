/*
 * Reads the DDT and quote register through a small query builder, deletes a document together with
 * its lines, and turns a document's lines into a receipt. Each search fills an Sql value with
 * WHERE fragments and their bound values. run then passes them to selectRegister and maps every
 * row to a DocumentRow, answering nullopt instead of a partial list when the read fails. Deletion
 * and receipt creation talk to the user through Dialogs, write inside a db::Transaction and report
 * every failure in a message.
 */
#include "documents/documentregister.h"
#include "db/tables/ddtlinestable.h"
#include "db/tables/ddttable.h"
#include "db/tables/receiptstable.h"

#include "app/clock.h"
#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/numberread.h"
#include "app/statusline.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "db/writelock.h"
#include "documents/documentlookups.h"
#include "documents/documentnumbers.h"
#include "documents/receipt.h"
#include "documents/yearrange.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace brevano::documents {

namespace {

// Conditions collect in where and their parameters in values, appended together so values keeps
// the order of the ? placeholders across all conditions; the default order is rowid.
struct Sql {
    QStringList where;
    QVariantList values;
    QString order = QStringLiteral("d.rowid");

    void add(const QString &condition, const QVariantList &bound = {})
    {
        where.append(condition);
        values.append(bound);
    }
    void year(int y)
    {
        const DateRange r = yearRange(y);
        // Half-open bounds: a date equal to until belongs to the next year.
        add(QStringLiteral("d.Data >= ? AND d.Data < ?"), {r.from, r.until});
    }
    // Adds a filter that keeps only quotes or only DDTs and replaces the order to match: quotes
    // sort by the number after "P-", DDTs by the number cast to REAL, so "9" comes before "10",
    // with rowid breaking ties.
    void kind(bool quotes)
    {
        if (quotes) {
            add(QStringLiteral("d.Numero LIKE 'P-%'"));
            order = QStringLiteral("CAST(substr(d.Numero, 3) AS REAL), d.rowid");
        } else {
            add(QStringLiteral("d.Numero NOT LIKE 'P-%'"));
            order = QStringLiteral("CAST(d.Numero AS REAL), d.rowid");
        }
    }
    // nullopt when the read failed, with error saying why: a register never
    // shows a list cut short by a damaged page as if it were the whole.
    std::optional<QList<DocumentRow>> run(const QSqlDatabase &db, QString *error) const
    {
        QSqlQuery q = db::ddts::selectRegister(db, where, values, order);
        QList<DocumentRow> rows;
        // Columns 0 to 7 are read by position.
        while (q.next()) {
            DocumentRow r;
            r.numero = q.value(0).toString();
            r.idFattura = q.value(1).toLongLong();
            r.cliente = q.value(2).toString();
            r.data = db::fromDbDate(q.value(3));
            r.note = q.value(4).toString();
            r.idCliente = q.value(5).toLongLong();
            r.idVettore = q.value(6).toLongLong();
            r.hasLines = q.value(7).toBool();
            rows.append(r);
        }
        if (const QString reason = db::failure(q); !reason.isEmpty()) {
            if (error)
                *error = db::readFailedMessage(reason);
            return std::nullopt;
        }
        return rows;
    }
};

} // namespace

int DocumentRow::statePicture() const
{
    // With lines, an uninvoiced document (idFattura 0) is 3 and an invoiced one is 1; without
    // lines they are 4 and 2.
    if (hasLines)
        return idFattura == 0 ? 3 : 1;
    return idFattura == 0 ? 4 : 2;
}

QString DocumentRow::deletionKey() const
{
    return numero + QStringLiteral(" - ") + QString::number(idFattura) + QStringLiteral(" - ") + plainDate(data);
}

std::optional<QList<DocumentRow>> quickSearch(const QSqlDatabase &db, const QuickSearch &s, QString *error)
{
    Sql sql;
    switch (s.field) {
    // A date search is not handled here and leaves the list unchanged.
    case SearchField::Data: return std::nullopt;
    case SearchField::Numero: {
        // leadingValue decides: a negative value skips the search, and 0 (empty or non-numeric)
        // adds no number filter, so every document of the chosen kind is listed.
        const double v = leadingValue(s.text);
        if (v < 0)
            return std::nullopt;
        if (v > 0)
            sql.add(QStringLiteral("d.Numero = ?"), {s.quotes ? QStringLiteral("P-") + s.text : s.text});
        break;
    }
    case SearchField::Cliente:
        if (!s.text.isEmpty()) {
            QString reason;
            // Only a read error stops the search; a customer that is not found answers 0, and 0 is
            // still bound as the filter.
            const qint64 customer = trovacliente(db, s.text, &reason);
            if (!reason.isEmpty()) {
                if (error)
                    *error = db::readFailedMessage(reason);
                return std::nullopt;
            }
            sql.add(QStringLiteral("d.IdCliente = ?"), {customer});
        }
        break;
    }
    // The year filter is added only when "Anno corrente" is ticked; the kind filter is added in
    // every case.
    if (s.currentYear)
        sql.year(s.year);
    sql.kind(s.quotes);
    return sql.run(db, error);
}

std::optional<QList<DocumentRow>> numberChoiceSearch(const QSqlDatabase &db, const QString &text, QString *error)
{
    // Same rule as the number case of quickSearch, but with no year or kind filter, so DDTs and
    // quotes are listed together.
    const double v = leadingValue(text);
    if (v < 0)
        return std::nullopt;
    Sql sql;
    if (v > 0)
        sql.add(QStringLiteral("d.Numero = ?"), {text});
    return sql.run(db, error);
}

std::optional<QList<DocumentRow>> rangeSearch(const QSqlDatabase &db, const QString &from, const QString &until,
                                              bool currentYear, int year, QString *error)
{
    const double a = leadingValue(from);
    const double b = leadingValue(until);
    // Also rejects an inverted range: "5" to "3" gives nullopt, as does a bound that reads as 0.
    if (!(a <= b && a > 0 && b > 0))
        return std::nullopt;
    Sql sql;
    // Compares numeric values, so "08" and "8" both fall within 1 to 10; quotes are excluded
    // explicitly.
    sql.add(QStringLiteral("CAST(d.Numero AS REAL) BETWEEN ? AND ? AND d.Numero NOT LIKE 'P-%'"), {a, b});
    if (currentYear)
        sql.year(year);
    return sql.run(db, error);
}

std::optional<QList<DocumentRow>> monthSearch(const QSqlDatabase &db, int year, int month, bool quotes, QString *error)
{
    Sql sql;
    // monthRange gives the half-open bounds of that month.
    const DateRange r = monthRange(year, month);
    sql.add(QStringLiteral("d.Data >= ? AND d.Data < ?"), {r.from, r.until});
    sql.kind(quotes);
    return sql.run(db, error);
}

std::optional<QList<DocumentRow>> savedDocument(const QSqlDatabase &db, const QString &numero, int year, QString *error)
{
    Sql sql;
    // canonicalNumber turns a typed "012" into "12", and the search is limited to the given year.
    sql.add(QStringLiteral("d.Numero = ?"), {canonicalNumber(numero)});
    sql.year(year);
    return sql.run(db, error);
}

DeleteOutcome ddt::elimina(const QSqlDatabase &constDb, Dialogs &dialogs, StatusLine &status, const DocumentRow &row)
{
    // A copy of the handle, which refers to the same connection, is used for the writes below.
    QSqlDatabase db = constDb;
    const QString key = row.deletionKey();
    status.setPanel(1, QStringLiteral("In eliminazione:"));
    status.setPanel(2, key);
    // Used on the two paths where the user declines: it puts the status panels back to the
    // document before returning the outcome.
    auto keep = [&](DeleteOutcome outcome) {
        status.setPanel(1, QStringLiteral("DDT:"));
        status.setPanel(2, row.numero + QStringLiteral(" - ") + plainDate(row.data));
        return outcome;
    };
    if (!dialogs.askYesNo(QStringLiteral("Sei sicuro di voler eliminare ") + key, QStringLiteral("Avviso:"),
                          MessageIcon::Question))
        return keep(DeleteOutcome::Declined);

    const QString date = db::toDbDate(row.data);
    const int year = row.data.year();
    // The header row is located by number and stored date, and its rowid is kept so that the
    // delete removes exactly that row.
    QSqlQuery q = db::ddts::selectRowidByDate(db, row.numero, date);
    auto readFailed = [&](const QString &reason) {
        dialogs.message(QStringLiteral("Eliminazione non eseguita. ") + db::readFailedMessage(reason),
                        QStringLiteral("Errore"), MessageIcon::Critical);
        return DeleteOutcome::Failed;
    };
    // No row is either a read failure, which is reported, or a document that no longer exists.
    if (!q.next()) {
        if (const QString reason = db::failure(q); !reason.isEmpty())
            return readFailed(reason);
        return DeleteOutcome::NotFound;
    }
    const qint64 rowid = q.value(0).toLongLong();

    QString reason;
    // Lines are looked up by number and the year of the date; a read error stops the deletion
    // before anything is written.
    const bool lines = contaDDT(db, row.numero, year, &reason);
    if (!reason.isEmpty())
        return readFailed(reason);
    if (lines
        && !dialogs.askYesNo(key + QStringLiteral(" ha movimenti attivi vuoi cancellarli?"), QStringLiteral("Avviso:"),
                             MessageIcon::Question))
        return keep(DeleteOutcome::KeptLines);

    db::Transaction transaction(db);
    if (!transaction.begun()) {
        dialogs.message(QStringLiteral("Eliminazione non riuscita: ") + transaction.error(), QStringLiteral("Errore"),
                        MessageIcon::Critical);
        return DeleteOutcome::Failed;
    }
    QSqlQuery del(db);
    bool ok = true;
    // Lines are deleted first and then the header by rowid; a failed step skips the steps after
    // it.
    if (lines) {
        del = db::ddtlines::deleteOfDocument(db, row.numero, year);
        ok = db::succeeded(del);
    }
    if (ok) {
        del = db::ddts::deleteByRowid(db, rowid);
        ok = db::succeeded(del);
    }
    if (!ok || !transaction.commit()) {
        // If a statement failed, its error is shown; otherwise the commit failed and the
        // transaction's error is shown.
        const QString reason = ok ? transaction.error() : db::errorText(del);
        transaction.rollback();
        dialogs.message(QStringLiteral("Eliminazione non riuscita: ") + reason, QStringLiteral("Errore"),
                        MessageIcon::Critical);
        return DeleteOutcome::Failed;
    }
    return DeleteOutcome::Deleted;
}

namespace {

// A receipt with the next number of today's year, read and taken in one
// transaction under the lock of the year's receipt numbers (writelock.h), so
// that a receipt saved at another desk meanwhile is never numbered twice.
// "" when it is written, otherwise the message to show.
QString insertNextReceipt(const QSqlDatabase &db, const QDate &today, const QString &note, const QVariantList &values,
                          qint64 *number)
{
    const QString failed = QStringLiteral("Ricevuta non creata: ");
    db::Transaction transaction(db);
    if (!transaction.begun())
        return failed + transaction.error();
    QString reason;
    if (!db::lockNumbers(db, QStringLiteral("Ricevute"), today.year(), &reason))
        return failed + reason;
    *number = ultimaRIC(db, today.year(), &reason);
    if (*number == 0)
        return QStringLiteral("Ricevuta non creata. ") + reason;
    // values holds the receipt lines already flattened by creaRicevuta.
    const QSqlQuery insert = db::receipts::insert(db, *number, today.year(), db::toDbDate(today), note, values);
    if (!db::succeeded(insert))
        return failed + insert.lastError().text();
    if (!transaction.commit())
        return failed + transaction.error();
    return QString();
}

} // namespace

ReceiptOutcome creaRicevuta(const QSqlDatabase &constDb, Dialogs &dialogs, const Clock &clock, const DocumentRow &row)
{
    QSqlDatabase db = constDb;
    const QString title = QStringLiteral("Ricevuta:");
    // Lines are selected by the document's number and the year of its date.
    QSqlQuery lines = db::ddtlines::selectForReceipt(db, row.numero, row.data.year());
    struct Slot {
        QVariant descr;
        qint64 q = 0;
        double importo = 0, iva = 0, totale = 0;
    };
    QList<Slot> filled;
    while (lines.next()) {
        const double quantity = lines.value(1).toDouble();
        const double price = lines.value(2).toDouble();
        // Column 3 is a percentage added to the price: price 100 at 22 gives importo 122, and 2
        // units give totale 244. The quantity is rounded to a whole number.
        const double importo = price + price * lines.value(3).toDouble() / 100;
        // Text columns refuse "": a line without text keeps a blank slot.
        QVariant descr = lines.value(0);
        if (descr.isNull())
            descr = QStringLiteral("");
        filled.append({descr, std::llround(quantity), importo, price, quantity * importo});
    }
    QString reason = db::failure(lines);
    if (!reason.isEmpty()) {
        dialogs.message(QStringLiteral("Ricevuta non creata. ") + db::readFailedMessage(reason), title,
                        MessageIcon::Critical);
        return {};
    }
    // Checked before a number is taken, so a document without lines uses up no receipt number.
    if (filled.isEmpty()) {
        dialogs.message(
            QStringLiteral("Il documento %1 non ha righe da copiare: nessuna ricevuta creata.").arg(row.numero), title,
            MessageIcon::Information);
        return {};
    }

    const QDate today = clock.today();
    // The lines in the order of the line columns, the unused ones empty.
    QVariantList values;
    // kReceiptLines slots of five values each; lines past kReceiptLines are not copied, and unused
    // slots get "" and zeros.
    for (int k = 0; k < kReceiptLines; ++k) {
        const Slot s = k < filled.size() ? filled[k] : Slot{QStringLiteral("")};
        values << s.descr << s.q << s.importo << s.iva << s.totale;
    }
    qint64 number = 0;
    reason = insertNextReceipt(
        db, today, QStringLiteral("Creata da documento: ") + row.numero + QStringLiteral(" del ") + plainDate(row.data),
        values, &number);
    // Told once the transaction is over.
    if (!reason.isEmpty()) {
        dialogs.message(reason, title, MessageIcon::Critical);
        return {};
    }
    dialogs.message(QStringLiteral("Creata ricevuta N.") + QString::number(number), title, MessageIcon::Information);
    // The number is reported only after the insert has been committed.
    return {true, number};
}

} // namespace brevano::documents
