#pragma once
// Entries of the customer register's print panel and pop-up menu: plain texts
// that turn grey with white letters under the pointer; moving over the panel's
// background clears the highlight.
#include <QFrame>
#include <QLabel>
#include <QList>

class QVBoxLayout;

namespace brevano::ui {

class CustomerMenuEntry : public QLabel {
    Q_OBJECT
public:
    explicit CustomerMenuEntry(const QString &text, QWidget *parent = nullptr);
    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }

signals:
    void hovered(CustomerMenuEntry *entry);
    void clicked();
    void pointerMoved();

protected:
    void enterEvent(QEnterEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();
    bool m_highlighted = false;
};

// A white panel of headings and entries, one below the other.
class CustomerMenuPanel : public QFrame {
    Q_OBJECT
public:
    explicit CustomerMenuPanel(QWidget *parent = nullptr);
    QLabel *addHeading(const QString &text);
    CustomerMenuEntry *addEntry(const QString &text);
    void addStretch();
    CustomerMenuEntry *entry(const QString &text) const;
    void clearHighlight();

signals:
    void pointerMoved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QVBoxLayout *m_layout = nullptr;
    QList<CustomerMenuEntry *> m_entries;
};

} // namespace brevano::ui
