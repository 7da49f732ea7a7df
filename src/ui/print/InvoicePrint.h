#pragma once
// The invoice print from the windows: the editor's "Stampa Fattura", which
// ends in the preview, and stampafattura, which prints every page of a
// stored invoice.
#include "reports/invoiceprint.h"
#include "ui/shell/WindowContext.h"

#include <QWidget>
#include <functional>

namespace brevano::ui {

// Lays the invoice out (page files "Pagina1.brv"... in the working folder)
// and leaves its last page in the preview with toolbar tb2. "Chiudi" gives
// the focus back to editor and calls onClose, which has the editor reload
// its body; the close box brings the invoice register back.
void printInvoiceToPreview(const WindowContext &ctx, const print::InvoicePrintInput &input,
                           std::function<void()> onClose, QWidget *editor = nullptr);

// Prints every page of the stored invoice (numero, customer clienteId, date
// text data, payment terms metodo as stored) on the printer, or on a PDF in
// the working folder when there is none; nothing stays open.
void stampafattura(const WindowContext &ctx, qint64 numero, qint64 clienteId, const QString &data,
                   const QString &metodo);

} // namespace brevano::ui
