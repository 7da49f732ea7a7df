/*
 * Helper functions for building toolbars whose buttons are told apart by their captions.
 * buttonToolbar builds the bar and hands each click to onClick with that button's caption.
 * captionToolbar turns a plain caption list into button descriptions, and actionByCaption finds an
 * action again by its text. Because dispatch and lookup both go through the caption, two buttons
 * with the same caption cannot be told apart.
 */
#include "ui/shell/CaptionToolbar.h"

#include "app/dateformat.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

namespace brevano::ui {

QIcon themedIcon(const char *name, QStyle::StandardPixmap fallback)
{
    return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

QToolBar *buttonToolbar(QWidget *parent, const QList<ToolbarButton> &buttons,
                        std::function<void(const QString &caption)> onClick)
{
    auto *bar = new QToolBar(QStringLiteral("tb1"), parent);
    bar->setObjectName(QStringLiteral("tb1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolbarButton &b : buttons) {
        if (b.separatorBefore)
            bar->addSeparator();
        const QString caption = QString::fromUtf8(b.caption);
        QAction *a = b.icon ? bar->addAction(themedIcon(b.icon, b.fallback), caption) : bar->addAction(caption);
        a->setIconText(caption);  // keeps "Info..." whole under its icon
        // The caption is captured as a QString copy, so the char pointer in ToolbarButton only has
        // to stay valid until this function returns.
        QObject::connect(a, &QAction::triggered, bar, [onClick, caption] { onClick(caption); });
    }
    return bar;
}

QToolBar *captionToolbar(QWidget *parent, const QStringList &captions,
                         std::function<void(const QString &caption)> onClick)
{
    // The UTF-8 bytes are kept alive in texts for the whole call, because ToolbarButton only holds
    // a const char pointer into them.
    QList<QByteArray> texts;
    QList<ToolbarButton> buttons;
    bool separator = false;
    for (const QString &caption : captions) {
        // A "|" only marks the next real caption as separatorBefore. For example,
        // {"A","|","|","B","|"} gives A, one separator, then B; the trailing "|" has no following
        // button, so it adds nothing.
        if (caption == QLatin1String("|")) {
            separator = true;
            continue;
        }
        texts.append(caption.toUtf8());
        buttons.append({nullptr, nullptr, QStyle::SP_CustomBase, separator});
        separator = false;
    }
    // The pointers are taken only after every append, because appending to texts may reallocate
    // its storage and move the earlier byte arrays.
    for (qsizetype i = 0; i < buttons.size(); ++i)
        buttons[i].caption = texts[i].constData();
    return buttonToolbar(parent, buttons, std::move(onClick));
}

QAction *actionByCaption(const QToolBar *bar, const QString &caption)
{
    for (QAction *a : bar->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

QString monthCaption(int month)
{
    QString name = italianMonthName(month);
    // Only the first letter is capitalised. An empty name is returned unchanged.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

} // namespace brevano::ui
