/*
 * Writes one invoice to disk as an electronic invoice. It reads the input and checks it, then
 * inside a database transaction takes the next progressive and records it against the invoice. It
 * then builds the XML and saves it under a name made from the company and the progressive. The
 * transaction is committed only after the file itself is committed, and the file is deleted again
 * if that commit fails. Each step that stops fills EInvoiceFileResult, whose message() turns the
 * outcome into text for the user.
 */
#include "einvoice/einvoicefile.h"

#include "db/tables/einvoiceprogressivestable.h"
#include "db/transaction.h"
#include "einvoice/einvoiceinput.h"
#include "einvoice/einvoicexml.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace brevano::einvoice {

QString EInvoiceFileResult::message(qint64 number, int year) const
{
    const QString invoice = QStringLiteral("Fattura %1 del %2").arg(number).arg(year);
    switch (outcome) {
    case Outcome::Written:
        // A written file reports its path with the platform's separators.
        return QStringLiteral("Fattura elettronica salvata in: %1").arg(QDir::toNativeSeparators(path));
    case Outcome::NotFound: return invoice + QStringLiteral(" non trovata.");
    case Outcome::Refused:
        // A refused invoice lists its problems one per line after the heading.
        return invoice + QStringLiteral(": fattura elettronica non scritta.\n") + problems.join(u'\n');
    case Outcome::Failed: break;
    }
    // Failed, and any outcome the switch does not return for, shows the error text.
    return invoice + QStringLiteral(": fattura elettronica non scritta: ") + error;
}

EInvoiceFileResult writeEInvoiceFile(const QSqlDatabase &db, const Settings &settings, qint64 number, int year,
                                     const QString &folder, const QDate &today)
{
    EInvoiceFileResult result;
    // Sets the outcome and reason, then returns a copy of result so each step can stop with one
    // statement.
    auto failed = [&](const QString &reason) {
        result.outcome = EInvoiceFileResult::Outcome::Failed;
        result.error = reason;
        return result;
    };
    EInvoiceInput input;
    QString error;
    switch (readEInvoiceInput(db, settings, number, year, input, &error)) {
    case ReadOutcome::NotFound: result.outcome = EInvoiceFileResult::Outcome::NotFound; return result;
    case ReadOutcome::Failed: return failed(error);
    case ReadOutcome::Read: break;
    }
    // The checks run before the transaction is begun, so a refused or missing invoice never takes
    // a progressive.
    result.problems = einvoiceProblems(input);
    if (!result.problems.isEmpty()) {
        result.outcome = EInvoiceFileResult::Outcome::Refused;
        return result;
    }
    // A missing folder is reported before any progressive is taken.
    if (!QDir(folder).exists())
        return failed(QStringLiteral("la cartella \"%1\" non esiste").arg(QDir::toNativeSeparators(folder)));

    // The progressive is kept only with a file written under its name.
    db::Transaction transaction(db);
    if (!transaction.begun())
        return failed(transaction.error());
    const QString progressive = db::einvoiceprogressives::next(db, &error);
    if (progressive.isEmpty())
        return failed(error);
    if (!db::einvoiceprogressives::record(db, progressive, year, number, today, &error))
        return failed(error);
    // The XML is built only after the progressive is recorded. If it still has problems, the
    // function returns Refused without committing the transaction.
    const EInvoiceDocument doc = buildEInvoice(input, progressive);
    if (!doc.problems.isEmpty()) {
        result.outcome = EInvoiceFileResult::Outcome::Refused;
        result.problems = doc.problems;
        return result;
    }
    const QString name = einvoiceFileName(input.company, progressive);
    const QString path = QDir(folder).absoluteFilePath(name);
    // An existing file of that name is refused rather than written over.
    if (QFile::exists(path))
        return failed(QStringLiteral("esiste già un file \"%1\"").arg(QDir::toNativeSeparators(path)));
    // QSaveFile writes to a temporary file and puts it in place only on commit, and cancelWriting
    // discards the partial write.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (file.write(doc.xml) != doc.xml.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(reason);
    }
    if (!file.commit())
        return failed(file.errorString());
    if (!transaction.commit()) {
        // The file is removed so that no file stays on disk without its progressive recorded.
        QFile::remove(path);
        return failed(transaction.error());
    }
    result.outcome = EInvoiceFileResult::Outcome::Written;
    result.path = path;
    result.fileName = name;
    return result;
}

} // namespace brevano::einvoice
