#pragma once
// The small pale-yellow tip that the status bar's "DB" and date panels open
// near the bottom-right corner of the main window.
#include <QFrame>
#include <QIcon>
#include <QRect>
#include <QTimer>

class QLabel;

namespace brevano::ui {

enum class TipKind { Database, Date };

class TipWindow : public QFrame {
    Q_OBJECT
public:
    static constexpr int kFullHeightTwips = 555;
    static constexpr int kGrowthTwips = 15;
    static constexpr int kLifetimeMs = 5000;

    TipWindow(const QString &text, const QIcon &icon, QWidget *parent = nullptr);

    // Where the tip opens, all in pixels: against the main window's outer
    // rectangle, computed once while the tip's height is still 0.
    static QPoint position(const QRect &mainFrame, int tipWidth, bool mainMaximised, TipKind kind);

    QString text() const;
    int fullHeight() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void grow();
    QLabel *m_text = nullptr;
    QTimer m_growth;
};

} // namespace brevano::ui
