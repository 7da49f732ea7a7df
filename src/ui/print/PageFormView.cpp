#include "ui/print/PageFormView.h"

#include "print/pagerenderer.h"
#include "ui/shell/twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace brevano::ui {

PageFormView::PageFormView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageForm"));
    setFixedSize(sizeHint());
}

void PageFormView::setForm(const print::PageForm &form)
{
    m_form = form;
    setWindowTitle(form.caption());
    update();
}

QSize PageFormView::sizeHint() const
{
    return QSize(twipsToPixels(print::kPageFormWidth), twipsToPixels(print::kPageFormHeight));
}

void PageFormView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    print::paintPageForm(painter, m_form, QRectF(rect()));
}

void PageFormView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace brevano::ui
