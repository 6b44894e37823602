#include "recordmodel.h"

#include "recordlogic.h"

namespace shell {

RecordListModel::RecordListModel(RecordLogic &logic, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_logic(logic), m_columns(std::move(columns))
{
}

int RecordListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_logic.rowCount(); }

int RecordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = m_logic.row(index.row()).value(m_columns[index.column()].name);
    if (role == Qt::DisplayRole && v.isNull())
        return QString();
    return v;
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

int RecordListModel::columnOf(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name == name)
            return i;
    return -1;
}

void RecordListModel::refresh()
{
    beginResetModel();
    endResetModel();
}

}  // namespace shell
