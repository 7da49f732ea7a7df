#pragma once
// The customer statement from the customer register and its pop-up menu:
// the two dates asked, the statement laid out on "EC" with page files
// "PaginaEC1.brv"... in the working folder, the last page in preview tb4.
#include "ui/shell/WindowContext.h"
#include <QDate>
#include <QString>

namespace brevano::ui {

// estrattoconto: nothing is shown when the customer has no invoice in the
// period; a failed read is shown and nothing is printed.
void estrattoconto(const WindowContext &ctx, qint64 customerId, const QString &name, const QDate &from,
                   const QDate &until);

// "Estratto Conto": asks "Dal..." and "Al..." and prints the statement; a
// cancelled, empty or wrong date prints nothing.
void askAndPrintStatement(const WindowContext &ctx, qint64 customerId, const QString &name);

} // namespace brevano::ui
