/*
 * Gathers what the DDT and quote prints share: the database look-ups of one document, its print
 * name and caption date, and the walk that spreads each document line over table rows. The
 * look-ups all write into one error string. The walk draws a row index from the PageRows built by
 * documentPageRows before every text line, so page changes happen inside that object while place
 * fills the row.
 */
#include "reports/documentprint.h"

#include "app/dateformat.h"
#include "documents/documenteditor.h"
#include "print/pagekind.h"

namespace brevano::print {

DocumentPrintLookups documentPrintLookups(const QSqlDatabase &db, const DocumentPrintInput &input)
{
    DocumentPrintLookups l;
    // Each look-up keeps the first failure; the print stops on any.
    l.customerBlock = documents::clienteboll(db, input.customerId, &l.error);
    l.carrier = documents::vettore(db, input.carrierId, &l.error);
    // The quote keeps its payment text where a DDT keeps its destination.
    if (documentPageKind(input.number) == PageKind::Preventivo)
        l.payment = documents::pagamento(db, input.number, input.date, &l.error);
    else
        l.destination = documents::destinazione(db, input.number, input.date, &l.error);
    l.notes = documents::bollnote(db, input.number, input.date, &l.error);
    return l;
}

QString documentPrintName(const QString &number, const QDate &date)
{
    const QString kind =
        documentPageKind(number) == PageKind::Preventivo ? QStringLiteral("Preventivo-") : QStringLiteral("DDT-");
    // The prefix follows documentPageKind rather than the text of the number, and only the year of
    // the date is used: "12" dated in 2026 gives "DDT-12-2026".
    return kind + number + u'-' + QString::number(date.year());
}

QString documentPrintDate(const QDate &date)
{
    return plainDate(date);
}

void walkDocumentRows(const QList<documents::DocumentLine> &lines, const PlaceRow &place, PageRows &rows)
{
    static const QString kMeasures = QStringLiteral(" -( Altezza: ");
    for (const documents::DocumentLine &line : lines) {
        QString description = line.shownDescription();
        bool moreLines = true;
        while (moreLines) {
            // Every text line takes one table row.
            const int j = rows.take();
            // A line break before the measures ends this table row; the rest
            // of the description goes on the next one.
            const qsizetype at = description.indexOf(kMeasures, 0, Qt::CaseInsensitive);
            // at + 1 keeps the space before "-(" in the searched part, so only a CRLF ahead of the
            // measures splits the row. "Porta\r\nbianca -( Altezza: 2" gives "Porta", then
            // "\nbianca -( Altezza: 2" as the last text.
            const qsizetype m = at >= 0 ? at + 1 : description.size();
            const qsizetype c = description.left(m).indexOf(QStringLiteral("\r\n"));
            moreLines = c >= 0;
            if (moreLines) {
                place(line, description.left(c).remove(u'\n'), j, false);
                // mid(c + 1) leaves the "\n" of the pair in front; a later non-last row strips it
                // with remove, but the last row's text is passed as it stands.
                description = description.mid(c + 1);
            } else {
                place(line, description, j, true);
            }
        }
    }
}

PageRows documentPageRows(const std::function<void(int page)> &close, const std::function<void()> &blank,
                          const std::function<void(int page)> &savePage)
{
    // Same row count and callback order (close, blank, save) as the PageRows of the invoice
    // layout.
    return PageRows(17, {close, blank, savePage});
}

} // namespace brevano::print
