/*
 * Table model over PriceListRow values, with one column per entry of registry::priceListColumns().
 * setRows swaps the whole list inside a model reset, so views drop their old indexes at once. Cell
 * text comes from the row's own value(column), while the column table gives alignment and headers.
 */
#include "ui/registry/ListinoModel.h"

namespace brevano::ui {

ListinoModel::ListinoModel(QObject *parent) : QAbstractTableModel(parent) {}

void ListinoModel::setRows(QList<registry::PriceListRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ListinoModel::rowCount(const QModelIndex &parent) const
{
    // Flat table: only the invisible root has rows and columns, so any valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ListinoModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(registry::priceListColumns().size());
}

QVariant ListinoModel::data(const QModelIndex &index, int role) const
{
    // Indexes past the stored rows give an empty value instead of reading outside the list.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_rows.at(index.row()).value(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::Alignment((registry::priceListColumns().at(index.column()).rightAligned
                               ? Qt::AlignRight
                               : Qt::AlignLeft)
                          | Qt::AlignVCenter));
    return {};
}

QVariant ListinoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal sections within the column table have a header; vertical or out-of-range
    // sections give an empty QVariant.
    if (orientation != Qt::Horizontal || section < 0
        || section >= registry::priceListColumns().size())
        return {};
    const registry::PriceListColumn &c = registry::priceListColumns().at(section);
    if (role == Qt::DisplayRole)
        return c.header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::Alignment((c.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    return {};
}

} // namespace brevano::ui
