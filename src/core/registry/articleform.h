#pragma once
// The article editor's rules: its fields as typed, the check that enables
// saving (with its messages, in order) and the save in both modes.
#include "app/statusline.h"
#include "db/rowsnapshot.h"
#include "registry/pricelistregister.h"

#include <QSqlDatabase>
#include <QString>

namespace brevano::registry {

struct ArticleForm {
    QString codice;      // "Codice Oggetto", at most 20
    QString descrizione; // at most 100
    QString fornitore;   // the chosen supplier's text (read-only field)
    qint64 idFornitore = 0;
    QString costo;        // at most 16, decimal comma
    QString prezzo;       // at most 16
    QString iva;          // a choice of vatChoices ("20", "Esente"), or "" (no choice)
    QString note;         // at most 255
    QString valoreMinimo; // at most 16
    QString unita;        // "Pezzi", "Ore", "CM²"
    QString attuali;      // at most 16

    // Modify mode: the code and description of the article as loaded from the
    // register; empty for a new article.
    QString loadedCode;
    QString loadedDescription;
    db::RowSnapshot loaded; // the base row as the editor read it (modify mode)

    bool isNew() const { return loadedCode.isEmpty(); }
};

// Field sizes of the editor: the code and the description are kept shorter
// than their columns; the note holds what its column holds.
constexpr int kCodeLength = 20;
constexpr int kDescriptionLength = 100;
constexpr int kNumberLength = 16;
int articleNoteLength();

// The messages of the error line.
QString duplicateCodeMessage();      // "Codice oggetto già esistente!! "
QString missingDescriptionMessage(); // "Attenzione: Descrizione assente! "
QString missingCodeMessage();        // "Attenzione: Codice Oggetto Assente! "
QString missingSupplierMessage();    // "Attenzione: Fornitore Assente! "
QString missingCostMessage();        // "Attenzione: Costo Assente! "
QString missingPriceMessage();       // "Attenzione: Prezzo Assente! "
QString missingNoteMessage();        // "Attenzione: Note Assenti! "
// A text that is not a number (in the Italian form, decimal comma).
QString invalidCostMessage();    // "Attenzione: Costo non valido! "
QString invalidPriceMessage();   // "Attenzione: Prezzo non valido! "
QString invalidMinimumMessage(); // "Attenzione: Valore Minimo non valido! "

// An amount as typed: a point is its decimal comma ("12.5" shows as "12,5").
QString typedAmount(const QString &text);

// duplicato: some Listino row (base article or customer price) has this code,
// compared case-insensitively and literally, and the code is not the loaded
// code itself. A failed read counts as a duplicate, so nothing is saved on it;
// error (when given) then says why, and controllo shows it instead.
bool duplicato(const QSqlDatabase &db, const QString &code, const QString &loadedCode, QString *error = nullptr);

// controllo: checks the form and returns the error line ("" when valid). It
// also puts "0" into Costo, Prezzo and Valore Minimo when they hold no comma
// and read as zero, and "-" into an empty Note. An amount of zero is
// missing ("Assente"); a text that is no number is "non valido"; a VAT rate
// that is not in use (Aliquote IVA) is refused with the rates that are.
QString controllo(const QSqlDatabase &db, ArticleForm &form);

// Leaving a text field: the text it keeps.
QString leaveTextField(const QString &text);   // "" becomes "-"
QString leaveNumberField(const QString &text); // "" becomes "0"

// The info line of a field: "<name>, massima lunghezza ( <max> ), spazi usati ( <len> )".
QString fieldInfo(const QString &name, int maxLength, int usedLength);

enum class ArticleSaveOutcome {
    Saved,
    Invalid,   // controllo failed: the error line says why
    Duplicate, // "Inserisci": the code exists (the window says so in a box
               // besides the error line)
    Missing,   // "Aggiorna": the loaded article is gone, nothing written
    Failed,    // the database refused the write
    // "Aggiorna": the stored base row is no longer the one the editor loaded
    // (form.loaded); nothing written.
    ChangedElsewhere,
    DeletedElsewhere,
};

// The base article of the code being opened for a change, as stored now,
// with the snapshot its save compares; no row when it is gone or could not be
// read (error says why).
struct LoadedArticle {
    std::optional<PriceListRow> row;
    db::RowSnapshot snapshot;
    QString error;
};
LoadedArticle loadArticle(const QSqlDatabase &db, const QString &code);
inline constexpr db::RecordNoun kArticleNoun{"L'articolo"};

struct ArticleSaveResult {
    ArticleSaveOutcome outcome = ArticleSaveOutcome::Failed;
    QString errorLine; // Invalid, Duplicate
    QString error;     // Failed
};

// "Attenzione codice gia esistente!", title "Avviso Duplicato:".
QString duplicateSaveText();
QString duplicateSaveTitle();

// Saves the form: a new base article ("Inserisci"), or the base article of the
// loaded code ("Aggiorna", which may change its code; its customer prices stay
// under the old code). Status panel 1 "Inserito:" with the description, or
// "Aggiornato:" with the loaded code and description.
ArticleSaveResult saveArticle(const QSqlDatabase &db, ArticleForm &form, StatusLine &status);

} // namespace brevano::registry
