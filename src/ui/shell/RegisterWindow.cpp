/*
 * Builds the shared parts of a register while the concrete register lays itself out, and routes
 * their events to its virtual hooks. Toolbar clicks go to actionTriggered, the search field to
 * quickSearch, and the month and number frames to monthSearch and numberSearch. addToolbar must
 * run before enableRowActions, because that method reads the toolbar's actions. The window context
 * supplies today's date and the error box.
 */
#include "ui/shell/RegisterWindow.h"

#include "app/clock.h"
#include "app/dialogs.h"
#include "ui/shell/SearchFrames.h"
#include "ui/shell/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace brevano::ui {

RegisterWindow::RegisterWindow(const WindowContext &context, QWidget *parent) : QWidget(parent), m_context(context) {}

QToolBar *RegisterWindow::addToolbar(QVBoxLayout *layout, const QList<ToolbarButton> &buttons,
                                     const QList<RegisterAction> &rowActions)
{
    // Every button click is forwarded to actionTriggered with that button's id.
    m_toolbar = buttonToolbar(this, buttons,
                              std::function<void(RegisterAction)>([this](RegisterAction id) { actionTriggered(id); }));
    m_rowActions = rowActions;
    // Row actions start disabled, and rowActionsEnabled is told so, until a row is chosen.
    enableRowActions(false);
    layout->addWidget(m_toolbar);
    return m_toolbar;
}

QAction *RegisterWindow::action(RegisterAction id) const
{
    return toolbarAction(m_toolbar, id);
}

void RegisterWindow::enableRowActions(bool enabled)
{
    for (RegisterAction id : m_rowActions)
        action(id)->setEnabled(enabled);
    rowActionsEnabled(enabled);
}

QLineEdit *RegisterWindow::makeSearchField(QWidget *parent, SearchStart start)
{
    m_search = new QLineEdit(parent);
    m_searchStart = start;
    // EveryEdit searches on each textChanged; both Return modes watch the field's keys through
    // eventFilter instead.
    if (start == SearchStart::EveryEdit)
        connect(m_search, &QLineEdit::textChanged, this, [this] { quickSearch(); });
    else
        m_search->installEventFilter(this);
    return m_search;
}

MonthSearchFrame *RegisterWindow::addMonthFrame(QVBoxLayout *layout, QCheckBox *byMonth)
{
    m_monthFrame = new MonthSearchFrame(this);
    layout->addWidget(m_monthFrame);
    connect(byMonth, &QCheckBox::toggled, this, [this](bool on) {
        // Switching on starts the frame on today's month and year and shows it; switching off only
        // hides it.
        if (on)
            m_monthFrame->start(m_context.clock.today());
        else
            m_monthFrame->hide();
    });
    connect(m_monthFrame, &MonthSearchFrame::searchRequested, this, [this] { monthSearch(); });
    return m_monthFrame;
}

NumberRangeFrame *RegisterWindow::addNumberFrame(QVBoxLayout *layout, QCheckBox *byNumber, bool withYear)
{
    m_numberFrame = new NumberRangeFrame(withYear, this);
    layout->addWidget(m_numberFrame);
    connect(byNumber, &QCheckBox::toggled, this, [this](bool on) {
        m_numberFrame->setVisible(on);
        // Without a year the chooser is null. With one, each showing resets it to the current
        // year, replacing any year picked before.
        if (on && m_numberFrame->yearChooser())
            m_numberFrame->yearChooser()->setYear(currentYear());
    });
    connect(m_numberFrame, &NumberRangeFrame::searchRequested, this, [this] { numberSearch(); });
    return m_numberFrame;
}

QTreeWidget *RegisterWindow::addList(QVBoxLayout *layout, const QList<RegisterColumn> &columns)
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lv1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    QStringList captions;
    for (const RegisterColumn &c : columns)
        captions.append(QString::fromUtf8(c.caption));
    m_list->setHeaderLabels(captions);
    m_alignments.clear();
    for (int i = 0; i < columns.size(); ++i) {
        const RegisterColumn &c = columns[i];
        // A hidden column gets no width, and a width of 0 keeps Qt's default width.
        if (c.hidden)
            m_list->setColumnHidden(i, true);
        else if (c.width)
            m_list->setColumnWidth(i, twipsToPixels(c.width));
        if (c.alignment)
            m_list->headerItem()->setTextAlignment(i, c.alignment);
        // An entry is stored for every column, even one with no alignment, so index i always
        // matches column i in listItem.
        m_alignments.append(c.alignment);
    }
    layout->addWidget(m_list, 1);
    return m_list;
}

QTreeWidgetItem *RegisterWindow::listItem(const QStringList &cells) const
{
    auto *item = new QTreeWidgetItem(cells);
    // Cells beyond the column table keep the default alignment.
    for (int i = 0; i < m_alignments.size() && i < cells.size(); ++i)
        if (m_alignments[i])
            item->setTextAlignment(i, m_alignments[i]);
    return item;
}

QTreeView *RegisterWindow::makeModelList(QAbstractItemModel *model, const QList<int> &widthsTwips)
{
    // The view is not put in any layout; the register places it.
    m_modelList = new QTreeView(this);
    m_modelList->setObjectName(QStringLiteral("lv1"));
    m_modelList->setModel(model);
    m_modelList->setRootIsDecorated(false);
    m_modelList->setUniformRowHeights(true);
    m_modelList->setAllColumnsShowFocus(true);
    m_modelList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_modelList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_modelList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_modelList->header()->setStretchLastSection(false);
    for (int i = 0; i < widthsTwips.size(); ++i) {
        // Example: widths {0, 1440} hide column 0 and give column 1 the pixel width of 1440 twips;
        // with the last section not stretched, every column keeps that width.
        if (widthsTwips[i] == 0)
            m_modelList->setColumnHidden(i, true);
        else
            m_modelList->setColumnWidth(i, twipsToPixels(widthsTwips[i]));
    }
    return m_modelList;
}

int RegisterWindow::currentYear() const
{
    return m_context.clock.today().year();
}

void RegisterWindow::readFailed(const QString &error)
{
    m_context.dialogs.message(error, QStringLiteral("Errore"), MessageIcon::Critical);
}

bool RegisterWindow::eventFilter(QObject *watched, QEvent *event)
{
    // ReturnPressed listens on KeyPress and ReturnReleased on KeyRelease; EveryEdit never installs
    // this filter.
    const QEvent::Type searchOn = m_searchStart == SearchStart::ReturnPressed ? QEvent::KeyPress : QEvent::KeyRelease;
    if (watched == m_search && event->type() == searchOn) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            quickSearch();
            // Only the key-down mode consumes the event, so Return goes no further; on key up it
            // passes on.
            if (m_searchStart == SearchStart::ReturnPressed)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brevano::ui
