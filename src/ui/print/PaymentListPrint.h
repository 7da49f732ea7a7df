#pragma once
// The payment list "Scadenze per Banca:" and the due-date printout of a
// month, both started from the invoice register's print options.
#include "reports/paymentlistprint.h"
#include "ui/shell/WindowContext.h"

namespace brevano::ui {

// scadenzeperbanca: the list laid out on "ListFATT" with page files
// "PaginaLF1.brv"..., the last page in preview tb5. A failed read is shown
// and nothing is printed.
void scadenzeperbanca(const WindowContext &ctx, const print::PaymentListInput &input);

// stampascadenze: the due dates of the invoices dated in month/year, printed
// after the user's yes; the messages and a failure are shown.
void stampascadenze(const WindowContext &ctx, int year, int month);

} // namespace brevano::ui
