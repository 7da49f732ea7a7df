#include "ui/app/MainWindow.h"

namespace brevano::ui {

void installRegisters(MainWindow &window)
{
    Q_UNUSED(window);
}

} // namespace brevano::ui
