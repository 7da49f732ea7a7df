#pragma once
// The command-line job "xml fattura NUMERO ANNO CARTELLA": writes the
// electronic invoice of a stored invoice into a folder and prints its name.
#include <QStringList>

class QTextStream;

namespace brevano {

class Session;

int runXmlJob(const QStringList &args, Session &session, QTextStream &out, QTextStream &err);

} // namespace brevano
