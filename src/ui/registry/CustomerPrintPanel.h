#pragma once
// The customer register's print panel: "Generale:" for all customers and
// "Analitica:" for the customer chosen when the panel opened.
#include "ui/registry/CustomerMenuEntry.h"

#include <optional>

namespace brevano::ui {

class CustomerPrintPanel : public CustomerMenuPanel {
    Q_OBJECT
public:
    enum Entry { AllCustomers, LedgerForAll, Analitica, Statement, LedgerForCustomer, RibaBatches };

    explicit CustomerPrintPanel(QWidget *parent = nullptr);
    CustomerMenuEntry *entry(Entry id) const { return CustomerMenuPanel::entry(id); }
    // The customer the "Analitica:" entries work on; none when the list is empty.
    void setCustomer(const QString &name, qint64 id);
    void clearCustomer();
    QString analiticaHeading() const;
    // The two "Gestione Prima Nota" entries: every customer, the chosen one.
    CustomerMenuEntry *ledgerForAllEntry() const { return m_ledgerAll; }
    CustomerMenuEntry *ledgerForCustomerEntry() const { return m_ledgerCustomer; }
    // The customer chosen when the panel opened; 0 when none.
    qint64 customerId() const { return m_customerId.value_or(0); }

signals:
    void ledgerForAllRequested();
    // "Distinte Ri.Ba.": the batches of instalments for the bank.
    void ribaBatchesRequested();
    void ledgerForCustomerRequested(const QString &name, qint64 id);
    // "Estratto Conto" for the chosen customer.
    void statementRequested(qint64 id, const QString &name);

private:
    QLabel *m_analitica = nullptr;
    CustomerMenuEntry *m_ledgerAll = nullptr;
    CustomerMenuEntry *m_ledgerCustomer = nullptr;
    QString m_customerName;
    std::optional<qint64> m_customerId;
    CustomerMenuEntry *m_statement = nullptr;
};

} // namespace brevano::ui
