/*
 * Table model over the price-list rows, with one column per entry of registry::priceListColumns().
 * setRows replaces all rows inside a single model reset. Cell text is built by
 * registry::priceListText from the row and column number, while the column table supplies
 * alignment and header text, so columns added there show here with no change.
 */
#include "ui/registry/PriceListModel.h"

namespace brevano::ui {

PriceListModel::PriceListModel(QObject *parent) : QAbstractTableModel(parent) {}

void PriceListModel::setRows(QList<registry::PriceListRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int PriceListModel::rowCount(const QModelIndex &parent) const
{
    // Flat table: any valid parent has no children, so only the root reports rows and columns.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PriceListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(registry::priceListColumns().size());
}

QVariant PriceListModel::data(const QModelIndex &index, int role) const
{
    // Rows past the stored list give an empty value.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // The text comes from priceListText, not from the row itself, so formatting lives in the
    // registry code.
    if (role == Qt::DisplayRole)
        return registry::priceListText(m_rows.at(index.row()), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(
            (registry::priceListColumns().at(index.column()).rightAligned ? Qt::AlignRight : Qt::AlignLeft)
            | Qt::AlignVCenter));
    return {};
}

QVariant PriceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical and out-of-range sections return an empty QVariant, so only the columns from the
    // table get headers.
    if (orientation != Qt::Horizontal || section < 0 || section >= registry::priceListColumns().size())
        return {};
    const registry::PriceListColumn &c = registry::priceListColumns().at(section);
    if (role == Qt::DisplayRole)
        return c.header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((c.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    return {};
}

} // namespace brevano::ui
