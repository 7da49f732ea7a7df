#pragma once
// Qt's own texts (file dialogs, their overwrite question, standard buttons)
// in Italian, from the translations installed with Qt.
class QCoreApplication;

namespace brevano::ui {

// Installs Qt's Italian translations on app; false when they are not
// installed (package qt6-translations-l10n), and Qt's texts stay English.
bool installQtItalian(QCoreApplication &app);

} // namespace brevano::ui
