#pragma once
// The VAT lists of the article editor and the line entry: the rates in use
// (Aliquote IVA) and "Esente". A stored rate that is no longer in use is shown
// as an entry of its own, so that the list never shows another rate than the
// one the line or article holds; saving then decides whether it may stay.
#include <QList>
#include <QString>

class QComboBox;

namespace brevano::ui {

void fillVatChoices(QComboBox *list, const QList<double> &rates);
// Selects the choice, adding it when the list lacks it; "" selects none.
void showVatChoice(QComboBox *list, const QString &choice);

} // namespace brevano::ui
