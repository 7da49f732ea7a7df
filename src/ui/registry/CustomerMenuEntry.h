#pragma once
// Entries of the customer register's print panel and pop-up menu: plain texts
// that turn grey with white letters under the pointer; moving over the panel's
// background clears the highlight.
#include <QFrame>
#include <QHash>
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
    // An entry known by its id (one of the panel owner's), or by none.
    CustomerMenuEntry *addEntry(const QString &text, int id = -1);
    void addStretch();
    CustomerMenuEntry *entry(int id) const { return m_byId.value(id); }
    void clearHighlight();

signals:
    void pointerMoved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QVBoxLayout *m_layout = nullptr;
    QList<CustomerMenuEntry *> m_entries;
    QHash<int, CustomerMenuEntry *> m_byId;
};

} // namespace brevano::ui
