#include "ui/app/MainWindow.h"
#include "ui/documents/DocumentRegister.h"

namespace brevano::ui {

void installRegisters(MainWindow &window)
{
    window.setRegister(QStringLiteral("DDT / Prev."),
                       [](MainWindow &m) { return new DocumentRegister(m); });
}

} // namespace brevano::ui
