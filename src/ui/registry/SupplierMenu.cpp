/*
 * Builds a frameless pop-up of caption labels and runs the register's callbacks when one is
 * clicked. The menu filters its own labels' events: hovering lights one entry, and a left release
 * calls activate with the id kept at the same index in m_ids. popupAt starts it at 1×1 and the
 * growth timer enlarges it every 10 ms. The idle timer closes it after five seconds unless pointer
 * movement restarts it; losing focus or activation closes it too, and WA_DeleteOnClose then
 * deletes it.
 */
#include "ui/registry/SupplierMenu.h"

#include "ui/shell/twips.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace brevano::ui {

namespace {

// Full size is exactly five steps, in twips: 723·5 = 3615 and 747·5 = 3735; grow converts them to
// pixels.
constexpr int kFullWidth = 3615;
constexpr int kFullHeight = 3735;
constexpr int kWidthStep = 723;
constexpr int kHeightStep = 747;
constexpr int kIdleMs = 5000;

// The lit style is given only to the enabled entry under the pointer; every other entry keeps the
// plain one.
const QString kPlainStyle = QStringLiteral("background: white; color: black; padding: 1px 12px;");
const QString kLitStyle = QStringLiteral("background: rgb(203, 203, 203); color: white; padding: 1px 12px;");

} // namespace

SupplierMenu::SupplierMenu(const QString &supplierName, bool editable, Actions actions, QWidget *parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("fornitorimenu"));
    // Each close deletes the menu, so the register's QPointer to it becomes null and a new one is
    // built for the next right click.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setStyleSheet(QStringLiteral("QFrame#fornitorimenu { background: white; }"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(1);
    auto *heading = new QLabel(supplierName, this);
    heading->setObjectName(QStringLiteral("heading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto group = [&](const QString &title) {
        auto *label = new QLabel(title, this);
        label->setFont(bold);
        layout->addWidget(label);
    };
    // Labels and ids are appended together, so one index finds both; all seven Entry values get a
    // label, so entry never returns null for them.
    auto add = [&](Entry id, const QString &caption, bool enabled) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(caption);
        label->setStyleSheet(kPlainStyle);
        label->setEnabled(enabled);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        layout->addWidget(label);
        m_entries.append(label);
        m_ids.append(id);
    };
    group(QStringLiteral("Generale:"));
    add(Entry::Search, QStringLiteral("Cerca"), true);
    add(Entry::Info, QStringLiteral("Info..."), true);
    group(QStringLiteral("Opzioni:"));
    add(Entry::New, QStringLiteral("Nuovo"), true);
    add(Entry::Change, QStringLiteral("Modifica"), editable);
    add(Entry::Delete, QStringLiteral("Elimina"), editable);
    add(Entry::Print, QStringLiteral("Stampa"), true);
    // The stretch keeps "Esci a windows..." at the bottom while the frame is still growing.
    layout->addStretch(1);
    add(Entry::Exit, QStringLiteral("Esci a windows..."), true);

    m_growth.setInterval(10);
    connect(&m_growth, &QTimer::timeout, this, &SupplierMenu::grow);
    m_idle.setSingleShot(true);
    m_idle.setInterval(kIdleMs);
    connect(&m_idle, &QTimer::timeout, this, &QWidget::close);
}

void SupplierMenu::popupAt(const QPoint &globalPos)
{
    move(globalPos);
    m_step = 0;
    // Starting at one pixel, the first tick of grow sets step 1, about a fifth of the full size.
    setFixedSize(1, 1);
    show();
    setFocus();
    m_growth.start();
    m_idle.start();
}

void SupplierMenu::grow()
{
    ++m_step;
    // At step 2 the size is 1446 × 1494 twips; at step 5 both reach their limits and the timer
    // stops.
    const int h = std::min(kFullHeight, kHeightStep * m_step);
    const int w = std::min(kFullWidth, kWidthStep * m_step);
    setFixedSize(twipsToPixels(w), twipsToPixels(h));
    if (h >= kFullHeight)
        m_growth.stop();
}

QLabel *SupplierMenu::entry(Entry id) const
{
    const int index = m_ids.indexOf(id);
    return index >= 0 ? m_entries[index] : nullptr;
}

void SupplierMenu::activate(Entry id)
{
    QLabel *e = entry(id);
    if (!e || !e->isEnabled())
        return;
    const Actions actions = m_actions; // the menu may be gone once an action runs
    switch (id) {
    case Entry::Info:
        close();
        if (actions.info)
            actions.info();
        break;
    case Entry::New:
        close();
        if (actions.nuovo)
            actions.nuovo();
        break;
    case Entry::Change:
        close();
        if (actions.modifica)
            actions.modifica();
        break;
    // Elimina alone runs without closing the menu, so it stays open behind the confirmation
    // question.
    case Entry::Delete:
        if (actions.elimina)
            actions.elimina();
        break;
    case Entry::Exit:
        close();
        if (actions.esci)
            actions.esci();
        break;
    case Entry::Search:
    case Entry::Print: break; // they only highlight
    }
}

void SupplierMenu::highlight(QLabel *lit)
{
    // Passing nullptr, or a disabled label, leaves every entry plain.
    for (QLabel *l : m_entries)
        l->setStyleSheet(l == lit && l->isEnabled() ? kLitStyle : kPlainStyle);
}

bool SupplierMenu::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    // Only the menu's own entry labels are handled here; all other events go to the base filter
    // unchanged.
    if (label && m_entries.contains(label)) {
        switch (event->type()) {
        case QEvent::MouseMove:
            m_idle.start();
            highlight(label);
            break;
        case QEvent::Enter: highlight(label); break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                activate(m_ids[m_entries.indexOf(label)]);
                // The release is consumed, since activate may already have closed the menu.
                return true;
            }
            break;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void SupplierMenu::mouseMoveEvent(QMouseEvent *event)
{
    // Pointer movement over the frame outside the labels restarts the idle time and clears the
    // highlight.
    m_idle.start();
    highlight(nullptr);
    QFrame::mouseMoveEvent(event);
}

void SupplierMenu::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    close();
}

void SupplierMenu::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // Closes when another window becomes active while the menu is shown, which focus-out alone may
    // not report.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        close();
}

} // namespace brevano::ui
