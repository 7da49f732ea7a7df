/*
 * Registers two callbacks with the main window for each toolbar button except About. The first
 * builds the register widget from the window context. The second calls apri() on an existing
 * widget after casting the QWidget back to the class the first one builds. The cast is unchecked,
 * so both lambdas of one call must name the same register class. Adding a register means adding
 * one such call, with its own MainAction value and header include.
 */
#include "ui/attachments/AttachmentRegister.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/documents/ReceiptRegister.h"
#include "ui/registry/CustomerRegister.h"
#include "ui/registry/PriceListRegister.h"
#include "ui/registry/SupplierRegister.h"
#include "ui/shell/MainWindow.h"

namespace brevano::ui {

void installRegisters(MainWindow &window)
{
    window.setRegister(
        MainAction::Suppliers, [](const WindowContext &c) { return new SupplierRegister(c); },
        [](QWidget *w) { static_cast<SupplierRegister *>(w)->apri(); });
    window.setRegister(
        MainAction::Customers, [](const WindowContext &c) { return new CustomerRegister(c); },
        [](QWidget *w) { static_cast<CustomerRegister *>(w)->apri(); });
    window.setRegister(
        MainAction::PriceList, [](const WindowContext &c) { return new PriceListRegister(c); },
        [](QWidget *w) { static_cast<PriceListRegister *>(w)->apri(); });
    window.setRegister(
        MainAction::Documents, [](const WindowContext &c) { return new DocumentRegister(c); },
        [](QWidget *w) { static_cast<DocumentRegister *>(w)->apri(); });
    window.setRegister(
        MainAction::Invoices, [](const WindowContext &c) { return new InvoiceRegister(c); },
        [](QWidget *w) { static_cast<InvoiceRegister *>(w)->apri(); });
    window.setRegister(
        MainAction::Receipts, [](const WindowContext &c) { return new ReceiptRegister(c); },
        [](QWidget *w) { static_cast<ReceiptRegister *>(w)->apri(); });
    window.setRegister(
        MainAction::Attachments, [](const WindowContext &c) { return new AttachmentRegister(c); },
        [](QWidget *w) { static_cast<AttachmentRegister *>(w)->apri(); });
}

} // namespace brevano::ui
