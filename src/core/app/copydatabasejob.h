#pragma once
// The command-line job "copy-database FROM TO".
#include <QStringList>

class QTextStream;

namespace brevano {

class Session;

// Copies every table of FROM into TO (files or server addresses), in one
// transaction, refusing a TO that holds data; prints the rows per table.
int runCopyDatabaseJob(const QStringList &args, Session &session, QTextStream &out, QTextStream &err);

} // namespace brevano
