// A read-only grid model over the stored rows of a record screen, for the list under its editors.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace shell {

class RecordLogic;

class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString name;     // table column
        QString caption;  // grid heading
    };

    RecordListModel(RecordLogic &logic, QList<Column> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Index of a table column in the grid, or -1.
    int columnOf(const QString &name) const;
    // Call after any command of the screen: the logic may have reread its rows.
    void refresh();

private:
    RecordLogic &m_logic;
    QList<Column> m_columns;
};

}  // namespace shell
