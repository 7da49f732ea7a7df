/*
 * Turns the handheld's quote files, parsed by readQuoteFile, into list rows, document lines and
 * database records. aggiornaPrev builds one row per file by calling the customer, date and total
 * readers. Each of those parses the file again, so a file that does not parse raises three
 * messages. convertQuoteLines is the one conversion behind both the total and the import.
 * importaPrev locks the year's numbers and writes the quote head and its lines in one transaction.
 * eliminaPrev removes a file after a confirmation. Every message goes through the Dialogs passed
 * in.
 */
#include "exchange/quoteimport.h"
#include "db/tables/ddtlinestable.h"
#include "db/tables/ddttable.h"

#include "app/dateformat.h"
#include "app/dialogs.h"
#include "app/numberformat.h"
#include "app/numberread.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/transaction.h"
#include "db/writelock.h"
#include "documents/documentnumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace brevano::exchange {

namespace {

const QString kTitle = QStringLiteral("Brevano");
const QString kErrorTitle = QStringLiteral("Errore:");

// Message with no icon, used by the customer and date readers: the fixed prefix followed by the
// parser's reason.
void parseFailed(Dialogs &dialogs, const QString &reason)
{
    dialogs.message(QStringLiteral("You have error ") + reason, kTitle, MessageIcon::None);
}

// Critical message under the error title, used when the lines cannot be converted or the import
// cannot start.
void failed(Dialogs &dialogs, const QString &reason)
{
    dialogs.message(QStringLiteral("ERRORE: ") + reason, kErrorTitle, MessageIcon::Critical);
}

// An empty text becomes a null QVariant of type QString; any other text passes through. Used for
// the optional text fields of the imported lines.
QVariant nullWhenEmpty(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

// The message is shown but the function still returns the customer member, which is "" when the
// file did not parse.
QString clientedaPREVXML(const QString &path, Dialogs &dialogs)
{
    const QuoteFile f = readQuoteFile(path);
    if (!f.parseError.isEmpty())
        parseFailed(dialogs, f.parseError);
    return f.customer;
}

// Same pattern as the customer: a parse error is shown, and the returned date is then "".
QString datadaPREVXML(const QString &path, Dialogs &dialogs)
{
    const QuoteFile f = readQuoteFile(path);
    if (!f.parseError.isEmpty())
        parseFailed(dialogs, f.parseError);
    return f.date;
}

// The parse error is checked before the lines error, and either is copied into *error. *lines is
// cleared only after both checks pass, so on those two failures it keeps its earlier content. A
// bad number stops the loop and leaves the lines converted so far in *lines.
bool convertQuoteLines(const QuoteFile &file, QList<documents::DocumentLine> *lines, QString *error)
{
    if (!file.parseError.isEmpty()) {
        *error = file.parseError;
        return false;
    }
    if (!file.linesError.isEmpty()) {
        *error = file.linesError;
        return false;
    }
    lines->clear();
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const QuoteFileLine &in = file.lines[i];
        // ok stays true until one field of this line fails; after that, number() returns 0 for the
        // remaining fields without touching *error, so the message names only the first bad field.
        bool ok = true;
        // A blank or whitespace-only text reads as 0. A text that localeNumber rejects sets the
        // error with the 1-based line position; for example, a third Articolo with quantity "abc"
        // gives: la quantità "abc" dell'articolo n. 3 non è un numero.
        auto number = [&](const QString &text, const char *what) {
            if (!ok || text.trimmed().isEmpty())
                return 0.0;
            if (const std::optional<double> v = localeNumber(text))
                return *v;
            ok = false;
            *error = QStringLiteral("%1 \"%2\" dell'articolo n. %3 non è un numero")
                         .arg(QString::fromUtf8(what), text)
                         .arg(i + 1);
            return 0.0;
        };
        documents::DocumentLine l;
        l.idListino = in.code;
        l.descrizione = in.description;
        l.quantita = number(in.quantity, "la quantità");
        l.sconto = number(in.discount, "lo sconto");
        l.prezzo = number(in.price, "il prezzo");
        // VAT and minimum go through leadingValue rather than number(), so they can never set ok
        // to false.
        l.iva = leadingValue(in.vat);
        l.unita = in.unit;
        l.valoreMinimo = leadingValue(in.minimum);
        l.x = number(in.height, "l'altezza");
        l.y = number(in.width, "la larghezza");
        // The whole line is built before the check, and the first line with a bad field ends the
        // conversion.
        if (!ok)
            return false;
        lines->append(l);
    }
    return true;
}

QString totaleprev(const QString &path, Dialogs &dialogs)
{
    QList<documents::DocumentLine> lines;
    QString reason;
    if (!convertQuoteLines(readQuoteFile(path), &lines, &reason)) {
        failed(dialogs, reason);
        return QStringLiteral("0,00");
    }
    double total = 0;
    for (const documents::DocumentLine &l : lines)
        total += l.quantita * l.prezzo;
    return formatNumber(total, QStringLiteral("###,###,##0.00"));
}

std::optional<QList<QuoteListRow>> aggiornaPrev(const QString &folder, Dialogs &dialogs)
{
    // An empty folder gives nullopt; a folder that does not exist gives a warning and an empty
    // list instead.
    if (folder.isEmpty())
        return std::nullopt;
    QList<QuoteListRow> rows;
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir()) {
        dialogs.message(QStringLiteral("La cartella %1 non esiste.").arg(QDir::toNativeSeparators(folder)),
                        QStringLiteral("Avviso:"), MessageIcon::Warning);
        return rows;
    }
    // Matching ignores case because QDir::CaseSensitive is not among the filters. Hidden files are
    // included, and names are sorted ignoring case.
    const QStringList names =
        dir.entryList({QStringLiteral("Prev*.xml")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        QuoteListRow row;
        row.customer = clientedaPREVXML(path, dialogs);
        row.date = datadaPREVXML(path, dialogs);
        row.total = totaleprev(path, dialogs);
        row.fileName = name;
        rows.append(row);
    }
    return rows;
}

// Order: confirmation, full parse and conversion, date check, then the transaction. Nothing
// touches the database until the file has been read whole.
QString importaPrev(const QSqlDatabase &constDb, Dialogs &dialogs, const QString &path, const QString &customerText,
                    const QDate &today)
{
    if (!dialogs.askYesNo(QStringLiteral("Sei sicuro di voler importare il preventivo di ") + customerText,
                          QStringLiteral("Avviso:"), MessageIcon::Question))
        return QString();
    const QString notImported = QStringLiteral("; il preventivo non è stato importato.");
    const QuoteFile file = readQuoteFile(path);
    QList<documents::DocumentLine> lines;
    QString reason;
    if (!convertQuoteLines(file, &lines, &reason)) {
        failed(dialogs, reason + notImported);
        return QString();
    }
    // Day and month may have one or two digits; the year must have four.
    const QDate date = QDate::fromString(file.date, QStringLiteral("d/M/yyyy"));
    if (!date.isValid()) {
        failed(dialogs, QStringLiteral("la data \"%1\" non è valida").arg(file.date) + notImported);
        return QString();
    }
    const qint64 customer = static_cast<qint64>(leadingValue(file.customer));
    // The lines get the year from the last four characters of the date text, while the head gets
    // date.year().
    const qint64 documentYear = static_cast<qint64>(leadingValue(file.date.right(4)));

    // A non-const copy of the connection handle, which Transaction needs; a QSqlDatabase copy
    // refers to the same connection.
    QSqlDatabase db = constDb;
    db::Transaction transaction(db);
    // Every failure after the transaction is created goes through here: rollback, a critical
    // message, and "" as the result.
    auto stop = [&](const QString &why) {
        transaction.rollback();
        dialogs.message(QStringLiteral("Preventivo non importato: ") + why, QStringLiteral("Errore"),
                        MessageIcon::Critical);
        return QString();
    };
    if (!transaction.begun())
        return stop(transaction.error());
    QString readError;
    // The year's document numbers are locked until the commit (writelock.h),
    // so that a quote saved at another desk meanwhile does not take the same.
    if (!db::lockNumbers(db, QStringLiteral("DDT"), date.year(), &readError))
        return stop(readError);
    // Numbered in the year it is filed under: a number from today's year would
    // repeat one of the quote's own year when the two differ.
    const QString numero = documents::ultimaPREV(db, date.year(), &readError);
    if (!readError.isEmpty())
        return stop(readError);
    // An id of 0 counts as a read failure. The lines take consecutive ids starting here, one per
    // line.
    qint64 id = db::ddtlines::nextId(db, &readError);
    if (!readError.isEmpty() || id == 0)
        return stop(db::readFailedMessage(readError));
    // db::failure gives "" on success; the loop runs only while reason is empty, so the first
    // failed insert stops the writes.
    reason = db::failure(db::ddts::insertImportedQuote(db, numero, customer, db::toDbDate(date), date.year(),
                                                       QStringLiteral("Importato da PocketPC il ") + plainDate(today)));
    for (qsizetype i = 0; reason.isEmpty() && i < lines.size(); ++i) {
        const documents::DocumentLine &l = lines[i];
        reason = db::failure(db::ddtlines::insertImported(db, id++, numero, documentYear,
                                                          {nullWhenEmpty(l.idListino), nullWhenEmpty(l.descrizione),
                                                           l.quantita, l.prezzo, l.x, l.y, nullWhenEmpty(l.unita),
                                                           l.valoreMinimo, l.sconto, l.iva}));
    }
    // The commit is tried only when every insert succeeded, and a failed commit supplies its own
    // reason.
    if (reason.isEmpty() && !transaction.commit())
        reason = transaction.error();
    if (!reason.isEmpty())
        return stop(reason);
    return numero;
}

// Answering No returns false with no message; a failed QFile::remove shows the path and
// errorString.
bool eliminaPrev(Dialogs &dialogs, const QString &path, const QString &customerText)
{
    if (!dialogs.askYesNo(QStringLiteral("Sei sicuro di voler eliminare ") + customerText, QStringLiteral("Avviso:"),
                          MessageIcon::Question))
        return false;
    QFile f(path);
    if (!f.remove()) {
        dialogs.message(
            QStringLiteral("Impossibile eliminare il file %1: %2").arg(QDir::toNativeSeparators(path), f.errorString()),
            QStringLiteral("Errore"), MessageIcon::Critical);
        return false;
    }
    return true;
}

} // namespace brevano::exchange
