#pragma once
// The rows of the customer register's list (lv1): the customers of the last
// query, shown column by column without a query per row.
#include "registry/customer.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

namespace brevano::ui {

class CustomerListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { RS, PI, Indirizzo, CAP, Citta, Telefono, Email, Note, Pagamento, ID, ColumnCount };

    explicit CustomerListModel(QObject *parent = nullptr);

    void setCustomers(QList<registry::Customer> rows);
    const registry::Customer &customer(int row) const { return m_rows.at(row); }
    int count() const { return static_cast<int>(m_rows.size()); }
    const QList<registry::Customer> &customers() const { return m_rows; }

    // Header, width in twips (0: hidden) and alignment of each column.
    static QString header(int column);
    static int widthTwips(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<registry::Customer> m_rows;
    QIcon m_icon;
};

} // namespace brevano::ui
