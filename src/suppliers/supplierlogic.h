// Supplier accounts without widgets: the supplier card (CARI), its debts (CARIKART), its payments
// (the paid general expense rows carrying its key), the totals, the search, the supplier groups
// (CARIGRUP) and the hand-over to the debt and payment entry screens.
//
// A supplier's balance is never stored: it is the sum of its debts minus the sum of the general
// expense rows (KARTID = 0) with its key in CARINO and ODEME = "Ödendi".
#pragma once

#include "shell/recordlogic.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace session {
class Session;
}

namespace suppliers {

QString cardScreen();         // "Firma Kart Tanımı"
QString debtEntryScreen();    // "Firma Borç Girişi"
QString searchScreen();       // "Cari Kayıt Arama İşlemi"
QString groupsScreen();       // "Tip Tanım"
QString paymentEntryScreen(); // general expense entry, in supplier mode

// The document kinds of a debt ("İşlem Türü").
QStringList debtKinds();

inline const QString MissingCodeOrNameMessage = QStringLiteral("Lütfen Cari Kodunu ve Ünvanı Alanını Boş Geçmeyiniz!");
inline const QString MissingDebtNameMessage = QStringLiteral("Masraf Adı alanı boş geçilmemelidir.");
inline const QString CardDebtSavedMessage = QStringLiteral("Firma Borç Bilgileri Kayıt Edildi");
inline const QString DebtSavedMessage = QStringLiteral("Masraf Bilgileri Kayıt Edildi");
inline const QString StillHasRowsMessage =
    QStringLiteral("Bu firmanın borç veya ödeme kayıtları var; firma silinemez. Önce borçlarını ve ödemelerini siliniz.");

// The key of a supplier as the debts and payments carry it in CARINO ("12"); BLRSKODU is kept
// in a floating column.
QString supplierKeyText(const QVariant &blrskodu);

// The three totals of a supplier; null values when it has no rows of that kind.
struct SupplierTotals {
    QVariant debt;       // "Toplam Borç"
    QVariant paid;       // "Toplam Ödenen"
    QVariant remaining;  // "Kalan", with a missing sum counted as 0; null when both are missing
};
SupplierTotals supplierTotals(db::Connection &conn, const QString &key);
// A panel's text: "1.234,50 TL", "-50,00 TL", or empty for no value.
QString totalText(const QVariant &amount);

// "Cari Kayıt Arama İşlemi": every supplier by CARIKODU, or those whose UNVANI contains `text`
// (Turkish letters compared case-insensitively, the text bound, % and _ taken literally).
QList<QVariantMap> searchSuppliers(db::Connection &conn, const QString &text);

// The supplier card: CARI by CARIKODU.
class SupplierCardLogic : public shell::RecordLogic {
public:
    SupplierCardLogic(db::Connection &conn, session::Prompt &prompt);
    // Reads the cards; an empty table starts a new card.
    void load();
    // The current card's key as text, empty when it has none.
    QString key() const;
    SupplierTotals totals();
    // "Yeni Kayıt": BLRSKODU the highest plus one, CARIKODU that number as text.
    void newSupplier();
    // "Sil": a supplier with debts or payments is kept, with a message.
    bool deleteSupplier();
    // The session fields the debt and payment screens read; false without a saved card.
    bool handOver(session::Session &session);
    // After those screens: general expense entry opened elsewhere shows every row again.
    static void endHandOver(session::Session &session);
    // "Firma Arama" chose `key`: the cards are read again and the one with that key shown.
    bool showSupplier(qint64 key);

protected:
    void applyDefaults(QVariantMap &row) override;
    QString check(const QVariantMap &row) override;
    void deleteExtras(const QVariantMap &row) override;
};

// The debts of one supplier: the card's "Firma Borçları" tab and "Firma Borç Girişi".
class SupplierDebtsLogic : public shell::RecordLogic {
public:
    enum class Screen { CardTab, DebtEntry };
    // `key` empty shows the debts of key 0, as the entry screen does without a supplier.
    SupplierDebtsLogic(db::Connection &conn, session::Prompt &prompt, Screen screen, const QString &key,
                       const QVariantMap &card = {});
    void load();
    // The card's tab follows the current card: its debts, and its names on new debts.
    bool showSupplier(const QString &key, const QVariantMap &card);
    Screen screen() const { return m_screen; }
    const QString &supplierKey() const { return m_key; }
    // Payment-type names for "Ödeme Adı" / "Masraf Adı", in name order.
    QStringList debtNames();
    void chooseName(const QString &name) { setValue(QStringLiteral("OZELKOD"), name); }

protected:
    void applyDefaults(QVariantMap &row) override;
    QString check(const QVariantMap &row) override;

private:
    Screen m_screen;
    QString m_key;
    QVariantMap m_card;
};

// "Firma Ödemeleri": the paid general expense rows of a supplier, by ISLEMTAR; read only.
class SupplierPaymentsLogic : public shell::RecordLogic {
public:
    SupplierPaymentsLogic(db::Connection &conn, session::Prompt &prompt);
    void showSupplier(const QString &key);
};

// "Tip Tanım": the supplier groups.
class SupplierGroupsLogic : public shell::RecordLogic {
public:
    SupplierGroupsLogic(db::Connection &conn, session::Prompt &prompt);
};

}  // namespace suppliers
