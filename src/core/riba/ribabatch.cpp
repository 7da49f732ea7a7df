/*
 * Manages Ri.Ba. batches over their whole life. ribaInstalments selects the instalments due in a
 * date range whose payment method is Ri.Ba., separating those ready for a batch from those kept
 * apart and the reason each is kept out. createRibaBatch, inside one transaction, takes the year's
 * next number, checks the chosen instalments again, stores the batch's items and held marks, and
 * writes the CBI file. ribaBatches and ribaBatchItems list what is stored. cancelRibaBatch and
 * recordRibaOutcome change a batch's state; a paid outcome marks the instalment paid in the
 * customer ledger, and a returned one releases its held mark. Every function that changes data
 * commits only when all of its steps have succeeded.
 */
#include "riba/ribabatch.h"

#include "app/dateformat.h"
#include "app/numberformat.h"
#include "attachments/wholefile.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/tables/companybanktable.h"
#include "db/tables/instalmentstable.h"
#include "db/tables/paymentmethodstable.h"
#include "db/tables/ribabatchestable.h"
#include "db/tables/ribaheldtable.h"
#include "db/tables/ribaitemstable.h"
#include "db/transaction.h"
#include "db/writelock.h"
#include "documents/duedates.h"
#include "documents/ledger.h"
#include "riba/cbifile.h"

#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace brevano::riba {

namespace {

QString text(const QVariant &v)
{
    // A NULL column reads as an empty text rather than as the text of the variant.
    return v.isNull() ? QString() : v.toString();
}

// What keeps a candidate out of a batch.
QString missingOf(const RibaCandidate &c, bool customerFound)
{
    // Missing values are gathered under "Manca" or "Mancano", followed by the invalid codes and a
    // non-positive amount. For example, an empty ABI together with the CAB "123" gives "Manca:
    // ABI; CAB: servono 5 cifre". An empty result means the candidate is eligible.
    if (!customerFound)
        return QStringLiteral("cliente %1 non trovato").arg(c.customerId);
    QStringList lacks;
    QStringList wrong;
    auto code = [&](const QString &value, const QString &problem, const QString &name) {
        if (value.isEmpty())
            lacks << name;
        else if (!problem.isEmpty())
            wrong << problem;
    };
    code(c.abi, abiProblem(c.abi), QStringLiteral("ABI"));
    code(c.cab, cabProblem(c.cab), QStringLiteral("CAB"));
    if (c.taxCode.isEmpty())
        lacks << QStringLiteral("codice fiscale o partita IVA");
    QStringList parts;
    if (!lacks.isEmpty())
        parts << (lacks.size() == 1 ? QStringLiteral("Manca: ") : QStringLiteral("Mancano: "))
                     + lacks.join(QStringLiteral(", "));
    parts << wrong;
    if (c.amount <= Money())
        parts << QStringLiteral("importo non positivo");
    return parts.join(QStringLiteral("; "));
}

QString candidateText(const RibaCandidate &c)
{
    // Used to name, in the refusal message, each chosen instalment that can no longer be
    // presented.
    return QStringLiteral("fattura %1/%2, %3, scadenza %4, %5")
        .arg(c.invoice)
        .arg(c.invoiceYear)
        .arg(c.customerName, plainDate(c.due), c.amount.amountText());
}

CbiInstalment fileInstalment(const RibaCandidate &c)
{
    CbiInstalment i;
    i.due = c.due;
    i.cents = c.amount.cents();
    i.customerCode = c.customerId;
    i.debtorAbi = c.abi;
    i.debtorCab = c.cab;
    i.debtorBank = c.bank;
    i.debtorName = c.customerName;
    i.debtorTaxCode = c.taxCode;
    i.debtorAddress = c.address;
    i.debtorPostcode = c.postcode;
    // The customer's city is split so that the file's town and province fields are filled
    // separately.
    splitProvince(c.city, &i.debtorTown, &i.debtorProvince);
    i.invoiceNumber = c.invoice;
    i.invoiceDate = c.invoiceDate;
    return i;
}

bool failed(const QSqlQuery &q, QString *error)
{
    // Returns true and copies the query's failure into error when there is one; a successful query
    // leaves error untouched.
    if (db::succeeded(q))
        return false;
    if (error)
        *error = db::failure(q);
    return true;
}

// The batch as one() reads it; found false when there is none.
RibaBatch batchOf(const QSqlQuery &q)
{
    // batchOf serves both readBatch and ribaBatches, so the queries one() and all() must return
    // their columns in this order.
    RibaBatch b;
    b.year = q.value(0).toInt();
    b.number = q.value(1).toLongLong();
    b.date = db::fromDbDate(q.value(2));
    b.from = db::fromDbDate(q.value(3));
    b.to = db::fromDbDate(q.value(4));
    b.state = text(q.value(5));
    b.support = text(q.value(6));
    b.path = text(q.value(7));
    b.count = q.value(8).toInt();
    b.total = Money::fromDouble(q.value(9).toDouble());
    b.pending = q.value(10).toInt();
    return b;
}

std::optional<RibaBatch> readBatch(const QSqlDatabase &db, int year, qint64 number, QString *error)
{
    QSqlQuery q = db::ribabatches::one(db, year, number);
    std::optional<RibaBatch> b;
    if (q.next())
        b = batchOf(q);
    // The failure is checked after next(), so an error while reading is reported instead of being
    // taken for an absent batch.
    if (failed(q, error))
        return std::nullopt;
    // A successful read with no row gives std::nullopt together with a "does not exist" message.
    if (!b && error)
        *error = QStringLiteral("La distinta %1/%2 non esiste.").arg(number).arg(year);
    return b;
}

} // namespace

