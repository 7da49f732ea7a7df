#pragma once
// The stored rows of a record as an editor loaded them, to tell at save time
// whether another desk changed or deleted the record in the meantime. The
// editor takes the snapshot when it reads the record; the save compares it
// with the rows as stored, inside its own transaction and before any write,
// and writes nothing when they differ.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace brevano::db {

// The stored record beside the snapshot.
enum class StoredChange {
    None,    // as loaded
    Changed, // a value differs, or a row was added or removed
    Deleted, // the record's own row (the first part) is gone
    Unread,  // the rows could not be read (error says why)
};

class RowSnapshot {
public:
    // Adds the rows of table whose keyColumns hold keyValues, as stored now.
    // Table and columns are names of the declared tables (schema.h,
    // owntables.h); "rowid" names the row of one of the ten tables. The first
    // part added is the record's own row. False with the reason when the rows
    // could not be read or a name is not declared. columns: the columns
    // compared, when not all of them (a value the save itself recomputes
    // from other records is left out).
    bool add(const QSqlDatabase &db, const QString &table, const QStringList &keyColumns, const QVariantList &keyValues,
             QString *error, const QStringList &columns = {});

    // No part: nothing to compare (a new record).
    bool isEmpty() const { return m_parts.isEmpty(); }
    // Whether the record's own row was there when the snapshot was taken.
    bool found() const { return !m_parts.isEmpty() && !m_parts.first().rows.isEmpty(); }

    // Reads every part again and compares it with the snapshot. On the
    // server the rows read are locked until the transaction ends, so that no
    // other desk changes them between this comparison and the save's write.
    StoredChange compare(const QSqlDatabase &db, QString *error = nullptr) const;

private:
    struct Part {
        QString table;
        QStringList keyColumns;
        QVariantList keyValues;
        QStringList columns; // none: all
        QStringList rows;    // each row's values in one text, sorted
    };
    static bool readRows(const QSqlDatabase &db, const Part &part, bool lock, QStringList *rows, QString *error);

    QList<Part> m_parts;
};

// The texts of the save's refusal, for a record named by its noun with its
// article ("Il cliente", "La fattura", "L'articolo"); feminine gives the
// endings of the participles and the pronoun.
struct RecordNoun {
    const char *withArticle;
    bool feminine = false;
};
// "Il cliente è stato modificato da un'altra postazione dopo che è stato
// aperto qui. Ricaricarlo? Le modifiche fatte qui andranno perse."
QString changedElsewhereQuestion(RecordNoun noun);
// "Il cliente è stato eliminato da un'altra postazione dopo che è stato
// aperto qui: nessuna modifica salvata."
QString deletedElsewhereMessage(RecordNoun noun);
inline constexpr auto kElsewhereTitle = "Attenzione";

} // namespace brevano::db
