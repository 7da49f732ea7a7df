/*
 * Shows a page form at its own pixel size, painted by paintPageForm, and reports double clicks
 * through doubleClicked.
 */
#include "ui/print/PageFormView.h"

#include "print/pagerenderer.h"
#include "ui/shell/twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace brevano::ui {

PageFormView::PageFormView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageForm"));
    // Fixed to the size of the default form until setForm gives it another.
    setFixedSize(sizeHint());
}

void PageFormView::setForm(const print::PageForm &form)
{
    m_form = form;
    setWindowTitle(form.caption());
    // Each form has its own size.
    setFixedSize(sizeHint());
    update();
}

QSize PageFormView::sizeHint() const
{
    // The form's width and height are in twips, 1440 to the inch, and twipsToPixels turns them
    // into pixels.
    return QSize(twipsToPixels(m_form.width()), twipsToPixels(m_form.height()));
}

void PageFormView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    print::paintPageForm(painter, m_form, QRectF(rect()));
}

void PageFormView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler runs first, then the signal is emitted.
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace brevano::ui
