// The editable grid of "Borç Girişi" over DebitEntryLogic: the visible columns in order, then
// the hidden ones; editing a cell of another row moves there first (posting the row left).
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace charges::debit {

class DebitEntryLogic;

class DebitTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Kind { Text, Date, Money, Number, MonthName, TypeName };
    struct Column {
        QString name;     // BORC column the cell is bound to
        QString caption;
        Kind kind = Kind::Text;
        bool editable = true;
        bool hidden = false;
    };

    explicit DebitTableModel(DebitEntryLogic &logic, QObject *parent = nullptr);
    static const QList<Column> &columnList();
    // Grid index of the cell bound to `name` ("Ay" is OZELKOD, "Ödeme Adı" ODEMEAD), or -1.
    static int columnOf(const QString &name);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // After a command of the screen: the logic may have reread its rows.
    void refresh();
    // The row's cells changed in the logic (a chosen type, a recomputed amount).
    void rowChanged(int row);

private:
    QVariantMap rowValues(int row) const;
    DebitEntryLogic &m_logic;
};

}  // namespace charges::debit
