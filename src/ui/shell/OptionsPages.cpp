/*
 * Builds the database-backed options pages, each parented to the given widget, in the order their
 * tabs are added: VAT rates, e-invoice, bank.
 */
#include "ui/shell/OptionsPages.h"

#include "ui/einvoice/EInvoiceOptionsPage.h"
#include "ui/riba/BankOptionsPage.h"
#include "ui/shell/OptionsPage.h"
#include "ui/shell/VatRatesPage.h"

namespace brevano::ui {

QList<OptionsPage *> databaseOptionsPages(const WindowContext &ctx, QWidget *parent)
{
    QList<OptionsPage *> pages;
    pages.append(new VatRatesPage(ctx, parent));
    pages.append(new EInvoiceOptionsPage(ctx, parent));
    pages.append(new BankOptionsPage(ctx, parent));
    return pages;
}

} // namespace brevano::ui
