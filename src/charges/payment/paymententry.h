// "Ödeme Giriş İşlemi" without widgets: one student's payment rows, their defaults, the price
// rule, receipt numbers, the hand-over to the bank, cheque and note screens and the instalment run.
#pragma once

#include "charges/debit/studententry.h"
#include "ledger/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace session {
class Session;
}

namespace charges::payment {

using charges::debit::LookupItem;

// The list's methods of payment ("Ödeme Tipi", stored in DEKONTNO), the empty choice last.
QStringList paymentMethods();
// The choices of the hidden "İşlem Türü" (ISLEMTUR).
QStringList operationTypes();
// The list's currencies ("Birimi").
QStringList paymentCurrencies();

class PaymentEntryLogic : public charges::debit::StudentEntryLogic {
public:
    PaymentEntryLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt);

    // Reads the student of CurrentStudentId, the payment types, the banks and the student's
    // payment rows; a student without payments gets one new row at once. False, with a message,
    // when CurrentStudentId names no student of this database.
    bool load();
    // BANKA: "Banka No", "Banka Adı", "Şube Adı".
    const QList<ledger::BankItem> &banks() const { return m_banks; }

    // What the grid shows in "Ay": the month of ODEMETARIHI, empty without a date.
    static QString monthCaption(const QVariantMap &row);

    // Writes a cell of the current row; a new price, rate or currency recomputes TUTAR.
    void setCell(const QString &column, const QVariant &value) override;

    // "Yeni Kayıt": a payment row with the screen's defaults, stored at once and made current.
    bool newPayment();
    // "Kaydet": posts the current row (edited or not) and says so.
    bool savePayment();

    // The "Makbuz No" button: the next receipt number over every ODEME row, into the current row.
    // The number is taken under the receipt-number lock and stored on the row in the same unit
    // of work, so a second workstation pressing the button at the same moment waits for this
    // one and then gets the next number. The user may still type another number over it.
    // False (with the database's message) when no number could be taken.
    bool proposeReceiptNumber();

    // The document button, first half: posts the row and, for "Banka", "Çek" and "Senet", fills
    // the session fields the document screen reads. Returns the caption of the screen to open,
    // or an empty text when the row's method has no document (or the post was refused).
    QString prepareDocument();
    // The second half, after the document screen closed: its amount into the price (and so the
    // amount) and its receipt number into the row; the row stays in edit mode until "Kaydet".
    void takeDocumentResult();
    // The "Fiyatı" cell the view focuses afterwards.
    static QString priceColumn() { return QStringLiteral("FIYATI"); }

    // "Dağıtım" after the dialog: one payment row per instalment of the plan, all or none
    // stored. Returns the number of rows written.
    int distribute(const session::InstalmentPlan &plan);

    // The receipt commands: ReceiptStudentId for the receipt screens, the focused row's SIRA
    // for the forms printed here (0 without a row).
    void prepareReceiptScreen(int reportMode);
    qint64 currentPaymentId() const;
    // The forms printed here read the stored row, so the row being edited is posted first and
    // the receipt shows what the screen shows. The row's SIRA; 0 without a row or when the
    // post was refused (the database's message was shown).
    qint64 postForReceipt();

    static QString savedMessage() { return QStringLiteral("Ödeme Bilgileri Kayıt Edildi"); }
    static QString noStudentMessage() { return QStringLiteral("Ödeme girişi için önce bir öğrenci seçiniz."); }
    static QString noFirstDateMessage()
    {
        return QStringLiteral("İlk İşlem Tarihi girilmedi. Dağıtım yapılmadı.");
    }

private:
    void recomputeAmount();

    QList<ledger::BankItem> m_banks;
    // What the document screen was given, to tell a changed amount from an untouched one.
    double m_handedAmount = 0;
};

}  // namespace charges::payment
