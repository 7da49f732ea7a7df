#include "ui/registry/CustomerPrintPanel.h"

#include "registry/customerregister.h"

namespace brevano::ui {

CustomerPrintPanel::CustomerPrintPanel(QWidget *parent)
    : CustomerMenuPanel(parent)
{
    setObjectName(QStringLiteral("printPanel"));
    addHeading(QStringLiteral("Generale:"));
    // The list print, the statements and the accounting register are wired by
    // the windows that build them; until then their entries stay disabled.
    addEntry(QStringLiteral("Tutti i clienti"))->setEnabled(false);
    addEntry(QStringLiteral("Gestione Prima Nota"))->setEnabled(false);
    m_analitica = addHeading(QStringLiteral("Analitica:"));
    m_analitica->setObjectName(QStringLiteral("lblAnalitica"));
    m_analitica->setWordWrap(true);
    addEntry(QStringLiteral("Analitica"))->setEnabled(false);
    addEntry(QStringLiteral("Estratto Conto"))->setEnabled(false);
    addEntry(QStringLiteral("Gestione Prima Nota"))->setEnabled(false);
    addStretch();
}

void CustomerPrintPanel::setCustomer(const QString &name, qint64 id)
{
    m_analitica->setText(registry::analiticaHeading(name, id));
    m_customerId = id;
}

void CustomerPrintPanel::clearCustomer()
{
    m_analitica->setText(QStringLiteral("Analitica:"));
    m_customerId = 0;
}

QString CustomerPrintPanel::analiticaHeading() const
{
    return m_analitica->text();
}

} // namespace brevano::ui