RibaSelection ribaInstalments(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    RibaSelection out;
    QSqlQuery q = db::ribaitems::selectCandidates(db, from, to);
    QSet<qint64> seen;
    QHash<QString, bool> riba; // by payment description
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // Only Ri.Ba. rows are recorded in seen, so a repeated row of another payment method is
        // checked again but costs no extra query, thanks to the cache.
        if (seen.contains(id))
            continue; // a row repeated by a doubled invoice or customer
        // Only the text before the first '~' names the payment method. The answer for each
        // description is cached, so isRiba is queried once per description.
        const QString description = text(q.value(4)).section(u'~', 0, 0);
        auto known = riba.constFind(description);
        if (known == riba.constEnd()) {
            QString reason;
            const bool isRiba = db::paymentmethods::isRiba(db, description, &reason);
            // A non-empty reason means the payment method could not be read; it stops the
            // selection and becomes its error.
            if (!reason.isEmpty()) {
                out.error = reason;
                break;
            }
            known = riba.insert(description, isRiba);
        }
        if (!*known)
            continue;
        seen.insert(id);
        RibaCandidate c;
        c.instalmentId = id;
        c.invoice = q.value(1).toLongLong();
        c.invoiceYear = q.value(2).toInt();
        c.invoiceDate = db::fromDbDate(q.value(3));
        c.customerId = q.value(5).toLongLong();
        // A NULL in this column means no customer row matched the instalment.
        const bool customerFound = !q.value(6).isNull();
        c.customerName = meaningful(text(q.value(7)));
        c.taxCode = meaningful(text(q.value(8)));
        c.address = meaningful(text(q.value(9)));
        c.postcode = meaningful(text(q.value(10)));
        c.city = meaningful(text(q.value(11)));
        // The bank codes skip meaningful, so a stored "-" is not treated as empty: abiProblem
        // reports it as a wrong code rather than a missing one.
        c.abi = text(q.value(12)).trimmed();
        c.cab = text(q.value(13)).trimmed();
        c.bank = text(q.value(14)).trimmed();
        c.due = db::fromDbDate(q.value(15));
        c.amount = Money::fromDouble(q.value(16).toDouble());
        c.timesReturned = q.value(17).toInt();
        c.missing = missingOf(c, customerFound);
        (c.missing.isEmpty() ? out.eligible : out.apart).append(c);
    }
    // An error from the loop takes precedence over the query's own failure.
    if (out.error.isEmpty())
        out.error = db::failure(q);
    // On any error both lists are emptied, so callers see either the full selection or nothing
    // together with the error.
    if (!out.error.isEmpty()) {
        const QString error = out.error;
        out = RibaSelection();
        out.error = error;
    }
    return out;
}

QString RibaBatchResult::summary() const
{
    return QStringLiteral("Distinta Ri.Ba. n. %1/%2: %3 scadenze, totale %4 euro.")
        .arg(number)
        .arg(year)
        .arg(count)
        .arg(total.amountText());
}

