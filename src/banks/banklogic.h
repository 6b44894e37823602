// Bank cards with their totals, the movement lists of one or all accounts, and the transfer
// dialog that student payment entry opens for a payment made by bank.
#pragma once

#include "shell/recordlogic.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class Connection;
}
namespace session {
class Prompt;
class Session;
}

namespace banks {

inline const QString Deposit = QStringLiteral("Giriş");
inline const QString Withdrawal = QStringLiteral("Çıkış");
inline const QString GeneralPayment = QStringLiteral("GENEL ÖDEME");
inline const QString NoBankMessage = QStringLiteral("Lütfen Banka Bilgisini boş geçmeyiniz");

QStringList currencies();       // "TL", "$", "€", "GBP"
QStringList transferKinds();    // "Havale", "Eft", "Kredi Kartı", "Mail Order", ""

// PaymentDateText is written as an ISO date (yyyy-MM-dd); the Turkish form dd.MM.yyyy is read
// too. An invalid QDate when the text is neither.
QDate parsePaymentDate(const QString &text);
QString paymentDateText(const QDate &date);

// The sums of one account's movements; null values when it has none.
struct MovementTotals {
    QVariant debit;      // "Borç Toplam": deposits
    QVariant credit;     // "Alacak Toplam": withdrawals
    QVariant remaining;  // "Kalan"
};
MovementTotals accountTotals(db::Connection &conn, const QString &bankNo);

// A movement that another screen writes for one of its own rows (general income and expenses):
// the amount goes to BORCTUTAR for a deposit, to ALACAKTUTAR for a withdrawal.
struct LinkedMovement {
    QString kind;  // Deposit or Withdrawal
    QString bankNo;
    QDate date;
    QString description;  // ACIKLAMA
    QString name;         // ADSOYAD
    qint64 cardId = 0;    // KARTID
    QVariant amount;
};
// Writes the movement with the next SIRA of BANKAHAREKET and returns that SIRA; inside the
// caller's unit of work.
qint64 writeMovement(db::Connection &conn, const LinkedMovement &movement);
// Rewrites the movement `sira` of that kind and card; false when there is none.
bool updateMovement(db::Connection &conn, qint64 sira, const LinkedMovement &movement);
// Deletes the movement `sira` of that kind and card; false when there is none.
bool deleteMovement(db::Connection &conn, qint64 sira, const QString &kind, qint64 cardId);

// Bank cards as the drop-downs offer them: (BANKANO, BANKAAD), in card order.
QList<QPair<QString, QString>> bankChoices(db::Connection &conn);

// "Banka İşlemleri": the bank cards.
class BankCardLogic : public shell::RecordLogic {
public:
    BankCardLogic(db::Connection &conn, session::Prompt &prompt);
    // The totals of the current card; a card without a number has none.
    MovementTotals totals();
    // What "Para Yatırma" / "Para Çekme" hand to the movement screen; false (and a message)
    // when the card has no number to filter its movements by.
    bool prepareMovements(session::Session &session, const QString &kind);
};

// "Banka Hareket" (one account, SelectedBankNo) and "Banka Hareketleri" (every account): the
// movements of one direction.
class MovementLogic : public shell::RecordLogic {
public:
    // `bankNo` empty: every account.
    MovementLogic(db::Connection &conn, session::Prompt &prompt, const QString &kind, const QString &bankNo = {});

    // Reads the rows; an empty list starts a new movement.
    void open();
    bool perAccount() const { return !m_bankNo.isEmpty(); }
    const QString &kind() const { return m_kind; }
    // The amount column of the direction and its caption.
    QString amountColumn() const;
    QString amountCaption() const;
    // The card of the account shown on the per-account screen (empty map when it has none).
    QVariantMap bankCard();
    // Payment-type names for "Ödeme Adı".
    QStringList paymentTypeNames();
    // Double-click on a bank of the drop-down: the movement takes that bank's number.
    void chooseBank(const QString &bankNo);

protected:
    void applyDefaults(QVariantMap &row) override;

private:
    QString m_kind;
    QString m_bankNo;
};

// "Banka İşlemi": the movement of a student's payment by bank, found by student and date.
class TransferLogic {
public:
    TransferLogic(db::Connection &conn, session::Prompt &prompt, session::Session &session);
    ~TransferLogic();

    // Finds the student's movement of the payment date, or starts one from the payment. False
    // (with an error shown) when PaymentDateText is not a date.
    bool open();
    shell::RecordLogic &record() { return *m_record; }
    QVariant value(const QString &column) const;
    void setValue(const QString &column, const QVariant &value);

    // "Kaydet": true when the movement was stored (the dialog closes). The amount and slip
    // number shown go back to the session on every press.
    bool save();
    // "Sil": true when the movement was deleted (the dialog closes).
    bool remove();
    // "Vazgeç": the unsaved movement is dropped; the session fields stay as they are.
    void cancel();

private:
    void handBack();
    db::Connection &m_conn;
    session::Prompt &m_prompt;
    session::Session &m_session;
    std::unique_ptr<shell::RecordLogic> m_record;
};

}  // namespace banks
