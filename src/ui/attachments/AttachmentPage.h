#pragma once
// AllegatoStampa: a picture on a page form of its own, at the top left of
// the main window's area. A double click on it prints the page.
#include "ui/shell/WindowContext.h"
#include <QString>

class QMdiSubWindow;

namespace brevano::ui {

class PageFormView;

// Opens the view of the picture at path (caption fileName); null, the user
// told why, when the picture cannot be read.
QMdiSubWindow *openAttachmentPage(const WindowContext &ctx, const QString &path, const QString &fileName);

// The page form view inside a window opened above.
PageFormView *attachmentPageView(QMdiSubWindow *window);

// Prints the page of the view (a document of one page named after the picture).
bool printAttachmentPage(const WindowContext &ctx, QMdiSubWindow *window);

} // namespace brevano::ui
