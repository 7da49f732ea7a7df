/*
 * Validates and saves the supplier entry form: field names, limits and defaults come from one
 * table indexed by SupplierField, validateSupplier gathers every problem into one message, and
 * saveSupplier runs it again before writing. Editing an existing supplier needs loadSupplier
 * first, whose snapshot saveSupplier compares inside the transaction, so a change made elsewhere
 * is reported instead of overwritten. A new supplier takes the typed code when the code box is
 * checked, otherwise the next id.
 */
#include "registry/supplierform.h"
#include "db/query.h"
#include "db/tables/supplierstable.h"

#include "app/fieldmessages.h"
#include "app/numberread.h"
#include "db/nextid.h"
#include "db/schema.h"
#include "db/transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <limits>
#include <optional>

namespace brevano::registry {

namespace {

struct FieldInfo {
    const char *name;   // UTF-8
    const char *column; // its Fornitori column, whose size is the limit
    int limit;          // otherwise
};

// Indexed by the SupplierField value, so the order here must match that enum; the first eight rows
// are the text fields validateSupplier walks.
const FieldInfo kFieldInfos[] = {
    {"Ragione Sociale", "RS", 0},  {"Partita Iva", "PI", 0},    {"Indirizzo", "Indirizzo", 0}, {"CAP", "CAP", 0},
    {"Città", "Citta", 0},         {"Telefono", "Telefono", 0}, {"E-mail", "email", 0},        {"Note", "note", 0},
    {"Id Fornitore", nullptr, 10},
};

const FieldInfo &info(SupplierField field)
{
    return kFieldInfos[static_cast<int>(field)];
}

// The code typed in the code box: its leading numeric value, when that is a
// whole number other than 0 that a code can hold.
std::optional<qint64> typedCode(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const double v = leadingValue(text);
    // Rejects 0, fractions and values outside 32 bits, e.g. 12.5 or 3000000000 give none while 42
    // gives 42.
    if (v == 0 || v != std::floor(v) || v < std::numeric_limits<qint32>::min()
        || v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint64>(v);
}

QString tipoOf(const SupplierForm &form)
{
    return form.carrier ? QStringLiteral("V") : QStringLiteral("F");
}

// Aggregate order follows db::Supplier's members: id, TIPO, then the eight texts in form order.
db::Supplier rowOf(const SupplierForm &form, qint64 id)
{
    return {id,       tipoOf(form), form.rs,       form.pi,    form.indirizzo,
            form.cap, form.citta,   form.telefono, form.email, form.note};
}

SupplierSaveResult failed(const QString &reason)
{
    SupplierSaveResult r;
    r.outcome = SupplierSaveOutcome::Failed;
    r.error = reason;
    return r;
}

} // namespace

QString supplierFieldName(SupplierField field)
{
    return QString::fromUtf8(info(field).name);
}

int supplierFieldLimit(SupplierField field)
{
    const FieldInfo &i = info(field);
    // Text fields take their limit from the column size; the code box, with no column, uses 10.
    return i.column ? db::textColumnSize(QStringLiteral("Fornitori"), QLatin1String(i.column)) : i.limit;
}

QString supplierFieldDefault(SupplierField field)
{
    switch (field) {
    // Rs and Code start empty, Note starts as - followed by CR LF, and every other text field as
    // -.
    case SupplierField::Rs:
    case SupplierField::Code: return QString();
    case SupplierField::Note: return QStringLiteral("-\r\n");
    default: return QStringLiteral("-");
    }
}

QString supplierFieldInfo(SupplierField field, int length)
{
    return supplierFieldName(field) + QStringLiteral(", massima lunghezza ( ")
           + QString::number(supplierFieldLimit(field)) + QStringLiteral(" ), spazi usati ( ") + QString::number(length)
           + QStringLiteral(" )");
}

int supplierFormBytes(const SupplierForm &f)
{
    // Counts QString units of the eight text fields; the code text is not included.
    return static_cast<int>(f.rs.size() + f.pi.size() + f.indirizzo.size() + f.cap.size() + f.citta.size()
                            + f.telefono.size() + f.email.size() + f.note.size());
}

QString supplierCancelQuestion(int bytes)
{
    return QStringLiteral("Sei sicuro di annullare l'inserimento - Bytes ( ") + QString::number(bytes)
           + QStringLiteral(" )");
}

QString supplierCancelInfo(int bytes)
{
    return QStringLiteral("Annulla l'inserimento dei dati: Bytes ( ") + QString::number(bytes) + QStringLiteral(" )");
}

QString supplierMissingMessage()
{
    return QStringLiteral("Il fornitore non esiste più: nessuna modifica salvata.");
}

SupplierValidation validateSupplier(const QSqlDatabase &db, const SupplierForm &form)
{
    SupplierValidation v;
    if (form.defineCode) {
        const std::optional<qint64> code = typedCode(form.codeText);
        if (!code) {
            v.valid = false;
            v.info = QStringLiteral("Attenzione: Codice Fornitore Assente! ");
        } else if (form.isNew || *code != form.editedId) {
            QSqlQuery q = db::suppliers::firstIdAndName(db, *code);
            const bool taken = q.next();
            // Unless the code is known to be free, nothing may be saved.
            if (const QString reason = db::failure(q); !reason.isEmpty()) {
                v.valid = false;
                v.info = db::readFailedMessage(reason);
            } else if (taken) {
                v.valid = false;
                // The message quotes the row found, its code and then its name.
                v.info = QStringLiteral("Attenzione: Codice Fornitore Duplicato! (") + q.value(0).toString()
                         + QStringLiteral(" - ") + q.value(1).toString() + u')';
            }
        }
    }
    // Every text field, then the engine's limit on each: it refuses a text
    // longer than its column.
    const QString *all[] = {&form.rs,    &form.pi,       &form.indirizzo, &form.cap,
                            &form.citta, &form.telefono, &form.email,     &form.note};
    for (int i = 0; i < 8; ++i) {
        const auto field = static_cast<SupplierField>(i);
        // For Ragione Sociale the default - also counts as missing; for the other fields - is
        // accepted.
        const bool missing = all[i]->isEmpty() || (field == SupplierField::Rs && *all[i] == QLatin1String("-"));
        if (missing) {
            v.valid = false;
            // Messages are appended, not replaced, so one check reports every empty and overlong
            // field after any code message.
            v.info += fieldMissingMessage(supplierFieldName(field));
        }
    }
    for (int i = 0; i < 8; ++i) {
        const auto field = static_cast<SupplierField>(i);
        // Compares the QString length with the limit, e.g. a 41-character address against a
        // 40-wide column fails.
        if (all[i]->size() > supplierFieldLimit(field)) {
            v.valid = false;
            v.info += fieldTooLongMessage(supplierFieldName(field), supplierFieldLimit(field));
        }
    }
    return v;
}

qint64 nextSupplierId(const QSqlDatabase &db, QString *error)
{
    return db::suppliers::nextId(db, error);
}

LoadedSupplier loadSupplier(const QSqlDatabase &db, qint64 id)
{
    LoadedSupplier out;
    QSqlQuery find = db::suppliers::firstRowid(db, id);
    // No row gives an empty error when the read succeeded and a read-failed message otherwise; row
    // stays empty either way.
    if (!find.next()) {
        out.error = db::failure(find);
        if (!out.error.isEmpty())
            out.error = db::readFailedMessage(out.error);
        return out;
    }
    const qint64 rowid = find.value(0).toLongLong();
    // Releases the lookup's result before the snapshot and rowAt issue further reads.
    find.finish();
    // The snapshot before the values shown: a change made in between makes
    // the save ask, never lets it write over the change.
    if (!out.snapshot.add(db, QStringLiteral("Fornitori"), {QStringLiteral("rowid")}, {rowid}, &out.error))
        return out;
    QSqlQuery q = db::suppliers::rowAt(db, rowid);
    if (q.next())
        out.row = db::suppliers::fromRecord(q);
    else if (const QString reason = db::failure(q); !reason.isEmpty())
        out.error = db::readFailedMessage(reason);
    return out;
}

SupplierSaveResult saveSupplier(const QSqlDatabase &database, const SupplierForm &form)
{
    SupplierSaveResult result;
    // Validation repeats the duplicate-code lookup, so a code taken since the form was checked is
    // refused before the transaction opens.
    if (!validateSupplier(database, form).valid) {
        result.outcome = SupplierSaveOutcome::Invalid;
        return result;
    }
    QSqlDatabase db = database;
    db::Transaction transaction(db);
    if (!transaction.begun())
        return failed(transaction.error());
    // A valid form with the box checked always holds a code other than 0.
    const qint64 typed = form.defineCode ? typedCode(form.codeText).value_or(0) : 0;

    if (form.isNew) {
        QString error;
        // An id of 0 is treated as failure and the transaction is not committed.
        const qint64 id = typed != 0 ? typed : nextSupplierId(db, &error);
        if (id == 0)
            return failed(error);
        const QSqlQuery q = db::suppliers::insert(db, rowOf(form, id));
        if (!db::succeeded(q))
            return failed(db::errorText(q));
        result.outcome = SupplierSaveOutcome::Inserted;
        result.id = id;
    } else {
        QString reason;
        // The snapshot comparison runs inside the transaction and before the lookup, so nothing is
        // written when the stored row changed or went away.
        switch (form.loaded.compare(db, &reason)) {
        case db::StoredChange::None: break;
        case db::StoredChange::Unread: return failed(reason);
        case db::StoredChange::Changed: result.outcome = SupplierSaveOutcome::ChangedElsewhere; return result;
        case db::StoredChange::Deleted: result.outcome = SupplierSaveOutcome::DeletedElsewhere; return result;
        }
        // Looked up by the code being edited, not the typed one, so a changed code rewrites the
        // original row.
        QSqlQuery find = db::suppliers::firstRowid(db, form.editedId);
        if (!db::succeeded(find))
            return failed(db::errorText(find));
        if (!find.next()) {
            if (!db::succeeded(find))
                return failed(db::failure(find));
            result.outcome = SupplierSaveOutcome::Missing;
            return result;
        }
        const qint64 rowid = find.value(0).toLongLong();
        // A zero typed code (box unchecked) keeps the edited code.
        const qint64 id = typed != 0 ? typed : form.editedId;
        const QSqlQuery q = db::suppliers::updateRow(db, rowid, rowOf(form, id));
        if (!db::succeeded(q))
            return failed(db::errorText(q));
        result.outcome = SupplierSaveOutcome::Updated;
        result.id = id;
    }
    // Both branches fall through to here; every early return leaves the transaction uncommitted.
    if (!transaction.commit())
        return failed(transaction.error());
    return result;
}

} // namespace brevano::registry
