/*
 * Builds the print panel's entries under the "Generale:" and "Analitica:" headings and turns
 * clicks on them into signals that carry the chosen customer. setCustomer and clearCustomer keep
 * the heading text, the stored name and id, and the enabled state of "Estratto Conto" in step. The
 * per-customer lambdas read the stored id when clicked and stay silent while none is stored.
 * Entries created disabled here can be enabled by the owning window through entry().
 */
#include "ui/registry/CustomerPrintPanel.h"

#include "registry/customerregister.h"

namespace brevano::ui {

CustomerPrintPanel::CustomerPrintPanel(QWidget *parent) : CustomerMenuPanel(parent)
{
    setObjectName(QStringLiteral("printPanel"));
    addHeading(QStringLiteral("Generale:"));
    // The list print and the statements are wired by the windows that build
    // them; until then their entries stay disabled.
    addEntry(QStringLiteral("Tutti i clienti"), AllCustomers)->setEnabled(false);
    m_ledgerAll = addEntry(QStringLiteral("Gestione Prima Nota"), LedgerForAll);
    connect(m_ledgerAll, &CustomerMenuEntry::clicked, this, &CustomerPrintPanel::ledgerForAllRequested);
    connect(addEntry(QStringLiteral("Distinte Ri.Ba."), RibaBatches), &CustomerMenuEntry::clicked, this,
            &CustomerPrintPanel::ribaBatchesRequested);
    m_analitica = addHeading(QStringLiteral("Analitica:"));
    m_analitica->setObjectName(QStringLiteral("lblAnalitica"));
    m_analitica->setWordWrap(true);
    addEntry(QStringLiteral("Analitica"), Analitica)->setEnabled(false);
    m_statement = addEntry(QStringLiteral("Estratto Conto"), Statement);
    m_statement->setEnabled(false);
    // The id is read at click time, so a later setCustomer changes the customer sent; with no id
    // stored the click does nothing.
    connect(m_statement, &CustomerMenuEntry::clicked, this, [this] {
        if (m_customerId)
            emit statementRequested(*m_customerId, m_customerName);
    });
    m_ledgerCustomer = addEntry(QStringLiteral("Gestione Prima Nota"), LedgerForCustomer);
    // This entry is never disabled here, so the guard is what keeps it silent when no customer is
    // chosen.
    connect(m_ledgerCustomer, &CustomerMenuEntry::clicked, this, [this] {
        if (m_customerId)
            emit ledgerForCustomerRequested(m_customerName, *m_customerId);
    });
    addStretch();
}

void CustomerPrintPanel::setCustomer(const QString &name, qint64 id)
{
    // The heading text comes from registry::analiticaHeading and is what analiticaHeading()
    // returns afterwards.
    m_analitica->setText(registry::analiticaHeading(name, id));
    m_customerName = name;
    m_customerId = id;
    m_statement->setEnabled(true);
}

void CustomerPrintPanel::clearCustomer()
{
    // Restores the same heading text the constructor gave, so an empty list shows the panel as
    // first built.
    m_analitica->setText(QStringLiteral("Analitica:"));
    m_customerName.clear();
    m_customerId.reset();
    m_statement->setEnabled(false);
}

QString CustomerPrintPanel::analiticaHeading() const
{
    return m_analitica->text();
}

} // namespace brevano::ui
