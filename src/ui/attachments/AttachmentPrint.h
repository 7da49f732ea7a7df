#pragma once
// "Stampa con allegato": the linked quote, DDT or invoice printed whole
// through its own print, then the picture on a page of its own.
#include "attachments/linkfile.h"
#include "ui/shell/WindowContext.h"

#include <QString>

class QWidget;

namespace brevano::ui {

// A document that is not found leaves the picture alone to print; one that
// cannot be read is reported and nothing is printed.
void printWithAttachment(const WindowContext &ctx, const attachments::DocumentLink &link, const QString &picturePath,
                         const QString &fileName, QWidget *editor);

} // namespace brevano::ui
