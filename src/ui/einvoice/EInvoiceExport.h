#pragma once
// Where the user writes electronic invoices: the folder, chosen once and kept
// in the user's own settings (the store of the main window's placement), and
// the writing of one invoice or of a list, reported in the status line or in
// a message box.
#include "ui/shell/WindowContext.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;

namespace brevano::ui {

// Asks for a folder, starting at start; "" when the user cancels.
using EInvoiceFolderChooser = std::function<QString(const QString &start)>;
// Replaces the folder dialog (tests); an empty function puts it back.
void setEInvoiceFolderChooser(EInvoiceFolderChooser chooser);

// The remembered folder when it still exists, otherwise the one the user
// chooses now (then remembered); "" when the user cancels.
QString einvoiceFolder(const WindowContext &ctx, QWidget *parent);

// Writes invoice number/year; the status line names the file, a refusal or a
// failure is shown in a message box. True when written.
bool exportEInvoice(const WindowContext &ctx, qint64 number, int year, QWidget *parent);

// Writes every invoice of the list (number, year) into the folder; one
// message at the end lists those not written with the reason. The number written.
int exportEInvoices(const WindowContext &ctx, const QList<QPair<qint64, int>> &invoices, QWidget *parent);

} // namespace brevano::ui
