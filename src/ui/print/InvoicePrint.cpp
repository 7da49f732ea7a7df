/*
 * Lays out invoices and hands them to the shared print preview. printInvoiceToPreview builds an
 * editor-origin job from the editor's input and opens its pages in the preview, setting what
 * happens when the preview closes. stampafattura builds a stored-origin job from the invoice's key
 * values and has the preview print it, using pausa(500) as the job's page pause. Both report
 * page-file problems through the preview. On a failed read or layout, both show "Fattura non
 * stampata." followed by the reason.
 */
#include "ui/print/InvoicePrint.h"

#include "app/dialogs.h"
#include "app/pausa.h"
#include "print/pagekind.h"
#include "reports/invoiceprintjob.h"
#include "session/session.h"
#include "ui/print/PrintPreview.h"

namespace brevano::ui {

using print::InvoicePrintOrigin;
using print::PageKind;

namespace {

// An invoice that cannot be read whole is not printed at all.
void readFailed(const WindowContext &ctx, const QString &error)
{
    ctx.dialogs.message(QStringLiteral("Fattura non stampata. ") + error, QStringLiteral("Errore"),
                        MessageIcon::Critical);
}

} // namespace

void printInvoiceToPreview(const WindowContext &ctx, const print::InvoicePrintInput &input,
                           std::function<void()> onClose, QWidget *editor)
{
    // A read error carried in the input stops the print before any page is laid out.
    if (!input.error.isEmpty())
        return readFailed(ctx, input.error);
    PrintPreview &preview = PrintPreview::of(ctx);
    print::InvoicePrintJob job(ctx.session.settings(), preview.pageFolder(), InvoicePrintOrigin::Editor);
    preview.reportPageFileProblems(job);
    // The layout reads from the shared database; on failure the job's error is shown and the
    // preview is never opened.
    if (!job.lay(ctx.session.sharedDatabase(), input))
        return readFailed(ctx, job.error());
    PrintPreview::Opening opening;
    opening.kind = PageKind::Fattura;
    opening.pages = job.pages();
    opening.focusOnClose = editor;
    opening.reload = std::move(onClose);
    opening.registerButton = MainAction::Invoices;
    opening.documentName = job.name();
    // The job's exemption goes to the preview along with its pages and form.
    opening.exemption = job.exemption();
    preview.open(job.form(), opening);
}

void stampafattura(const WindowContext &ctx, qint64 numero, qint64 clienteId, const QString &data,
                   const QString &metodo)
{
    PrintPreview &preview = PrintPreview::of(ctx);
    // The page files of this print are those an open invoice preview reads.
    preview.closeReadersOf(PageKind::Fattura);
    // The pages are laid out and printed without being shown.
    print::InvoicePrintJob job(ctx.session.settings(), preview.pageFolder(), InvoicePrintOrigin::Stored);
    preview.reportPageFileProblems(job);
    job.setPagePause([] { pausa(500); });
    // If the stored invoice cannot be laid out, nothing is sent to print.
    if (!job.layStored(ctx.session.sharedDatabase(), numero, clienteId, data, metodo))
        return readFailed(ctx, job.error());
    preview.print(job);
}

} // namespace brevano::ui
