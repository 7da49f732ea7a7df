/*
 * Drains pending events n + 1 times, so n of 0 still yields once and a negative n yields none.
 */
#include "app/pausa.h"

#include <QCoreApplication>

namespace brevano {

void pausa(int n)
{
    for (int i = 0; i <= n; ++i)
        QCoreApplication::processEvents();
}

} // namespace brevano
