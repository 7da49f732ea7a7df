#pragma once
// A page form on the screen: the same painter as the printer, at one pixel
// for 15 twips.
#include "print/pageform.h"

#include <QWidget>

namespace brevano::ui {

class PageFormView : public QWidget {
    Q_OBJECT
public:
    explicit PageFormView(QWidget *parent = nullptr);

    print::PageForm &form() { return m_form; }
    const print::PageForm &form() const { return m_form; }
    void setForm(const print::PageForm &form);
    QSize sizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    print::PageForm m_form;
};

} // namespace brevano::ui
