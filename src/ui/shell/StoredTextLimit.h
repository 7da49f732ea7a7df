#pragma once
// A multi-line field that holds at most a column's size as stored, a line end
// counting two characters (CR LF).

class QPlainTextEdit;

namespace brevano::ui {

// What is typed or pasted beyond the limit is dropped as it comes in; the text
// already in the field stays.
void limitStoredText(QPlainTextEdit *edit, int limit);

} // namespace brevano::ui
