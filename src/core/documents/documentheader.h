#pragma once
// The header of a DDT or quote, as the header window edits it: validation,
// and saving a new document or a change.
#include "db/rowsnapshot.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace brevano {
class StatusLine;
}

namespace brevano::documents {

// The note and the destination hold at most this many characters as stored.
inline constexpr int kTextLimit = 255;

struct DocumentHeader {
    QString numero;
    bool preventivo = false;   // "Preventivo"
    bool nonFatturare = false; // "Non Fatturare"
    QDate data;
    qint64 idCliente = 0;
    QString cliente;      // the customer's name as shown
    QString idVettore;    // the carrier id as held beside its name; "" for none
    QString note;         // as stored, with CR LF line ends
    QString destinazione; // "Pagamento:" for a quote; Null when empty; CR LF
};

struct HeaderCheck {
    bool valid = false;
    QString message; // the information line: why it is invalid, empty when valid
};

// Validation of the header window. openingNumber is the number of the document
// being changed, "" for a new one.
namespace ddt {
HeaderCheck controllo(const QSqlDatabase &db, const DocumentHeader &h, const QString &openingNumber);
} // namespace ddt

// The header of a document being changed, as the window shows it.
struct OpenedDocument {
    bool found = false;
    QString error; // set when the database could not be read (found is then false)
    DocumentHeader header;
    qint64 idFattura = 0;
    db::RowSnapshot loaded; // its DDT row as read, for the save
};
OpenedDocument openDocument(const QSqlDatabase &db, const QString &numero, const QDate &data);

struct SaveResult {
    bool saved = false;
    QString message; // why nothing was saved
    QString numero;  // the number the register reloads with
    // Not None: the document was changed or deleted at another desk since it
    // was opened (see OpenedDocument::loaded); nothing was written.
    db::StoredChange elsewhere = db::StoredChange::None;
};
inline constexpr db::RecordNoun kDdtNoun{"Il DDT"};
inline constexpr db::RecordNoun kQuoteNoun{"Il preventivo"};

// "Inserisci": a new document. "Aggiorna": the document of openingNumber in the
// year of the chosen date; a change of number moves its lines with it, in one
// transaction, and an invoiced DDT keeps its invoice's year in Anno. Writes the
// status texts.
namespace ddt {
SaveResult inserisci(const QSqlDatabase &db, const DocumentHeader &h, StatusLine &status);
// loaded: the document as opened; when its row is no longer as read, nothing
// is written and the result says so (elsewhere).
SaveResult aggiorna(const QSqlDatabase &db, const DocumentHeader &h, const QString &openingNumber, StatusLine &status,
                    const db::RowSnapshot &loaded = db::RowSnapshot());
} // namespace ddt

// Text that "Beni" and "Colli" append to the note.
inline constexpr auto kNoteGoods = "ASPETTO ESTERIORE DEI BENI: -; ";
inline constexpr auto kNotePackages = "NUMERO COLLI: 1; ";

} // namespace brevano::documents
