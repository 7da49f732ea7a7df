#include "ui/print/DocumentPrint.h"

#include "app/dialogs.h"
#include "session/session.h"
#include "print/ddtprint.h"
#include "print/pagekind.h"
#include "print/quoteprint.h"
#include "ui/shell/MainWindow.h"
#include "ui/print/PrintPreview.h"

namespace brevano::ui {

using print::PageKind;

void printDocumentToPreview(MainWindow &main, const print::DocumentPrintInput &input, const QString &error,
                            std::function<void()> onClose, QWidget *editor)
{
    const PageKind kind = print::documentPageKind(input.number);
    const QString what = kind == PageKind::Preventivo ? QStringLiteral("Preventivo non stampato. ")
                                                      : QStringLiteral("DDT non stampata. ");
    auto readFailed = [&](const QString &reason) {
        main.dialogs().message(what + reason, QStringLiteral("Errore"), MessageIcon::Critical);
    };
    if (!error.isEmpty())
        return readFailed(error);
    const print::DocumentPrintLookups lookups =
        print::documentPrintLookups(main.session().sharedDatabase(), input);
    if (!lookups.error.isEmpty())
        return readFailed(lookups.error);

    PrintPreview &preview = PrintPreview::of(main);
    // The page files about to be written are those an open DDT or quote
    // preview reads.
    preview.closeReadersOf(kind);
    const Settings &settings = main.session().settings();
    print::PageForm form = print::makePageForm(kind);
    auto save = [&](int page) { preview.savePage(form, kind, page); };
    int pages = 0;
    if (kind == PageKind::Preventivo) {
        print::prepareQuoteForm(form, settings, input, lookups);
        pages = print::layoutQuote(form, settings, input, lookups, save);
    } else {
        print::prepareDdtForm(form, settings, input, lookups);
        pages = print::layoutDdt(form, settings, input, lookups, save);
    }
    PrintPreview::Opening opening;
    opening.kind = kind;
    opening.pages = pages;
    opening.focusOnClose = editor;
    opening.reload = std::move(onClose);
    opening.registerCaption = QStringLiteral("DDT / Prev.");
    opening.documentName = print::documentPrintName(input.number, input.date);
    preview.open(form, opening);
}

} // namespace brevano::ui
