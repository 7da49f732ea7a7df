#include "ui/print/RegisterListPrint.h"

#include "app/clock.h"
#include "app/dialogs.h"
#include "session/session.h"
#include "reports/customerlistprint.h"
#include "reports/customersheetprint.h"
#include "reports/invoicelistprint.h"
#include "reports/pricelistprint.h"
#include "reports/receiptlistprint.h"
#include "ui/shell/MainWindow.h"
#include "ui/print/PrintPreview.h"

namespace brevano::ui {

using print::PageKind;

namespace {

using Save = std::function<void(int page)>;

// Lays a list out on a fresh form of its kind, its pages written as they
// close, and opens the preview on the last one.
void toPreview(MainWindow &main, PageKind kind, const QString &registerCaption, QWidget *focus,
               const print::ListColumns &columns, const std::function<int(print::PageForm &, const Save &)> &layout)
{
    PrintPreview &preview = PrintPreview::of(main);
    // The page files about to be written are those an open preview of the
    // same kind reads.
    preview.closeReadersOf(kind);
    print::PageForm form = print::makePageForm(kind);
    const int pages = layout(form, [&](int page) { preview.savePage(form, kind, page); });
    PrintPreview::Opening opening;
    opening.kind = kind;
    opening.pages = pages;
    opening.focusOnClose = focus;
    opening.registerCaption = registerCaption;
    opening.listColumns = columns;
    preview.open(form, opening);
}

} // namespace

void printInvoiceList(MainWindow &main, const QList<documents::InvoiceRow> &rows, const print::ListSearch &search,
                      const print::ListColumns &columns, QWidget *focus)
{
    const QDate today = main.clock().today();
    toPreview(main, PageKind::ListaFatture, QStringLiteral("Fatture"), focus, columns,
              [&](print::PageForm &form, const Save &save) {
                  return print::layoutInvoiceList(form, rows, today, search, columns, save);
              });
}

void printReceiptList(MainWindow &main, const QList<documents::ReceiptRow> &rows, const print::ListSearch &search,
                      const print::ListColumns &columns, QWidget *focus)
{
    const QDate today = main.clock().today();
    toPreview(main, PageKind::ListaFatture, QStringLiteral("Ricevute Fiscali"), focus, columns,
              [&](print::PageForm &form, const Save &save) {
                  return print::layoutReceiptList(form, rows, today, search, columns, save);
              });
}

void printPriceList(MainWindow &main, const QList<registry::PriceListRow> &rows, const print::ListSearch &search,
                    QWidget *focus)
{
    const QDate today = main.clock().today();
    toPreview(main, PageKind::ListaListino, QStringLiteral("Listino"), focus, {},
              [&](print::PageForm &form, const Save &save) {
                  return print::layoutPriceList(form, rows, today, search, save);
              });
}

void printCustomerList(MainWindow &main, const QList<registry::Customer> &rows, const print::ListSearch &search,
                       QWidget *focus)
{
    const QDate today = main.clock().today();
    toPreview(main, PageKind::ListaClienti, QStringLiteral("Clienti"), focus, {},
              [&](print::PageForm &form, const Save &save) {
                  return print::layoutCustomerList(form, rows, today, search, save);
              });
}

void printCustomerSheet(MainWindow &main, qint64 customerId, QWidget *focus)
{
    QString error;
    const std::optional<print::CustomerSheet> sheet =
        print::readCustomerSheet(main.session().sharedDatabase(), customerId, &error);
    if (!sheet) {
        if (!error.isEmpty())
            main.dialogs().message(QStringLiteral("Scheda cliente non stampata. ") + error, QStringLiteral("Errore"),
                                   MessageIcon::Critical);
        return;
    }
    print::PageForm form = print::makePageForm(PageKind::ClientiDett);
    print::fillCustomerSheet(form, *sheet);
    PrintPreview::Opening opening;
    opening.kind = PageKind::ClientiDett;
    opening.pages = 1;
    opening.focusOnClose = focus;
    opening.registerCaption = QStringLiteral("Clienti");
    PrintPreview::of(main).open(form, opening);
}

} // namespace brevano::ui
