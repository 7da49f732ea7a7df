#include "documents/documenteditor.h"
#include "db/tables/customerstable.h"
#include "db/tables/ddtlinestable.h"
#include "db/tables/ddttable.h"
#include "db/tables/pricelisttable.h"
#include "db/tables/supplierstable.h"

#include "app/dateformat.h"
#include "app/dialogs.h"
#include "db/nextid.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "documents/documentline.h"
#include "documents/documentnumbers.h"
#include "documents/yearrange.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace brevano::documents {

QList<ImportableQuote> importableQuotes(const QSqlDatabase &db, qint64 idCliente, QString *error)
{
    QList<ImportableQuote> quotes;
    QSqlQuery q = db::ddts::selectImportableQuotes(db, idCliente);
    while (q.next())
        quotes.append({q.value(0).toString(), db::fromDbDate(q.value(1)), q.value(2).toString()});
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        if (error)
            *error = db::readFailedMessage(reason);
        return {};
    }
    return quotes;
}

int inserisciPREV(const QSqlDatabase &constDb, const QString &quote, int quoteYear, const QString &ddtNumber,
                  const QDate &ddtDate, QString *error)
{
    QSqlDatabase db = constDb;
    const DateRange r = yearRange(quoteYear);
    QSqlQuery find = db::ddts::selectRowid(db, quote, r.from, r.until);
    const bool found = find.next();
    if (error)
        *error = db::failure(find);
    const QVariant rowid = found ? find.value(0) : QVariant();
    find.finish();
    if (!found) {
        if (error && !error->isEmpty())
            *error = db::readFailedMessage(*error);
        return 0;
    }
    auto failed = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Importazione non riuscita: ") + reason;
        return 0;
    };
    db::Transaction transaction(db);
    if (!transaction.begun())
        return failed(transaction.error());
    QString reason = db::failure(db::ddts::setNote(
        db, rowid, QStringLiteral("Importato nella DDT ") + ddtNumber + QStringLiteral(" del ") + plainDate(ddtDate)));
    int copied = 0;
    // A quote whose lines cannot all be read is not copied in part.
    QList<DocumentLine> lines;
    qint64 id = 0;
    if (reason.isEmpty()) {
        QString readError;
        lines = loadLines(db, quote, quoteYear, &readError);
        if (readError.isEmpty())
            id = db::ddtlines::nextId(db, &readError);
        if (!readError.isEmpty()) {
            if (error)
                *error = db::readFailedMessage(readError);
            return 0;
        }
    }
    for (qsizetype i = 0; reason.isEmpty() && i < lines.size(); ++i) {
        reason = db::failure(db::ddtlines::copyLine(db, id++, ddtNumber, ddtDate.year(), lines[i].id));
        if (reason.isEmpty())
            ++copied;
    }
    if (reason.isEmpty() && !transaction.commit())
        reason = transaction.error();
    if (!reason.isEmpty())
        return failed(reason);
    return copied;
}

bool eliminaRiga(const QSqlDatabase &db, Dialogs &dialogs, const DocumentLine &line, const QString &documentNumber)
{
    const QString key = documentNumber + QStringLiteral(" - ") + QString::number(line.idFattura) + QStringLiteral(" - ")
                        + line.shownDescription();
    if (!dialogs.askYesNo(QStringLiteral("Sei sicuro di voler eliminare ") + key, QStringLiteral("Avviso:"),
                          MessageIcon::Question))
        return false;
    QSqlQuery q = db::ddtlines::deleteById(db, line.id);
    return db::succeeded(q);
}

QString articolodesc(const QSqlDatabase &db, const QString &code)
{
    return db::pricelist::description(db, code);
}

namespace {

// Keeps the first failure's message for the caller.
void noteFailure(const QString &reason, QString *error)
{
    if (!reason.isEmpty() && error && error->isEmpty())
        *error = db::readFailedMessage(reason);
}

// One column of the document of that number dated in the year of data.
QVariant documentColumn(const QSqlDatabase &db, const QString &column, const QString &numero, const QDate &data,
                        bool *found, QString *error)
{
    const DateRange r = yearRange(data.year());
    QString reason;
    const QVariant value = db::ddts::column(db, column, numero, r.from, r.until, found, &reason);
    noteFailure(reason, error);
    return value;
}

} // namespace

QString clienteboll(const QSqlDatabase &db, qint64 idCliente, QString *error)
{
    QSqlQuery q = db::customers::address(db, idCliente, false);
    const bool row = q.next();
    if (const QString reason = db::failure(q); !reason.isEmpty()) {
        noteFailure(reason, error);
        return QString();
    }
    if (!row)
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    return q.value(0).toString() + crlf + crlf + q.value(1).toString() + crlf + crlf + q.value(2).toString()
           + QStringLiteral("  ") + q.value(3).toString() + crlf + QStringLiteral("P.I. ") + q.value(4).toString();
}

QString vettore(const QSqlDatabase &db, qint64 id, QString *error)
{
    bool found = false;
    QString reason;
    const QVariant name = db::suppliers::name(db, id, &found, &reason);
    noteFailure(reason, error);
    if (!reason.isEmpty())
        return QString();
    return found ? name.toString() : QStringLiteral("N/A");
}

QString destinazione(const QSqlDatabase &db, const QString &numero, const QDate &data, QString *error)
{
    bool found = false;
    const QVariant d = documentColumn(db, QStringLiteral("Destinazione"), canonicalNumber(numero), data, &found, error);
    if (!found)
        return QString();
    return d.isNull() ? QStringLiteral("IDEM") : d.toString();
}

QString pagamento(const QSqlDatabase &db, const QString &numero, const QDate &data, QString *error)
{
    return documentColumn(db, QStringLiteral("Destinazione"), numero, data, nullptr, error).toString();
}

QString bollnote(const QSqlDatabase &db, const QString &numero, const QDate &data, QString *error)
{
    return documentColumn(db, QStringLiteral("note"), numero, data, nullptr, error).toString();
}

} // namespace brevano::documents
