// An editable grid over a record screen's rows: the stored rows, the row being edited with its
// edits, and a row being inserted at the end.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace shell {
class RecordLogic;
}

namespace banks {

class EditableRecordModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Kind { Text, Date, Money };
    struct Column {
        QString name;
        QString caption;
        Kind kind = Kind::Text;
        bool editable = true;
    };

    EditableRecordModel(shell::RecordLogic &logic, QList<Column> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int columnOf(const QString &name) const;
    // The grid row of the logic's current row (the inserted row counts as the last).
    int currentRow() const;
    // Call after any command of the screen.
    void refresh();

signals:
    // A cell edit moved the logic to another row (posting the one before).
    void rowsReread();

private:
    QVariant cell(int row, const QString &column) const;
    shell::RecordLogic &m_logic;
    QList<Column> m_columns;
};

}  // namespace banks
