#pragma once
// "brevano riba DAL AL FILE": the Ri.Ba. batch of every instalment that may
// be presented, due from DAL to AL (YYYY-MM-DD), and its CBI file.
#include <QStringList>

class QTextStream;

namespace brevano {

class Session;

// args: "riba", DAL, AL, FILE. Exit status 0 with the batch on out; 1 with
// the reason on err when nothing may be presented, the company's bank data
// is missing or the batch could not be made; 2 for wrong arguments.
int runRibaJob(const QStringList &args, Session &session, QTextStream &out, QTextStream &err);

} // namespace brevano
