/*
 * Validates and saves the article editor's form against table Listino. controllo appends messages
 * in a fixed order and normalises amount and note fields of the form as it goes; saveArticle runs
 * it first and writes only on an empty line. A new article is a plain insert of the base row; a
 * change opens a transaction, compares form.loaded (taken from loadArticle) with the stored row,
 * finds the base row of the loaded code again and updates it by rowid, so customer price rows
 * under that code are untouched.
 */
#include "registry/articleform.h"
#include "db/query.h"
#include "db/tables/pricelisttable.h"
#include "db/transaction.h"

#include "app/numberread.h"
#include "db/schema.h"
#include "registry/article.h"
#include "registry/stock.h"

#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace brevano::registry {

QString duplicateCodeMessage()
{
    return QStringLiteral("Codice oggetto già esistente!! ");
}
QString missingDescriptionMessage()
{
    return QStringLiteral("Attenzione: Descrizione assente! ");
}
QString missingCodeMessage()
{
    return QStringLiteral("Attenzione: Codice Oggetto Assente! ");
}
QString missingSupplierMessage()
{
    return QStringLiteral("Attenzione: Fornitore Assente! ");
}
QString missingCostMessage()
{
    return QStringLiteral("Attenzione: Costo Assente! ");
}
QString missingPriceMessage()
{
    return QStringLiteral("Attenzione: Prezzo Assente! ");
}
QString missingNoteMessage()
{
    return QStringLiteral("Attenzione: Note Assenti! ");
}
QString invalidCostMessage()
{
    return QStringLiteral("Attenzione: Costo non valido! ");
}
QString invalidPriceMessage()
{
    return QStringLiteral("Attenzione: Prezzo non valido! ");
}
QString invalidMinimumMessage()
{
    return QStringLiteral("Attenzione: Valore Minimo non valido! ");
}

QString typedAmount(const QString &text)
{
    QString t = text;
    // replace works in place on the local copy, leaving the caller's text as it was; "1.234.5"
    // becomes "1,234,5".
    return t.replace(u'.', u',');
}

QString duplicateSaveText()
{
    return QStringLiteral("Attenzione codice gia esistente!");
}
QString duplicateSaveTitle()
{
    return QStringLiteral("Avviso Duplicato:");
}

bool duplicato(const QSqlDatabase &db, const QString &code, const QString &loadedCode, QString *error)
{
    // In modify mode keeping the loaded code, in any letter case, is no duplicate; in new mode
    // loadedCode is empty and every match counts.
    if (!loadedCode.isEmpty() && code.compare(loadedCode, Qt::CaseInsensitive) == 0)
        return false;
    QSqlQuery q = db::pricelist::anyWithCode(db, code);
    const bool found = q.next();
    // error is always written, with an empty string when the read went through.
    if (error)
        *error = db::failure(q);
    // A code that could not be looked up is never taken for a free one.
    return found || !db::succeeded(q);
}

namespace {

bool blank(const QString &text)
{
    // A lone "-" is what leaving an empty text field writes, so it counts as blank too.
    return text.isEmpty() || text == QLatin1String("-");
}

// A number field reading zero without a comma shows "0".
void zeroRule(QString &text)
{
    // Any comma-free text whose leadingValue is 0 is replaced, so later checks see "0"; text with
    // a comma is left for localeNumber to judge.
    if (!text.contains(u',') && leadingValue(text) == 0.0)
        text = QStringLiteral("0");
}

// The stored value of a number field: its text in the Italian form.
std::optional<double> fieldNumber(const QString &text)
{
    return localeNumber(text);
}

// The message of an amount field, "" when it holds a number other than 0.
QString amountMessage(QString &text, const QString &missing, const QString &invalid)
{
    // An empty field reports missing, a readable zero such as "0" or "0,00" also reports missing,
    // and text localeNumber cannot read reports invalid.
    zeroRule(text);
    if (text.isEmpty())
        return missing;
    const std::optional<double> v = fieldNumber(text);
    if (!v)
        return invalid;
    return *v == 0.0 ? missing : QString();
}

} // namespace

QString controllo(const QSqlDatabase &db, ArticleForm &form)
{
    QString line;
    QString readError;
    // A failed lookup also counts as a duplicate, so its read error replaces the duplicate
    // message; saveArticle searches for duplicateCodeMessage to tell the two apart.
    if (duplicato(db, form.codice, form.loadedCode, &readError))
        line += readError.isEmpty() ? duplicateCodeMessage() : db::readFailedMessage(readError) + u' ';
    if (blank(form.descrizione))
        line += missingDescriptionMessage();
    if (blank(form.codice))
        line += missingCodeMessage();
    if (blank(form.fornitore))
        line += missingSupplierMessage();
    line += amountMessage(form.costo, missingCostMessage(), invalidCostMessage());
    line += amountMessage(form.prezzo, missingPriceMessage(), invalidPriceMessage());
    // Unlike the amounts, an empty note is repaired in the form and still reported, so the next
    // check passes it.
    if (form.note.isEmpty()) {
        form.note = QStringLiteral("-");
        line += missingNoteMessage();
    }
    // Valore Minimo may be zero; only text localeNumber cannot read is reported.
    zeroRule(form.valoreMinimo);
    if (!fieldNumber(form.valoreMinimo))
        line += invalidMinimumMessage();
    // New lines take the article's rate: it must be one in use.
    const OfferedVatRates offered = offeredVatRates(db);
    // A failed read of the offered rates blocks saving just as a rate not on offer does.
    if (!offered.error.isEmpty())
        line += offered.error + u' ';
    else if (const double rate = vatChoiceValue(form.iva); !isOfferedVatRate(offered.rates, rate))
        line += vatRateNotOfferedMessage(rate, offered.rates) + u' ';
    return line;
}

