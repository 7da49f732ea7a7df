/*
 * QtDialogs holds only the widget its boxes open on, and setParent can change it after
 * construction.
 */
#pragma once
// The dialog interface answered by real message and input boxes.
#include "app/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace brevano::ui {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    bool askYesNo(const QString &text, const QString &title, MessageIcon icon) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &proposed) override;
    void message(const QString &text, const QString &title, MessageIcon icon) override;
    QString passwordBox(const QString &prompt, const QString &title) override;

private:
    // QPointer turns null when that widget is destroyed, so later boxes open without a parent.
    QPointer<QWidget> m_parent;
};

} // namespace brevano::ui
