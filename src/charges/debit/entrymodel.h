// The editable grid of the student entry screens (debits and payments) over their RecordLogic:
// a table of columns, the visible ones in order, then the hidden ones. Each screen's model gives
// its own columns and how "Ay" is worked out; "Ödeme Adı" and a written cell go through the
// shared StudentEntryLogic.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace charges::debit {

class StudentEntryLogic;

class EntryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Kind { Text, Date, Money, Number, MonthName, TypeName, Button };
    struct Column {
        QString name;     // column of the table the cell is bound to
        QString caption;
        Kind kind = Kind::Text;
        bool editable = true;
        bool hidden = false;
    };

    // What "Ay" shows for a row.
    using MonthCaption = QString (*)(const QVariantMap &row);

    // Grid index of the cell bound to `name` in `columns`, or -1.
    static int columnIn(const QList<Column> &columns, const QString &name);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The grid row of the logic's current row: a row being added (not stored yet) is shown
    // after the stored ones.
    int currentGridRow() const;

    // After a command of the screen: the logic may have reread its rows.
    void refresh();
    // The row's cells changed in the logic (a chosen type, a recomputed amount).
    void rowChanged(int row);

protected:
    EntryTableModel(StudentEntryLogic &logic, const QList<Column> &columns, MonthCaption monthCaption, QObject *parent);

private:
    QVariantMap rowValues(int row) const;
    StudentEntryLogic &m_logic;
    const QList<Column> &m_columns;
    MonthCaption m_monthCaption;
};

}  // namespace charges::debit
