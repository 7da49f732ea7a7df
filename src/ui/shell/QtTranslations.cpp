/*
 * Loads Qt's qtbase catalogue for Italian from Qt's translations folder and installs it on the
 * application.
 */
#include "ui/shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace brevano::ui {

bool installQtItalian(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    // The translator is owned by app on success; on either failure it is deleted at once.
    if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace brevano::ui
