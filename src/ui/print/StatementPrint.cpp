/*
 * Prints a customer's statement for a period: invoices are read from the session's shared
 * database, laid out page by page on the statement form, each page saved to its file as the layout
 * finishes it, and the result opened in the preview. askAndPrintStatement only gathers the two
 * dates and passes them to estrattoconto.
 */
#include "ui/print/StatementPrint.h"

#include "app/dialogs.h"
#include "print/pagekind.h"
#include "registry/customerregister.h"
#include "reports/statementprint.h"
#include "session/session.h"
#include "ui/print/PrintPreview.h"

namespace brevano::ui {

using print::PageKind;

void estrattoconto(const WindowContext &ctx, qint64 customerId, const QString &name, const QDate &from,
                   const QDate &until)
{
    // A non-empty error is the only failure sign checked, so an empty list with no error just
    // prints nothing.
    QString error;
    const auto invoices = print::statementInvoices(ctx.session.sharedDatabase(), customerId, from, until, &error);
    if (!error.isEmpty()) {
        ctx.dialogs.message(QStringLiteral("Estratto conto non stampato. ") + error, QStringLiteral("Errore"),
                            MessageIcon::Critical);
        return;
    }
    if (invoices.isEmpty())
        return;
    PrintPreview &preview = PrintPreview::of(ctx);
    // The page files about to be written are those an open statement reads.
    preview.closeReadersOf(PageKind::EstrattoConto);
    print::PageForm form = print::makePageForm(PageKind::EstrattoConto);
    const QString title = print::statementTitle(name, from, until);
    // The lambda runs once per finished page, saving it while the form still holds it; the
    // returned count is what the preview opens with.
    const int pages = print::layoutStatement(form, title, invoices,
                                             [&](int page) { preview.savePage(form, PageKind::EstrattoConto, page); });
    PrintPreview::Opening opening;
    opening.kind = PageKind::EstrattoConto;
    opening.pages = pages;
    opening.registerButton = MainAction::Customers;
    // The job name is the title up to its first colon, then the customer name and both dates in
    // day-month-year form, joined by spaces.
    opening.documentName = title.section(u':', 0, 0) + u' ' + name + u' ' + from.toString(QStringLiteral("dd-MM-yyyy"))
                           + u' ' + until.toString(QStringLiteral("dd-MM-yyyy"));
    preview.open(form, opening);
}

void askAndPrintStatement(const WindowContext &ctx, qint64 customerId, const QString &name)
{
    const auto dates = registry::askStatementDates(ctx.dialogs, ctx.clock);
    if (dates)
        estrattoconto(ctx, customerId, name, dates->first, dates->second);
}

} // namespace brevano::ui
