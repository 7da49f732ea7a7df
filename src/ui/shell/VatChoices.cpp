/*
 * Fills a VAT combo box with the offered choices and selects one. A stored choice the list lacks
 * is appended, so the shown value always matches the held one.
 */
#include "ui/shell/VatChoices.h"

#include "registry/vatrates.h"

#include <QComboBox>

namespace brevano::ui {

void fillVatChoices(QComboBox *list, const QList<double> &rates)
{
    list->clear();
    list->addItems(registry::vatChoices(rates));
    list->setCurrentIndex(-1);
}

void showVatChoice(QComboBox *list, const QString &choice)
{
    int index = list->findText(choice);
    if (index < 0 && !choice.isEmpty()) {
        list->addItem(choice);
        index = list->count() - 1;
    }
    list->setCurrentIndex(index);
}

} // namespace brevano::ui
