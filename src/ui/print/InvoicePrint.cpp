#include "ui/print/InvoicePrint.h"

#include "app/dialogs.h"
#include "app/pausa.h"
#include "session/session.h"
#include "print/invoiceprintdata.h"
#include "print/pagekind.h"
#include "ui/shell/MainWindow.h"
#include "ui/print/PrintPreview.h"

namespace brevano::ui {

using print::InvoicePrintOrigin;
using print::PageKind;

namespace {

int yearOf(const QString &date)
{
    return print::invoiceDateFromText(date).year();
}

// An invoice that cannot be read whole is not printed at all.
void readFailed(MainWindow &main, const QString &error)
{
    main.dialogs().message(QStringLiteral("Fattura non stampata. ") + error, QStringLiteral("Errore"),
                           MessageIcon::Critical);
}

} // namespace

void printInvoiceToPreview(MainWindow &main, const print::InvoicePrintInput &input, std::function<void()> onClose,
                           QWidget *editor)
{
    if (!input.error.isEmpty())
        return readFailed(main, input.error);
    PrintPreview &preview = PrintPreview::of(main);
    const QSqlDatabase db = main.session().sharedDatabase();
    const print::InvoicePrintLookups lookups =
        print::invoicePrintLookups(db, input.number, yearOf(input.date), input.customerId);
    if (!lookups.error.isEmpty())
        return readFailed(main, lookups.error);
    print::PageForm form = print::makePageForm(PageKind::Fattura);
    print::prepareInvoiceForm(form, main.session().settings(), input, lookups);
    const int pages = print::layoutInvoice(form, main.session().settings(), input, lookups, InvoicePrintOrigin::Editor,
                                           [&](int page) { preview.savePage(form, PageKind::Fattura, page); });
    PrintPreview::Opening opening;
    opening.kind = PageKind::Fattura;
    opening.pages = pages;
    opening.focusOnClose = editor;
    opening.reload = std::move(onClose);
    opening.registerCaption = QStringLiteral("Fatture");
    opening.documentName = print::invoiceDocumentName(input.number, yearOf(input.date));
    opening.exemption = lookups.exemption;
    preview.open(form, opening);
}

void stampafattura(MainWindow &main, qint64 numero, qint64 clienteId, const QString &data, const QString &metodo)
{
    PrintPreview &preview = PrintPreview::of(main);
    // The page files of this print are those an open invoice preview reads.
    preview.closeReadersOf(PageKind::Fattura);
    const QSqlDatabase db = main.session().sharedDatabase();
    const Settings &settings = main.session().settings();
    const print::InvoicePrintInput input = print::storedInvoiceInput(db, numero, clienteId, data, metodo);
    const print::InvoicePrintLookups lookups = print::invoicePrintLookups(db, numero, yearOf(data), clienteId);
    if (!input.error.isEmpty() || !lookups.error.isEmpty())
        return readFailed(main, input.error.isEmpty() ? lookups.error : input.error);
    // The form is filled and printed without being shown.
    print::PageForm form = print::makePageForm(PageKind::Fattura);
    print::prepareInvoiceForm(form, settings, input, lookups);
    const int pages = print::layoutInvoice(form, settings, input, lookups, InvoicePrintOrigin::Stored,
                                           [&](int page) { preview.savePage(form, PageKind::Fattura, page); });
    const QString name = print::invoiceDocumentName(numero, yearOf(data));
    if (pages < 2) {
        preview.printForm(form, name);
        return;
    }
    // Every page, read back from its page file, goes into one document.
    preview.printDocument(name, pages, [&](int i) -> const print::PageForm * {
        preview.loadPage(form, PageKind::Fattura, i);
        print::setInvoiceFooter(form, InvoicePrintOrigin::Stored,
                                print::invoiceFooterPrinting(InvoicePrintOrigin::Stored, i, pages, lookups.exemption));
        pausa(500);
        return &form;
    });
}

} // namespace brevano::ui
