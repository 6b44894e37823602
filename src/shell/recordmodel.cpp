/*
 * Serves a Qt table view from one of two row sources: a RecordLogic, whose rows may be edited, or
 * a ChunkedQuery, which is read only. Each constructor sets one of m_logic and m_query and leaves
 * the other null, and the methods branch on that. The view reads through data(), which formats
 * what cell() fetches; an edit passes flags() and then setData(), which writes it to the logic's
 * current row. refresh() resets the view and, for a query, rebuilds the column map that cell()
 * depends on.
 */
#include "recordmodel.h"

#include "chunkedquery.h"
#include "format.h"
#include "recordlogic.h"

#include <QDate>
#include <QTimer>

namespace shell {

using State = RecordLogic::State;

RecordListModel::RecordListModel(RecordLogic &logic, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_logic(&logic), m_columns(std::move(columns))
{
}

RecordListModel::RecordListModel(ChunkedQuery &rows, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_query(&rows), m_columns(std::move(columns))
{
    // Fills m_queryColumns before the first read; with an empty map cell() would ask the query for
    // column -1.
    refresh();
}

bool RecordListModel::editable() const
{
    if (!m_logic)
        return false;
    for (const Column &c : m_columns)
        if (c.editable)
            return true;
    return false;
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_query)
        return m_query->rowCount();
    // An editable grid shows the row being inserted as its last row.
    return m_logic->rowCount() + (editable() && m_logic->state() == State::Insert ? 1 : 0);
}

int RecordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

int RecordListModel::currentRow() const
{
    if (!m_logic)
        return -1;
    // While inserting, the current row lies just past the stored ones: with 5 rows in the logic it
    // is index 5, the extra row that rowCount() adds to an editable grid.
    return m_logic->state() == State::Insert ? m_logic->rowCount() : m_logic->currentIndex();
}

QVariant RecordListModel::cell(int row, int column) const
{
    if (m_query)
        return m_query->value(row, m_queryColumns.value(column, -1));
    const QString &name = m_columns[column].name;
    // The current row of an editable grid is read with value(), the counterpart of the setValue()
    // in setData(). An inserted row has no index among the logic's own rows, so row() could not
    // supply it.
    if (editable() && row == currentRow())
        return m_logic->value(name);
    return m_logic->row(row).value(name);
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Column &c = m_columns[index.column()];
    if (role == Qt::TextAlignmentRole && c.kind == Kind::Money)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // A check column answers no role but the check state, so the stored word is not drawn beside
    // the box. Whatever is not exactly "True", null included, shows as unchecked.
    if (c.kind == Kind::Check) {
        if (role != Qt::CheckStateRole)
            return {};
        return cell(index.row(), index.column()).toString() == QLatin1String("True") ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant v = cell(index.row(), index.column());
    if (role == Qt::DisplayRole) {
        if (v.isNull())
            return QString();
        if (c.kind == Kind::Money)
            return formatMoney(v.toDouble());
        if (c.kind == Kind::Date || v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        if (v.typeId() == QMetaType::QTime)
            return v.toTime().toString(QStringLiteral("HH:mm"));
        return v;
    }
    // The edit role returns typed values because Qt's standard delegate picks its editor by the
    // type: a null amount starts at 0.0 and a null date at today.
    if (c.kind == Kind::Money)
        return v.isNull() ? 0.0 : v.toDouble();
    if (c.kind == Kind::Date)
        return v.isNull() ? QDate::currentDate() : v.toDate();
    return c.editable ? QVariant(v.toString()) : v;
}

bool RecordListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !m_logic || !m_columns[index.column()].editable)
        return false;
    const Column &c = m_columns[index.column()];
    if (role != (c.kind == Kind::Check ? Qt::CheckStateRole : Qt::EditRole))
        return false;
    QVariant v = value;
    if (c.kind == Kind::Check)
        v = value.toInt() == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False");
    // Typed text must parse as an amount; when it does not, the edit is refused before the logic
    // is touched.
    if (c.kind == Kind::Money && v.typeId() == QMetaType::QString) {
        double amount = 0;
        if (!parseMoney(v.toString(), amount))
            return false;
        v = amount;
    }
    // An emptied text cell is stored as null, not as an empty string.
    if (c.kind == Kind::Text && v.toString().isEmpty())
        v = QVariant();
    // A cell is committed from inside the view's event handling: a database error is told there.
    bool written = false;
    runShowingErrors(m_logic->prompt(), [&] {
        if (index.row() != currentRow()) {
            // Another row: the one being edited is posted first, as in any data-bound grid.
            m_logic->moveTo(index.row());
            // The move may not have reached the requested row; writing on regardless would put the
            // value into a different record.
            if (m_logic->currentIndex() != index.row() || m_logic->state() == State::Insert)
                return;
            // The reset waits for the next pass of the event loop, since resetting here would
            // invalidate the view's indexes while it is still committing the cell.
            QTimer::singleShot(0, this, [this] {
                refresh();
                emit rowsReread();
            });
        }
        m_logic->setValue(c.name, v);
        written = true;
    });
    // Still false when the move fell short or an error ended the lambda early, so the view is not
    // told of a change.
    if (!written)
        return false;
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

Qt::ItemFlags RecordListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_logic && m_columns[index.column()].editable)
        f |= m_columns[index.column()].kind == Kind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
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
    if (m_query) {
        // Without the clear, a second refresh would append another set of indexes behind the stale
        // ones.
        m_queryColumns.clear();
        for (const Column &c : std::as_const(m_columns))
            m_queryColumns << m_query->columnIndex(c.name);
    }
    endResetModel();
}

}  // namespace shell
