#include "db/databaseimport.h"
#include "db/tables/customerstable.h"

#include "app/dialogs.h"
#include "db/connection.h"
#include "db/createdatabase.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/transaction.h"
#include "legacy/jetimportsource.h"
#include "legacy/jetreader.h"
#include "session/session.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace brevano::db {

namespace {

using Row = QVariantList;

// One source table copied into the current table of the same name: the
// source columns read, the current columns they fill (after shape, when
// given), and current columns set to a fixed value.
struct TableCopy {
    QString table;
    QStringList sourceColumns;
    QStringList targetColumns;
    QStringList fixedColumns;
    QVariantList fixedValues;
    std::function<Row(const Row &)> shape;
};

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out.append(QString::fromLatin1(n));
    return out;
}

// Orvante keeps surname and name apart: the customer's name is the surname,
// a blank and the name.
Row orvanteCustomer(const Row &source)
{
    Row row{source.value(0), source.value(1).toString() + u' ' + source.value(2).toString()};
    row.append(source.mid(3));
    return row;
}

QList<TableCopy> copiesOf(ImportEntry entry)
{
    switch (entry) {
    case ImportEntry::Suppliers: {
        const QStringList cols = names({"Id", "RS", "PI", "Indirizzo", "CAP", "Citta", "Telefono", "email", "note"});
        return {{QStringLiteral("Fornitori"), cols, cols, {QStringLiteral("TIPO")}, {QStringLiteral("F")}, {}}};
    }
    case ImportEntry::Customers: {
        const QStringList cols =
            names({"Id", "RS", "PI", "Indirizzo", "CAP", "Citta", "Telefono", "email", "pagamento", "note"});
        return {{QStringLiteral("Clienti"), cols, cols, {}, {}, {}}};
    }
    case ImportEntry::OrvanteCustomers:
        return {{QStringLiteral("Clienti"),
                 names({"Codice", "Cognome", "Nome", "CF", "Indirizzo", "CAP", "Citta", "Telefono", "email", "note"}),
                 names({"Id", "RS", "PI", "Indirizzo", "CAP", "Citta", "Telefono", "email", "note"}),
                 {QStringLiteral("Pagamento")},
                 {QStringLiteral("Rimessa Diretta~~~")},
                 orvanteCustomer}};
    case ImportEntry::PriceListDocuments: {
        const QStringList ddt = names({"Numero", "IdFattura", "IdCliente", "Data", "note"});
        const QStringList fatture = names({"Fattura", "Data", "Metodo", "Pagata", "ClienteId", "note"});
        const QStringList ddtd =
            names({"Id", "IdFattura", "IdDDT", "IdListino", "Quantita", "Prezzo", "Sconto", "IVA"});
        const QStringList listino = names({"CO", "IdFornitore", "Descrizione", "Costo", "Prezzo", "IVA", "note"});
        return {{QStringLiteral("DDT"), ddt, ddt, {QStringLiteral("IDvettore")}, {0}, {}},
                {QStringLiteral("Fatture"), fatture, fatture, {}, {}, {}},
                {QStringLiteral("DDTd"), ddtd, ddtd, {}, {}, {}},
                {QStringLiteral("Listino"), listino, listino, {}, {}, {}}};
    }
    }
    return {};
}

// Names in brackets: SQLite would read a double-quoted name that no column
// bears as a text constant, and a source lacking a column would copy its name.
QString quotedList(const QStringList &columns)
{
    QStringList q;
    for (const QString &c : columns)
        q.append(u'[' + c + u']');
    return q.join(QStringLiteral(", "));
}

// Every row of the copy's source table, in the order the rows were stored.
bool readSource(const QSqlDatabase &source, const TableCopy &copy, QList<Row> *rows, QString *error)
{
    QSqlQuery q = runQuery(
        source, QStringLiteral("SELECT %1 FROM [%2] ORDER BY rowid").arg(quotedList(copy.sourceColumns), copy.table));
    while (q.next()) {
        Row row;
        for (int i = 0; i < copy.sourceColumns.size(); ++i)
            row.append(q.value(i));
        rows->append(copy.shape ? copy.shape(row) : row);
    }
    *error = failure(q);
    return error->isEmpty();
}

// A Jet file (.mdb) as the other database, through the Jet reader.
bool readJet(const QString &sourcePath, const QList<TableCopy> &copies, QList<QList<Row>> *data, QString *error)
{
    QList<legacy::JetColumnsRequest> requests;
    for (const TableCopy &copy : copies)
        requests.append({copy.table, copy.sourceColumns});
    QList<QList<Row>> read;
    if (!legacy::readJetTables(sourcePath, requests, &read, error))
        return false;
    for (qsizetype t = 0; t < copies.size(); ++t) {
        QList<Row> rows;
        for (const Row &row : std::as_const(read[t]))
            rows.append(copies[t].shape ? copies[t].shape(row) : row);
        data->append(rows);
    }
    return true;
}

