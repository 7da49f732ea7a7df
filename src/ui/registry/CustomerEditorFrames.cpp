/*
 * Builds the customer editor's extra frames, each parented to the given widget: the e-invoice
 * frame first, then the bank frame, in the order they are shown.
 */
#include "ui/registry/CustomerEditorFrames.h"

#include "ui/einvoice/EInvoiceCustomerFrame.h"
#include "ui/registry/CustomerEditorFrame.h"
#include "ui/riba/CustomerBankFrame.h"

namespace brevano::ui {

QList<CustomerEditorFrame *> customerEditorFrames(const WindowContext &ctx, QWidget *parent)
{
    QList<CustomerEditorFrame *> frames;
    frames.append(new EInvoiceCustomerFrame(ctx, parent));
    frames.append(new CustomerBankFrame(ctx, parent));
    return frames;
}

} // namespace brevano::ui
