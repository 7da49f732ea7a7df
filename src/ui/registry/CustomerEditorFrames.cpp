#include "ui/registry/CustomerEditorFrames.h"

#include "ui/einvoice/EInvoiceCustomerFrame.h"
#include "ui/registry/CustomerEditorFrame.h"

namespace brevano::ui {

QList<CustomerEditorFrame *> customerEditorFrames(const WindowContext &ctx, QWidget *parent)
{
    Q_UNUSED(ctx);
    Q_UNUSED(parent);
    QList<CustomerEditorFrame *> frames;
    frames.append(new EInvoiceCustomerFrame(ctx, parent));
    return frames;
}

} // namespace brevano::ui
