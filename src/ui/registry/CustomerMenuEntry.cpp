/*
 * Implements the menu entries and the panel that stacks them. Each entry is a label whose style
 * sheet shows one of three states: disabled, highlighted or plain. Entering an entry emits
 * hovered, and the panel answers by highlighting that entry alone. Mouse moves over entries and
 * over the panel's background are both relayed as the panel's pointerMoved, and a release counts
 * as a click only inside the entry.
 */
#include "ui/registry/CustomerMenuEntry.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace brevano::ui {

CustomerMenuEntry::CustomerMenuEntry(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setMouseTracking(true);
    setContentsMargins(12, 1, 4, 1);
    setCursor(Qt::PointingHandCursor);
    applyStyle();
}

void CustomerMenuEntry::setHighlighted(bool on)
{
    // A disabled entry is never highlighted, and the early return skips restyling when the state
    // does not change.
    on = on && isEnabled();
    if (on == m_highlighted)
        return;
    m_highlighted = on;
    applyStyle();
}

void CustomerMenuEntry::applyStyle()
{
    if (!isEnabled())
        setStyleSheet(QStringLiteral("background-color: white; color: rgb(160, 160, 160);"));
    else if (m_highlighted)
        setStyleSheet(QStringLiteral("background-color: rgb(203, 203, 203); color: white;"));
    else
        setStyleSheet(QStringLiteral("background-color: white; color: black;"));
}

void CustomerMenuEntry::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    emit hovered(this);
}

void CustomerMenuEntry::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    emit pointerMoved();
}

void CustomerMenuEntry::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A click needs the left button released while the pointer is still over the entry, so
    // pressing and then dragging off cancels it.
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void CustomerMenuEntry::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Disabling drops the highlight, so re-enabling shows the plain style instead of a stale
        // highlight.
        if (!isEnabled())
            m_highlighted = false;
        applyStyle();
    }
}

CustomerMenuPanel::CustomerMenuPanel(QWidget *parent) : QFrame(parent)
{
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(2);
}

QLabel *CustomerMenuPanel::addHeading(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setMouseTracking(true);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    m_layout->addSpacing(4);
    m_layout->addWidget(label);
    return label;
}

CustomerMenuEntry *CustomerMenuPanel::addEntry(const QString &text, int id)
{
    auto *e = new CustomerMenuEntry(text, this);
    m_layout->addWidget(e);
    m_entries.append(e);
    // A negative id keeps the entry out of the lookup, so entry() returns null for it, since
    // QHash::value gives a default-constructed pointer.
    if (id >= 0)
        m_byId.insert(id, e);
    connect(e, &CustomerMenuEntry::hovered, this, [this](CustomerMenuEntry *over) {
        // Only one entry is highlighted at a time: every other entry of this panel is cleared.
        for (CustomerMenuEntry *other : std::as_const(m_entries))
            other->setHighlighted(other == over);
    });
    connect(e, &CustomerMenuEntry::pointerMoved, this, &CustomerMenuPanel::pointerMoved);
    return e;
}

void CustomerMenuPanel::addStretch()
{
    m_layout->addStretch(1);
}

void CustomerMenuPanel::clearHighlight()
{
    for (CustomerMenuEntry *e : std::as_const(m_entries))
        e->setHighlighted(false);
}

void CustomerMenuPanel::mouseMoveEvent(QMouseEvent *event)
{
    QFrame::mouseMoveEvent(event);
    // Over the background (not an entry): nothing is highlighted.
    if (!qobject_cast<CustomerMenuEntry *>(childAt(event->position().toPoint())))
        clearHighlight();
    emit pointerMoved();
}

} // namespace brevano::ui
