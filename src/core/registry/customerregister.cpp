/*
 * Carries out the customer register's confirmations and writes. Each delete first asks a yes/no
 * question through Dialogs, and only a yes calls the write function, whose Done/NotFound/Failed
 * result is mapped onto DeleteOutcome. For the payment-terms panel, loadPaymentTerm takes a
 * RowSnapshot before reading the description to show. aggiornaPagamento compares that snapshot
 * inside a transaction before rewriting, so a row changed or deleted at another desk is reported
 * instead of overwritten. Statement dates are asked for in two input boxes and parsed by
 * readTypedDate.
 */
#include "registry/customerregister.h"

#include "app/dateformat.h"
#include "db/query.h"
#include "db/tables/paymenttermstable.h"
#include "db/transaction.h"
#include "registry/customer.h"

#include <QRegularExpression>

namespace brevano::registry {

QString deleteQuestion(const QString &what)
{
    return QStringLiteral("Sei sicuro di voler eliminare ") + what;
}

DeleteOutcome eliminaCliente(const QSqlDatabase &db, Dialogs &dialogs, StatusLine &status, qint64 id,
                             const QString &name, QString *error)
{
    // The status names the customer before the question is shown; declining puts panel 1 back to
    // "cliente:" with the same name.
    status.setPanel(1, QString::fromLatin1(kStatusDeleting));
    status.setPanel(2, name);
    if (!dialogs.askYesNo(deleteQuestion(name), QString::fromLatin1(kDeleteTitle), MessageIcon::Question)) {
        status.setPanel(1, QString::fromLatin1(kStatusCustomer));
        status.setPanel(2, name);
        return DeleteOutcome::Declined;
    }
    // Done and NotFound return inside the switch; Failed, and any value outside the enumeration,
    // fall through to the Failed return below.
    switch (deleteCustomer(db, id, error)) {
    case CustomerWrite::Done: return DeleteOutcome::Deleted;
    case CustomerWrite::NotFound: return DeleteOutcome::NotFound;
    case CustomerWrite::Failed: break;
    }
    return DeleteOutcome::Failed;
}

DeleteOutcome eliminaPagamento(const QSqlDatabase &db, Dialogs &dialogs, qint64 id, const QString &descrizione,
                               QString *error)
{
    if (!dialogs.askYesNo(deleteQuestion(descrizione), QString::fromLatin1(kDeleteTitle), MessageIcon::Question))
        return DeleteOutcome::Declined;
    switch (deletePaymentTerm(db, id, error)) {
    case PaymentTermWrite::Done: return DeleteOutcome::Deleted;
    case PaymentTermWrite::NotFound: return DeleteOutcome::NotFound;
    case PaymentTermWrite::Failed: break;
    }
    return DeleteOutcome::Failed;
}

bool salvaPagamento(const QSqlDatabase &db, bool updating, qint64 id, const PaymentTerms &terms, QString *error)
{
    const QString text = composePaymentTerms(terms);
    // Inserting takes the next code inside insertPaymentTerm; nullptr because this caller does not
    // need the new code back.
    if (!updating)
        return insertPaymentTerm(db, text, nullptr, error);
    // A row deleted meanwhile is simply gone: nothing to rewrite.
    return updatePaymentTerm(db, id, text, error) != PaymentTermWrite::Failed;
}

LoadedPaymentTerm loadPaymentTerm(const QSqlDatabase &db, qint64 id)
{
    LoadedPaymentTerm out;
    // The snapshot before the value shown: a change made in between makes
    // "Ok" ask, never lets it write over the change.
    if (!out.snapshot.add(db, QStringLiteral("Pagamenti"), {QStringLiteral("Id")}, {id}, &out.error))
        return out;
    // A missing row leaves both descrizione and error empty, which is how "gone" is told apart
    // from "could not be read".
    QSqlQuery q = db::paymentterms::byId(db, id);
    if (q.next())
        out.descrizione = db::paymentterms::fromRecord(q).descrizione;
    else if (const QString reason = db::failure(q); !reason.isEmpty())
        out.error = db::readFailedMessage(reason);
    return out;
}

PaymentTermSave aggiornaPagamento(const QSqlDatabase &db, qint64 id, const PaymentTerms &terms,
                                  const db::RowSnapshot &loaded, QString *error)
{
    // The comparison and the rewrite run inside one transaction; every early return below leaves
    // it uncommitted.
    db::Transaction transaction(db);
    if (!transaction.begun()) {
        if (error)
            *error = transaction.error();
        return PaymentTermSave::Failed;
    }
    switch (loaded.compare(db, error)) {
    case db::StoredChange::None: break;
    // Unread means the stored rows could not be read for the comparison, so the save fails without
    // writing.
    case db::StoredChange::Unread: return PaymentTermSave::Failed;
    case db::StoredChange::Changed: return PaymentTermSave::ChangedElsewhere;
    case db::StoredChange::Deleted: return PaymentTermSave::DeletedElsewhere;
    }
    // NotFound from the update is not treated as a failure here; only Failed stops the commit.
    if (updatePaymentTerm(db, id, composePaymentTerms(terms), error) == PaymentTermWrite::Failed)
        return PaymentTermSave::Failed;
    if (!transaction.commit()) {
        if (error)
            *error = transaction.error();
        return PaymentTermSave::Failed;
    }
    return PaymentTermSave::Saved;
}

bool askEsciAWindows(Dialogs &dialogs)
{
    return dialogs.askYesNo(QStringLiteral("Vuoi uscire a Windows ?"), QStringLiteral("Avviso!"),
                            MessageIcon::Question);
}

QDate readTypedDate(const QString &text)
{
    // " 5-3/2024 " matches with day 5 and month 3, because each separator is matched on its own.
    // "31/02/2024" also matches, but QDate(2024, 2, 31) is invalid, so the caller still gets an
    // invalid date.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

std::optional<std::pair<QDate, QDate>> askStatementDates(Dialogs &dialogs, const Clock &clock)
{
    const QString today = plainDate(clock.today());
    // A cancelled or empty box fails the pattern and gives an invalid date, so the function
    // returns before the "Al..." box is shown.
    const QDate from = readTypedDate(dialogs.inputBox(QStringLiteral("Dal..."), QStringLiteral("Richiesta"), today));
    if (!from.isValid())
        return std::nullopt;
    const QDate to = readTypedDate(dialogs.inputBox(QStringLiteral("Al..."), QStringLiteral("Richiesta"), today));
    if (!to.isValid())
        return std::nullopt;
    return std::make_pair(from, to);
}

QString analiticaHeading(const QString &name, qint64 id)
{
    // Name "Rossi" with code 12 gives "Analitica: Rossi - 12".
    return QStringLiteral("Analitica: ") + name + QStringLiteral(" - ") + QString::number(id);
}

} // namespace brevano::registry