CreditorCheck ribaCreditor(const QSqlDatabase &db, const Settings &settings, QString *error)
{
    bool ok = false;
    const db::CompanyBankRow bank = db::companybank::read(db, &ok, error);
    // When the bank row cannot be read, an empty check is returned, and callers detect the failure
    // through a non-empty error, as createRibaBatch does.
    return ok ? creditorOf(bank, settings) : CreditorCheck();
}

RibaBatchResult createRibaBatch(const QSqlDatabase &db, const Settings &settings, const RibaBatchRequest &request)
{
    RibaBatchResult r;
    // Each early exit records its outcome and message in r and returns a copy of it; the
    // transaction is left uncommitted.
    auto fail = [&](RibaBatchResult::Outcome outcome, const QString &message) {
        r.outcome = outcome;
        r.message = message;
        return r;
    };
    QString error;
    const CreditorCheck creditor = ribaCreditor(db, settings, &error);
    if (!error.isEmpty())
        return fail(RibaBatchResult::Failed, db::readFailedMessage(error));
    if (!creditor.usable())
        return fail(RibaBatchResult::CompanyData, creditor.message());
    if (request.chosen.isEmpty())
        return fail(RibaBatchResult::NothingChosen, QStringLiteral("Nessuna scadenza scelta per la distinta."));

    db::Transaction transaction(db);
    if (!transaction.begun())
        return fail(RibaBatchResult::Failed, transaction.error());
    // The year's batch numbers are locked first (writelock.h; on SQLite the
    // transaction already holds the database for writing), so a second batch
    // made at the same time waits for this one to finish, then takes the next
    // number and sees the instalments this one took.
    const QDate today = request.now.date();
    r.year = today.year();
    if (!db::lockNumbers(db, QStringLiteral("RibaDistinte"), r.year, &error))
        return fail(RibaBatchResult::Failed, error);
    CbiFile file;
    file.creditor = creditor.creditor;
    file.created = today;
    file.support = supportName(request.now, creditor.creditor.sia);
    // The batch row is inserted first, and its number is then read back with lastNumber for the
    // same year; a number of zero counts as failure.
    if (failed(db::ribabatches::insertNext(db, r.year, today, request.from, request.to, file.support, request.path),
               &error))
        return fail(RibaBatchResult::Failed, error);
    {
        QSqlQuery q = db::ribabatches::lastNumber(db, r.year);
        if (q.next())
            r.number = q.value(0).toLongLong();
        if (failed(q, &error) || r.number == 0)
            return fail(RibaBatchResult::Failed, error);
    }

    // The selection is read again inside the transaction and after the lock, so choices made on an
    // older list are checked against the current state.
    const RibaSelection now = ribaInstalments(db, request.from, request.to);
    if (!now.error.isEmpty())
        return fail(RibaBatchResult::Failed, db::readFailedMessage(now.error));
    QSet<qint64> wanted;
    for (const RibaCandidate &c : request.chosen)
        wanted.insert(c.instalmentId);
    QSet<qint64> free;
    for (const RibaCandidate &c : now.eligible)
        free.insert(c.instalmentId);
    QStringList gone;
    // If even one chosen instalment is no longer eligible, no batch is made; the message lists
    // every such instalment.
    for (const RibaCandidate &c : request.chosen)
        if (!free.contains(c.instalmentId))
            gone << candidateText(c);
    if (!gone.isEmpty())
        return fail(RibaBatchResult::Taken,
                    QStringLiteral("Distinta non creata: queste scadenze non si possono più presentare (già in "
                                   "un'altra distinta, pagate o cambiate):\n- ")
                        + gone.join(QStringLiteral("\n- ")));

    // The loop runs over the fresh selection, so items take current values and its order, and
    // their progressives count from 1.
    for (const RibaCandidate &c : now.eligible) {
        if (!wanted.contains(c.instalmentId))
            continue;
        ++r.count;
        r.total += c.amount;
        // Each item stores the customer name cut to 50 characters; releaseStale and the new held
        // mark follow in the same transaction, and a failure in any of them ends the batch.
        if (failed(db::ribaitems::insert(db, r.year, r.number, r.count, c.instalmentId, c.invoice, c.invoiceYear,
                                         c.customerId, c.customerName.left(50), c.due, c.amount.toDouble()),
                   &error)
            || failed(db::ribaheld::releaseStale(db, c.instalmentId, c.invoice, c.invoiceYear), &error)
            || failed(db::ribaheld::insert(db, c.instalmentId, r.year, r.number), &error))
            return fail(RibaBatchResult::Failed, error);
        file.instalments.append(fileInstalment(c));
    }
    // The file is written before the commit, and removed if the commit fails, so no file is left
    // behind for a batch that was not stored.
    if (!attachments::writeWholeFile(request.path, cbiContent(cbiRecords(file)), &error))
        return fail(RibaBatchResult::Failed, QStringLiteral("File non scritto: ") + error);
    if (!transaction.commit()) {
        QFile::remove(request.path);
        return fail(RibaBatchResult::Failed, transaction.error());
    }
    r.outcome = RibaBatchResult::Created;
    return r;
}

