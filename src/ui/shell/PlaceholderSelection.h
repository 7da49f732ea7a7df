#pragma once
// A text field that holds the placeholder "-" selects it when it gets the
// focus (by the mouse, Tab or the program), so that what the user types
// replaces it instead of following it.

class QObject;

namespace brevano::ui {

// Watches every text field of the program, for as long as owner lives.
void selectPlaceholdersOnFocus(QObject *owner);

} // namespace brevano::ui
