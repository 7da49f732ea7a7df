/*
 * Implements the Dialogs interface with modal Qt boxes placed on the stored parent widget. Each
 * method builds its dialog on the stack, blocks in exec() until the user closes it, and turns the
 * outcome into a bool or a string. Button captions are in Italian.
 */
#include "ui/shell/QtDialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace brevano::ui {

namespace {
// MessageIcon::None, or any value without a case, gives a box with no icon.
QMessageBox::Icon toIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

bool QtDialogs::askYesNo(const QString &text, const QString &title, MessageIcon icon)
{
    QMessageBox box(toIcon(icon), title, text, QMessageBox::NoButton, m_parent);
    QPushButton *yes = box.addButton(QStringLiteral("Sì"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.exec();
    // Only a click on "Sì" returns true; "No", Escape or closing the window all give false.
    return box.clickedButton() == yes;
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &proposed)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(proposed);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annulla"));
    // "Annulla" or closing the dialog returns an empty QString; an accepted text comes back as
    // typed, empty included.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString QtDialogs::passwordBox(const QString &prompt, const QString &title)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    // Typed characters are masked; "Annulla" gives an empty string, as in inputBox.
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annulla"));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

void QtDialogs::message(const QString &text, const QString &title, MessageIcon icon)
{
    QMessageBox box(toIcon(icon), title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

} // namespace brevano::ui