QString RibaBatch::title() const
{
    return QStringLiteral("%1/%2").arg(number).arg(year);
}

RibaBatchList ribaBatches(const QSqlDatabase &db)
{
    RibaBatchList out;
    QSqlQuery q = db::ribabatches::all(db);
    while (q.next())
        out.batches.append(batchOf(q));
    // On a read failure, the batches already read are dropped along with the error.
    out.error = db::failure(q);
    if (!out.error.isEmpty())
        out.batches.clear();
    return out;
}

QString RibaBatchItem::outcomeText() const
{
    if (outcome == QLatin1String(db::ribaitems::kPaid))
        return QStringLiteral("Pagata");
    if (outcome == QLatin1String(db::ribaitems::kReturned))
        return QStringLiteral("Insoluta (respinta)");
    // An item with no outcome, or with any other stored value, has no text.
    return QString();
}

RibaBatchItems ribaBatchItems(const QSqlDatabase &db, int year, qint64 number)
{
    RibaBatchItems out;
    QSqlQuery q = db::ribaitems::ofBatch(db, year, number);
    while (q.next()) {
        RibaBatchItem i;
        i.progressive = q.value(0).toInt();
        i.instalmentId = q.value(1).toLongLong();
        i.invoice = q.value(2).toLongLong();
        i.invoiceYear = q.value(3).toInt();
        i.customerId = q.value(4).toLongLong();
        i.customerName = text(q.value(5));
        i.due = db::fromDbDate(q.value(6));
        i.amount = Money::fromDouble(q.value(7).toDouble());
        i.outcome = text(q.value(8));
        i.outcomeDate = db::fromDbDate(q.value(9));
        out.items.append(i);
    }
    out.error = db::failure(q);
    if (!out.error.isEmpty())
        out.items.clear();
    return out;
}