// Opens the other database read-only, reads every table the entry copies and
// closes it again.
bool readAll(const QString &sourcePath, const QList<TableCopy> &copies, QList<QList<Row>> *data, QString *error)
{
    if (legacy::isJetFileName(sourcePath))
        return readJet(sourcePath, copies, data, error);
    static QAtomicInteger<quint64> counter;
    const QString name = QStringLiteral("brevano_import_%1").arg(counter.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        QSqlDatabase source = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        source.setDatabaseName(sourcePath);
        source.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!source.open()) {
            *error = source.lastError().text();
        } else {
            ok = true;
            for (const TableCopy &copy : copies) {
                QList<Row> rows;
                if (!readSource(source, copy, &rows, error)) {
                    ok = false;
                    break;
                }
                data->append(rows);
            }
        }
        source.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool writeAll(QSqlDatabase &db, ImportEntry entry, const QList<TableCopy> &copies, const QList<QList<Row>> &data,
              QString *error, int *written)
{
    Transaction transaction(db);
    if (!transaction.begun()) {
        *error = transaction.error();
        return false;
    }
    QString reason;
    if (entry == ImportEntry::OrvanteCustomers)
        reason = customers::removeAll(db);
    for (qsizetype t = 0; reason.isEmpty() && t < copies.size(); ++t) {
        const TableCopy &copy = copies[t];
        const QStringList columns = copy.targetColumns + copy.fixedColumns;
        QSqlQuery insert(db);
        // The current database may be on the server, whose names are
        // double-quoted in lower case.
        const Dialect dialect = Dialect::of(db);
        QStringList names;
        for (const QString &c : columns)
            names.append(dialect.identifier(c));
        const QString table = dialect.isServer() ? dialect.identifier(copy.table) : u'[' + copy.table + u']';
        if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, dialect.isServer() ? names.join(QStringLiteral(", ")) : quotedList(columns),
                                     QStringList(columns.size(), QStringLiteral("?")).join(u','))))
            reason = failure(insert);
        for (qsizetype r = 0; reason.isEmpty() && r < data[t].size(); ++r) {
            const Row values = data[t][r] + copy.fixedValues;
            for (int i = 0; i < values.size(); ++i)
                insert.bindValue(i, values[i]);
            if (insert.exec())
                ++*written;
            else
                reason = failure(insert);
        }
    }
    if (reason.isEmpty() && !transaction.commit())
        reason = transaction.error();
    if (!reason.isEmpty()) {
        *written = 0;
        *error = reason;
        return false;
    }
    return true;
}

} // namespace

bool importDatabase(const QString &currentPath, const QString &sourcePath, ImportEntry entry, QString *error, int *rows)
{
    QString reason;
    int written = 0;
    const QList<TableCopy> copies = copiesOf(entry);
    QList<QList<Row>> data;
    if (currentPath.isEmpty()) {
        reason = QStringLiteral("nessun database configurato");
    } else if (readAll(sourcePath, copies, &data, &reason)) {
        ScopedConnection current(currentPath);
        if (!current.isOpen()) {
            reason = current.error();
        } else {
            QSqlDatabase db = current.database();
            writeAll(db, entry, copies, data, &reason, &written);
        }
    }
    if (rows)
        *rows = written;
    if (error)
        *error = reason;
    return reason.isEmpty();
}

bool importa(const Session &session, Dialogs &dialogs, ImportEntry entry)
{
    const QString title =
        entry == ImportEntry::Suppliers ? QStringLiteral("Importa Fornitori") : QStringLiteral("Importa Clienti");
    const QString answer = dialogs
                               .inputBox(QStringLiteral("Dammi il nome del database nella cartella senza estensione:"),
                                         title, QStringLiteral("NewMdb"))
                               .trimmed();
    if (answer.isEmpty())
        return false;

    const QString fileName = answer + QString::fromLatin1(kDatabaseSuffix);
    QString sourcePath = QDir(session.workingFolder()).filePath(fileName);
    // Without a database of ours by that name, a Jet file (an older
    // program's archive, or Orvante's) by the same name.
    const QString jetPath = QDir(session.workingFolder()).filePath(answer + QStringLiteral(".mdb"));
    if (!QFileInfo(sourcePath).isFile() && QFileInfo(jetPath).isFile())
        sourcePath = jetPath;
    if (!QFileInfo(sourcePath).isFile()) {
        dialogs.message(QStringLiteral("Il database %1 non esiste nella cartella di lavoro.").arg(fileName),
                        QStringLiteral("Avviso!"), MessageIcon::Warning);
        return false;
    }
    if (entry == ImportEntry::OrvanteCustomers
        && !dialogs.askYesNo(
            QStringLiteral("Tutti i clienti attuali saranno sostituiti con quelli di %1. Continuare?").arg(answer),
            QStringLiteral("Avviso:"), MessageIcon::Question))
        return false;

    QString error;
    if (!importDatabase(session.databasePath(), sourcePath, entry, &error)) {
        dialogs.message(QStringLiteral("Errore, database non importabile."), QStringLiteral("Errore!"),
                        MessageIcon::Critical);
        return false;
    }
    QString done;
    switch (entry) {
    case ImportEntry::Suppliers: done = QStringLiteral("Fornitori importati correttamente."); break;
    case ImportEntry::Customers:
    case ImportEntry::OrvanteCustomers: done = QStringLiteral("Clienti importati correttamente."); break;
    case ImportEntry::PriceListDocuments:
        done = QStringLiteral("Listino, DDT e fatture importati correttamente.");
        break;
    }
    dialogs.message(done, QStringLiteral("Avviso!"));
    return true;
}

} // namespace brevano::db
