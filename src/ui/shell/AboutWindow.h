#pragma once
#include <QDialog>

class QLabel;

namespace brevano::ui {

// "About:": product, version and the maker's web and mail addresses.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr auto kWebAddress = "https://www.brevano.it";
    static constexpr auto kMailAddress = "mailto:info@brevano.it";
    // Width the title bar takes beside the title: icon, buttons, margins.
    static constexpr int kTitleBarRoom = 160;

    explicit AboutWindow(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void setLinkColour(QLabel *label, const QColor &colour);
    QLabel *m_web = nullptr;
    QLabel *m_mail = nullptr;
};

} // namespace brevano::ui
