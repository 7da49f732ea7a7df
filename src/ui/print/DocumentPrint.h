#pragma once
// The DDT and quote prints from the DDT editor (stampabolla,
// stampapreventivo): the document laid out on its page form, page files
// "PaginaB1.brv"... in the working folder, the last page in the preview
// with toolbar tb3.
#include "reports/documentprint.h"
#include "ui/shell/WindowContext.h"

#include <QWidget>
#include <functional>

namespace brevano::ui {

// Prints the quote when the number begins with "P-", the DDT otherwise, and
// leaves the last page in the preview. "Chiudi" gives the focus back to
// editor and calls onClose, which has the editor reload its lines; the close
// box brings the DDT register back. error is a failed read of the lines:
// it is shown and nothing is printed, as when a look-up cannot be read.
void printDocumentToPreview(const WindowContext &ctx, const print::DocumentPrintInput &input, const QString &error,
                            std::function<void()> onClose, QWidget *editor = nullptr);

} // namespace brevano::ui
