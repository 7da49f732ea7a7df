#include "ui/registry/CustomerEditorFrames.h"

#include "ui/registry/CustomerEditorFrame.h"

namespace brevano::ui {

QList<CustomerEditorFrame *> customerEditorFrames(const WindowContext &ctx, QWidget *parent)
{
    Q_UNUSED(ctx);
    Q_UNUSED(parent);
    QList<CustomerEditorFrame *> frames;
    return frames;
}

} // namespace brevano::ui
