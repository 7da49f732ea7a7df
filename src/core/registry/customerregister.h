#pragma once
// The customer register's actions that talk to the user: deleting a customer
// or a payment-terms row after the question, the payment-terms "Ok", and the
// texts the register shows.
#include "app/clock.h"
#include "app/dialogs.h"
#include "app/statusline.h"
#include "db/rowsnapshot.h"
#include "registry/paymentterms.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>

namespace brevano::registry {

inline constexpr auto kCustomerRegisterCaption = "Clienti:";
inline constexpr auto kStatusCustomer = "cliente:";
inline constexpr auto kStatusEditing = "In modifica:";
inline constexpr auto kStatusDeleting = "In eliminazione:";
inline constexpr auto kDeleteTitle = "Avviso:";

// "Sei sicuro di voler eliminare " followed by what is deleted.
QString deleteQuestion(const QString &what);

enum class DeleteOutcome { Declined, Deleted, NotFound, Failed };

// elimina: status "In eliminazione:" and the name, then the question. No puts
// the status back to "cliente:" and the name. Yes deletes the customer row
// (only that row) when it still exists; error holds the reason of a failure.
DeleteOutcome eliminaCliente(const QSqlDatabase &db, Dialogs &dialogs, StatusLine &status, qint64 id,
                             const QString &name, QString *error);

// The payment-terms panel's "Elimina": asks about the description, then deletes the row.
DeleteOutcome eliminaPagamento(const QSqlDatabase &db, Dialogs &dialogs, qint64 id, const QString &descrizione,
                               QString *error);

// The payment-terms panel's "Ok": rewrites row `id` when updating, otherwise adds
// a row with the next code. The description is stored as description~d1~d2~d3.
bool salvaPagamento(const QSqlDatabase &db, bool updating, qint64 id, const PaymentTerms &terms, QString *error);

// The payment term clicked in the panel, as stored now (its first row), with
// the snapshot its "Ok" compares; none when it is gone or could not be read
// (error says why).
struct LoadedPaymentTerm {
    std::optional<QString> descrizione;
    db::RowSnapshot snapshot;
    QString error;
};
LoadedPaymentTerm loadPaymentTerm(const QSqlDatabase &db, qint64 id);
// "Ok" on a row being changed: rewrites it unless it is no longer as loaded
// (changed or deleted at another desk), when nothing is written.
enum class PaymentTermSave { Saved, ChangedElsewhere, DeletedElsewhere, Failed };
PaymentTermSave aggiornaPagamento(const QSqlDatabase &db, qint64 id, const PaymentTerms &terms,
                                  const db::RowSnapshot &loaded, QString *error);
inline constexpr db::RecordNoun kPaymentTermNoun{"Il pagamento"};

// The pop-up menu's "Esci a windows...": true when the user confirms.
bool askEsciAWindows(Dialogs &dialogs);

// The two dates of a customer statement: input boxes titled "Richiesta", "Dal..."
// and "Al...", each proposing today as dd/mm/yyyy. Nothing when either is
// cancelled, empty or not a date (the second is not asked then).
std::optional<std::pair<QDate, QDate>> askStatementDates(Dialogs &dialogs, const Clock &clock);

// A typed date: dd/mm/yyyy, also with one-digit day or month, "-" or "." as separator.
QDate readTypedDate(const QString &text);

// The print panel's "Analitica:" heading for the chosen customer.
QString analiticaHeading(const QString &name, qint64 id);

} // namespace brevano::registry
