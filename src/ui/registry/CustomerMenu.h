#pragma once
// Clientimenu: the customer register's pop-up menu. It grows from nothing in
// five steps, and closes after 5 seconds without pointer movement over it or
// when it loses focus.
#include <QPoint>
#include <QTimer>
#include <QWidget>

namespace brevano::ui {

class CustomerMenuEntry;
class CustomerMenuPanel;

class CustomerMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 3615;
    static constexpr int kHeightTwips = 3735;
    static constexpr int kStepWidthTwips = 723;
    static constexpr int kStepHeightTwips = 747;
    static constexpr int kGrowMs = 10;
    static constexpr int kIdleCloseMs = 5000;

    enum Entry { Search, Info, New, Change, Delete, Statement, Exit };

    CustomerMenu(const QString &customerName, QWidget *parent = nullptr);
    void openAt(const QPoint &globalPos);
    CustomerMenuPanel *panel() const { return m_panel; }
    CustomerMenuEntry *entry(Entry id) const;
    bool isGrown() const;

signals:
    void infoRequested();
    void nuovoRequested();
    void modificaRequested();
    void eliminaRequested();
    void statementRequested();
    void esciRequested();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void grow();
    void restartIdle();
    CustomerMenuPanel *m_panel = nullptr;
    QTimer m_growTimer;
    QTimer m_idleTimer;
    int m_step = 0;
};

} // namespace brevano::ui
