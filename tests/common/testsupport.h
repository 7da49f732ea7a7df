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
        QString kind; // "yesno", "input", "message"
        QString text;
        QString title;
        MessageIcon icon = MessageIcon::None;
        QString proposed; // input boxes
    };

    QList<bool> yesNoAnswers; // taken in order; No when exhausted
    QStringList inputAnswers; // taken in order; "" (cancel) when exhausted
    QList<Shown> shown;

    bool askYesNo(const QString &text, const QString &title, MessageIcon icon) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &proposed) override;
    void message(const QString &text, const QString &title, MessageIcon icon) override;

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

// A new, empty Brevano database in its own temporary folder, with an open
// connection for the test.
class TempDatabase {
public:
    TempDatabase();
    ~TempDatabase();
    QSqlDatabase db() const;
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    bool exec(const QString &sql); // fails the test on error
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
};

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
