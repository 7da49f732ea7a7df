#pragma once
// The frame every register is made of: a toolbar of actions known by their
// id, the quick search field, the month and number frames, the list with its
// column table, and the last search that a reload runs again keeping the
// selected row. A read that fails is told in a box while the list keeps what
// it shows: a list cut short is never shown as whole.
#include "ui/shell/ActionToolbar.h"
#include "ui/shell/LastSearch.h"
#include "ui/shell/WindowContext.h"

#include <QList>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractItemModel;
class QAction;
class QCheckBox;
class QLineEdit;
class QToolBar;
class QTreeView;
class QVBoxLayout;

namespace brevano::ui {

class MonthSearchFrame;
class NumberRangeFrame;

// The buttons of the registers' toolbars.
enum class RegisterAction { New, Manage, Change, Delete, Print, Receipt, Search, Payments, DueDates };

// What runs the quick search from its text.
enum class SearchStart {
    ReturnReleased, // Return or Enter, when the key goes up
    ReturnPressed,  // Return or Enter, when the key goes down (the key goes no further)
    EveryEdit,      // every change of the text
};

struct RegisterColumn {
    const char *caption;
    int width = 0;                // twips
    Qt::Alignment alignment = {}; // of the header and the cells; none: the list's own
    bool hidden = false;
};

class RegisterWindow : public QWidget {
    Q_OBJECT
public:
    const WindowContext &context() const { return m_context; }
    // The list of rows built by addList; a register whose rows come from a
    // model has modelList instead (and its own list() giving that one).
    QTreeWidget *list() const { return m_list; }
    QAction *action(RegisterAction id) const;
    // A click of that toolbar button.
    void trigger(RegisterAction id) { actionTriggered(id); }
    QLineEdit *searchField() const { return m_search; }
    // The list of a register whose rows come from a model.
    QTreeView *modelList() const { return m_modelList; }
    MonthSearchFrame *monthFrame() const { return m_monthFrame; }
    NumberRangeFrame *numberFrame() const { return m_numberFrame; }
    // The actions that act on the selected row.
    void enableRowActions(bool enabled);
    // A read that failed, told in a box.
    void readFailed(const QString &error);

protected:
    RegisterWindow(const WindowContext &context, QWidget *parent);

    // Building, top to bottom. rowActions are disabled until a row is chosen.
    QToolBar *addToolbar(QVBoxLayout *layout, const QList<ToolbarButton> &buttons,
                         const QList<RegisterAction> &rowActions);
    // The quick search text: Return or Enter runs quickSearch, or every edit does.
    QLineEdit *makeSearchField(QWidget *parent, SearchStart start = SearchStart::ReturnReleased);
    // Shown on today's month by its switch, hidden again by it.
    MonthSearchFrame *addMonthFrame(QVBoxLayout *layout, QCheckBox *byMonth);
    // Shown by its switch, on this year when it has a year.
    NumberRangeFrame *addNumberFrame(QVBoxLayout *layout, QCheckBox *byNumber, bool withYear);
    QTreeWidget *addList(QVBoxLayout *layout, const QList<RegisterColumn> &columns);
    // A list row of those cells, aligned as their columns.
    QTreeWidgetItem *listItem(const QStringList &cells) const;
    // The list of a model's rows, one row selected at a time, not edited in
    // place; a column of width 0 is hidden. Placed by the register.
    QTreeView *makeModelList(QAbstractItemModel *model, const QList<int> &widthsTwips);

    virtual void actionTriggered(RegisterAction id) = 0;
    virtual void quickSearch() = 0;
    virtual void monthSearch() {}
    virtual void numberSearch() {}
    // After enableRowActions: whatever else follows the selection.
    virtual void rowActionsEnabled(bool enabled) { Q_UNUSED(enabled); }

    int currentYear() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowContext m_context;
    QToolBar *m_toolbar = nullptr;
    QList<RegisterAction> m_rowActions;
    QLineEdit *m_search = nullptr;
    SearchStart m_searchStart = SearchStart::ReturnReleased;
    QTreeView *m_modelList = nullptr;
    MonthSearchFrame *m_monthFrame = nullptr;
    NumberRangeFrame *m_numberFrame = nullptr;
    QTreeWidget *m_list = nullptr;
    QList<Qt::Alignment> m_alignments;
};

// The rows a register lists, the one selected in its list, and the search
// that read them.
template <typename Row>
class RegisterRows {
public:
    using Rows = QList<Row>;
    // A search's rows; none with the reason when its read failed, none
    // without one when there was nothing to search for.
    using Read = std::function<std::optional<Rows>(QString *error)>;
    // How the register shows rows (its list and whatever follows them).
    using Show = std::function<void(const Rows &)>;
    // Whether two rows are the same record, for the selection kept by reload.
    using Same = std::function<bool(const Row &, const Row &)>;

    RegisterRows(RegisterWindow &window, Show show, Same same)
        : m_window(window), m_show(std::move(show)), m_same(std::move(same))
    {}

    const Rows &rows() const { return m_rows; }
    const Row *selected() const
    {
        QTreeWidget *list = m_window.list();
        const int index = list->indexOfTopLevelItem(list->currentItem());
        return index >= 0 && index < m_rows.size() ? &m_rows[index] : nullptr;
    }
    // The list shows rows, one item each.
    void fill(const Rows &rows, const std::function<QTreeWidgetItem *(const Row &)> &item)
    {
        m_rows = rows;
        QTreeWidget *list = m_window.list();
        list->clear();
        QList<QTreeWidgetItem *> items;
        items.reserve(rows.size());
        for (const Row &r : rows)
            items.append(item(r));
        list->addTopLevelItems(items);
    }

    // Shows the rows read and keeps the read as the last search.
    void run(Read read)
    {
        typename LastSearch<Found>::Search again = [read = std::move(read)] {
            Found f;
            f.rows = read(&f.error);
            return f;
        };
        if (show(again()))
            m_last.remember(std::move(again));
    }
    // The list shows what read returns: it becomes the last search.
    void remember(Read read)
    {
        m_last.remember([read = std::move(read)] {
            Found f;
            f.rows = read(&f.error);
            return f;
        });
    }
    // The list is emptied (after a deletion): nothing to run again.
    void clear()
    {
        m_last.forget();
        m_show({});
    }
    // Runs the last search again, keeping the selected row: a window opened
    // from the register changed it.
    void reload()
    {
        const std::optional<Found> found = m_last.again();
        if (!found)
            return;
        std::optional<Row> was;
        if (const Row *r = selected())
            was = *r;
        if (!show(*found))
            return;
        for (int i = 0; was && i < m_rows.size(); ++i) {
            if (m_same(m_rows[i], *was)) {
                QTreeWidget *list = m_window.list();
                const QSignalBlocker block(list);
                list->setCurrentItem(list->topLevelItem(i));
                m_window.enableRowActions(true);
                return;
            }
        }
        m_window.enableRowActions(false);
    }

private:
    struct Found {
        std::optional<Rows> rows;
        QString error;
    };
    // The rows found, or the read error told; whether rows were shown.
    bool show(const Found &found)
    {
        if (!found.rows) {
            if (!found.error.isEmpty())
                m_window.readFailed(found.error);
            return false;
        }
        m_show(*found.rows);
        return true;
    }

    RegisterWindow &m_window;
    Show m_show;
    Same m_same;
    Rows m_rows;
    LastSearch<Found> m_last;
};

} // namespace brevano::ui