bool cancelRibaBatch(const QSqlDatabase &db, int year, qint64 number, QString *error)
{
    db::Transaction transaction(db);
    if (!transaction.begun()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    const std::optional<RibaBatch> batch = readBatch(db, year, number, error);
    if (!batch)
        return false;
    // A batch can be cancelled only while it is open and its pending count still equals its item
    // count, that is, before any outcome is recorded. The message tells an already cancelled batch
    // apart from every other refusal.
    if (batch->state != QLatin1String(db::ribabatches::kOpen) || batch->pending != batch->count) {
        if (error)
            *error = batch->state == QLatin1String(db::ribabatches::kCancelled)
                         ? QStringLiteral("La distinta %1 è già annullata.").arg(batch->title())
                         : QStringLiteral("La distinta %1 ha già degli esiti registrati: non si può annullare.")
                               .arg(batch->title());
        return false;
    }
    // The state is changed first, then every held mark of the batch is released; both happen in
    // the same transaction.
    if (failed(db::ribabatches::setState(db, year, number, QString::fromLatin1(db::ribabatches::kCancelled)), error)
        || failed(db::ribaheld::releaseBatch(db, year, number), error))
        return false;
    if (!transaction.commit()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    return true;
}

bool recordRibaOutcome(const QSqlDatabase &db, int year, qint64 number, int progressive, RibaOutcome outcome,
                       const QDate &today, QString *error, QString *note)
{
    db::Transaction transaction(db);
    if (!transaction.begun()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    const std::optional<RibaBatch> batch = readBatch(db, year, number, error);
    if (!batch)
        return false;
    // Outcomes are recorded only on an open batch; the state is shown in lower case in the
    // message.
    if (batch->state != QLatin1String(db::ribabatches::kOpen)) {
        if (error)
            *error = QStringLiteral("La distinta %1 è %2: non si registrano esiti.")
                         .arg(batch->title(), batch->state.toLower());
        return false;
    }
    const RibaBatchItems items = ribaBatchItems(db, year, number);
    if (!items.error.isEmpty()) {
        if (error)
            *error = items.error;
        return false;
    }
    const RibaBatchItem *item = nullptr;
    // Looked up by progressive. The pointer refers into items, which lives until the function
    // returns.
    for (const RibaBatchItem &i : items.items)
        if (i.progressive == progressive)
            item = &i;
    // A missing item and an item that already has an outcome are both refused, each with its own
    // message.
    if (!item || !item->outcome.isEmpty()) {
        if (error)
            *error =
                item
                    ? QStringLiteral("L'esito di questa scadenza è già registrato.")
                    : QStringLiteral("Scadenza %1 non trovata nella distinta %2.").arg(progressive).arg(batch->title());
        return false;
    }
    const bool paid = outcome == RibaOutcome::Paid;
    QSqlQuery set =
        db::ribaitems::setOutcome(db, year, number, progressive,
                                  QString::fromLatin1(paid ? db::ribaitems::kPaid : db::ribaitems::kReturned), today);
    if (failed(set, error))
        return false;
    // The item's outcome has already been stored above; this branch only adds the effect on the
    // ledger.
    if (paid) {
        // The instalment is paid as the customer ledger marks it: the same
        // operation, with the row's own values and the state "Pagato".
        QSqlQuery q = db::instalments::selectById(db, item->instalmentId);
        std::optional<documents::LedgerRow> row;
        if (q.next()) {
            documents::LedgerRow &r = row.emplace();
            r.id = item->instalmentId;
            r.idFattura = q.value(0).toLongLong();
            r.date = db::fromDbDate(q.value(2));
            r.amount = q.value(3).toDouble();
            r.stato = text(q.value(4));
            r.hasDescription = !q.value(5).isNull();
            r.description = text(q.value(5));
        }
        if (failed(q, error))
            return false;
        // An instalment no longer in the ledger is not an error: the outcome is kept in the batch,
        // and note explains this.
        if (!row) {
            if (note)
                *note = QStringLiteral("La scadenza non è più in contabilità: l'esito resta solo nella distinta.");
        } else if (row->stato != QLatin1String(documents::kPagato)) {
            documents::LedgerMovementEdit edit = documents::editOf(*row, 0);
            edit.stato = QString::fromLatin1(documents::kPagato);
            if (documents::saveLedgerMovement(db, documents::LedgerKind::Customers, edit, error)
                != documents::LedgerOutcome::Done) {
                // A failure that leaves error empty still gets a message, so the caller always has
                // something to show.
                if (error && error->isEmpty())
                    *error = QStringLiteral("Scadenza non aggiornata.");
                return false;
            }
        }
    } else if (failed(db::ribaheld::release(db, item->instalmentId, year, number), error)) {
        return false;
    }
    QSqlQuery counted = db::ribaitems::countWithOutcome(db, year, number);
    // -1 when the count query returns no row; it never equals the item count, so the state stays
    // unchanged.
    const int done = counted.next() ? counted.value(0).toInt() : -1;
    if (failed(counted, error))
        return false;
    // The outcome just stored is counted, so with 5 items the fifth outcome gives 5 == 5 and the
    // batch becomes done.
    if (done == items.items.size()
        && failed(db::ribabatches::setState(db, year, number, QString::fromLatin1(db::ribabatches::kDone)), error))
        return false;
    if (!transaction.commit()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    return true;
}

QSet<qint64> returnedInstalments(const QSqlDatabase &db, QString *error)
{
    QSet<qint64> ids;
    QSqlQuery q = db::ribaitems::returnedInstalments(db);
    while (q.next())
        ids.insert(q.value(0).toLongLong());
    // On a read failure the set is empty, even if some ids had already been read.
    if (failed(q, error))
        return {};
    return ids;
}

QString returnedMark()
{
    return QStringLiteral("Ri.Ba. respinta");
}

} // namespace brevano::riba
