#pragma once
// "Allinea": the six entries that bring a database made by an earlier version
// up to the current layout, one missing piece each.
#include <QList>
#include <QString>

namespace brevano {

class Dialogs;

namespace db {

enum class AlignmentEntry {
    Attuali,                  // Listino.attuali
    RicevuteFiscali,          // the Ricevute table
    Articolo9Clienti,         // Clienti.Art9
    ListinoUnitaValoreMinimo, // DDTd.ValoreMinimo, Listino.ValoreMinimo, Listino.Unita
    FornitoreScadenzario,     // the ScadenzeF table
    FornitoreSoloScadenza,    // ScadenzeF.Scadenza1
};

// In menu order.
const QList<AlignmentEntry> &alignmentEntries();
QString alignmentCaption(AlignmentEntry entry);

// The entry's schema changes, in order, each applied on its own: a failing
// step ends the entry and the steps before it stay. Returns how many steps
// were applied; complete tells whether that was all of them, error why not.
int applyAlignment(const QString &databasePath, AlignmentEntry entry, bool *complete, QString *error = nullptr);

// The menu entry: applies it on the database at databasePath (empty when none
// is configured) and says "Riavviare l'applicazione", or "Attenzione
// procedura gia effettuata!" on any failure.
bool allinea(const QString &databasePath, Dialogs &dialogs, AlignmentEntry entry);

} // namespace db
} // namespace brevano
