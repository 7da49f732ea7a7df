#pragma once
// The database check of the command line: SQLite's integrity check of the
// whole file and the links between the tables that the program keeps itself.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace brevano::db {

struct LinkCheck {
    QString title; // what is counted, e.g. "Righe senza il loro documento"
    int count = 0;
    QStringList items; // the first rows found, as "DDT 12 del 2026, riga 40"
};

struct IntegrityReport {
    QStringList integrityProblems; // empty when SQLite finds the file sound
    QList<LinkCheck> links;
    QString error; // a check that could not run
    bool sound() const;
    // One line per check and a closing summary line.
    QString text() const;
};

// Runs PRAGMA integrity_check and the link checks: document lines without
// their DDT or invoice, instalments without their invoice, DDTs attached to
// an invoice that does not exist.
IntegrityReport checkDatabase(const QSqlDatabase &db);

} // namespace brevano::db
