/*
 * Presents a list of customers as a flat ten-column table for a Qt view. setCustomers swaps the
 * whole list under a model reset, and data reads each cell straight from the stored row. The
 * static header and widthTwips let a view set up its columns without an instance. RS and ID are
 * left-aligned and every other column is right-aligned; only the RS column carries an icon.
 */
#include "ui/registry/CustomerListModel.h"

#include <QApplication>
#include <QStyle>

namespace brevano::ui {

CustomerListModel::CustomerListModel(QObject *parent) : QAbstractTableModel(parent)
{
    // The themed icon is looked up once here, with a style icon as the fallback when the theme has
    // none; every RS cell then shares it.
    m_icon = QIcon::fromTheme(QStringLiteral("user-identity"),
                              QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
}

void CustomerListModel::setCustomers(QList<registry::Customer> rows)
{
    // The reset wraps the swap so that attached views re-read the row count and every cell.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString CustomerListModel::header(int column)
{
    static const char *const headers[] = {"Ragione Sociale", "Partita Iva", "Indirizzo", "Cap",       "Città",
                                          "Telefono",        "E-mail",      "Note",      "Pagamento", "ID"};
    // Out-of-range columns, including ColumnCount itself, give an empty string instead of reading
    // past the table.
    return column >= 0 && column < ColumnCount ? QString::fromUtf8(headers[column]) : QString();
}

int CustomerListModel::widthTwips(int column)
{
    switch (column) {
    case RS: return 3000;
    case Note:
    // A width of zero marks Note and Pagamento as hidden columns.
    case Pagamento: return 0;
    case ID: return 1000;
    default: return 1500;
    }
}

int CustomerListModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: any valid parent stands for a child level, which has no rows.
    return parent.isValid() ? 0 : count();
}

int CustomerListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CustomerListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const registry::Customer &c = m_rows.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case RS: return c.rs;
        case PI: return c.pi;
        case Indirizzo: return c.indirizzo;
        case CAP: return c.cap;
        case Citta: return c.citta;
        case Telefono: return c.telefono;
        case Email: return c.email;
        case Note: return c.note;
        case Pagamento: return c.pagamento;
        case ID: return QString::number(c.id);
        default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole) {
        const bool left = index.column() == RS || index.column() == ID;
        return QVariant::fromValue(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight));
    }
    if (role == Qt::DecorationRole && index.column() == RS)
        return m_icon;
    return {};
}

QVariant CustomerListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return header(section);
    if (role == Qt::TextAlignmentRole) {
        const bool left = section == RS || section == ID;
        return QVariant::fromValue(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight));
    }
    return {};
}

} // namespace brevano::ui
