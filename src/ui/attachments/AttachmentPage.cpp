/*
 * Builds a window that shows one picture on a page form and prints that page. openAttachmentPage
 * asks attachments::attachmentPageForm for the form, puts it in a PageFormView inside a scroll
 * area and adds that as a child window. attachmentPageView finds the view again from the window.
 * printAttachmentPage hands the view's form to the print preview, and a double click on the view
 * takes the same path.
 */
#include "ui/attachments/AttachmentPage.h"

#include "app/dialogs.h"
#include "attachments/attachmentpage.h"
#include "ui/print/PageFormView.h"
#include "ui/print/PrintPreview.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>

namespace brevano::ui {

QMdiSubWindow *openAttachmentPage(const WindowContext &ctx, const QString &path, const QString &fileName)
{
    QString error;
    const print::PageForm form = attachments::attachmentPageForm(path, fileName, &error);
    // Failure is judged by the error text, not by the form: any non-empty error is shown as a
    // critical message and no window is made.
    if (!error.isEmpty()) {
        ctx.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
        return nullptr;
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("AllegatoStampa"));
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *view = new PageFormView;
    view->setForm(form);
    scroll->setWidget(view);
    scroll->setWindowTitle(fileName);
    QMdiSubWindow *window = ctx.children.addChild(scroll, false);
    const QSize area = ctx.children.areaSize();
    // The window takes the page plus a 40 by 60 pixel margin, capped by the area but with a cap of
    // at least 200 per side. For example, a 600x850 view gives 640x910, which a 500x400 area cuts
    // to 500x400; a 100x100 area still allows 200x200.
    const QSize page = view->size() + QSize(40, 60);
    window->resize(qMin(page.width(), qMax(area.width(), 200)), qMin(page.height(), qMax(area.height(), 200)));
    window->move(0, 0);
    // The lambda checks this QPointer so that a double click prints nothing once the window is
    // gone.
    QPointer<QMdiSubWindow> guarded(window);
    QObject::connect(view, &PageFormView::doubleClicked, window, [ctx, guarded] {
        if (guarded)
            printAttachmentPage(ctx, guarded);
    });
    return window;
}

PageFormView *attachmentPageView(QMdiSubWindow *window)
{
    return window ? window->findChild<PageFormView *>() : nullptr;
}

bool printAttachmentPage(const WindowContext &ctx, QMdiSubWindow *window)
{
    PageFormView *view = attachmentPageView(window);
    // False when the window is null or holds no PageFormView; otherwise the preview's result,
    // captioned with the form's own caption.
    return view && PrintPreview::of(ctx).printForm(view->form(), view->form().caption());
}

} // namespace brevano::ui
