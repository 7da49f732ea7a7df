#pragma once
// The options window's pages kept in the database, in tab order after
// "Generali ", "Grafiche " and "PocketPC ".
#include "ui/shell/WindowContext.h"

#include <QList>

class QWidget;

namespace brevano::ui {

class OptionsPage;

QList<OptionsPage *> databaseOptionsPages(const WindowContext &ctx, QWidget *parent);

} // namespace brevano::ui
