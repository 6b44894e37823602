/*
 * Presents the rows of a RecordLogic as an editable table. The logic holds the data and the
 * current position; the model keeps only its column list and asks the logic for each cell. While a
 * record is being inserted, the table has one extra row at the end. An edit goes through
 * setData(), which first moves the logic to the edited row and then sets the value there.
 */
#include "movementmodel.h"

#include "shell/format.h"
#include "shell/recordlogic.h"

#include <QDate>
#include <QTimer>

namespace banks {

using State = shell::RecordLogic::State;

EditableRecordModel::EditableRecordModel(shell::RecordLogic &logic, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_logic(logic), m_columns(std::move(columns))
{
}

int EditableRecordModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // With 5 stored rows an insert makes this 6, and currentRow() is then 5, the extra row.
    return m_logic.rowCount() + (m_logic.state() == State::Insert ? 1 : 0);
}

int EditableRecordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

int EditableRecordModel::currentRow() const
{
    return m_logic.state() == State::Insert ? m_logic.rowCount() : m_logic.currentIndex();
}

// The current row is read through value(), so edits not yet posted show up. During an insert that
// row has no stored counterpart to ask row() for.
QVariant EditableRecordModel::cell(int row, const QString &column) const
{
    if (row == currentRow())
        return m_logic.value(column);
    return m_logic.row(row).value(column);
}

QVariant EditableRecordModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Column &c = m_columns[index.column()];
    const QVariant v = cell(index.row(), c.name);
    if (role == Qt::TextAlignmentRole && c.kind == Kind::Money)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::DisplayRole) {
        if (v.isNull())
            return QString();
        if (c.kind == Kind::Money)
            return shell::formatMoney(v.toDouble());
        if (c.kind == Kind::Date)
            return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        return v.toString();
    }
    // An editor needs a starting value: a null amount opens as 0 and a null date as today, though
    // both cells display as empty.
    if (role == Qt::EditRole) {
        if (c.kind == Kind::Money)
            return v.isNull() ? 0.0 : v.toDouble();
        if (c.kind == Kind::Date)
            return v.isNull() ? QDate::currentDate() : v.toDate();
        return v.toString();
    }
    return {};
}

bool EditableRecordModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_columns[index.column()].editable)
        return false;
    const Column &c = m_columns[index.column()];
    QVariant v = value;
    // Text that is no valid amount is refused here, before the logic is moved or changed.
    if (c.kind == Kind::Money && v.typeId() == QMetaType::QString) {
        double amount = 0;
        if (!shell::parseMoney(v.toString(), amount))
            return false;
        v = amount;
    }
    // A cleared text is stored as null, not as an empty string.
    if (c.kind == Kind::Text && v.toString().isEmpty())
        v = QVariant();
    if (index.row() != currentRow()) {
        // Another row: the one being edited is posted first, as in any data-bound grid.
        m_logic.moveTo(index.row());
        // The move can fail when the open record cannot be posted. The new value is then dropped,
        // or it would land in the wrong record.
        if (m_logic.currentIndex() != index.row() || m_logic.state() == State::Insert)
            return false;
        // The view is still finishing this edit, and a reset now would invalidate the index in
        // use, so it waits for the event loop. With this as context the call is dropped if the
        // model is destroyed first.
        QTimer::singleShot(0, this, [this] {
            refresh();
            emit rowsReread();
        });
    }
    m_logic.setValue(c.name, v);
    // Announces the whole row, as setting one column may change others in the logic.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

Qt::ItemFlags EditableRecordModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_columns[index.column()].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant EditableRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Returns -1 for an unknown name, which callers must not use as a column.
int EditableRecordModel::columnOf(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name == name)
            return i;
    return -1;
}

// A full reset makes the views read everything again and lose their selection and current cell.
void EditableRecordModel::refresh()
{
    beginResetModel();
    endResetModel();
}

}  // namespace banks
