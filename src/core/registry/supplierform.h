#pragma once
// The supplier editor's rules: field limits and defaults, the info line,
// validation (controllo), the next code (ultimoforn) and saving.
#include "db/rowsnapshot.h"
#include "registry/supplier.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace brevano::registry {

// The editor's text fields, in order: Ragione Sociale, Partita Iva,
// Indirizzo, C.A.P., Città, Telefono, E-mail, Note, Id Fornitore (code box).
enum class SupplierField { Rs, Pi, Indirizzo, Cap, Citta, Telefono, Email, Note, Code };

// The field's name in the info line and its limit in characters: the size of
// its column (the code box holds ten digits).
QString supplierFieldName(SupplierField field);
int supplierFieldLimit(SupplierField field);
// The value a new supplier's field starts with ("" for the name and the code,
// "-" CR LF for the notes, "-" for the others).
QString supplierFieldDefault(SupplierField field);

// "Ragione Sociale, massima lunghezza ( 50 ), spazi usati ( 3 )".
QString supplierFieldInfo(SupplierField field, int length);

// What the editor holds when it validates or saves.
struct SupplierForm {
    QString rs;
    QString pi;
    QString indirizzo;
    QString cap;
    QString citta;
    QString telefono;
    QString email;
    QString note;
    bool carrier = false;    // "Vettore" chosen: TIPO "V", otherwise "F"
    bool defineCode = false; // "Definisci Fornitore" checked
    QString codeText;        // the code box
    bool isNew = true;
    qint64 editedId = 0;    // the supplier being edited (existing only)
    db::RowSnapshot loaded; // its row as the editor read it
};

// The supplier being opened for a change, as stored now (its first row with
// the code), with the snapshot its save compares; no row when it is gone or
// could not be read (error says why).
struct LoadedSupplier {
    std::optional<Supplier> row;
    db::RowSnapshot snapshot;
    QString error;
};
LoadedSupplier loadSupplier(const QSqlDatabase &db, qint64 id);
inline constexpr db::RecordNoun kSupplierNoun{"Il fornitore"};

// The characters of the eight text fields, for "Annulla".
int supplierFormBytes(const SupplierForm &form);
// "Sei sicuro di annullare l'inserimento - Bytes ( n )" and the info line of
// the focused "Annulla" button.
QString supplierCancelQuestion(int bytes);
QString supplierCancelInfo(int bytes);

// controllo: valid, or invalid with the info line's text saying why: the
// code problem, then each field missing or too long.
struct SupplierValidation {
    bool valid = true;
    QString info;
};
SupplierValidation validateSupplier(const QSqlDatabase &db, const SupplierForm &form);

// ultimoforn: the next supplier code (highest code + 1, 1 when none).
qint64 nextSupplierId(const QSqlDatabase &db, QString *error = nullptr);

// Saves after validating: a new supplier gets the typed code or the next
// one; an existing one is rewritten (its code too when one is typed).
// ChangedElsewhere, DeletedElsewhere: the stored row is no longer the one the
// editor loaded (form.loaded); nothing is written.
enum class SupplierSaveOutcome { Inserted, Updated, Invalid, Missing, Failed, ChangedElsewhere, DeletedElsewhere };
struct SupplierSaveResult {
    SupplierSaveOutcome outcome = SupplierSaveOutcome::Failed;
    qint64 id = 0; // the code saved
    QString error; // Failed: the engine's reason
};
SupplierSaveResult saveSupplier(const QSqlDatabase &db, const SupplierForm &form);

// Told when the supplier being edited was deleted meanwhile.
QString supplierMissingMessage();

} // namespace brevano::registry
