/*
 * Entry points for the register lists and the customer sheet. Each list function reads today's
 * date once and passes its rows to a layout function through toPreview. toPreview closes a preview
 * that reads the same page files, lays the list out on a fresh form with each page written as it
 * closes, and opens the preview on the last page. The customer sheet reads one sheet from the
 * shared database and fills a single form. That form is opened directly, with no page files
 * written.
 */
#include "ui/print/RegisterListPrint.h"

#include "app/clock.h"
#include "app/dialogs.h"
#include "reports/customerlistprint.h"
#include "reports/customersheetprint.h"
#include "reports/invoicelistprint.h"
#include "reports/pricelistprint.h"
#include "reports/receiptlistprint.h"
#include "session/session.h"
#include "ui/print/PrintPreview.h"

namespace brevano::ui {

using print::PageKind;

namespace {

using Save = std::function<void(int page)>;

// Lays a list out on a fresh form of its kind, its pages written as they
// close, and opens the preview on the last one.
void toPreview(const WindowContext &ctx, PageKind kind, MainAction registerButton, QWidget *focus,
               const print::ListColumns &columns, const std::function<int(print::PageForm &, const Save &)> &layout)
{
    PrintPreview &preview = PrintPreview::of(ctx);
    // The page files about to be written are those an open preview of the
    // same kind reads.
    preview.closeReadersOf(kind);
    print::PageForm form = print::makePageForm(kind);
    // The save callback ignores savePage's result; a failed write has already been shown to the
    // user and the layout goes on.
    const int pages = layout(form, [&](int page) { preview.savePage(form, kind, page); });
    PrintPreview::Opening opening;
    opening.kind = kind;
    opening.pages = pages;
    opening.focusOnClose = focus;
    opening.registerButton = registerButton;
    opening.listColumns = columns;
    preview.open(form, opening);
}

} // namespace

void printInvoiceList(const WindowContext &ctx, const QList<documents::InvoiceRow> &rows,
                      const print::ListSearch &search, const print::ListColumns &columns, QWidget *focus)
{
    const QDate today = ctx.clock.today();
    // The date is read once before the layout, so every page shows the same date.
    toPreview(ctx, PageKind::ListaFatture, MainAction::Invoices, focus, columns,
              [&](print::PageForm &form, const Save &save) {
                  return print::layoutInvoiceList(form, rows, today, search, columns, save);
              });
}

void printReceiptList(const WindowContext &ctx, const QList<documents::ReceiptRow> &rows,
                      const print::ListSearch &search, const print::ListColumns &columns, QWidget *focus)
{
    const QDate today = ctx.clock.today();
    // Receipts use the invoice-list form and kind, so they replace an open invoice list preview,
    // but their close box brings back the receipts register.
    toPreview(ctx, PageKind::ListaFatture, MainAction::Receipts, focus, columns,
              [&](print::PageForm &form, const Save &save) {
                  return print::layoutReceiptList(form, rows, today, search, columns, save);
              });
}

void printPriceList(const WindowContext &ctx, const QList<registry::PriceListRow> &rows,
                    const print::ListSearch &search, QWidget *focus)
{
    const QDate today = ctx.clock.today();
    // Empty list columns are passed for the price and customer lists.
    toPreview(ctx, PageKind::ListaListino, MainAction::PriceList, focus, {},
              [&](print::PageForm &form, const Save &save) {
                  return print::layoutPriceList(form, rows, today, search, save);
              });
}

void printCustomerList(const WindowContext &ctx, const QList<registry::Customer> &rows, const print::ListSearch &search,
                       QWidget *focus)
{
    const QDate today = ctx.clock.today();
    toPreview(ctx, PageKind::ListaClienti, MainAction::Customers, focus, {},
              [&](print::PageForm &form, const Save &save) {
                  return print::layoutCustomerList(form, rows, today, search, save);
              });
}

void printCustomerSheet(const WindowContext &ctx, qint64 customerId, QWidget *focus)
{
    QString error;
    const std::optional<print::CustomerSheet> sheet =
        print::readCustomerSheet(ctx.session.sharedDatabase(), customerId, &error);
    if (!sheet) {
        // With no sheet and an empty error, the function returns without any message.
        if (!error.isEmpty())
            ctx.dialogs.message(QStringLiteral("Scheda cliente non stampata. ") + error, QStringLiteral("Errore"),
                                MessageIcon::Critical);
        return;
    }
    // No page file is written and closeReadersOf is not called; open itself closes any preview
    // that is already open.
    print::PageForm form = print::makePageForm(PageKind::ClientiDett);
    print::fillCustomerSheet(form, *sheet);
    PrintPreview::Opening opening;
    opening.kind = PageKind::ClientiDett;
    opening.pages = 1;
    opening.focusOnClose = focus;
    opening.registerButton = MainAction::Customers;
    PrintPreview::of(ctx).open(form, opening);
}

} // namespace brevano::ui
