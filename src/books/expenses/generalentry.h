// "Genel Gider Masraf Girişi" (with its supplier mode "Firme Ödeme Girişi") and "Genel Gelirlerin
// Girişi" without widgets: the school's own expenses (BORC) and income (ODEME) rows with
// KARTID = 0, their defaults, the amount rule, the bank movement of a row paid through a bank and
// the lists the drop-downs offer.
#pragma once

#include "ledger/books.h"
#include "ledger/rows.h"
#include "shell/recordlogic.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace session {
class Session;
}

namespace books::expenses {

using GeneralKind = ledger::GeneralKind;

QString expenseScreen();         // "Genel Gider Masraf Girişi"
QString supplierPaymentTitle();  // "Firme Ödeme Girişi"
QString incomeScreen();          // "Genel Gelirlerin Girişi"

// "Fatura Tipi": the invoice kinds, the empty choice last.
QStringList invoiceKinds();
// "Ödeme Şekli" of the kind (expenses also offer "Posta Çeki"), the empty choice last.
QStringList paymentMethods(GeneralKind kind);
// "Ödeme Durumu"; "Ödendi" counts a supplier's row as paid.
QStringList paymentStates();
inline const QString PaidState = QStringLiteral("Ödendi");
// The currencies of the drop-down.
QStringList generalCurrencies();

// One line of a drop-down: what is written and what is shown.
struct Choice {
    QString key;
    QStringList shown;
};

class GeneralEntryLogic : public shell::RecordLogic {
public:
    GeneralEntryLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt, GeneralKind kind);

    // Reads the rows of the mode and the drop-downs' lists; income entry on a table without
    // general income starts a new row at once.
    void load();

    GeneralKind kind() const { return m_kind; }
    // Opened from a supplier card: only that supplier's rows, and new rows carry it.
    bool supplierMode() const { return !m_supplierCode.isEmpty(); }
    QString title() const;
    QString dateColumn() const;  // ISLEMTAR or ODEMETARIHI
    QString typeCaption() const;  // "Masraf Adı" or "Gelir Adı"
    // The row column that keeps the SIRA of the bank movement written for the row.
    QString movementLinkColumn() const;

    const QList<ledger::PaymentType> &types() const { return m_types; }
    const QStringList &groups() const { return m_groups; }
    const QList<Choice> &suppliers() const { return m_suppliers; }  // key BLRSKODU; UNVANI
    const QList<Choice> &banks() const { return m_banks; }          // key BANKANO; BANKANO, BANKAAD, SUBE
    void reloadTypes();
    void reloadGroups();
    void reloadSuppliers();
    void reloadBanks();

    // The sum of TUTAR over the rows of the mode, as stored (the grid's footer).
    double totalAmount();

    // The name of a type code, empty when no type has it.
    QString typeName(const QString &code) const;

    // A price, VAT, discount, rate or currency recomputes the amount.
    void setValue(const QString &column, const QVariant &value) override;

    // The drop-downs' double clicks (indexes into their lists).
    void chooseType(int index);
    void chooseSupplier(int index);
    void chooseBank(int index);

    // "Yeni Kayıt": an expense row is stored at once; an income row waits for "Kaydet".
    bool newEntry();
    // "Kaydet": posts the row, writes (or follows) its bank movement and says so. False when the
    // row was refused; for income also when it was stored without a type (the message says so).
    bool saveEntry();
    // "Sil": the row and the bank movement written for it, in one unit of work.
    bool deleteEntry();
    // The vouchers print the stored row: the row being edited is posted first. Its SIRA, or 0.
    qint64 postForVoucher();

    static QString savedMessage(GeneralKind kind);
    static QString typeMissingMessage(GeneralKind kind);
    static QString rateMissingMessage() { return QStringLiteral("Döviz cinsinden bir giriş için Kur alanını doldurunuz."); }
    static QString movementKeptMessage()
    {
        return QStringLiteral("Bu kaydın banka hareketi, kayda bağlanmadan önce yazılmış olduğu için değiştirilmedi; "
                              "gerekiyorsa Banka İşlemleri ekranından düzeltiniz.");
    }
    static QString movementNotDeletedMessage()
    {
        return QStringLiteral("Bu kaydın banka hareketi, kayda bağlanmadan önce yazılmış olduğu için silinmedi; "
                              "gerekiyorsa Banka İşlemleri ekranından siliniz.");
    }

protected:
    void applyDefaults(QVariantMap &row) override;
    QString check(const QVariantMap &row) override;
    void postExtras(const QVariantMap &row) override;
    void deleteExtras(const QVariantMap &row) override;

private:
    void recomputeAmount();
    QString movementKind() const;
    bool moveToId(qint64 sira);

    session::Session &m_session;
    GeneralKind m_kind;
    QString m_supplierCode;
    QString m_supplierName;
    QList<ledger::PaymentType> m_types;
    QStringList m_groups;
    QList<Choice> m_suppliers;
    QList<Choice> m_banks;
    // What the last save or delete found that the user must be told afterwards.
    QVariantMap m_before;
    bool m_typeMissing = false;
    bool m_unlinkedTouched = false;
    bool m_saving = false;  // "Kaydet", the one command that writes a new movement
};

}  // namespace books::expenses
