/*
 * Checks, opens and saves an invoice header. controllo checks the typed number, its uniqueness
 * within the year and the required fields. inserisci and aggiorna run controllo once before their
 * transaction and again inside it through numberStillFree, after the year's numbers have been
 * locked. openInvoice takes a row snapshot before it reads the values it shows. aggiorna compares
 * that snapshot first, moves the DDT lines, instalments and DDTs from the old number to the new
 * one, and then rewrites the row together with its paid amount.
 */
#include "documents/invoiceheader.h"
#include "db/tables/ddtlinestable.h"
#include "db/tables/ddttable.h"
#include "db/tables/instalmentstable.h"

#include "app/dateformat.h"
#include "app/fieldmessages.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/tables/invoicestable.h"
#include "db/transaction.h"
#include "db/writelock.h"
#include "documents/documentlookups.h"
#include "documents/duedateentry.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <limits>

namespace brevano::documents {

// Text without '~' is taken as a description only and keeps the other terms of current; text with
// '~' is split as a whole. openInvoice passes empty terms as current.
registry::PaymentTerms takePaymentTerms(const QString &text, const registry::PaymentTerms &current)
{
    if (!text.contains(u'~')) {
        registry::PaymentTerms t = current;
        t.description = text;
        return t;
    }
    return registry::splitPaymentTerms(text);
}

// The number may have up to ten digits, with no sign or spaces, and must fit in qint32: "0", "-3",
// "12a" and "3000000000" all give 0, which callers treat as invalid.
qint64 invoiceNumber(const QString &typed)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    if (!digits.match(typed).hasMatch())
        return 0;
    const qint64 n = typed.toLongLong();
    return n > 0 && n <= std::numeric_limits<qint32>::max() ? n : 0;
}

InvoiceCheck invoice::controllo(const QSqlDatabase &db, const InvoiceHeader &h, const QString &formerNumber)
{
    InvoiceCheck check;
    if (h.numero.isEmpty()) {
        check.message = QStringLiteral("Attenzione: Codice Fattura Assente! ");
        return check;
    }
    const qint64 number = invoiceNumber(h.numero);
    if (number == 0) {
        check.message = QStringLiteral("Attenzione: Codice Fattura non valido, solo numeri interi maggiori di 0! ");
        return check;
    }
    // The duplicate check is skipped when the number is unchanged, so an invoice does not clash
    // with itself; "007" and "7" count as the same number.
    if (formerNumber.isEmpty() || number != invoiceNumber(formerNumber)) {
        QSqlQuery q = db::invoices::selectNumberAndDate(db, h.data.year(), number);
        const bool taken = q.next();
        // Unless the number is known to be free, nothing may be saved.
        if (const QString reason = db::failure(q); !reason.isEmpty()) {
            check.message = db::readFailedMessage(reason);
            return check;
        }
        // The message names the number and date of the invoice that already holds the number.
        if (taken) {
            check.message = QStringLiteral("Attenzione: Codice Fattura Duplicato! (") + q.value(0).toString()
                            + QStringLiteral(" - ") + plainDate(db::fromDbDate(q.value(1))) + QStringLiteral(")");
            return check;
        }
    }
    // Said on the information line, so that the disabled button has a reason.
    if (h.clienteId == 0)
        check.message += fieldMissingMessage(QStringLiteral("Cliente"));
    if (h.note.isEmpty())
        check.message += fieldMissingMessage(QStringLiteral("Note"));
    if (h.pagamento.description.isEmpty())
        check.message += fieldMissingMessage(QStringLiteral("Pagamento"));
    check.valid = check.message.isEmpty();
    return check;
}

OpenedInvoice openInvoice(const QSqlDatabase &db, qint64 number, int year)
{
    OpenedInvoice o;
    // The snapshot before the values shown: a change made in between makes
    // the save ask, never lets it write over the change.
    QSqlQuery row = db::invoices::selectRowid(db, year, number);
    // The snapshot covers six columns of the row found by rowid; when no row exists and the read
    // succeeded, found stays false and no error is set.
    if (row.next()) {
        if (!o.loaded.add(db, QStringLiteral("Fatture"), {QStringLiteral("rowid")}, {row.value(0)}, &o.error,
                          {QStringLiteral("Fattura"), QStringLiteral("Data"), QStringLiteral("Anno"),
                           QStringLiteral("Metodo"), QStringLiteral("ClienteId"), QStringLiteral("note")}))
            return o;
    } else if (const QString reason = db::failure(row); !reason.isEmpty()) {
        o.error = db::readFailedMessage(reason);
        return o;
    }
    // The first query is released before the header query runs on the same connection.
    row.finish();
    QSqlQuery q = db::invoices::selectHeader(db, year, number);
    if (!q.next()) {
        if (const QString reason = db::failure(q); !reason.isEmpty())
            o.error = db::readFailedMessage(reason);
        return o;
    }
    o.found = true;
    InvoiceHeader &h = o.header;
    h.numero = q.value(0).toString();
    h.data = db::fromDbDate(q.value(1));
    h.clienteId = q.value(2).toLongLong();
    h.cliente = clientedesc(db, h.clienteId);
    h.pagamento = takePaymentTerms(q.value(3).toString(), {});
    h.note = q.value(4).toString();
    return o;
}

