#include "db/integrity.h"

#include "db/dialect.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::db {

namespace {

// Rows listed per check; the count goes on past them.
constexpr int kItemsShown = 20;

QString failureOf(const QSqlQuery &q)
{
    // The server's or SQLite's own message when there is one, else Qt's wording.
    return q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText();
}

struct LinkQuery {
    const char *title;
    const char *sql; // each row: one text naming the orphan; YEAR(x) is the dialect's yearOf
};

// A DDTd row with IdDDT '0' is an invoice line and is checked against Fatture instead of DDT. In
// the Scadenze query COALESCE keeps a Null field from making the whole text Null, and
// COALESCE(s.IdFattura, -1) lets rows with no invoice number be listed while entries of invoice 0
// are passed over.
const LinkQuery kLinks[] = {
    {"Righe di DDT o preventivo senza il loro documento",
     "SELECT 'riga ' || d.Id || ' del documento ' || d.IdDDT || ' (' || d.AnnoDDT || ')' FROM DDTd d "
     "WHERE d.IdDDT <> '0' AND NOT EXISTS (SELECT 1 FROM DDT t WHERE t.Numero = d.IdDDT "
     "AND YEAR(t.Data) = d.AnnoDDT) ORDER BY d.rowid"},
    {"Righe di fattura senza la loro fattura",
     "SELECT 'riga ' || d.Id || ' della fattura ' || d.IdFattura || ' (' || d.AnnoFattura || ')' FROM DDTd d "
     "WHERE d.IdDDT = '0' AND NOT EXISTS (SELECT 1 FROM Fatture f WHERE f.Fattura = d.IdFattura "
     "AND f.Anno = d.AnnoFattura) ORDER BY d.rowid"},
    // IdFattura 0: an entry made directly in the customer ledger, of no
    // invoice (its year is Null).
    {"Scadenze senza la loro fattura",
     "SELECT 'scadenza ' || COALESCE(CAST(s.Id AS TEXT), '') || ' della fattura ' "
     "|| COALESCE(CAST(s.IdFattura AS TEXT), '') || ' (' || COALESCE(CAST(s.Anno AS TEXT), '') || ')' "
     "FROM Scadenze s "
     "WHERE COALESCE(s.IdFattura, -1) <> 0 AND NOT EXISTS (SELECT 1 FROM Fatture f "
     "WHERE f.Fattura = s.IdFattura AND f.Anno = s.Anno) ORDER BY s.rowid"},
    {"DDT legati a una fattura che non esiste",
     "SELECT 'DDT ' || t.Numero || ' del ' || t.Data || ' (fattura ' || t.IdFattura || ' del ' || t.Anno || ')' "
     "FROM DDT t WHERE t.IdFattura > 0 AND NOT EXISTS (SELECT 1 FROM Fatture f WHERE f.Fattura = t.IdFattura "
     "AND f.Anno = t.Anno) ORDER BY t.rowid"},
};

} // namespace

bool IntegrityReport::sound() const
{
    if (!error.isEmpty() || !integrityProblems.isEmpty())
        return false;
    for (const LinkCheck &l : links)
        if (l.count)
            return false;
    return true;
}

QString IntegrityReport::text() const
{
    QStringList out;
    if (integrityProblems.isEmpty())
        out.append(QStringLiteral("Controllo di integrità: ok"));
    else
        out.append(QStringLiteral("Controllo di integrità: %1 problemi").arg(integrityProblems.size()));
    for (const QString &p : integrityProblems)
        out.append(QStringLiteral("  ") + p);
    int found = 0;
    for (const LinkCheck &l : links) {
        out.append(QStringLiteral("%1: %2").arg(l.title).arg(l.count));
        for (const QString &item : l.items)
            out.append(QStringLiteral("  ") + item);
        // With 25 orphans and 20 listed, this adds "... e altre 5".
        if (l.count > l.items.size())
            out.append(QStringLiteral("  ... e altre %1").arg(l.count - l.items.size()));
        found += l.count;
    }
    // An interrupted run reports only its error, since the counts cover only the checks done
    // before it.
    if (!error.isEmpty())
        out.append(QStringLiteral("Controllo interrotto: ") + error);
    else if (sound())
        out.append(QStringLiteral("Riepilogo: database integro, nessun collegamento mancante."));
    else
        out.append(QStringLiteral("Riepilogo: %1 problemi di integrità, %2 collegamenti mancanti.")
                       .arg(integrityProblems.size())
                       .arg(found));
    return out.join(u'\n') + u'\n';
}

IntegrityReport checkDatabase(const QSqlDatabase &db)
{
    IntegrityReport report;
    const Dialect dialect = Dialect::of(db);
    // The pages of a file are SQLite's to check; a server keeps its own.
    if (!dialect.isServer()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        QStringList rows;
        if (q.exec(QStringLiteral("PRAGMA integrity_check(100)")))
            while (q.next())
                rows.append(q.value(0).toString());
        // A file damaged where the check itself must read fails the statement:
        // that is a problem the check found.
        if (q.lastError().isValid())
            rows.append(failureOf(q));
        if (rows != QStringList{QStringLiteral("ok")})
            report.integrityProblems = rows;
    }

    for (const LinkQuery &link : kLinks) {
        LinkCheck check;
        check.title = QString::fromUtf8(link.title);
        QSqlQuery l(db);
        l.setForwardOnly(true);
        static const QRegularExpression year(QStringLiteral("YEAR\\(([\\w.]+)\\)"));
        QString sql = QString::fromUtf8(link.sql);
        // Each YEAR(x) is replaced by the dialect's year expression and the search starts again
        // from the beginning. The replacements contain no YEAR(, so the loop ends once all of them
        // are gone.
        for (QRegularExpressionMatch m = year.match(sql); m.hasMatch(); m = year.match(sql))
            sql.replace(m.capturedStart(), m.capturedLength(), dialect.yearOf(m.captured(1)));
        if (!l.exec(sql)) {
            report.error = check.title + QStringLiteral(": ") + failureOf(l);
            return report;
        }
        while (l.next()) {
            if (check.count < kItemsShown)
                check.items.append(l.value(0).toString());
            ++check.count;
        }
        // A failure while reading rows, not only one of exec, ends the run.
        if (l.lastError().isValid()) {
            report.error = check.title + QStringLiteral(": ") + failureOf(l);
            return report;
        }
        report.links.append(check);
    }
    return report;
}

} // namespace brevano::db
