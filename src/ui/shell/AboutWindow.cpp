/*
 * Shows the product name, the version text and two labels that behave like links. The labels are
 * plain QLabels with this dialog as their event filter: entering one recolours it with the
 * palette's Button colour, and releasing the mouse on it opens the web or mail address. A mouse
 * move that reaches the dialog turns both labels back to black. Its size follows its contents,
 * with a minimum width so the title fits.
 */
#include "ui/shell/AboutWindow.h"

#include "app/version.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace brevano::ui {

AboutWindow::AboutWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("About:"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // Makes mouseMoveEvent arrive without a button held, which resets the link colours.
    setMouseTracking(true);

    auto *layout = new QVBoxLayout(this);
    auto *product = new QLabel(QStringLiteral("Brevano"), this);
    QFont big = product->font();
    // The product name is drawn at twice the normal point size, in bold.
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    product->setFont(big);
    layout->addWidget(product);
    layout->addWidget(new QLabel(QStringLiteral("fatturazione"), this));
    auto *version = new QLabel(versionText(), this);
    version->setObjectName(QStringLiteral("version"));
    layout->addWidget(version);

    // The label shows the web address from its ninth character on, while a click opens the full
    // address.
    m_web = new QLabel(QString::fromLatin1(kWebAddress).mid(8), this);
    m_web->setObjectName(QStringLiteral("web"));
    m_mail = new QLabel(QStringLiteral("contact us"), this);
    m_mail->setObjectName(QStringLiteral("contact"));
    for (QLabel *link : {m_web, m_mail}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
        setLinkColour(link, Qt::black);
        layout->addWidget(link);
    }
    // The window is as wide as its contents, but never so narrow that the
    // title bar cuts its title.
    QFont titleFont = font();
    titleFont.setBold(true);
    // The minimum width is the bold title's width plus the title bar room, so a narrow content
    // area cannot shrink the window below its title.
    product->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarRoom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutWindow::setLinkColour(QLabel *label, const QColor &colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && (label == m_web || label == m_mail)) {
        // Only the two link labels are handled. Every event still goes on to the base filter, so
        // nothing is swallowed.
        if (event->type() == QEvent::Enter)
            setLinkColour(label, palette().color(QPalette::Button));
        else if (event->type() == QEvent::MouseButtonRelease)
            QDesktopServices::openUrl(QUrl(QString::fromLatin1(label == m_web ? kWebAddress : kMailAddress)));
    }
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Any move over the dialog restores both links, undoing the hover colour set on Enter.
    setLinkColour(m_web, Qt::black);
    setLinkColour(m_mail, Qt::black);
    QDialog::mouseMoveEvent(event);
}

} // namespace brevano::ui
