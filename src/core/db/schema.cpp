/*
 * Declares the ten shared tables and turns any declared table into CREATE statements for SQLite or
 * the server, then builds whole databases from them. tables() builds the list once, and findTable,
 * textColumnSize and isSharedLayoutTable look names up in it (findTable also in ownTables)
 * ignoring case. createSchema runs collations, the ten tables, their indexes and then our own
 * tables in one transaction on an empty database. createDatabaseX gives it either a server
 * connection or a temporary SQLite file that replaces the target only when complete. toDbDate and
 * fromDbDate keep dates as ISO text.
 */
#include "db/schema.h"

#include "db/connection.h"
#include "db/databaselocation.h"
#include "db/owntables.h"
#include "db/transaction.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::db {

namespace {

// Each helper builds one column from a Latin-1 name; only text takes a size. None of them allows
// "" or adds a further check.
Column lng(const char *n)
{
    return {QString::fromLatin1(n), ColumnType::Long};
}
Column dbl(const char *n)
{
    return {QString::fromLatin1(n), ColumnType::Double};
}
Column date(const char *n)
{
    return {QString::fromLatin1(n), ColumnType::Date};
}
Column text(const char *n, int size)
{
    return {QString::fromLatin1(n), ColumnType::Text, size};
}
Column memo(const char *n)
{
    return {QString::fromLatin1(n), ColumnType::Memo};
}

QList<Table> buildTables()
{
    QList<Table> t;
    // None of the ten declares key columns, so createTableSql gives them no PRIMARY KEY clause.
    t.append({QStringLiteral("Fornitori"),
              {lng("Id"), text("TIPO", 1), text("RS", 50), text("PI", 16), text("Indirizzo", 100), text("CAP", 5),
               text("Citta", 50), text("Telefono", 50), text("email", 50), text("note", 255)}});
    t.append({QStringLiteral("Clienti"),
              {lng("Id"), text("RS", 50), text("PI", 16), text("Indirizzo", 100), text("CAP", 5), text("Citta", 50),
               text("Telefono", 50), text("email", 50), text("Pagamento", 255), text("note", 255), text("art9", 255)}});
    t.append({QStringLiteral("Listino"),
              {text("CO", 50), text("Descrizione", 255), lng("Idfornitore"), dbl("Costo"), dbl("Prezzo"), dbl("IVA"),
               text("note", 255), lng("Idcliente"), dbl("ValoreMinimo"), text("Unita", 10), lng("attuali")}});
    t.append({QStringLiteral("DDT"),
              {text("Numero", 50), lng("IdFattura"), lng("IdCliente"), date("Data"), lng("Anno"), lng("IDvettore"),
               text("Destinazione", 255), text("note", 255)}});
    t.append({QStringLiteral("DDTd"),
              {lng("Id"), text("IdDDT", 50), lng("AnnoFattura"), lng("AnnoDDT"), lng("IdFattura"),
               text("IdListino", 50), text("Descrizione", 255), dbl("Quantita"), dbl("Prezzo"), dbl("X"), dbl("Y"),
               text("Unita", 10), dbl("ValoreMinimo"), dbl("Sconto"), dbl("IVA")}});
    t.append({QStringLiteral("Fatture"),
              {lng("Fattura"), date("Data"), lng("Anno"), text("Metodo", 255), dbl("Pagata"), lng("ClienteId"),
               text("note", 255)}});
    t.append({QStringLiteral("Scadenze"),
              {lng("Id"), lng("Anno"), lng("IdFattura"), lng("IdCliente"), date("Scadenza"), dbl("Avere"),
               text("Stato", 20), text("Descrizione", 255)}});
    t.append({QStringLiteral("ScadenzeF"),
              {lng("Id"), lng("IdPadre"), lng("Anno"), lng("IdFattura"), lng("IdCliente"), date("Scadenza"),
               date("Scadenza1"), dbl("Avere"), text("Stato", 20), text("Descrizione", 255)}});
    t.append({QStringLiteral("Pagamenti"), {lng("Id"), text("Descrizione", 255)}});
    // Four fixed columns, then 19 groups (0 to 18) of five line columns: 99 columns in all. Only
    // the descr columns accept "".
    Table ricevute{QStringLiteral("Ricevute"), {lng("ricevuta"), lng("anno"), date("data"), memo("note")}};
    for (int i = 0; i <= 18; ++i) {
        const QString n = QString::number(i);
        ricevute.columns.append({QStringLiteral("descr") + n, ColumnType::Text, 255, true});
        ricevute.columns.append({QStringLiteral("Q") + n, ColumnType::Long});
        ricevute.columns.append({QStringLiteral("importo") + n, ColumnType::Double});
        ricevute.columns.append({QStringLiteral("iva") + n, ColumnType::Double});
        ricevute.columns.append({QStringLiteral("totale") + n, ColumnType::Double});
    }
    t.append(ricevute);
    return t;
}

} // namespace

