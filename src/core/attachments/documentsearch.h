#pragma once
// The document searches of the attachment editor ("Documento: "): quotes,
// DDTs or invoices by number, by customer, or all of a year; and the linked
// document that "Stampa con allegato" prints.
#include "attachments/linkfile.h"
#include "reports/documentprint.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace brevano::attachments {

enum class LinkKind { Preventivo, DDT, Fattura };
enum class SearchBy { Numero, Cliente };

// "P", "D" or "F".
QString typeLetter(LinkKind kind);

struct DocumentSearch {
    LinkKind kind = LinkKind::Preventivo;
    SearchBy by = SearchBy::Cliente;
    QString text;
    int year = 0;
};

struct FoundDocument {
    QString numero; // invoices: the invoice number
    QString cliente;
    QDate data;
};

// The documents the search selects:
// - by number, a number n > 0 (the text's leading value; for quotes the
//   typed digits are given the "P-" prefix, which may also be typed): that
//   document of year Y;
// - by customer, a non-empty text: the documents of the first customer whose
//   name contains the text (invoices: also for an empty text);
// - otherwise all of year Y.
// Quotes and DDTs of year Y by date, in number order; invoices of Anno Y.
// nullopt for a negative number (the results stay as they were) and for a
// failed read (error then holds the message to show).
std::optional<QList<FoundDocument>> searchDocuments(const QSqlDatabase &db, const DocumentSearch &search,
                                                    QString *error = nullptr);

// The link row made from a result: number, type, customer, year of the date.
DocumentLink linkFor(const FoundDocument &found, LinkKind kind);

// The document a link names, as its print needs it.
struct LinkedDocument {
    bool found = false;
    QString error; // a failed read: nothing is printed
    LinkKind kind = LinkKind::DDT;
    print::DocumentPrintInput document; // quotes and DDTs, with their lines
    // invoices
    qint64 fattura = 0;
    qint64 clienteId = 0;
    QDate data;
    QString metodo;
};

// Quotes and DDTs by number (without regard to case) and the year of their
// date; invoices by number and Anno. An unknown type finds nothing.
LinkedDocument linkedDocument(const QSqlDatabase &db, const DocumentLink &link);

} // namespace brevano::attachments
