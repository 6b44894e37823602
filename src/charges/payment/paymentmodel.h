// The editable grid of "Ödeme Girişi" over PaymentEntryLogic: the visible columns in order, then
// the hidden ones; editing a cell of another row moves there first (posting the row left).
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace charges::payment {

class PaymentEntryLogic;

class PaymentTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Kind { Text, Date, Money, Number, MonthName, TypeName, Button };
    struct Column {
        QString name;     // ODEME column the cell is bound to (DocumentColumn for the button)
        QString caption;
        Kind kind = Kind::Text;
        bool editable = true;
        bool hidden = false;
    };

    // The caption-less cell of the document button, bound to no column.
    static inline const QString DocumentColumn = QStringLiteral("#BELGE");

    explicit PaymentTableModel(PaymentEntryLogic &logic, QObject *parent = nullptr);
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
    PaymentEntryLogic &m_logic;
};

}  // namespace charges::payment
