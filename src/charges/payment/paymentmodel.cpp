/*
 * Gives the payment grid its columns. One shared list fixes each column's bound name, caption,
 * kind and flags; the constructor hands it to the base table model with the logic and its month
 * caption function, and the header's name lookup searches the same list, so both agree on every
 * index.
 */
#include "paymentmodel.h"

#include "paymententry.h"

namespace charges::payment {

// Nothing beyond the base class is set up here; the logic is passed on by reference, so it has to
// outlive the model.
PaymentTableModel::PaymentTableModel(PaymentEntryLogic &logic, QObject *parent)
    : EntryTableModel(logic, columnList(), &PaymentEntryLogic::monthCaption, parent)
{
}

const QList<PaymentTableModel::Column> &PaymentTableModel::columnList()
{
    // Built on the first call and shared afterwards. A column's place in the list is its grid
    // index: FIYATI is 6 because the document button, bound to no column, takes 5. The hidden
    // columns stay last, so a new visible one goes before SIRA and shifts what follows.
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

}  // namespace charges::payment
