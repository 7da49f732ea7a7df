#pragma once
// Every question, input box and message box goes through this interface: the
// windows give it a Qt implementation, the tests answer it themselves.
#include <QString>
#include <QtGlobal>

namespace brevano {

enum class MessageIcon { None, Information, Warning, Critical, Question };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Yes/No question; true for Yes.
    virtual bool askYesNo(const QString &text, const QString &title, MessageIcon icon = MessageIcon::Question) = 0;
    // Input box; a cancelled box answers an empty text.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &proposed) = 0;
    // Message box with only an OK button.
    virtual void message(const QString &text, const QString &title, MessageIcon icon = MessageIcon::None) = 0;
    // Input box whose typed text is not shown; a cancelled box answers an
    // empty text (as does any implementation that cannot ask).
    virtual QString passwordBox(const QString &prompt, const QString &title)
    {
        Q_UNUSED(prompt);
        Q_UNUSED(title);
        return {};
    }
};

} // namespace brevano
