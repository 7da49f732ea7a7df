#pragma once
// The user's own settings of this program (its configuration folder), apart
// from the two settings files of the working and application folders: window
// placement and the folders last chosen.
#include <QSettings>

namespace brevano::ui {

QSettings userSettings();

} // namespace brevano::ui
