/*
 * Returns a fresh per-user native QSettings named "Brevano" for both organisation and application.
 */
#include "ui/shell/UserSettings.h"

namespace brevano::ui {

QSettings userSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brevano"),
                     QStringLiteral("Brevano"));
}

} // namespace brevano::ui
