/*
 * Hands the main window six register windows, each under its caption, with a factory that builds
 * the widget and an opener that calls its apri(). Each opener casts the widget back to one
 * concrete class, so it and the factory beside it must name the same class. The handheld hooks are
 * set to a default-constructed value.
 */
#include "ui/app/MainWindow.h"
#include "ui/registry/SupplierRegister.h"
#include "ui/registry/ListinoRegister.h"
#include "ui/registry/Clienti.h"
#include "ui/documents/DocumentRegister.h"
#include "ui/documents/InvoiceRegister.h"
#include "ui/documents/ReceiptRegister.h"

namespace brevano::ui {

void installRegisters(MainWindow &window)
{
    // The static_cast is unchecked; it relies on the opener being given a widget built by the
    // factory on the same call.
    window.setRegister(QStringLiteral("Fornitori"), [](MainWindow &m) { return new SupplierRegister(m); },
                       [](QWidget *w) { static_cast<SupplierRegister *>(w)->apri(); });
    window.setRegister(QStringLiteral("Clienti"), [](MainWindow &m) { return new Clienti(m); },
                       [](QWidget *w) { static_cast<Clienti *>(w)->apri(); });
    window.setRegister(QStringLiteral("Listino"), [](MainWindow &m) { return new ListinoRegister(m); },
                       [](QWidget *w) { static_cast<ListinoRegister *>(w)->apri(); });
    window.setRegister(QStringLiteral("DDT / Prev."), [](MainWindow &m) { return new DocumentRegister(m); },
                       [](QWidget *w) { static_cast<DocumentRegister *>(w)->apri(); });
    window.setRegister(QStringLiteral("Fatture"), [](MainWindow &m) { return new InvoiceRegister(m); },
                       [](QWidget *w) { static_cast<InvoiceRegister *>(w)->apri(); });
    window.setRegister(QStringLiteral("Ricevute Fiscali"), [](MainWindow &m) { return new ReceiptRegister(m); },
                       [](QWidget *w) { static_cast<ReceiptRegister *>(w)->apri(); });
    // The options window's handheld page: the archive export and the quote list.
    window.setHandheldHooks(HandheldHooks{});
}

} // namespace brevano::ui
