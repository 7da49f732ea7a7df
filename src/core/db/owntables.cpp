/*
 * Declares the tables the program adds to the database and creates what is missing of them.
 * buildOwnTables() describes each table as Column entries plus key columns, many with a CHECK rule
 * from inList(), lengthIs or a literal. ownTables() builds that list once, and ensureOwnTables()
 * compares it with the connection's catalogue, creating absent tables and adding absent columns in
 * one transaction.
 */
#include "db/owntables.h"

#include "db/transaction.h"
#include "einvoice/natures.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace brevano::db {

namespace {

// Gives "Stato" IN ('Aperta', 'Esitata', 'Annullata') for the Stato column; each value goes
// between single quotes without change.
QString inList(const QString &column, const QStringList &values)
{
    QStringList quotedValues;
    for (const QString &v : values)
        quotedValues.append(u'\'' + v + u'\'');
    return QStringLiteral("\"%1\" IN (%2)").arg(column, quotedValues.join(QStringLiteral(", ")));
}

QStringList numberedCodes(const QString &prefix, int first, int last)
{
    QStringList codes;
    // numberedCodes("MP", 1, 23) gives MP01 to MP23: arg() pads each number to two digits with a
    // leading zero.
    for (int i = first; i <= last; ++i)
        codes.append(prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return codes;
}

Column text(const char *name, int size, const QString &rule = {})
{
    // Both helpers set the fourth field false; a whole-number column carries size 0.
    return {QString::fromLatin1(name), ColumnType::Text, size, false, rule};
}

Column whole(const char *name, const QString &rule = {})
{
    return {QString::fromLatin1(name), ColumnType::Long, 0, false, rule};
}

// The bank: the company's collecting account (one row), the customers'
// banks, and the Ri.Ba. batches with their instalments and the instalments
// a batch holds (one batch at a time: the key keeps two batches from
// sharing one).
void appendRibaTables(QList<Table> &t)
{
    // The check "Id" = 1 keeps BancaAzienda to one row.
    t.append({QStringLiteral("BancaAzienda"),
              {whole("Id", QStringLiteral("\"Id\" = 1")), text("CodiceSIA", 5), text("ABI", 5), text("CAB", 5),
               text("Conto", 34), text("NomeBreve", 20), text("CodiceFiscale", 16)},
              {QStringLiteral("Id")}});
    t.append({QStringLiteral("BancheClienti"),
              {whole("IdCliente"), text("ABI", 5), text("CAB", 5), text("Banca", 50)},
              {QStringLiteral("IdCliente")}});
    // A batch is keyed by year and number, and its Stato may only be Aperta, Esitata or Annullata.
    t.append({QStringLiteral("RibaDistinte"),
              {whole("Anno"),
               whole("Numero"),
               {QStringLiteral("Data"), ColumnType::Date},
               {QStringLiteral("Dal"), ColumnType::Date},
               {QStringLiteral("Al"), ColumnType::Date},
               text("Stato", 10, inList(QStringLiteral("Stato"), {"Aperta", "Esitata", "Annullata"})),
               text("Supporto", 20),
               text("NomeFile", 255)},
              {QStringLiteral("Anno"), QStringLiteral("Numero")}});
    // Keyed by the batch's Anno and Numero plus Progressivo, so two rows of one batch cannot share
    // a Progressivo.
    t.append({QStringLiteral("RibaEffetti"),
              {whole("Anno"),
               whole("Numero"),
               whole("Progressivo"),
               whole("IdScadenza"),
               whole("Fattura"),
               whole("AnnoFattura"),
               whole("Cliente"),
               text("RagioneSociale", 50),
               {QStringLiteral("Scadenza"), ColumnType::Date},
               {QStringLiteral("Importo"), ColumnType::Double},
               text("Esito", 10, inList(QStringLiteral("Esito"), {"Pagato", "Insoluto"})),
               {QStringLiteral("DataEsito"), ColumnType::Date}},
              {QStringLiteral("Anno"), QStringLiteral("Numero"), QStringLiteral("Progressivo")}});
    t.append({QStringLiteral("RibaImpegni"),
              {whole("IdScadenza"), whole("Anno"), whole("Numero")},
              {QStringLiteral("IdScadenza")}});
}

QList<Table> buildOwnTables()
{
    // CodiceMP is limited to MP01 to MP23 and RiBa to 0 or 1. As with any SQL CHECK, a Null passes
    // them. The Aliquota rule adds IS NOT NULL, so a rate must be given and must lie from 0 up to,
    // but not including, 100.
    QList<Table> t;
    // What a payment description (the invoice's Metodo) means: its payment
    // method code in the electronic invoice and whether it is collected by
    // Ri.Ba.; a Null leaves the value its default (see paymentmethodstable.h).
    t.append({QStringLiteral("MetodiPagamento"),
              {{QStringLiteral("Descrizione"), ColumnType::Text, 255},
               {QStringLiteral("CodiceMP"), ColumnType::Text, 4, false,
                inList(QStringLiteral("CodiceMP"), numberedCodes(QStringLiteral("MP"), 1, 23))},
               {QStringLiteral("RiBa"), ColumnType::Long, 0, false, QStringLiteral("\"RiBa\" IN (0, 1)")}},
              {QStringLiteral("Descrizione")}});
    // The VAT rates offered for new lines and articles (see vatratestable.h).
    t.append({QStringLiteral("AliquoteIVA"),
              {{QStringLiteral("Aliquota"), ColumnType::Double, 0, false,
                QStringLiteral("\"Aliquota\" IS NOT NULL AND \"Aliquota\" >= 0 AND \"Aliquota\" < 100")}},
              {QStringLiteral("Aliquota")}});
    appendRibaTables(t);
    // The company's data of the electronic invoice that the settings file
    // does not hold: one row, Id 1 (see einvoicecompanytable.h).
    const QString natures = inList(QStringLiteral("Natura"), einvoice::natureCodes());
    // lengthIs("Provincia", 2) gives length("Provincia") = 2. A Null passes it, so the field may
    // be left Null but not filled with one character or three.
    auto lengthIs = [](const char *column, int size) {
        return QStringLiteral("length(\"%1\") = %2").arg(QLatin1String(column)).arg(size);
    };
    // Id is held to 1, so DatiFatturaElettronica has one row; RegimeFiscale and Natura take only
    // the codes the einvoice lists return.
    t.append({QStringLiteral("DatiFatturaElettronica"),
              {{QStringLiteral("Id"), ColumnType::Long, 0, false, QStringLiteral("\"Id\" = 1")},
               {QStringLiteral("RegimeFiscale"), ColumnType::Text, 4, false,
                inList(QStringLiteral("RegimeFiscale"), einvoice::regimeCodes())},
               {QStringLiteral("Provincia"), ColumnType::Text, 2, false, lengthIs("Provincia", 2)},
               {QStringLiteral("Nazione"), ColumnType::Text, 2, false, lengthIs("Nazione", 2)},
               {QStringLiteral("CodiceFiscale"), ColumnType::Text, 16, false,
                QStringLiteral("length(\"CodiceFiscale\") >= 11")},
               {QStringLiteral("Natura"), ColumnType::Text, 4, false, natures},
               {QStringLiteral("PaeseTrasmittente"), ColumnType::Text, 2, false, lengthIs("PaeseTrasmittente", 2)},
               {QStringLiteral("CodiceTrasmittente"), ColumnType::Text, 28},
               {QStringLiteral("NatureBollo"), ColumnType::Text, 255, true}},
              {QStringLiteral("Id")}});
    // Per customer (IdCliente follows the customer's code and deletion).
    t.append({QStringLiteral("FatturaElettronicaClienti"),
              {{QStringLiteral("IdCliente"), ColumnType::Long},
               {QStringLiteral("CodiceDestinatario"), ColumnType::Text, 7, false, lengthIs("CodiceDestinatario", 7)},
               {QStringLiteral("PEC"), ColumnType::Text, 255},
               {QStringLiteral("Provincia"), ColumnType::Text, 2, false, lengthIs("Provincia", 2)},
               {QStringLiteral("Nazione"), ColumnType::Text, 2, false, lengthIs("Nazione", 2)},
               {QStringLiteral("Privato"), ColumnType::Long, 0, false, QStringLiteral("\"Privato\" IN (0, 1)")},
               {QStringLiteral("CodiceFiscale"), ColumnType::Text, 16, false,
                QStringLiteral("length(\"CodiceFiscale\") >= 11")},
               {QStringLiteral("Natura"), ColumnType::Text, 4, false, natures}},
              {QStringLiteral("IdCliente")}});
    // The nature of a line at 0 %, by the DDTd line's Id.
    t.append({QStringLiteral("NatureRighe"),
              {{QStringLiteral("IdRiga"), ColumnType::Long},
               {QStringLiteral("Natura"), ColumnType::Text, 4, false, natures}},
              {QStringLiteral("IdRiga")}});
    // The progressives of the invoice files written, never given twice.
    t.append({QStringLiteral("ProgressiviFatturaElettronica"),
              {{QStringLiteral("Progressivo"), ColumnType::Text, 5, false, lengthIs("Progressivo", 5)},
               {QStringLiteral("Anno"), ColumnType::Long},
               {QStringLiteral("Fattura"), ColumnType::Long},
               {QStringLiteral("Scritto"), ColumnType::Date}},
              {QStringLiteral("Progressivo")}});
    // ProgressiviFatturaElettronica is keyed by a five-character Progressivo, so the database
    // refuses a progressive stored twice.
    return t;
}

} // namespace

const QList<Table> &ownTables()
{
    // Built on the first call and kept for the program's life; later calls return the same list.
    static const QList<Table> all = buildOwnTables();
    return all;
}

bool ensureOwnTables(QSqlDatabase &db, QString *error)
{
    QStringList statements;
    const Dialect dialect = Dialect::of(db);
    // Names are compared ignoring case, since the server lists them in lower case while the schema
    // writes them in mixed case.
    const QStringList present = db.tables();
    for (const Table &t : ownTables()) {
        bool found = false;
        for (const QString &name : present)
            found = found || name.compare(t.name, Qt::CaseInsensitive) == 0;
        if (!found) {
            statements.append(createTableSql(t, dialect));
            continue;
        }
        // record() needs the name as the engine stores it, which is lower case on the server.
        const QSqlRecord record = db.record(dialect.storedName(t.name));
        for (const Column &c : t.columns) {
            bool has = false;
            for (int i = 0; i < record.count(); ++i)
                has = has || record.fieldName(i).compare(c.name, Qt::CaseInsensitive) == 0;
            // Columns are only added: one already there keeps its type and rules, and none is
            // removed.
            if (!has)
                statements.append(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                      .arg(dialect.identifier(t.name), columnSql(c, dialect)));
        }
    }
    // A database that already has every table and column gives no statement and opens no
    // transaction.
    if (statements.isEmpty())
        return true;
    // All the statements run in one transaction, so the tables and columns are made together or,
    // on a failure, not committed.
    Transaction transaction(db);
    if (!transaction.begun()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    QSqlQuery q(db);
    for (const QString &sql : statements) {
        // The first failing statement ends the loop with its error, before commit.
        if (!q.exec(sql)) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    if (!transaction.commit()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    return true;
}

} // namespace brevano::db
