/*
 * Presents the rows of a record logic as an editable Qt table, described by a list of columns. The
 * model stores no cell values: data() asks the logic for a row on each call and formats it by
 * column kind, and setData() writes into the logic's current row and then announces that row as
 * changed. Because the logic can reorder or reread its rows without the model noticing, a screen
 * has to call refresh() after its commands. A row being added exists only as one extra grid row
 * after the stored ones.
 */
#include "entrymodel.h"

#include "studententry.h"

#include "shell/recordlogic.h"

#include "shell/format.h"

#include <QDate>
#include <QLocale>

namespace charges::debit {

// The columns are kept by reference, so the list has to outlive the model. m_logic and m_entry are
// the same object here, the second giving access to the student entry's own calls.
EntryTableModel::EntryTableModel(StudentEntryLogic &logic, const QList<Column> &columns, MonthCaption monthCaption,
                                 QObject *parent)
    : QAbstractTableModel(parent), m_logic(logic), m_entry(&logic), m_columns(columns), m_monthCaption(monthCaption)
{
}

// m_entry stays null, so unless a subclass overrides them typeName() gives an empty text and
// writeCell() sets the value directly on the logic. A month column would stay empty as well.
EntryTableModel::EntryTableModel(shell::RecordLogic &logic, const QList<Column> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_logic(logic), m_columns(columns)
{
}

QString EntryTableModel::typeName(const QString &code) const { return m_entry ? m_entry->paymentTypeName(code) : QString(); }

void EntryTableModel::writeCell(const QString &column, const QVariant &value)
{
    if (m_entry)
        m_entry->setCell(column, value);
    else
        m_logic.setValue(column, value);
}

int EntryTableModel::columnIn(const QList<Column> &columns, const QString &name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == name)
            return i;
    return -1;
}

int EntryTableModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    if (parent.isValid())
        return 0;
    // With 5 stored rows the grid has 6 while a row is being added, and the new one has index 5,
    // the value currentGridRow() returns.
    return m_logic.rowCount() + (m_logic.state() == shell::RecordLogic::State::Insert ? 1 : 0);
}

int EntryTableModel::currentGridRow() const
{
    return m_logic.state() == shell::RecordLogic::State::Insert ? m_logic.rowCount() : m_logic.currentIndex();
}

int EntryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariantMap EntryTableModel::rowValues(int row) const
{
    // The row being edited shows its edits; a stored row beside a row being added, itself.
    if (row == currentGridRow() && m_logic.isEditing())
        return m_logic.currentRow();
    return m_logic.row(row);
}

QVariant EntryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Column &c = m_columns[index.column()];
    if (role == Qt::TextAlignmentRole)
        return c.kind == Kind::Money || c.kind == Kind::Number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The whole row is fetched, not just the cell, because the month and type-name kinds are
    // worked out from other fields of it.
    const QVariantMap values = rowValues(index.row());
    const QVariant v = values.value(c.name);
    switch (c.kind) {
    case Kind::MonthName:
        return m_monthCaption ? m_monthCaption(values) : QString();
    case Kind::TypeName:
        // The name comes from the row's ODEMETURU, whatever column name the table gives this cell.
        return typeName(values.value(QStringLiteral("ODEMETURU")).toString());
    case Kind::Money:
        if (role == Qt::DisplayRole)
            return v.isNull() ? QString() : shell::formatMoney(v.toDouble());
        // The editor receives the raw value; the formatted text is for display only. The date and
        // number kinds do the same.
        return v;
    case Kind::Date:
        if (role == Qt::DisplayRole)
            return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
        return v;
    case Kind::Number:
        if (role == Qt::DisplayRole)
            return v.isNull() ? QString() : QLocale(QLocale::Turkish, QLocale::Turkey).toString(v.toDouble(), 'g', 12);
        return v;
    case Kind::Text:
        return v.isNull() ? QString() : v.toString();
    case Kind::Button:
        return role == Qt::DisplayRole ? QStringLiteral("...") : QVariant();
    }
    return {};
}

bool EntryTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The view makes the row current before it opens an editor (see the logic's selectRow).
    if (index.row() != currentGridRow())
        return false;
    // A cell is committed from inside the view's event handling: a database error (a lookup the
    // cell runs) is told there.
    if (!shell::runShowingErrors(m_logic.prompt(), [&] { writeCell(m_columns[index.column()].name, value); }))
        return false;
    // The whole row is announced, because one written cell can change others, such as the type
    // name after a new code.
    rowChanged(index.row());
    return true;
}

Qt::ItemFlags EntryTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editability is set per column, the same for each row; setData() is what limits writing to
    // the current row.
    if (m_columns[index.column()].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant EntryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void EntryTableModel::refresh()
{
    // A full reset, since rows may have been added, removed or reordered. It also clears the
    // view's current cell and selection, which EntryGridCursor::refresh() puts back.
    beginResetModel();
    endResetModel();
}

void EntryTableModel::rowChanged(int row)
{
    // Callers may pass the logic's index unchecked: -1 for no current row is ignored here.
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

}  // namespace charges::debit