const QList<Table> &tables()
{
    // A function-local static is built on the first call only, with initialisation the language
    // makes thread-safe. The reference and the Table pointers that findTable returns stay valid
    // for the whole run.
    static const QList<Table> all = buildTables();
    return all;
}

const Table *findTable(const QString &name)
{
    for (const Table &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    // The ten are searched first, so a name among the ten wins over one of our own tables with the
    // same name.
    for (const Table &t : ownTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

int textColumnSize(const QString &table, const QString &column)
{
    const Table *t = findTable(table);
    // An unknown table, an unknown column and a column that is not Text (Memo included) all give
    // 0, so a caller cannot tell them apart.
    if (!t)
        return 0;
    for (const Column &c : t->columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.type == ColumnType::Text ? c.size : 0;
    return 0;
}

bool isSharedLayoutTable(const QString &table)
{
    for (const Table &t : tables())
        if (t.name.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString columnSql(const Column &c, const Dialect &dialect)
{
    const QString n = dialect.identifier(c.name);
    // The further rule is passed through dialect.quotedNames before it goes into a CHECK, and it
    // is appended after the type's own checks on both engines.
    const QString rule =
        c.check.isEmpty() ? QString() : QStringLiteral(" CHECK (%1)").arg(dialect.quotedNames(c.check));
    if (dialect.isServer()) {
        switch (c.type) {
        case ColumnType::Long: return n + QStringLiteral(" integer") + rule;
        case ColumnType::Double: return n + QStringLiteral(" double precision") + rule;
        case ColumnType::Date: return n + QStringLiteral(" date") + rule;
        // Memo refuses "" on both engines whatever allowEmpty says; only Text looks at allowEmpty.
        case ColumnType::Memo: return n + QStringLiteral(" text COLLATE brevano_nocase CHECK (%1 <> '')").arg(n) + rule;
        case ColumnType::Text: {
            // The server enforces the size through varchar(n). SQLite's TEXT has no length limit,
            // so the SQLite branch below enforces it with a CHECK on length().
            QString sql = n + QStringLiteral(" varchar(%1) COLLATE brevano_nocase").arg(c.size);
            if (!c.allowEmpty)
                sql += QStringLiteral(" CHECK (%1 <> '')").arg(n);
            return sql + rule;
        }
        }
        return n;
    }
    switch (c.type) {
    case ColumnType::Long: return n + QStringLiteral(" INTEGER") + rule;
    case ColumnType::Double: return n + QStringLiteral(" REAL") + rule;
    // Dates are TEXT on SQLite and hold the ISO text that toDbDate writes.
    case ColumnType::Date: return n + QStringLiteral(" TEXT") + rule;
    case ColumnType::Memo: return n + QStringLiteral(" TEXT COLLATE NOCASE CHECK (%1 <> '')").arg(n) + rule;
    case ColumnType::Text: {
        QString sql = n + QStringLiteral(" TEXT COLLATE NOCASE CHECK (");
        if (!c.allowEmpty)
            sql += n + QStringLiteral(" <> '' AND ");
        // For example, text("CAP", 5) gives CHECK (CAP <> '' AND length(CAP) <= 5), with CAP
        // written as dialect.identifier gives it. A descr column, which accepts "", gets only the
        // length part.
        sql += QStringLiteral("length(%1) <= %2)").arg(n).arg(c.size);
        return sql + rule;
    }
    }
    return n;
}

QString createTableSql(const Table &table, const Dialect &dialect)
{
    QStringList cols;
    for (const Column &c : table.columns)
        cols.append(columnSql(c, dialect));
    // Only a table that declares key columns gets a PRIMARY KEY clause, placed after its columns.
    if (!table.key.isEmpty()) {
        QStringList key;
        for (const QString &k : table.key)
            key.append(dialect.identifier(k));
        cols.append(QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QStringLiteral(", "))));
    }
    // The server's rowid comes after every declared column, so the declared columns keep their
    // positions. GENERATED BY DEFAULT still accepts an explicit value.
    if (dialect.isServer() && isSharedLayoutTable(table.name))
        cols.append(QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE"));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(dialect.identifier(table.name), cols.join(QStringLiteral(", ")));
}

QStringList createIndexSql()
{
    // Table and column names here are written bare, not through dialect.identifier, and the
    // statements run as they are on both engines.
    return {
        // by code
        QStringLiteral("CREATE INDEX ix_Fornitori_Id ON Fornitori (Id)"),
        QStringLiteral("CREATE INDEX ix_Clienti_Id ON Clienti (Id)"),
        QStringLiteral("CREATE INDEX ix_Listino_CO ON Listino (CO, Idcliente)"),
        QStringLiteral("CREATE INDEX ix_DDTd_Id ON DDTd (Id)"),
        QStringLiteral("CREATE INDEX ix_Scadenze_Id ON Scadenze (Id)"),
        QStringLiteral("CREATE INDEX ix_ScadenzeF_Id ON ScadenzeF (Id)"),
        QStringLiteral("CREATE INDEX ix_Pagamenti_Id ON Pagamenti (Id)"),
        // by customer
        QStringLiteral("CREATE INDEX ix_Listino_Idcliente ON Listino (Idcliente)"),
        QStringLiteral("CREATE INDEX ix_DDT_IdCliente ON DDT (IdCliente, IdFattura)"),
        QStringLiteral("CREATE INDEX ix_Fatture_ClienteId ON Fatture (ClienteId)"),
        QStringLiteral("CREATE INDEX ix_Scadenze_IdCliente ON Scadenze (IdCliente, Scadenza)"),
        QStringLiteral("CREATE INDEX ix_ScadenzeF_IdCliente ON ScadenzeF (IdCliente, Scadenza)"),
        // by document number and year
        QStringLiteral("CREATE INDEX ix_DDT_Numero ON DDT (Numero, Anno)"),
        QStringLiteral("CREATE INDEX ix_DDT_Anno ON DDT (Anno)"),
        QStringLiteral("CREATE INDEX ix_DDTd_Documento ON DDTd (IdDDT, AnnoDDT)"),
        QStringLiteral("CREATE INDEX ix_Ricevute_Numero ON Ricevute (ricevuta, anno)"),
        // by invoice number and year
        QStringLiteral("CREATE INDEX ix_Fatture_Numero ON Fatture (Fattura, Anno)"),
        QStringLiteral("CREATE INDEX ix_Fatture_Anno ON Fatture (Anno)"),
        QStringLiteral("CREATE INDEX ix_DDT_Fattura ON DDT (IdFattura, Anno)"),
        QStringLiteral("CREATE INDEX ix_DDTd_Fattura ON DDTd (IdFattura, AnnoFattura)"),
        QStringLiteral("CREATE INDEX ix_Scadenze_Fattura ON Scadenze (IdFattura, Anno)"),
    };
}

bool createSchema(QSqlDatabase &db, QString *error)
{
    // One query object runs every statement, so fail reports the error text of the statement that
    // just failed.
    QSqlQuery q(db);
    auto fail = [&](const QSqlQuery &query) {
        if (error)
            *error = query.lastError().text();
        return false;
    };
    const Dialect dialect = Dialect::of(db);
    // A new schema goes only into an empty database: on a server the
    // database is made by its administrator and may already be in use.
    if (!q.exec(dialect.tableNamesSql()))
        return fail(q);
    // Any row means the database already holds a table, and the first name returned is quoted in
    // the refusal.
    if (q.next()) {
        if (error)
            *error = QStringLiteral("il database contiene già delle tabelle (%1): "
                                    "un database nuovo si crea solo in un database vuoto")
                         .arg(q.value(0).toString());
        return false;
    }
    // Every step below runs inside this transaction, and commit is reached only when all of them
    // succeeded.
    Transaction transaction(db);
    if (!transaction.begun()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    // The collations come first because the server's Text and Memo columns name brevano_nocase.
    for (const QString &sql : dialect.collationSql())
        if (!q.exec(sql))
            return fail(q);
    for (const Table &t : tables())
        if (!q.exec(createTableSql(t, dialect)))
            return fail(q);
    // The indexes follow the ten tables they name; our own tables are created last.
    for (const QString &sql : createIndexSql())
        if (!q.exec(sql))
            return fail(q);
    for (const Table &t : ownTables())
        if (!q.exec(createTableSql(t, dialect)))
            return fail(q);
    if (!transaction.commit()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    return true;
}

bool createDatabaseX(const QString &fileName, QString *error)
{
    // A server address goes straight to createSchema on that existing database; the file steps
    // below apply to SQLite only.
    if (isServerAddress(fileName)) {
        ScopedConnection connection(fileName);
        QSqlDatabase db = connection.database();
        if (!connection.isOpen() || !createSchema(db, error)) {
            // When the connection opened, error already holds createSchema's reason and is kept.
            if (error && !connection.isOpen())
                *error = connection.error();
            return false;
        }
        return true;
    }
    const QFileInfo target(fileName);
    // A path that gives no file name, such as one ending in a separator, is refused before
    // anything is written.
    if (target.fileName().isEmpty()) {
        if (error)
            *error = QStringLiteral("nome di file non valido");
        return false;
    }
    if (target.exists() && !target.isFile()) {
        if (error)
            *error = QStringLiteral("esiste una cartella con questo nome");
        return false;
    }
    // Built beside the target and moved over it only once complete, so a
    // failure never costs the file that was there.
    const QString temp = target.absoluteFilePath() + QStringLiteral(".nuovo");
    // Any file already named like temp is removed, so the schema goes into a new file. probe
    // checks that the folder can be written and leaves an empty file in place.
    QFile::remove(temp);
    {
        QFile probe(temp);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = probe.errorString();
            return false;
        }
    }
    bool ok = false;
    QString reason;
    // A connection name of its own, so the program's other connections are not touched.
    const QString name = QStringLiteral("brevano_create");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(temp);
        if (!db.open())
            reason = db.lastError().text();
        else
            ok = applyPragmas(db, &reason) && createSchema(db, &reason);
        db.close();
    }
    // Called after the block has closed, so no QSqlDatabase copy of the connection is still alive
    // when it is removed.
    QSqlDatabase::removeDatabase(name);
    if (ok) {
        const QString path = target.absoluteFilePath();
        // QFile::rename does not overwrite an existing file, so the old one is removed first. If
        // that removal fails, the new file is dropped.
        if (QFile::exists(path) && !QFile::remove(path)) {
            reason = QStringLiteral("impossibile sostituire il file esistente");
            ok = false;
        } else {
            // A "-journal" file beside the target belonged to the file just removed; it is deleted
            // so that it is not taken for the new file's journal.
            QFile::remove(path + QStringLiteral("-journal"));
            if (!QFile::rename(temp, path)) {
                reason = QStringLiteral("impossibile rinominare il file creato");
                ok = false;
            }
        }
    }
    if (!ok) {
        // On any failure the temporary file is removed and the reason is passed on.
        QFile::remove(temp);
        if (error)
            *error = reason;
    }
    return ok;
}

QString toDbDate(const QDate &date)
{
    // An invalid date gives a null QString rather than a text.
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate fromDbDate(const QVariant &value)
{
    if (value.isNull())
        return QDate();
    const QString s = value.toString();
    // Only the first ten characters are read, so a value with a time after the date still gives
    // the day; anything that is not ISO there gives an invalid date.
    return QDate::fromString(s.left(10), Qt::ISODate);
}

} // namespace brevano::db
