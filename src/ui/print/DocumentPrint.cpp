#include "ui/print/DocumentPrint.h"

#include "app/dialogs.h"
#include "print/pagekind.h"
#include "reports/documentprintjob.h"
#include "session/session.h"
#include "ui/print/PrintPreview.h"

namespace brevano::ui {

using print::PageKind;

void printDocumentToPreview(const WindowContext &ctx, const print::DocumentPrintInput &input, const QString &error,
                            std::function<void()> onClose, QWidget *editor)
{
    const PageKind kind = print::documentPageKind(input.number);
    const QString what = kind == PageKind::Preventivo ? QStringLiteral("Preventivo non stampato. ")
                                                      : QStringLiteral("DDT non stampata. ");
    auto readFailed = [&](const QString &reason) {
        ctx.dialogs.message(what + reason, QStringLiteral("Errore"), MessageIcon::Critical);
    };
    if (!error.isEmpty())
        return readFailed(error);
    const print::DocumentPrintLookups lookups = print::documentPrintLookups(ctx.session.sharedDatabase(), input);
    if (!lookups.error.isEmpty())
        return readFailed(lookups.error);

    PrintPreview &preview = PrintPreview::of(ctx);
    // The page files about to be written are those an open DDT or quote
    // preview reads.
    preview.closeReadersOf(kind);
    print::DocumentPrintJob job(ctx.session.settings(), preview.pageFolder());
    // The look-ups were read and page file problems are reported as they
    // come: the layout always ends in the preview.
    preview.reportPageFileProblems(job);
    job.lay(input, lookups);
    PrintPreview::Opening opening;
    opening.kind = kind;
    opening.pages = job.pages();
    opening.focusOnClose = editor;
    opening.reload = std::move(onClose);
    opening.registerButton = MainAction::Documents;
    opening.documentName = job.name();
    preview.open(job.form(), opening);
}

} // namespace brevano::ui
