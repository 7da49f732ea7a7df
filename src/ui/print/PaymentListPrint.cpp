/*
 * Two print commands started from the invoice register. scadenzeperbanca reads its lookups from
 * the shared database and stops with a message if that read fails. Otherwise it lays the list out
 * on a fresh ListaFatture form, has the preview write each page file as the layout closes it, and
 * opens the preview on the last page. stampascadenze passes the month to print::stampascadenze
 * with a sink from the preview. It then shows either the error or where the print went.
 */
#include "ui/print/PaymentListPrint.h"

#include "app/dialogs.h"
#include "print/pagekind.h"
#include "print/printsink.h"
#include "reports/duedatelistprint.h"
#include "session/session.h"
#include "ui/print/PrintPreview.h"

namespace brevano::ui {

using print::PageKind;

void scadenzeperbanca(const WindowContext &ctx, const print::PaymentListInput &input)
{
    QString error;
    // Failure is judged by a non-empty error text, whatever lookups came back.
    const auto lookups = print::paymentListLookups(ctx.session.sharedDatabase(), input.rows, input.selection, &error);
    if (!error.isEmpty()) {
        ctx.dialogs.message(QStringLiteral("Lista non stampata. ") + error, QStringLiteral("Errore"),
                            MessageIcon::Critical);
        return;
    }
    PrintPreview &preview = PrintPreview::of(ctx);
    // This must come before the layout, which overwrites the page files an open list preview may
    // still be reading.
    preview.closeReadersOf(PageKind::ListaFatture);
    print::PageForm form = print::makePageForm(PageKind::ListaFatture);
    // The callback captures form by reference, so each page file holds the form as it stands when
    // the layout closes that page. The return value is the page count.
    const int pages = print::layoutPaymentList(form, input, lookups,
                                               [&](int page) { preview.savePage(form, PageKind::ListaFatture, page); });
    PrintPreview::Opening opening;
    opening.kind = PageKind::ListaFatture;
    opening.pages = pages;
    opening.registerButton = MainAction::Invoices;
    opening.listColumns = input.columns;
    // The date uses the dd-MM-yyyy pattern, and the same name is used for the printed document and
    // its PDF.
    opening.documentName = QStringLiteral("Scadenze per Banca ") + input.today.toString(QStringLiteral("dd-MM-yyyy"));
    preview.open(form, opening);
}

void stampascadenze(const WindowContext &ctx, int year, int month)
{
    // A month outside 1..12 returns silently: no sink is made and no message is shown.
    if (month < 1 || month > 12)
        return;
    std::unique_ptr<print::PrintSink> sink = PrintPreview::of(ctx).makeSink();
    QString error;
    const auto outcome = print::stampascadenze(ctx.session.sharedDatabase(), ctx.dialogs, ctx.session.settings(), *sink,
                                               year, month, &error);
    // Any outcome other than Failed or Printed shows nothing, not even the print destination.
    if (outcome == print::DueDatePrintOutcome::Failed)
        ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
    else if (outcome == print::DueDatePrintOutcome::Printed)
        print::reportPrintDestination(*sink, ctx.status);
}

} // namespace brevano::ui
