#pragma once
// What the DDT and the quote prints share: the document open in the DDT
// editor, what they look up about it, and the walk over its lines, one table
// row per text line, 18 rows a page with the footer in row 18.
#include "documents/documentline.h"
#include "print/pageform.h"
#include "print/pagerows.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace brevano::print {

struct DocumentPrintInput {
    QString number; // "12", or "P-3" for a quote
    QDate date;
    qint64 customerId = 0;
    qint64 carrierId = 0;
    QList<documents::DocumentLine> lines; // the editor's list, in list order
};

// What the prints look up about the document.
struct DocumentPrintLookups {
    QString customerBlock; // clienteboll
    QString carrier;       // vettore
    QString destination;   // destinazione
    QString payment;       // pagamento (quotes)
    QString notes;         // bollnote
    QString error;         // a look-up that could not be read: nothing is printed
};

// The look-ups of the document, by its number and the year of its date.
DocumentPrintLookups documentPrintLookups(const QSqlDatabase &db, const DocumentPrintInput &input);

// "DDT-12-2026", "Preventivo-P-3-2026": the printed document and its PDF file.
QString documentPrintName(const QString &number, const QDate &date);

// The caption date, dd/mm/yyyy.
QString documentPrintDate(const QDate &date);

// The walk of the lines over the table rows, one row per text line:
// place(line, text, j, last) fills table row j, taken from rows, with one
// text line of the document line (last: the line's last text line, which
// carries the rest of the line). rows closes the pages on the way.
using PlaceRow = std::function<void(const documents::DocumentLine &line, const QString &text, int j, bool last)>;
void walkDocumentRows(const QList<documents::DocumentLine> &lines, const PlaceRow &place, PageRows &rows);

// The table rows of a DDT or quote form: rows 0..17, closed by
// close(page), saved by savePage(page) and blanked by blank().
PageRows documentPageRows(const std::function<void(int page)> &close, const std::function<void()> &blank,
                          const std::function<void(int page)> &savePage);

} // namespace brevano::print
