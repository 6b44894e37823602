#include "paymentmodel.h"

#include "paymententry.h"
#include "shell/format.h"

namespace charges::payment {

PaymentTableModel::PaymentTableModel(PaymentEntryLogic &logic, QObject *parent) : QAbstractTableModel(parent), m_logic(logic) {}

const QList<PaymentTableModel::Column> &PaymentTableModel::columnList()
{
    static const QList<Column> columns{
        {QStringLiteral("OZELKOD"), QStringLiteral("Ay"), Kind::MonthName, false},
        {QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi"), Kind::Date},
        {QStringLiteral("ODEMETURU"), QStringLiteral("Ödeme Türü"), Kind::Text},
        {QStringLiteral("ODEMEAD"), QStringLiteral("Ödeme Adı"), Kind::TypeName, false},
        {QStringLiteral("DEKONTNO"), QStringLiteral("Ödeme Tipi"), Kind::Text},
        {DocumentColumn, QString(), Kind::Button, false},
        {QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"), Kind::Money},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("Birimi"), Kind::Text},
        {QStringLiteral("KUR"), QStringLiteral("Kur"), Kind::Number},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), Kind::Money},
        {QStringLiteral("ORAN"), QStringLiteral("Oran"), Kind::Number},
        {QStringLiteral("MAKBUZNO"), QStringLiteral("Makbuz No"), Kind::Number},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), Kind::Text},
        {QStringLiteral("SIRA"), QStringLiteral("SIRA"), Kind::Number, false, true},
        {QStringLiteral("VADETAR"), QStringLiteral("Vade Tarihi"), Kind::Date, false, true},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), Kind::Text, false, true},
        {QStringLiteral("TUR"), QStringLiteral("Borç-Alacak"), Kind::Text, false, true},
        {QStringLiteral("BANKNO"), QStringLiteral("Banka No"), Kind::Text, false, true},
        {QStringLiteral("BANKHESAP"), QStringLiteral("Banka Hesap No"), Kind::Text, false, true},
        {QStringLiteral("ISLEMTUR"), QStringLiteral("İşlem Türü"), Kind::Text, false, true},
        {QStringLiteral("ODEDI"), QStringLiteral("Bankaya Gönderildi"), Kind::Text, false, true},
    };
    return columns;
}

int PaymentTableModel::columnOf(const QString &name)
{
    const QList<Column> &c = columnList();
    for (int i = 0; i < c.size(); ++i)
        if (c[i].name == name)
            return i;
    return -1;
}

int PaymentTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_logic.rowCount(); }

int PaymentTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnList().size());
}

QVariantMap PaymentTableModel::rowValues(int row) const
{
    // The row being edited shows its edits.
    if (row == m_logic.currentIndex() && m_logic.isEditing())
        return m_logic.currentRow();
    return m_logic.row(row);
}

QVariant PaymentTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= columnList().size())
        return {};
    const Column &c = columnList()[index.column()];
    if (role == Qt::TextAlignmentRole)
        return c.kind == Kind::Money || c.kind == Kind::Number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariantMap values = rowValues(index.row());
    const QVariant v = values.value(c.name);
    switch (c.kind) {
    case Kind::MonthName:
        return PaymentEntryLogic::monthCaption(values);
    case Kind::TypeName:
        return m_logic.paymentTypeName(values.value(QStringLiteral("ODEMETURU")).toString());
    case Kind::Money:
        if (role == Qt::DisplayRole)
            return v.isNull() ? QString() : shell::formatMoney(v.toDouble());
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

bool PaymentTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The view makes the row current before it opens an editor (see PaymentEntryLogic::selectRow).
    if (index.row() != m_logic.currentIndex())
        return false;
    m_logic.setCell(columnList()[index.column()].name, value);
    rowChanged(index.row());
    return true;
}

Qt::ItemFlags PaymentTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (columnList()[index.column()].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant PaymentTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnList().size())
        return columnList()[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void PaymentTableModel::refresh()
{
    beginResetModel();
    endResetModel();
}

void PaymentTableModel::rowChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

}  // namespace charges::payment
