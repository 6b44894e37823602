/*
 * Describes the debit grid as data: each column names its field, heading and kind, and the base
 * model works from that list, with DebitEntryLogic::monthCaption supplying the text of the month
 * column.
 */
#include "debitmodel.h"

#include "debitentry.h"

namespace charges::debit {

DebitTableModel::DebitTableModel(DebitEntryLogic &logic, QObject *parent)
    : EntryTableModel(logic, columnList(), &DebitEntryLogic::monthCaption, parent)
{
}

const QList<DebitTableModel::Column> &DebitTableModel::columnList()
{
    // The list is built on the first call and kept for the program's life, so the returned
    // reference stays valid. A column's position here is its grid index: columnOf("TUTAR") gives
    // 8. The model and columnOf() share this one list, so both agree after a column is added or
    // moved. The last five entries set the final flag, which marks the hidden columns.
    static const QList<Column> columns{
        {QStringLiteral("OZELKOD"), QStringLiteral("Ay"), Kind::MonthName, false},
        {QStringLiteral("ISLEMTAR"), QStringLiteral("İşlem Tarihi"), Kind::Date},
        {QStringLiteral("ODEMETURU"), QStringLiteral("Ödeme Türü"), Kind::Text},
        {QStringLiteral("ODEMEAD"), QStringLiteral("Ödeme Adı"), Kind::TypeName, false},
        {QStringLiteral("ISLEMTUR"), QStringLiteral("Ödeme Tipi"), Kind::Text},
        {QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"), Kind::Money},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("Birimi"), Kind::Text},
        {QStringLiteral("KUR"), QStringLiteral("Kur"), Kind::Number},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), Kind::Money},
        {QStringLiteral("ORAN"), QStringLiteral("Oran"), Kind::Number},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), Kind::Text},
        {QStringLiteral("SIRA"), QStringLiteral("SIRA"), Kind::Number, false, true},
        {QStringLiteral("VADETAR"), QStringLiteral("VADETAR"), Kind::Date, false, true},
        {QStringLiteral("EVRAKNO"), QStringLiteral("EVRAKNO"), Kind::Number, false, true},
        {QStringLiteral("TUR"), QStringLiteral("Tür"), Kind::Text, false, true},
        {QStringLiteral("BANKNO"), QStringLiteral("Bank No"), Kind::Text, false, true},
    };
    return columns;
}

}  // namespace charges::debit
