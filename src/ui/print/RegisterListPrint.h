#pragma once
// The register prints: the invoice, receipt, price and customer lists from
// the rows their register shows, written to their page files in the working
// folder and ending in the preview (tb5, tb6, tb7), and the customer sheet
// in the preview tb8.
#include "documents/invoiceregister.h"
#include "documents/receiptregister.h"
#include "registry/customer.h"
#include "registry/pricelistregister.h"
#include "reports/registerlistpages.h"
#include "ui/shell/WindowContext.h"

#include <QList>
#include <QWidget>

namespace brevano::ui {

// focus is the register that printed: "Chiudi" gives the focus back to it.
void printInvoiceList(const WindowContext &ctx, const QList<documents::InvoiceRow> &rows,
                      const print::ListSearch &search, const print::ListColumns &columns, QWidget *focus);
void printReceiptList(const WindowContext &ctx, const QList<documents::ReceiptRow> &rows,
                      const print::ListSearch &search, const print::ListColumns &columns, QWidget *focus);
void printPriceList(const WindowContext &ctx, const QList<registry::PriceListRow> &rows,
                    const print::ListSearch &search, QWidget *focus);
void printCustomerList(const WindowContext &ctx, const QList<registry::Customer> &rows, const print::ListSearch &search,
                       QWidget *focus);
// Nothing for an id without a customer; a failed read is shown and nothing
// is printed.
void printCustomerSheet(const WindowContext &ctx, qint64 customerId, QWidget *focus);

} // namespace brevano::ui
