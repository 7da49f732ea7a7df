#pragma once
// The customer register's print panel: "Generale:" for all customers and
// "Analitica:" for the customer chosen when the panel opened.
#include "ui/registry/CustomerMenuEntry.h"

namespace brevano::ui {

class CustomerPrintPanel : public CustomerMenuPanel {
    Q_OBJECT
public:
    explicit CustomerPrintPanel(QWidget *parent = nullptr);
    // The customer the "Analitica:" entries work on; none when the list is empty.
    void setCustomer(const QString &name, qint64 id);
    void clearCustomer();
    QString analiticaHeading() const;
    // The customer chosen when the panel opened; 0 when none.
    qint64 customerId() const { return m_customerId; }

private:
    QLabel *m_analitica = nullptr;
    qint64 m_customerId = 0;
};

} // namespace brevano::ui