QString leaveTextField(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString leaveNumberField(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

int articleNoteLength()
{
    return db::textColumnSize(QStringLiteral("Listino"), QStringLiteral("note"));
}

QString fieldInfo(const QString &name, int maxLength, int usedLength)
{
    return QStringLiteral("%1, massima lunghezza ( %2 ), spazi usati ( %3 )").arg(name).arg(maxLength).arg(usedLength);
}

namespace {

db::Article rowOf(const ArticleForm &form)
{
    db::Article a;
    a.co = form.codice;
    a.descrizione = form.descrizione;
    a.idFornitore = form.idFornitore;
    // saveArticle only calls this after controllo passed, so costo and prezzo read as numbers
    // there.
    a.costo = fieldNumber(form.costo).value_or(0.0);
    a.prezzo = fieldNumber(form.prezzo).value_or(0.0);
    a.iva = vatChoiceValue(form.iva);
    a.note = form.note;
    a.valoreMinimo = fieldNumber(form.valoreMinimo).value_or(0.0);
    a.unita = form.unita;
    a.attuali = stockValue(form.attuali);
    return a;
}

ArticleSaveResult failed(const QSqlQuery &q)
{
    return {ArticleSaveOutcome::Failed, {}, db::errorText(q)};
}

} // namespace

LoadedArticle loadArticle(const QSqlDatabase &db, const QString &code)
{
    LoadedArticle out;
    QSqlQuery find = db::pricelist::baseRowid(db, code);
    // No row and no failure leaves both row and error empty, meaning the article is gone.
    if (!find.next()) {
        if (const QString reason = db::failure(find); !reason.isEmpty())
            out.error = db::readFailedMessage(reason);
        return out;
    }
    const qint64 rowid = find.value(0).toLongLong();
    // Frees the result set before the snapshot and base-row reads on the same connection.
    find.finish();
    // The snapshot before the values shown: a change made in between makes
    // the save ask, never lets it write over the change.
    if (!out.snapshot.add(db, QStringLiteral("Listino"), {QStringLiteral("rowid")}, {rowid}, &out.error))
        return out;
    QString reason;
    out.row = baseArticleAt(db, rowid, &reason);
    if (!reason.isEmpty())
        out.error = db::readFailedMessage(reason);
    return out;
}

ArticleSaveResult saveArticle(const QSqlDatabase &db, ArticleForm &form, StatusLine &status)
{
    // A new code taken since the last check is reported on its own; the
    // error line is refreshed either way.
    const QString line = controllo(db, form);
    // Only in new mode is a duplicate code its own outcome; in modify mode it is just part of the
    // Invalid line.
    if (form.isNew() && line.contains(duplicateCodeMessage()))
        return {ArticleSaveOutcome::Duplicate, line, {}};
    if (!line.isEmpty())
        return {ArticleSaveOutcome::Invalid, line, {}};

    if (form.isNew()) {
        const QSqlQuery q = db::pricelist::insertBase(db, rowOf(form));
        if (!db::succeeded(q))
            return failed(q);
        status.setPanel(1, QStringLiteral("Inserito:"));
        status.setPanel(2, form.descrizione);
        return {ArticleSaveOutcome::Saved, {}, {}};
    }

    // Compare, lookup and update share this transaction, and every early return comes before
    // commit.
    db::Transaction transaction(db);
    if (!transaction.begun())
        return {ArticleSaveOutcome::Failed, {}, transaction.error()};
    QString reason;
    switch (form.loaded.compare(db, &reason)) {
    case db::StoredChange::None: break;
    case db::StoredChange::Unread: return {ArticleSaveOutcome::Failed, {}, reason};
    case db::StoredChange::Changed: return {ArticleSaveOutcome::ChangedElsewhere, {}, {}};
    case db::StoredChange::Deleted: return {ArticleSaveOutcome::DeletedElsewhere, {}, {}};
    }
    // The loaded article is the base row of the loaded code; customer price
    // rows under that code are left alone.
    QSqlQuery q = db::pricelist::baseRowid(db, form.loadedCode);
    if (!db::succeeded(q))
        return failed(q);
    // No row from a sound query means the base article was removed: Missing, not Failed.
    if (!q.next())
        return db::succeeded(q) ? ArticleSaveResult{ArticleSaveOutcome::Missing, {}, {}} : failed(q);
    const qint64 rowid = q.value(0).toLongLong();
    q.finish();

    // rowOf writes form.codice, so the update may rename the code while the lookup used
    // loadedCode.
    const QSqlQuery u = db::pricelist::updateBase(db, rowid, rowOf(form));
    if (!db::succeeded(u))
        return failed(u);
    if (!transaction.commit())
        return {ArticleSaveOutcome::Failed, {}, transaction.error()};
    status.setPanel(1, QStringLiteral("Aggiornato:"));
    // Panel 2 shows the code and description as loaded, not as saved.
    status.setPanel(2, form.loadedCode + QStringLiteral(" - ") + form.loadedDescription);
    return {ArticleSaveOutcome::Saved, {}, {}};
}

} // namespace brevano::registry
