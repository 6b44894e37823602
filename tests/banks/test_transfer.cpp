// "Banka İşlemi": the movement of a student's payment by bank.
#include "banks/banklogic.h"
#include "fixture.h"

using banks::TransferLogic;

// Runs the bank movement of a student's payment against a test database, with a scripted prompt
// and a session that carries the payment being entered. The cases build a TransferLogic on that
// session and call open(), which starts an unsaved movement from the session or finds the stored
// one. save() and remove() write the outcome back into the session, while cancel() leaves it
// alone. The cases start from student 12 paying 1500 on 2 March 2026 with receipt 117.
class TransferTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        addBank(1, "B1", "Akbank");
        session.CurrentStudentId = "12";
        session.PaymentDateText = "2026-03-02";
        session.PaymentName = "Aidat";
        session.setPaymentAmount(1500);
        session.ReceiptNo = "117";
        session.PersonName = "Ayşe";
        session.PersonSurname = "Çınar";
    }
};

TEST_F(TransferTest, FirstOpeningStartsTheMovementFromThePayment)
{
    // Number 5 is taken by student 99, so the new movement gets 6, and the shared date alone must
    // not make open() find this row for student 12.
    addMovement(5, "B1", QDate(2026, 3, 2), 10, 99);  // another student, same day
    TransferLogic t(conn(), prompt, session);
    ASSERT_TRUE(t.open());
    EXPECT_EQ(t.record().state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(t.value("SIRA").toInt(), 6);
    EXPECT_EQ(t.value("ODETAR").toDate(), QDate(2026, 3, 2));
    EXPECT_EQ(t.value("KARTID").toInt(), 12);
    EXPECT_EQ(t.value("DEKONT").toString(), "117");
    EXPECT_EQ(t.value("ISLEMAD").toString(), "Havale");
    EXPECT_EQ(t.value("ISLEMTIPI").toString(), "Giriş");
    EXPECT_EQ(t.value("PARABIRIMI").toString(), "TL");
    EXPECT_EQ(t.value("ACIKLAMA").toString(), "Aidat");
    EXPECT_EQ(t.value("ADSOYAD").toString(), "Ayşe Çınar");
    EXPECT_DOUBLE_EQ(t.value("BORCTUTAR").toDouble(), 1500);
    // Nothing is stored until "Kaydet".
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET"), 1);
}

TEST_F(TransferTest, SaveNeedsABankAndHandsBackOnEveryPress)
{
    TransferLogic t(conn(), prompt, session);
    ASSERT_TRUE(t.open());
    // Five decimals go in to show the rounding: 1450.12345 comes back to the session as 1450.1235,
    // although this save is refused for want of a bank.
    t.setValue("BORCTUTAR", 1450.12345);
    t.setValue("DEKONT", "D-9");
    EXPECT_FALSE(t.save());
    EXPECT_EQ(prompt.shown, QStringList({"message: Lütfen Banka Bilgisini boş geçmeyiniz"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET"), 0);
    EXPECT_DOUBLE_EQ(session.PaymentAmount, 1450.1235);  // four decimals
    EXPECT_EQ(session.ReceiptNo, "D-9");
    EXPECT_TRUE(t.record().isEditing());  // the dialog stays open with the values

    t.setValue("BANKANO", "B1");
    ASSERT_TRUE(t.save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET WHERE KARTID = 12 AND BANKANO = 'B1' AND DEKONT = 'D-9'"), 1);
}

TEST_F(TransferTest, OpeningTwiceForTheSameStudentAndDateFindsTheFirstMovement)
{
    {
        TransferLogic t(conn(), prompt, session);
        ASSERT_TRUE(t.open());
        t.setValue("BANKANO", "B1");
        ASSERT_TRUE(t.save());
    }
    session.PaymentDateText = "02.03.2026";  // the same date in the Turkish form
    // The session amount is made to differ from the stored 1500, so the checks below can tell a
    // value read from the table from one taken from the session.
    session.setPaymentAmount(1);
    TransferLogic again(conn(), prompt, session);
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.record().state(), shell::RecordLogic::State::Browse);
    EXPECT_EQ(again.value("SIRA").toInt(), 1);
    EXPECT_DOUBLE_EQ(again.value("BORCTUTAR").toDouble(), 1500);
    ASSERT_TRUE(again.save());  // unchanged: nothing new, amount handed back
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET"), 1);
    EXPECT_DOUBLE_EQ(session.PaymentAmount, 1500);

    session.PaymentDateText = "2026-03-03";  // another day: a movement of its own
    TransferLogic nextDay(conn(), prompt, session);
    ASSERT_TRUE(nextDay.open());
    EXPECT_EQ(nextDay.record().state(), shell::RecordLogic::State::Insert);
}

TEST_F(TransferTest, DeleteHandsBackWhatIsLeft)
{
    addMovement(1, "B1", QDate(2026, 3, 2), 100, 12, "Ayşe Çınar");
    TransferLogic t(conn(), prompt, session);
    ASSERT_TRUE(t.open());
    // The one scripted answer refuses the first remove(), which must leave both the row and the
    // session as they were. The second call goes through.
    prompt.answers = {false};
    EXPECT_FALSE(t.remove());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET"), 1);
    EXPECT_DOUBLE_EQ(session.PaymentAmount, 1500);
    EXPECT_TRUE(t.remove());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET"), 0);
    // With the movement gone nothing is left to hand back, so the amount becomes 0 and the receipt
    // number empty.
    EXPECT_DOUBLE_EQ(session.PaymentAmount, 0);
    EXPECT_EQ(session.ReceiptNo, "");
}

TEST_F(TransferTest, CancelLeavesTheSessionAndStoresNothing)
{
    TransferLogic t(conn(), prompt, session);
    ASSERT_TRUE(t.open());
    t.setValue("BORCTUTAR", 9);
    t.cancel();
    EXPECT_DOUBLE_EQ(session.PaymentAmount, 1500);
    EXPECT_EQ(session.ReceiptNo, "117");
    // Committing after the cancel shows that no pending insert was left behind for a later commit
    // to store.
    conn().commit();
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET"), 0);
}

TEST_F(TransferTest, ABadPaymentDateIsRefused)
{
    // An empty text gives no date to look up or store, so open() fails with a single error.
    session.PaymentDateText = "";
    TransferLogic t(conn(), prompt, session);
    EXPECT_FALSE(t.open());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown.first().startsWith("error: "));
}
