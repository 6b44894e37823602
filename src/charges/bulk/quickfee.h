// "Hızlı Aidat Ödeme İşlemi" without widgets: this workstation's quick fee lines in TEMPALACAK,
// each naming its own student, kept across closings until "Öğrencilere Aidat  Dağıt   " posts
// them as payments (with a bank deposit for a line paid into a bank).
#pragma once

#include "staging.h"

namespace charges::bulk {

class QuickFeeLogic : public StagingLogic {
public:
    QuickFeeLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt,
                  const ledger::StagingOwner &owner = ledger::StagingOwner::thisWorkstation(screenTag()));

    static QString caption() { return QStringLiteral("Hızlı Aidat Ödeme İşlemi"); }
    static QString screenTag() { return QStringLiteral("HIZLIAIDAT"); }
    static QString savedMessage() { return QStringLiteral("Ödeme Bilgileri Kayıt Edildi"); }
    // "Ödeme Tipi".
    static QStringList paymentMethods();

    // Reads the lines (taking over lines staged before lines had owners), the types, the
    // school's students and the banks; an empty list starts a new line.
    void load() override;

    // The student drop-down: the active school's cards by student number.
    const ledger::Rows &students() const { return m_students; }
    const QList<ledger::BankItem> &banks() const { return m_banks; }

    // A typed "Kart ID" or "Öğrenci No" finds the student and fills the other and "Ad Soyad".
    void setCell(const QString &column, const QVariant &value) override;
    // Picking a type also takes its name as the description.
    void choosePaymentType(const QString &code) override;
    // The drop-downs' double clicks: the student at `row` of students(), the bank by its number.
    void chooseStudent(int row);
    void chooseBank(const QString &number);

    // The focused line's student (KARTID), 0 without one: whose receipts "Tahsilat Makbuzu Bas"
    // prints. The line being edited is posted first, so the receipt shows what the screen shows.
    qint64 studentForReceipt();

    // "Öğrencilere Aidat  Dağıt   ": per line in staging order, the bank movement when it names a
    // bank, then the payment when it names a student; one unit of work with the lines' deletion.
    SendResult sendFees(const SendProgress &progress = {});

    // A receipt number that fits the payments' whole-number MAKBUZNO; an empty one is none.
    static bool isReceiptNumber(const QVariant &text);
    static QString receiptNumberMessage(const QString &text);

protected:
    void lineDefaults(QVariantMap &line) override;
    QString check(const QVariantMap &row) override;

private:
    void takeStudent(const QVariantMap &card);
    ledger::Rows m_students;
    QList<ledger::BankItem> m_banks;
};

}  // namespace charges::bulk
