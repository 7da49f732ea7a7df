#include "ui/shell/OptionsPages.h"

#include "ui/einvoice/EInvoiceOptionsPage.h"
#include "ui/shell/OptionsPage.h"

namespace brevano::ui {

QList<OptionsPage *> databaseOptionsPages(const WindowContext &ctx, QWidget *parent)
{
    Q_UNUSED(ctx);
    Q_UNUSED(parent);
    QList<OptionsPage *> pages;
    pages.append(new EInvoiceOptionsPage(ctx, parent));
    return pages;
}

} // namespace brevano::ui
