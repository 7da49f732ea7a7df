#pragma once
// Shared test doubles: dialogs answered from a script, a status line that
// remembers its panels, and a fresh database in a temporary folder.
#include "app/dialogs.h"
#include "app/statusline.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace brevano::test {

class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind; // "yesno", "input", "message", "password"
        QString text;
        QString title;
        MessageIcon icon = MessageIcon::None;
        QString proposed; // input boxes
    };

    QList<bool> yesNoAnswers;    // taken in order; No when exhausted
    QStringList inputAnswers;    // taken in order; "" (cancel) when exhausted
    QStringList passwordAnswers; // taken in order; "" (cancel) when exhausted
    QList<Shown> shown;

    bool askYesNo(const QString &text, const QString &title, MessageIcon icon) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &proposed) override;
    void message(const QString &text, const QString &title, MessageIcon icon) override;
    QString passwordBox(const QString &prompt, const QString &title) override;

    QStringList messages() const; // texts of the message boxes shown
};

class RecordingStatusLine : public StatusLine {
public:
    QString panels[4];
    bool databaseEnabled = false;
    void setPanel(int panel, const QString &text) override { panels[panel - 1] = text; }
    QString panel(int panel) const override { return panels[panel - 1]; }
    void setDatabasePanelEnabled(bool enabled) override { databaseEnabled = enabled; }
};

// Whether this run is the server half of the suite: BREVANO_TEST_PGHOST names
// a PostgreSQL server (the one pg_virtualenv starts, see `make test-pg`), and
// every TempDatabase is a fresh database there instead of a SQLite file.
bool serverRun();
// For a test that only means something on a SQLite file (damaged pages,
// sqlite_master, file copies).
#define BREVANO_SKIP_ON_SERVER(reason)                                                                                 \
    do {                                                                                                               \
        if (brevano::test::serverRun())                                                                                \
            QSKIP(reason);                                                                                             \
    } while (false)

// A new, empty Brevano database in its own temporary folder (on the server
// half, a new database on the server), with an open connection for the test.
class TempDatabase {
public:
    TempDatabase();
    ~TempDatabase();
    QSqlDatabase db() const;
    // The file's path, or on the server half its address.
    QString path() const { return m_path; }
    bool onServer() const { return !m_serverDatabase.isEmpty(); }
    QString folder() const { return m_dir.path(); }
    bool exec(const QString &sql); // fails the test on error
    // A trigger `name` that refuses every `event` ("INSERT", "UPDATE" or
    // "DELETE") on table with message, as a database refusing a write would,
    // on either engine; dropRefusal removes it.
    bool refuse(const QString &name, const QString &event, const QString &table, const QString &message);
    bool dropRefusal(const QString &name, const QString &table);
    // Damages the last page of the table's rows in the file (its page header
    // becomes garbage), as a disk fault would, and reopens the connection:
    // the rows before that page still read, the page itself fails. With
    // indexes, the last page of each of the table's indexes too, so that no
    // read of the table can go round the damage. Other connections open on
    // the file see the change at their next read.
    void damageTable(const QString &table, bool indexes = false);

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_name;
    QString m_serverDatabase;
};

// The program (a built binary) run to its end in folder, on the offscreen
// platform; exitCode -1 when it did not finish normally within two minutes.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};
ProgramRun runProgram(const QString &program, const QStringList &arguments, const QString &folder);

// DDTs numbered 1 to count, dated through the year in number order, with a
// note each, for customer 1 ("Rossi Mario", added when missing), open.
void addDdts(TempDatabase &database, int count, int year);

// A full disk for every file this process writes while the object lives: a
// write that would make a file longer than `bytes` fails (the process's
// file-size limit, with its signal ignored).
class FullDisk {
public:
    explicit FullDisk(qint64 bytes = 0);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    qint64 m_previous = -1;
};

} // namespace brevano::test
