// The one grid model of the screens: over a record screen's rows (read-only, or editable with the
// row being inserted shown last), or over a read-only chunked select. Rows are asked for as the
// grid shows them, so the model never holds more than the chunks in view.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace shell {

class ChunkedQuery;
class RecordLogic;

class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Check: a tick box over a text column holding "True" or "False".
    enum class Kind { Text, Date, Money, Check };
    struct Column {
        QString name;     // table column
        QString caption;  // grid heading
        Kind kind = Kind::Text;
        bool editable = false;
    };

    RecordListModel(RecordLogic &logic, QList<Column> columns, QObject *parent = nullptr);
    RecordListModel(ChunkedQuery &rows, QList<Column> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Index of a table column in the grid, or -1.
    int columnOf(const QString &name) const;
    // The grid row of the logic's current row (the inserted row counts as the last).
    int currentRow() const;
    // Call after any command of the screen: the logic may have reread its rows.
    void refresh();

signals:
    // A cell edit moved the logic to another row (posting the one before).
    void rowsReread();

private:
    bool editable() const;
    QVariant cell(int row, int column) const;
    RecordLogic *m_logic = nullptr;
    ChunkedQuery *m_query = nullptr;
    QList<Column> m_columns;
    QList<int> m_queryColumns;  // per grid column, the column of the select
};

// The editable grid of a record screen is the same model.
using RecordGridModel = RecordListModel;

}  // namespace shell
