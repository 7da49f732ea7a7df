#include "ui/shell/MainWindow.h"
#include "ui/registry/SupplierRegister.h"
#include "ui/registry/PriceListRegister.h"
#include "ui/registry/CustomerRegister.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/documents/ReceiptRegister.h"
#include "ui/attachments/AttachmentRegister.h"

namespace brevano::ui {

void installRegisters(MainWindow &window)
{
    window.setRegister(QStringLiteral("Fornitori"), [](MainWindow &m) { return new SupplierRegister(m); },
                       [](QWidget *w) { static_cast<SupplierRegister *>(w)->apri(); });
    window.setRegister(QStringLiteral("Clienti"), [](MainWindow &m) { return new CustomerRegister(m); },
                       [](QWidget *w) { static_cast<CustomerRegister *>(w)->apri(); });
    window.setRegister(QStringLiteral("Listino"), [](MainWindow &m) { return new PriceListRegister(m); },
                       [](QWidget *w) { static_cast<PriceListRegister *>(w)->apri(); });
    window.setRegister(QStringLiteral("DDT / Prev."), [](MainWindow &m) { return new DocumentRegister(m); },
                       [](QWidget *w) { static_cast<DocumentRegister *>(w)->apri(); });
    window.setRegister(QStringLiteral("Fatture"), [](MainWindow &m) { return new InvoiceRegister(m); },
                       [](QWidget *w) { static_cast<InvoiceRegister *>(w)->apri(); });
    window.setRegister(QStringLiteral("Ricevute Fiscali"), [](MainWindow &m) { return new ReceiptRegister(m); },
                       [](QWidget *w) { static_cast<ReceiptRegister *>(w)->apri(); });
    window.setRegister(QStringLiteral("Allegati"), [](MainWindow &m) { return new AttachmentRegister(m); },
                       [](QWidget *w) { static_cast<AttachmentRegister *>(w)->apri(); });
}

} // namespace brevano::ui
