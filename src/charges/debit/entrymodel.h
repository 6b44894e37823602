// The editable grid of the entry screens (debits, payments, staged lines, invoice lines) over
// their RecordLogic: a table of columns, the visible ones in order, then the hidden ones. Each
// screen's model gives its own columns; over the student entry logic "Ay", "Ödeme Adı" and a
// written cell go through it, other screens say so themselves.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace shell {
class RecordLogic;
}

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
    // Over a student's debit or payment entry: type names and edited cells go through it.
    EntryTableModel(StudentEntryLogic &logic, const QList<Column> &columns, MonthCaption monthCaption, QObject *parent);
    // Over any other record logic (staging lines, invoice lines): the screen's model says what
    // "Ödeme Adı" shows and writes edited cells, by overriding the two below. No month column.
    EntryTableModel(shell::RecordLogic &logic, const QList<Column> &columns, QObject *parent);

    // What "Ödeme Adı" shows for the row's ODEMETURU.
    virtual QString typeName(const QString &code) const;
    // Writes an edited cell of the current row through the screen's logic.
    virtual void writeCell(const QString &column, const QVariant &value);

private:
    QVariantMap rowValues(int row) const;
    shell::RecordLogic &m_logic;
    StudentEntryLogic *m_entry = nullptr;
    const QList<Column> &m_columns;
    MonthCaption m_monthCaption = nullptr;
};

}  // namespace charges::debit
