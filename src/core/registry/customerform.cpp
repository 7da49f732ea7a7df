/*
 * Field rules, checks and saving for the customer editor. kFields maps each field to its label and
 * either a Clienti column, whose schema size is the limit, or a fixed limit. controlloCliente
 * collects every problem into one info line; saveCustomer reruns it, then inserts or, after
 * comparing form.loaded with the stored rows, updates, runs the form's extra writes with the final
 * code and commits all in one transaction before setting the status panels.
 */
#include "registry/customerform.h"

#include "db/transaction.h"

#include "app/fieldmessages.h"
#include "app/numberread.h"
#include "db/schema.h"
#include "registry/paymentterms.h"

#include <QSqlError>
#include <cmath>

namespace brevano::registry {

namespace {

struct FieldRule {
    CustomerField field;
    const char *name;
    const char *column; // its Clienti column, whose size is the limit
    int limit;          // otherwise
};

// The payment description leaves room in Pagamento for the three offsets and
// their "~"; the code box holds a six-digit code.
const FieldRule kFields[] = {
    {CustomerField::RagioneSociale, "Ragione Sociale", "RS", 0},
    {CustomerField::PartitaIva, "Partita Iva", "PI", 0},
    {CustomerField::Indirizzo, "Indirizzo", "Indirizzo", 0},
    {CustomerField::Cap, "CAP", "CAP", 0},
    {CustomerField::Citta, "Città", "Citta", 0},
    {CustomerField::Telefono, "Telefono", "Telefono", 0},
    {CustomerField::Email, "E-mail", "email", 0},
    {CustomerField::Note, "Note", "note", 0},
    {CustomerField::Pagamento, "Pagamento", nullptr, 240},
    {CustomerField::IdCliente, "Id cliente", nullptr, 6},
};

// A field absent from kFields falls back to the first entry, Ragione Sociale.
const FieldRule &fieldInfo(CustomerField field)
{
    for (const FieldRule &s : kFields)
        if (s.field == field)
            return s;
    return kFields[0];
}

} // namespace

int customerFieldLimit(CustomerField field)
{
    const FieldRule &s = fieldInfo(field);
    // Pagamento has no column and answers 240; Note answers the size of the Clienti note column
    // from the schema.
    return s.column ? db::textColumnSize(QStringLiteral("Clienti"), QLatin1String(s.column)) : s.limit;
}

int customerArt9Limit()
{
    return db::textColumnSize(QStringLiteral("Clienti"), QStringLiteral("art9"));
}

QString customerFieldName(CustomerField field)
{
    return QString::fromUtf8(fieldInfo(field).name);
}

QString customerFieldInfo(CustomerField field, int length)
{
    return customerFieldName(field) + QStringLiteral(", massima lunghezza ( ")
           + QString::number(customerFieldLimit(field)) + QStringLiteral(" ), spazi usati ( ") + QString::number(length)
           + QStringLiteral(" )");
}

QString customerFieldDefault(CustomerField field)
{
    // Note's default carries a CR LF after the dash, unlike every other field.
    return field == CustomerField::Note ? QStringLiteral("-\r\n") : QStringLiteral("-");
}

qint64 customerCodeValue(const QString &codeText)
{
    const double v = leadingValue(codeText);
    // A value that is not finite or lies outside the 32-bit signed range gives 0, which
    // controlloCliente treats as no code; 2.6 rounds to 3.
    if (!std::isfinite(v) || std::fabs(v) > 2147483647.0)
        return 0;
    return static_cast<qint64>(std::llround(v));
}

CustomerCheck controlloCliente(const QSqlDatabase &db, const CustomerForm &form)
{
    CustomerCheck out;
    if (form.defineCode) {
        const qint64 code = customerCodeValue(form.codeText);
        // An empty box and code 0 are the same missing code; this message is assigned, not
        // appended, so it leads the line.
        if (form.codeText.isEmpty() || code == 0) {
            out.valid = false;
            out.info = QStringLiteral("Attenzione: Codice cliente Assente! ");
        } else if (!form.editedId || code != *form.editedId) {
            QString error;
            if (const auto other = findCustomer(db, code, &error)) {
                out.valid = false;
                out.info = QStringLiteral("Attenzione: Codice cliente Duplicato! (") + QString::number(other->id)
                           + QStringLiteral(" - ") + other->rs + QStringLiteral(")");
            } else if (!error.isEmpty()) {
                out.valid = false;
                out.info = QStringLiteral("Errore: ") + error;
            }
        }
    }
    // Only Ragione Sociale also rejects a lone "-"; the other fields fail only when empty.
    if (form.rs.isEmpty() || form.rs == QLatin1String("-")) {
        out.valid = false;
        out.info += fieldMissingMessage(customerFieldName(CustomerField::RagioneSociale));
    }
    const std::pair<CustomerField, const QString *> others[] = {
        {CustomerField::PartitaIva, &form.pi},     {CustomerField::Indirizzo, &form.indirizzo},
        {CustomerField::Cap, &form.cap},           {CustomerField::Citta, &form.citta},
        {CustomerField::Telefono, &form.telefono}, {CustomerField::Email, &form.email},
        {CustomerField::Note, &form.note},         {CustomerField::Pagamento, &form.pagamento}};
    for (const auto &[field, text] : others) {
        if (text->isEmpty()) {
            out.valid = false;
            out.info += fieldMissingMessage(customerFieldName(field));
        }
    }
    return out;
}

Customer customerFromForm(const CustomerForm &form)
{
    Customer c;
    c.rs = form.rs;
    c.pi = form.pi;
    c.indirizzo = form.indirizzo;
    c.cap = form.cap;
    c.citta = form.citta;
    c.telefono = form.telefono;
    c.email = form.email;
    c.note = form.note;
    // composePaymentTerms joins the description and the three offsets into the one Pagamento
    // column.
    c.pagamento = composePaymentTerms({form.pagamento, form.sca1, form.sca2, form.sca3});
    c.art9 = form.art9.isEmpty() ? QStringLiteral("-") : form.art9;
    return c;
}

CustomerSaveResult saveCustomer(const QSqlDatabase &db, const CustomerForm &form, StatusLine &status,
                                const QString &registerName)
{
    CustomerSaveResult result;
    // An invalid form returns result as default-constructed, touching neither the database nor the
    // status line.
    if (!controlloCliente(db, form).valid)
        return result;
    Customer c = customerFromForm(form);
    // An empty reason keeps whatever error the failing call already wrote into result.error.
    auto failed = [&result](const QString &reason) {
        result.outcome = CustomerSave::Failed;
        if (!reason.isEmpty())
            result.error = reason;
        return result;
    };
    db::Transaction transaction(db);
    if (!transaction.begun())
        return failed(transaction.error());
    if (!form.editedId) {
        // Without a typed code the next free code is taken; a code of 0 from either source stops
        // the insert.
        c.id = form.defineCode ? customerCodeValue(form.codeText) : ultimoforn(db, &result.error);
        if (c.id == 0 || !insertCustomer(db, c, &result.error))
            return failed(QString());
    } else {
        // A stored row that differs from the loaded snapshot, or has gone, ends the save with
        // nothing written.
        switch (form.loaded.compare(db, &result.error)) {
        case db::StoredChange::None: break;
        case db::StoredChange::Unread: return failed(QString());
        case db::StoredChange::Changed: result.outcome = CustomerSave::ChangedElsewhere; return result;
        case db::StoredChange::Deleted: result.outcome = CustomerSave::DeletedElsewhere; return result;
        }
        // The update targets editedId but may give the row a new code, which
        // updateCustomerInTransaction carries over to the own tables keyed by IdCliente.
        c.id = form.defineCode ? customerCodeValue(form.codeText) : *form.editedId;
        switch (updateCustomerInTransaction(db, *form.editedId, c, &result.error)) {
        case CustomerWrite::Failed: return failed(QString());
        case CustomerWrite::NotFound: result.outcome = CustomerSave::NotFound; return result;
        case CustomerWrite::Done: break;
        }
    }
    // Extra writes get the final code, so they follow a code change; any failure returns before
    // commit.
    for (const CustomerExtraWrite &write : form.extraWrites)
        if (!write(db, c.id, &result.error))
            return failed(QString());
    if (!transaction.commit())
        return failed(transaction.error());
    result.id = c.id;
    if (!form.editedId) {
        result.outcome = CustomerSave::Inserted;
        status.setPanel(1, QStringLiteral("Inserito:"));
        status.setPanel(2, c.rs);
    } else {
        result.outcome = CustomerSave::Updated;
        status.setPanel(1, QStringLiteral("Aggiornato:"));
        // Panel 2 shows registerName on update but the new company name on insert.
        status.setPanel(2, registerName);
    }
    return result;
}

bool snapshotCustomer(const QSqlDatabase &db, qint64 id, db::RowSnapshot *snapshot, QString *error)
{
    *snapshot = db::RowSnapshot();
    const QStringList byCustomer{QStringLiteral("IdCliente")};
    // The customer row plus its FatturaElettronicaClienti and BancheClienti rows are captured, so
    // a change to any of them counts as a change elsewhere.
    return snapshot->add(db, QStringLiteral("Clienti"), {QStringLiteral("Id")}, {id}, error)
           && snapshot->add(db, QStringLiteral("FatturaElettronicaClienti"), byCustomer, {id}, error)
           && snapshot->add(db, QStringLiteral("BancheClienti"), byCustomer, {id}, error);
}

int customerFormBytes(const CustomerForm &form)
{
    qsizetype n = 0;
    // Only these eight text fields count, as QString characters; payment pieces, art9 and the code
    // box are left out.
    for (const QString *text :
         {&form.rs, &form.pi, &form.indirizzo, &form.cap, &form.citta, &form.telefono, &form.email, &form.note})
        n += text->size();
    return static_cast<int>(n);
}

QString customerCancelQuestion(int bytes)
{
    return QStringLiteral("Sei sicuro di annullare l'inserimento - Bytes ( %1 )").arg(bytes);
}

QString customerCancelInfo(int bytes)
{
    return QStringLiteral("Annulla l'inserimento dei dati: Bytes ( %1 )").arg(bytes);
}

} // namespace brevano::registry
