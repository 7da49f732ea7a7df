#pragma once
// The header of an invoice as its entry window edits it: number, date,
// customer, payment terms and notes; validation and saving.
#include "db/rowsnapshot.h"
#include "registry/paymentterms.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace brevano::documents {

struct InvoiceHeader {
    QString numero; // as typed
    QDate data;
    qint64 clienteId = 0; // 0 until a customer is chosen
    QString cliente;      // the customer's name as shown
    registry::PaymentTerms pagamento;
    QString note; // as stored ("-" and CR LF for blank notes)
};

// The payment fields after taking in a terms text: a text without "~" changes
// only the description; otherwise the text is split at its "~" (missing day
// counts become empty).
registry::PaymentTerms takePaymentTerms(const QString &text, const registry::PaymentTerms &current);

struct InvoiceCheck {
    bool valid = false;
    QString message; // the information line: why it is invalid, empty when valid
};

// The typed number as a positive whole number fitting the column; 0 otherwise.
qint64 invoiceNumber(const QString &typed);

// Validation of the entry window. formerNumber is the number of the invoice
// being changed, "" for a new one.
namespace invoice {
InvoiceCheck controllo(const QSqlDatabase &db, const InvoiceHeader &h, const QString &formerNumber);
} // namespace invoice

struct OpenedInvoice {
    bool found = false;
    QString error; // set when the database could not be read (found is then false)
    InvoiceHeader header;
    // Its Fatture row as read (all but Pagata, which the save recomputes from
    // the instalments), for the save.
    db::RowSnapshot loaded;
};
// The invoice of that number and year, for changing it.
OpenedInvoice openInvoice(const QSqlDatabase &db, qint64 number, int year);

struct InvoiceSave {
    bool saved = false;
    QString message; // why nothing was saved
    qint64 number = 0;
    int year = 0;
    // Not None: the invoice was changed or deleted at another desk since it
    // was opened; nothing was written (message says so).
    db::StoredChange elsewhere = db::StoredChange::None;
};
inline constexpr db::RecordNoun kInvoiceNoun{"La fattura", true};

// "Inserisci": a new invoice with Pagata 0.
namespace invoice {
InvoiceSave inserisci(const QSqlDatabase &db, const InvoiceHeader &h);
// "Aggiorna": the invoice formerNumber of the chosen date's year. A new
// number is carried to its lines, its instalments and its DDTs; Pagata
// becomes the sum of its paid instalments. All in one transaction; when the
// invoice is not found in that year nothing is written.
// loaded: the invoice as opened (OpenedInvoice::loaded).
InvoiceSave aggiorna(const QSqlDatabase &db, const InvoiceHeader &h, const QString &formerNumber,
                     const db::RowSnapshot &loaded = db::RowSnapshot());
} // namespace invoice

} // namespace brevano::documents
