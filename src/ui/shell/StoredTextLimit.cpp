/*
 * Keeps a plain text edit within limit, as storedLength measures it; any edit that goes over is
 * replaced by fitStoredLength's text.
 */
#include "ui/shell/StoredTextLimit.h"

#include "app/linebreaks.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace brevano::ui {

void limitStoredText(QPlainTextEdit *edit, int limit)
{
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit] {
        const QString text = edit->toPlainText();
        if (storedLength(text) <= limit)
            return;
        // fitStoredLength receives the cursor position and may adjust it, and the cursor is placed
        // there afterwards.
        qsizetype cursor = edit->textCursor().position();
        edit->setPlainText(fitStoredLength(text, limit, &cursor));
        QTextCursor c = edit->textCursor();
        c.setPosition(static_cast<int>(cursor));
        edit->setTextCursor(c);
    });
}

} // namespace brevano::ui
