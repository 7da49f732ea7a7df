#include "ui/attachments/AttachmentPrint.h"

#include "app/dateformat.h"
#include "app/dialogs.h"
#include "attachments/documentsearch.h"
#include "session/session.h"
#include "ui/attachments/AttachmentPage.h"
#include "ui/print/DocumentPrint.h"
#include "ui/print/InvoicePrint.h"
#include "ui/print/PrintPreview.h"

#include <QMdiSubWindow>

namespace brevano::ui {

void printWithAttachment(const WindowContext &ctx, const attachments::DocumentLink &link, const QString &picturePath,
                         const QString &fileName, QWidget *editor)
{
    const attachments::LinkedDocument doc = attachments::linkedDocument(ctx.session.sharedDatabase(), link);
    if (!doc.error.isEmpty()) {
        ctx.dialogs.message(doc.error, QStringLiteral("Errore"), MessageIcon::Critical);
        return;
    }
    if (doc.found) {
        PrintPreview &preview = PrintPreview::of(ctx);
        if (doc.kind == attachments::LinkKind::Fattura) {
            stampafattura(ctx, doc.fattura, doc.clienteId, plainDate(doc.data), doc.metodo);
        } else {
            // The document goes through its preview, printed page by page and
            // closed again; a preview open before gives way to it.
            preview.chiudi();
            printDocumentToPreview(ctx, doc.document, QString(), {}, editor);
            if (!preview.isOpen())
                return; // the print could not read its data: the user has been told
            preview.printAllPages();
            preview.chiudi();
        }
    }
    if (QMdiSubWindow *page = openAttachmentPage(ctx, picturePath, fileName)) {
        printAttachmentPage(ctx, page);
        page->close();
    }
}

} // namespace brevano::ui
