#pragma once
// The customer editor's rules: field limits and info-line texts, validation
// (controllo), saving a new or an existing customer, and the cancel question.
#include "app/statusline.h"
#include "db/rowsnapshot.h"
#include "registry/customer.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include <QList>

namespace brevano::registry {

// The fields that report on the info line, with their name and limit.
enum class CustomerField {
    RagioneSociale, // 50, as the columns hold them
    PartitaIva,     // 16
    Indirizzo,      // 100
    Cap,            // 5
    Citta,          // 50
    Telefono,       // 50
    Email,          // 50
    Note,           // 255
    Pagamento,      // 240, the payment description
    IdCliente,      // 6, the code box of "Definisci Cliente:"
};

// The characters the field accepts: its column's size, or the payment
// description's and the code box's own limit.
int customerFieldLimit(CustomerField field);
QString customerFieldName(CustomerField field);
// "Ragione Sociale, massima lunghezza ( 50 ), spazi usati ( 3 )"
QString customerFieldInfo(CustomerField field, int length);

inline constexpr int kOffsetLimit = 3; // each due-date offset
int customerArt9Limit();               // "Articolo 9 (Imp/Exp)": its column's size

// What a field left empty becomes: "-", and "-" CR LF for the notes.
QString customerFieldDefault(CustomerField field);

// The editor's fields as they stand.
// A write of the customer's data kept in a table of our own (e-invoice,
// bank), run in the customer's save transaction once its row is written,
// with the customer's code. False with the reason undoes the whole save.
using CustomerExtraWrite = std::function<bool(const QSqlDatabase &db, qint64 customerId, QString *error)>;

struct CustomerForm {
    QString rs, pi, indirizzo, cap, citta, telefono, email, note;
    QString pagamento;        // payment description
    QString sca1, sca2, sca3; // due-date offsets
    QString art9;
    bool defineCode = false;        // "Definisci Cliente:"
    QString codeText;               // its code box
    std::optional<qint64> editedId; // the customer being edited; none for a new one
    QList<CustomerExtraWrite> extraWrites;
    db::RowSnapshot loaded; // the edited customer's rows as the editor read them
};

// The rows the customer editor shows and writes (Clienti and the customer's
// rows in the tables of our own its frames edit), as stored now.
bool snapshotCustomer(const QSqlDatabase &db, qint64 id, db::RowSnapshot *snapshot, QString *error);
inline constexpr db::RecordNoun kCustomerNoun{"Il cliente"};

// The value of a code box: its leading number, rounded to a whole code.
qint64 customerCodeValue(const QString &codeText);

struct CustomerCheck {
    bool valid = true;
    // Why the form is invalid, for the info line: the code problem, then
    // one "Attenzione: ... Assente! " per missing field; empty when valid.
    QString info;
};

// controllo: the code (when defined) must be present and free, the name must
// not be empty or "-", and the other texts must not be empty.
CustomerCheck controlloCliente(const QSqlDatabase &db, const CustomerForm &form);

// The row the form writes (code not included).
Customer customerFromForm(const CustomerForm &form);

// ChangedElsewhere, DeletedElsewhere: the stored customer is no longer the one
// the editor loaded (form.loaded); nothing is written.
enum class CustomerSave { Invalid, Inserted, Updated, NotFound, Failed, ChangedElsewhere, DeletedElsewhere };

struct CustomerSaveResult {
    CustomerSave outcome = CustomerSave::Invalid;
    qint64 id = 0; // code written
    QString error; // Failed: the engine's reason
};

// Saves the form: a new row (code typed or ultimoforn) with status "Inserito:"
// and the new name, or the edited row rewritten with status "Aggiornato:" and
// registerName (the name the register shows for it).
CustomerSaveResult saveCustomer(const QSqlDatabase &db, const CustomerForm &form, StatusLine &status,
                                const QString &registerName);

// "Annulla": characters of the fields from the name to the notes, the question
// and the info-line text on focus.
int customerFormBytes(const CustomerForm &form);
QString customerCancelQuestion(int bytes); // "Sei sicuro di annullare l'inserimento - Bytes ( n )"
QString customerCancelInfo(int bytes);     // "Annulla l'inserimento dei dati: Bytes ( n )"
inline constexpr auto kCustomerCancelTitle = "Avviso!";

inline constexpr auto kCaptionNewCustomer = "Inserimento cliente nuovo:";
inline constexpr auto kCaptionEditCustomer = "Aggiorna Cliente:";

} // namespace brevano::registry
