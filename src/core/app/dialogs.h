#pragma once
// Every question, input box and message box goes through this interface: the
// windows give it a Qt implementation, the tests answer it themselves.
#include <QString>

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
};

} // namespace brevano
