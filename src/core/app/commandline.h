#pragma once
// The command line: --help, --version, --database FILE, and the jobs that run
// without a window ("pdf", "backup", "check"), each ending with an exit status
// and, on failure, a message on standard error.
#include <QString>
#include <QStringList>

class QTextStream;

namespace brevano {

class Session;

namespace cli {

// Exit statuses of the command line.
inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;     // the job could not be done, or the check found problems
inline constexpr int kWrongUsage = 2; // unknown option, wrong arguments

struct Outcome {
    bool startWindow = false; // no job: the program opens its window
    int exitCode = kDone;
};

// Reads the arguments (the program's name first). Help, version and jobs are
// done here, writing to out and err; otherwise the session receives the
// database of --database and the window is to start.
Outcome handle(const QStringList &arguments, Session &session, QTextStream &out, QTextStream &err);

// For a job: opens the database of --database (otherwise the one dati.inf
// records) in the session; false with the reason written to err.
bool openJobDatabase(Session &session, QTextStream &err);
// For a job: reads the settings file into the session, as the window does at
// its start; a file that cannot be read whole is a warning on err.
void readJobSettings(Session &session, QTextStream &err);

// True when the arguments ask for no window (help, version or a job): called
// before the application exists, so that a job needs no display.
bool runsWithoutWindow(int argc, char **argv);

} // namespace cli
} // namespace brevano
