/*
 * A frameless popup showing a CustomerMenuPanel of headings and entries; each entry with a handler
 * closes the popup first and then emits its request signal. openAt places the popup at a global
 * point at 1x1 pixel, and a 10 ms timer enlarges it step by step to its full size. A single-shot
 * idle timer closes it unless pointer movement over the popup or its panel restarts the timer.
 * Losing activation also closes it, but only once growing has finished.
 */
#include "ui/registry/CustomerMenu.h"

#include "ui/registry/CustomerMenuEntry.h"
#include "ui/shell/twips.h"

#include <QEvent>
#include <QVBoxLayout>

namespace brevano::ui {

CustomerMenu::CustomerMenu(const QString &customerName, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Clientimenu"));
    // Every close path (entry click, idle timeout, loss of focus) also deletes the widget, so any
    // pointer kept to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = new CustomerMenuPanel(this);
    layout->addWidget(m_panel);

    QLabel *title = m_panel->addHeading(customerName);
    title->setObjectName(QStringLiteral("lblCliente"));
    m_panel->addHeading(QStringLiteral("Generale:"));
    m_panel->addEntry(QStringLiteral("Cerca"), Search);
    connect(m_panel->addEntry(QStringLiteral("Info..."), Info), &CustomerMenuEntry::clicked, this, [this] {
        close();
        emit infoRequested();
    });
    m_panel->addHeading(QStringLiteral("Opzioni Clienti:"));
    const struct {
        const char *text;
        Entry id;
        void (CustomerMenu::*signal)();
    } actions[] = {
        {"Nuovo", New, &CustomerMenu::nuovoRequested},
        {"Modifica", Change, &CustomerMenu::modificaRequested},
        {"Elimina", Delete, &CustomerMenu::eliminaRequested},
    };
    for (const auto &a : actions) {
        // The member-signal pointer is copied out of the temporary table so that the lambda
        // captures it by value.
        const auto signal = a.signal;
        // The menu goes before the action: a question box would take its focus anyway.
        connect(m_panel->addEntry(QString::fromLatin1(a.text), a.id), &CustomerMenuEntry::clicked, this,
                [this, signal] {
                    close();
                    emit(this->*signal)();
                });
    }
    connect(m_panel->addEntry(QStringLiteral("Stampa Estratto Conto"), Statement), &CustomerMenuEntry::clicked, this,
            [this] {
                close();
                emit statementRequested();
            });
    m_panel->addStretch();
    connect(m_panel->addEntry(QStringLiteral("Esci a windows..."), Exit), &CustomerMenuEntry::clicked, this, [this] {
        close();
        emit esciRequested();
    });
    // Mouse moves over the panel and its entries are delivered to those children, so they reach
    // the idle timer only through the panel's relayed signal.
    connect(m_panel, &CustomerMenuPanel::pointerMoved, this, &CustomerMenu::restartIdle);

    m_growTimer.setInterval(kGrowMs);
    connect(&m_growTimer, &QTimer::timeout, this, &CustomerMenu::grow);
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(kIdleCloseMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &QWidget::close);
}

CustomerMenuEntry *CustomerMenu::entry(Entry id) const
{
    return m_panel->entry(id);
}

void CustomerMenu::openAt(const QPoint &globalPos)
{
    move(globalPos);
    m_step = 0;
    // Starting at one pixel makes each grow tick visibly enlarge the popup.
    resize(1, 1);
    show();
    m_growTimer.start();
    m_idleTimer.start();
}

bool CustomerMenu::isGrown() const
{
    return height() >= twipsToPixels(kHeightTwips);
}

void CustomerMenu::grow()
{
    // Five steps of 723 x 747 twips reach the full size.
    ++m_step;
    // Integer division gives 3735 / 747 = 5 ticks. Tick 5 reaches 3615 x 3735 twips, and then the
    // full-size resize stops the timer.
    const int steps = kHeightTwips / kStepHeightTwips;
    resize(twipsToPixels(kStepWidthTwips * m_step), twipsToPixels(kStepHeightTwips * m_step));
    if (m_step >= steps) {
        resize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
        m_growTimer.stop();
    }
}

void CustomerMenu::restartIdle()
{
    m_idleTimer.start();
}

void CustomerMenu::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    restartIdle();
}

void CustomerMenu::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Activation changes are ignored while the popup is growing; after that, any loss of
    // activation closes it.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && !m_growTimer.isActive())
        close();
}

} // namespace brevano::ui
