#include "documents/documentheader.h"
#include "db/tables/ddtlinestable.h"
#include "db/tables/ddttable.h"

#include "app/dateformat.h"
#include "app/fieldmessages.h"
#include "app/numberread.h"
#include "app/statusline.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "db/writelock.h"
#include "documents/documentlookups.h"
#include "documents/documentnumbers.h"
#include "documents/yearrange.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::documents {

namespace {

// A DDT number is digits; a quote number is "P-" and digits.
bool wellFormed(const QString &numero)
{
    static const QRegularExpression ddt(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression quote(QStringLiteral("^[Pp]-[0-9]+$"));
    return (isQuote(numero) ? quote : ddt).match(numero).hasMatch();
}

// The sequence number must be greater than 0: the document number "0" marks
// an invoice's loose lines.
bool aboveZero(const QString &numero)
{
    return leadingValue(isQuote(numero) ? numero.mid(2) : numero) > 0;
}

QVariant nullWhenEmpty(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

} // namespace

HeaderCheck ddt::controllo(const QSqlDatabase &db, const DocumentHeader &h, const QString &openingNumber)
{
    HeaderCheck check;
    if (h.numero.isEmpty()) {
        check.message = QStringLiteral("Attenzione: Codice DDT Assente! ");
        return check;
    }
    if (!wellFormed(h.numero)) {
        check.message = isQuote(h.numero) ? QStringLiteral("Attenzione: Codice Preventivo non valido! ")
                                          : QStringLiteral("Attenzione: Codice DDT non valido, solo cifre! ");
        return check;
    }
    if (!aboveZero(h.numero)) {
        check.message =
            isQuote(h.numero)
                ? QStringLiteral("Attenzione: Codice Preventivo non valido, il numero deve essere maggiore di 0! ")
                : QStringLiteral("Attenzione: Codice DDT non valido, deve essere maggiore di 0! ");
        return check;
    }
    const bool mustTest = openingNumber.isEmpty()
                          || (isQuote(h.numero) ? h.numero.compare(openingNumber, Qt::CaseInsensitive) != 0
                                                : leadingValue(h.numero) != leadingValue(openingNumber));
    if (mustTest) {
        const DateRange r = yearRange(h.data.year());
        QSqlQuery q = db::ddts::selectNumberAndDate(db, h.numero, r.from, r.until);
        const bool taken = q.next();
        // Unless the number is known to be free, nothing may be saved.
        if (const QString reason = db::failure(q); !reason.isEmpty()) {
            check.message = db::readFailedMessage(reason);
            return check;
        }
        if (taken) {
            check.message = (h.preventivo ? QStringLiteral("Attenzione: Codice Preventivo Duplicato! (")
                                          : QStringLiteral("Attenzione: Codice DDT Duplicato! ("))
                            + q.value(0).toString() + QStringLiteral(" - ") + plainDate(db::fromDbDate(q.value(1)))
                            + QStringLiteral(")");
            return check;
        }
    }
    // The texts come as stored (CR LF line ends): that is what the columns hold.
    if (h.note.size() > kTextLimit) {
        check.message = QStringLiteral("Attenzione: Note troppo lunghe, al massimo %1 caratteri! ").arg(kTextLimit);
        return check;
    }
    if (h.destinazione.size() > kTextLimit) {
        check.message =
            (h.preventivo ? QStringLiteral("Attenzione: Pagamento troppo lungo, al massimo %1 caratteri! ")
                          : QStringLiteral("Attenzione: Destinazione troppo lunga, al massimo %1 caratteri! "))
                .arg(kTextLimit);
        return check;
    }
    // Said on the information line, so that the disabled button has a reason.
    if (h.cliente.isEmpty())
        check.message += fieldMissingMessage(QStringLiteral("Cliente"));
    if (h.note.isEmpty())
        check.message += fieldMissingMessage(QStringLiteral("Note"));
    check.valid = check.message.isEmpty();
    return check;
}

OpenedDocument openDocument(const QSqlDatabase &db, const QString &numero, const QDate &data)
{
    OpenedDocument d;
    // The snapshot before the values shown: a change made in between makes
    // the save ask, never lets it write over the change.
    QSqlQuery row = db::ddts::selectRowidByDate(db, numero, db::toDbDate(data));
    if (row.next()) {
        if (!d.loaded.add(db, QStringLiteral("DDT"), {QStringLiteral("rowid")}, {row.value(0)}, &d.error))
            return d;
    } else if (const QString reason = db::failure(row); !reason.isEmpty()) {
        d.error = db::readFailedMessage(reason);
        return d;
    }
    QSqlQuery q = db::ddts::selectHeader(db, numero, db::toDbDate(data));
    if (!q.next()) {
        if (const QString reason = db::failure(q); !reason.isEmpty())
            d.error = db::readFailedMessage(reason);
        return d;
    }
    d.found = true;
    d.idFattura = q.value(1).toLongLong();
    DocumentHeader &h = d.header;
    h.numero = q.value(0).toString();
    h.preventivo = isQuote(h.numero);
    h.nonFatturare = d.idFattura == -1;
    h.idCliente = q.value(2).toLongLong();
    QString reason;
    h.cliente = clientedesc(db, h.idCliente, &reason);
    const qint64 carrier = q.value(3).toLongLong();
    h.idVettore = carrier ? QString::number(carrier) : QString();
    h.data = db::fromDbDate(q.value(4));
    h.note = q.value(5).toString();
    if (reason.isEmpty())
        h.destinazione = fornitoredest(db, h.numero, h.data, &reason);
    // A header shown with a name or destination it could not read would be
    // saved without them.
    if (!reason.isEmpty()) {
        d.found = false;
        d.error = db::readFailedMessage(reason);
    }
    return d;
}

namespace {

const QString kNotSaved = QStringLiteral("Documento non salvato: ");

// Inside the save's transaction: the numbers of the document's year locked
// against another desk (writelock.h), and the number checked again, now that
// no other desk can take it before this one commits. False with the message
// when the number is no longer free or the check could not run.
bool numberStillFree(const QSqlDatabase &db, const DocumentHeader &h, const QString &openingNumber, QString *message)
{
    QString reason;
    if (!db::lockNumbers(db, QStringLiteral("DDT"), h.data.year(), &reason)) {
        *message = kNotSaved + reason;
        return false;
    }
    const HeaderCheck check = ddt::controllo(db, h, openingNumber);
    *message = check.message;
    return check.valid;
}

} // namespace

SaveResult ddt::inserisci(const QSqlDatabase &db, const DocumentHeader &h, StatusLine &status)
{
    SaveResult result;
    const HeaderCheck check = controllo(db, h, QString());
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
    const QSqlQuery q = db::ddts::insert(db, h.numero, h.idCliente, static_cast<qint64>(leadingValue(h.idVettore)),
                                         h.nonFatturare ? -1 : 0, db::toDbDate(h.data), h.data.year(), h.note,
                                         nullWhenEmpty(h.destinazione));
    if (!db::succeeded(q)) {
        result.message = kNotSaved + db::errorText(q);
        return result;
    }
    if (!transaction.commit()) {
        result.message = kNotSaved + transaction.error();
        return result;
    }
    status.setPanel(1, QStringLiteral("Inserito:"));
    status.setPanel(2, h.cliente + QStringLiteral(" - ") + h.numero);
    result.saved = true;
    result.numero = h.numero;
    return result;
}

SaveResult ddt::aggiorna(const QSqlDatabase &constDb, const DocumentHeader &h, const QString &openingNumber,
                         StatusLine &status, const db::RowSnapshot &loaded)
{
    QSqlDatabase db = constDb;
    SaveResult result;
    const HeaderCheck check = controllo(db, h, openingNumber);
    if (!check.valid) {
        result.message = check.message;
        return result;
    }
    const QString oldNumber = canonicalNumber(openingNumber);
    const DateRange r = yearRange(h.data.year());
    db::Transaction transaction(db);
    if (!transaction.begun()) {
        result.message = kNotSaved + transaction.error();
        return result;
    }
    // Before anything is read for the write: the row as opened here.
    QString reason;
    result.elsewhere = loaded.compare(db, &reason);
    switch (result.elsewhere) {
    case db::StoredChange::None: break;
    case db::StoredChange::Unread: result.message = reason; return result;
    case db::StoredChange::Changed:
        result.message = db::changedElsewhereQuestion(h.preventivo ? kQuoteNoun : kDdtNoun);
        return result;
    case db::StoredChange::Deleted:
        result.message = db::deletedElsewhereMessage(h.preventivo ? kQuoteNoun : kDdtNoun);
        return result;
    }
    QSqlQuery find = db::ddts::selectForUpdate(db, oldNumber, r.from, r.until);
    if (!find.next()) {
        if (const QString reason = db::failure(find); !reason.isEmpty()) {
            result.message = db::readFailedMessage(reason);
            return result;
        }
        result.message = QStringLiteral("Documento %1 non trovato nell'anno %2: nessuna modifica salvata.")
                             .arg(oldNumber)
                             .arg(h.data.year());
        return result;
    }
    const qint64 rowid = find.value(0).toLongLong();
    const qint64 idFattura = find.value(1).toLongLong();
    // Lines are keyed by the number as stored and the year of the document's own date.
    const int oldYear = db::fromDbDate(find.value(2)).year();
    const QString storedNumber = find.value(3).toString();
    // An invoiced DDT keeps the year of its invoice, which may differ from its date's.
    const int anno = idFattura > 0 ? find.value(4).toInt() : h.data.year();
    if (!numberStillFree(db, h, openingNumber, &result.message))
        return result;
    QSqlQuery q(db);
    bool ok = true;
    // The lines follow every change of number, whatever the kind of the new one.
    if (h.numero != storedNumber || oldYear != h.data.year()) {
        q = db::ddtlines::renumberDocument(db, h.numero, h.data.year(), storedNumber, oldYear);
        ok = db::succeeded(q);
    }
    if (ok) {
        q = db::ddts::update(db, rowid, h.numero, idFattura == 0 && h.nonFatturare ? -1 : idFattura, h.idCliente,
                             static_cast<qint64>(leadingValue(h.idVettore)), db::toDbDate(h.data), anno, h.note,
                             nullWhenEmpty(h.destinazione));
        ok = db::succeeded(q);
    }
    if (!ok || !transaction.commit()) {
        result.message = kNotSaved + (ok ? transaction.error() : db::errorText(q));
        return result;
    }
    status.setPanel(1, QStringLiteral("Aggiornato:"));
    status.setPanel(2, h.cliente + QStringLiteral(" - ") + h.numero);
    result.saved = true;
    result.numero = h.numero;
    return result;
}

} // namespace brevano::documents
