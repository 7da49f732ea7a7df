#pragma once
// "brevano import-mdb OLD.mdb NEW.db": a shop's Jet archive migrated into a
// new database, without a window. NEW.db may be a server address
// (postgresql://...) of an empty database.
#include <QStringList>

class QTextStream;

namespace brevano {

class Session;

namespace cli {

// The report goes to out; the progress (one line per table) and failures to
// err. Exit status kDone when the new database is in place, kFailed when
// nothing was created, kWrongUsage for wrong arguments.
int runImportMdbJob(const QStringList &args, Session &session, QTextStream &out, QTextStream &err);

} // namespace cli
} // namespace brevano
