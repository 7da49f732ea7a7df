#pragma once
// "Crea database vuoto": asks a name, creates the empty database in the
// working folder and makes it the current one. An answer that is a server
// address (postgresql://...) creates the schema in that database instead,
// which must exist and be empty.
#include <QString>

namespace brevano {

class Session;
class Dialogs;
class Clock;
class StatusLine;

namespace db {

inline constexpr auto kDatabaseSuffix = ".db";

enum class CreateOutcome { Cancelled, Declined, Failed, Created };

CreateOutcome creaDatabaseVuoto(Session &session, Dialogs &dialogs, const Clock &clock, StatusLine &status);

// The very first start: asks whether to create the first database now and,
// on Yes, goes on as "Crea database vuoto" (Declined on No).
CreateOutcome offerFirstDatabase(Session &session, Dialogs &dialogs, const Clock &clock, StatusLine &status);

} // namespace db
} // namespace brevano
