/*
 * Flattens an options page's controls into a list of strings so that two snapshots can be
 * compared: markSaved keeps one, and isModified compares the current one with it entry by entry.
 * Each widget found below the page adds entries by its kind, and kinds not listed add nothing.
 */
#include "ui/shell/OptionsPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTreeWidget>

namespace brevano::ui {

QStringList OptionsPage::typedState() const
{
    QStringList state;
    // findChildren searches the whole subtree, so controls inside group boxes count too. The
    // comparison is positional, so it relies on the same controls being found in the same order
    // each time.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (const QWidget *w : controls) {
        if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
            state.append(edit->text());
        } else if (const auto *text = qobject_cast<const QPlainTextEdit *>(w)) {
            state.append(text->toPlainText());
        } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            if (!combo->isEditable()) // an editable one's text is its line edit's
                state.append(combo->currentText());
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            // Non-checkable buttons, such as push buttons, add nothing, so clicking them never
            // counts as a change.
            if (button->isCheckable())
                state.append(button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (const auto *list = qobject_cast<const QListWidget *>(w)) {
            // One entry per row as "text|checkState", e.g. "Banca|2" for a checked item, so
            // renaming, adding or ticking a row all change the list.
            for (int i = 0; i < list->count(); ++i)
                state.append(list->item(i)->text() + u'|' + QString::number(list->item(i)->checkState()));
        } else if (const auto *table = qobject_cast<const QTableWidget *>(w)) {
            // Empty cells have no item and are skipped.
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (const QTableWidgetItem *item = table->item(r, c))
                        state.append(item->text() + u'|' + QString::number(item->checkState()));
        } else if (const auto *tree = qobject_cast<const QTreeWidget *>(w)) {
            // Only top-level items are read, one entry per column; child items are not part of the
            // state.
            for (int r = 0; r < tree->topLevelItemCount(); ++r)
                for (int c = 0; c < tree->columnCount(); ++c)
                    state.append(tree->topLevelItem(r)->text(c) + u'|'
                                 + QString::number(tree->topLevelItem(r)->checkState(c)));
        }
    }
    return state;
}

} // namespace brevano::ui
