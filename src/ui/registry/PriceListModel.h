#pragma once
// The rows of the price-list register, shown as texts, all but the first
// right-aligned. Filled at once, so large lists refresh quickly.
#include "registry/pricelistregister.h"

#include <QAbstractTableModel>

namespace brevano::ui {

class PriceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PriceListModel(QObject *parent = nullptr);

    void setRows(QList<registry::PriceListRow> rows);
    const registry::PriceListRow &row(int r) const { return m_rows.at(r); }
    const QList<registry::PriceListRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<registry::PriceListRow> m_rows;
};

} // namespace brevano::ui
