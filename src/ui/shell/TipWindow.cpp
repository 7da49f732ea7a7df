/*
 * Shows a frameless pale tip holding an icon and a text label, then grows its height from 0 to its
 * full height one step per timer tick. The tip closes itself after kLifetimeMs, or as soon as it
 * loses activation while shown. The static position() gives the caller the place to show it before
 * it grows.
 */
#include "ui/shell/TipWindow.h"

#include "ui/shell/twips.h"

#include <QEvent>
#include <QLabel>

namespace brevano::ui {

TipWindow::TipWindow(const QString &text, const QIcon &icon, QWidget *parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("tool1"));
    // Every close, whether from the lifetime timer or from deactivation, also deletes the window
    // once the event loop runs, so a pointer to it is not valid after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(pal);

    auto *picture = new QLabel(this);
    picture->setPixmap(icon.pixmap(24, 24));
    picture->setGeometry(twipsToPixels(120), twipsToPixels(90), 24, 24);

    m_text = new QLabel(text, this);
    m_text->adjustSize();
    m_text->move(twipsToPixels(600), twipsToPixels(180));

    // The width is the label's width plus 800 twips (53 px): the label's 600-twip left margin plus
    // room on its right.
    setFixedWidth(m_text->width() + twipsToPixels(800));
    // The height starts at 0. Every 1 ms tick adds 15 twips (1 px) until 555 twips (37 px), so the
    // tip takes about 37 ticks to open fully.
    setFixedHeight(0);
    connect(&m_growth, &QTimer::timeout, this, &TipWindow::grow);
    m_growth.start(1);
    // With this as the context, the pending close is dropped if the tip is deleted first.
    QTimer::singleShot(kLifetimeMs, this, &QWidget::close);
}

QString TipWindow::text() const
{
    return m_text->text();
}

int TipWindow::fullHeight() const
{
    return twipsToPixels(kFullHeightTwips);
}

void TipWindow::grow()
{
    // The clamp keeps the last step from passing the full height, so the stop test below is
    // reached exactly.
    const int next = std::min(height() + twipsToPixels(kGrowthTwips), fullHeight());
    setFixedHeight(next);
    if (next >= fullHeight())
        m_growth.stop();
}

void TipWindow::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // A deactivation while the tip is hidden does not close it; only losing focus while it is on
    // screen does.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        close();
}

QPoint TipWindow::position(const QRect &mainFrame, int tipWidth, bool mainMaximised, TipKind kind)
{
    // The tip's right edge lines up with the main window's right edge.
    int left = mainFrame.left() + mainFrame.width() - tipWidth;
    int fromBottomTwips = 0;
    if (mainMaximised) {
        left -= twipsToPixels(500);
        fromBottomTwips = kind == TipKind::Database ? 500 : 700;
    } else {
        fromBottomTwips = kind == TipKind::Database ? 100 : 300;
    }
    const int top = mainFrame.top() + mainFrame.height() - twipsToPixels(fromBottomTwips);
    return {left, top};
}

} // namespace brevano::ui
