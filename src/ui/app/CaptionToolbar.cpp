/*
 * Builds toolbars whose buttons are known only by their caption text, with one callback receiving
 * the caption of the clicked button.
 */
#include "ui/app/CaptionToolbar.h"

#include "app/dateformat.h"

#include <QAction>
#include <QToolBar>

namespace brevano::ui {

QToolBar *captionToolbar(QWidget *parent, const QStringList &captions,
                         std::function<void(const QString &caption)> onClick)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("tb1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const QString &caption : captions) {
        // A "|" entry becomes a separator, not a button, so it never reaches onClick.
        if (caption == QLatin1String("|")) {
            bar->addSeparator();
            continue;
        }
        QAction *a = bar->addAction(caption);
        a->setIconText(caption);
        // The lambda holds its own copies of caption and onClick, and the connection has bar as
        // context, so it ends with the toolbar.
        QObject::connect(a, &QAction::triggered, bar, [onClick, caption] { onClick(caption); });
    }
    return bar;
}

QAction *actionByCaption(const QToolBar *bar, const QString &caption)
{
    // Returns the first action with that text; with duplicate captions, later buttons are never
    // found here.
    for (QAction *a : bar->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

QString monthCaption(int month)
{
    QString name = italianMonthName(month);
    // Only the first letter is raised; an empty name is returned as it is.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

} // namespace brevano::ui