namespace {

QString stored(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

namespace {

const QString kNotSaved = QStringLiteral("Fattura non salvata: ");

// Inside the save's transaction: the invoice numbers of the year locked
// against another desk (writelock.h), and the number checked again, now that
// no other desk can take it before this one commits. False with the message
// when the number is no longer free or the check could not run.
bool numberStillFree(const QSqlDatabase &db, const InvoiceHeader &h, const QString &formerNumber, QString *message)
{
    // message is always written, empty when the number is free and the fields are complete.
    QString reason;
    if (!db::lockNumbers(db, QStringLiteral("Fatture"), h.data.year(), &reason)) {
        *message = kNotSaved + reason;
        return false;
    }
    const InvoiceCheck check = invoice::controllo(db, h, formerNumber);
    *message = check.message;
    return check.valid;
}

} // namespace

InvoiceSave invoice::inserisci(const QSqlDatabase &db, const InvoiceHeader &h)
{
    InvoiceSave result;
    // This first check runs outside the transaction, so empty or invalid fields are answered
    // without taking the lock.
    const InvoiceCheck check = controllo(db, h, QString());
    if (!check.valid) {
        result.message = check.message;
        return result;
    }
    // The number is checked again and taken in one transaction: of two desks
    // saving the same number at once, the second is told it is taken.
    db::Transaction transaction(db);
    if (!transaction.begun()) {
        result.message = kNotSaved + transaction.error();
        return result;
    }
    if (!numberStillFree(db, h, QString(), &result.message))
        return result;
    // number cannot be 0 here, because controllo has already refused such a number twice.
    const qint64 number = invoiceNumber(h.numero);
    const QSqlQuery q = db::invoices::insert(db, number, db::toDbDate(h.data), h.data.year(),
                                             registry::composePaymentTerms(h.pagamento), h.clienteId, stored(h.note));
    if (!db::succeeded(q)) {
        result.message = kNotSaved + db::errorText(q);
        return result;
    }
    if (!transaction.commit()) {
        result.message = kNotSaved + transaction.error();
        return result;
    }
    result.saved = true;
    result.number = number;
    result.year = h.data.year();
    return result;
}

InvoiceSave invoice::aggiorna(const QSqlDatabase &constDb, const InvoiceHeader &h, const QString &formerNumber,
                              const db::RowSnapshot &loaded)
{
    QSqlDatabase db = constDb;
    InvoiceSave result;
    const InvoiceCheck check = controllo(db, h, formerNumber);
    if (!check.valid) {
        result.message = check.message;
        return result;
    }
    const qint64 number = invoiceNumber(h.numero);
    const qint64 former = invoiceNumber(formerNumber);
    const int year = h.data.year();

    db::Transaction transaction(db);
    if (!transaction.begun()) {
        result.message = kNotSaved + transaction.error();
        return result;
    }
    // Before anything is read for the write: the row as opened here.
    QString reason;
    // Any outcome other than None stops the save before anything is written; Changed returns the
    // question text instead of an error.
    result.elsewhere = loaded.compare(db, &reason);
    switch (result.elsewhere) {
    case db::StoredChange::None: break;
    case db::StoredChange::Unread: result.message = reason; return result;
    case db::StoredChange::Changed: result.message = db::changedElsewhereQuestion(kInvoiceNoun); return result;
    case db::StoredChange::Deleted: result.message = db::deletedElsewhereMessage(kInvoiceNoun); return result;
    }
    // With a former number of 0 no query runs, and the empty QSqlQuery has no failure, so the "not
    // found" message is given.
    QSqlQuery find = former != 0 ? db::invoices::selectRowid(db, year, former) : QSqlQuery(db);
    if (former == 0 || !find.next()) {
        if (const QString reason = db::failure(find); former != 0 && !reason.isEmpty()) {
            result.message = db::readFailedMessage(reason);
            return result;
        }
        result.message = QStringLiteral("Fattura %1 non trovata nell'anno %2: nessuna modifica salvata.")
                             .arg(formerNumber)
                             .arg(year);
        return result;
    }
    const qint64 rowid = find.value(0).toLongLong();
    find.finish();
    QString readError;
    // The paid amount is read under the former number, before any renumbering, and is written back
    // into the row by the update.
    const double paid = pagata(db, former, year, &readError);
    if (!readError.isEmpty()) {
        result.message = readError;
        return result;
    }

    if (!numberStillFree(db, h, formerNumber, &result.message))
        return result;
    QSqlQuery q(db);
    bool ok = true;
    // Everything keyed on the invoice follows its number.
    using Move = QSqlQuery (*)(const QSqlDatabase &, qint64, int, qint64);
    // The three moves share the signature (db, new number, year, former) and stop at the first
    // failure; the invoice row itself is updated last, by rowid, which renumbering does not
    // change.
    static const Move moves[] = {db::ddtlines::renumberInvoice, db::instalments::renumberInvoice,
                                 db::ddts::renumberInvoice};
    // When the number is unchanged there is nothing to move, and only the row is updated.
    if (number != former) {
        for (const Move move : moves) {
            q = move(db, number, year, former);
            if (!(ok = db::succeeded(q)))
                break;
        }
    }
    if (ok) {
        q = db::invoices::update(db, rowid, number, h.clienteId, registry::composePaymentTerms(h.pagamento),
                                 db::toDbDate(h.data), paid, stored(h.note));
        ok = db::succeeded(q);
    }
    if (!ok || !transaction.commit()) {
        // The message carries the engine text of the failed statement, or the commit's error when
        // every statement succeeded.
        const QString error = ok ? transaction.error() : db::errorText(q);
        result.message = kNotSaved + error;
        return result;
    }
    result.saved = true;
    result.number = number;
    result.year = year;
    return result;
}

} // namespace brevano::documents
