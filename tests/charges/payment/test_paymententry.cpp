// "Ödeme Giriş İşlemi" logic on real databases: the opening rule, defaults, the price rule,
// receipt numbers between two workstations, the document hand-over and the instalment run.
#include "charges/debit/datestep.h"
#include "charges/payment/paymententry.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "fixture.h"

namespace {

using payment_tests::PaymentFixture;
using charges::payment::PaymentEntryLogic;

// Drives PaymentEntryLogic without a window. PaymentFixture supplies the database, the session s
// and the prompt; the tests compare what the logic holds (row, value) with what is stored (cell,
// count) and with what the user was told (prompt).
class PaymentEntryTest : public PaymentFixture {
protected:
    // The date is set before load because load may already store a default row dated with it. A
    // failed load is reported but does not stop the test, so the logic is returned either way.
    std::unique_ptr<PaymentEntryLogic> openScreen(const QDate &today = QDate(2025, 3, 3))
    {
        auto logic = std::make_unique<PaymentEntryLogic>(db->conn(), s, prompt);
        logic->setToday(today);
        EXPECT_TRUE(logic->load());
        return logic;
    }
};

TEST_F(PaymentEntryTest, FirstOpeningStoresExactlyOneRowWithTheDefaults)
{
    addPayment(40, 0, QDate(2025, 1, 2), 10, "1");  // a general income row holds the highest id
    auto logic = openScreen(QDate(2025, 3, 3));
    ASSERT_EQ(logic->rowCount(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME WHERE KARTID = 5"), 1);
    // The KARTID 0 row counts when the student's row is numbered: 40 + 1.
    const int sira = 41;
    EXPECT_EQ(logic->row(0).value("SIRA").toInt(), sira);
    EXPECT_EQ(cell(sira, "TUR").toString(), "Alacak");
    EXPECT_DOUBLE_EQ(cell(sira, "TUTAR").toDouble(), 0.0);
    EXPECT_FALSE(cell(sira, "TUTAR").isNull());
    EXPECT_EQ(cell(sira, "ODEMETARIHI").toDate(), QDate(2025, 3, 3));
    EXPECT_EQ(cell(sira, "ISLEMTAR").toDate(), QDate(2025, 3, 3));
    // An opening on the 3rd makes the row due on the 15th of the same month, while the other two
    // dates are the opening day itself.
    EXPECT_EQ(cell(sira, "VADETAR").toDate(), QDate(2025, 3, 15));
    EXPECT_EQ(cell(sira, "DEKONTNO").toString(), "Nakit");
    EXPECT_EQ(cell(sira, "ISLEMTUR").toString(), "Nakit");
    EXPECT_EQ(cell(sira, "PARABIRIMI").toString(), "TL");
    EXPECT_EQ(cell(sira, "KULLANICI").toString(), "Ayşe Öztürk");
    EXPECT_DOUBLE_EQ(cell(sira, "ORAN").toDouble(), 2.0);  // 2.5 to the even neighbour
    EXPECT_TRUE(cell(sira, "MAKBUZNO").isNull());
    EXPECT_TRUE(cell(sira, "FIYATI").isNull());
    // All three dates of the row fall in March, so the caption comes out the same whichever of
    // them it is taken from.
    EXPECT_EQ(PaymentEntryLogic::monthCaption(logic->row(0)), "Mart");

    // A second opening finds the row and adds none.
    logic.reset();
    auto again = openScreen();
    EXPECT_EQ(again->rowCount(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME WHERE KARTID = 5"), 1);
}

TEST_F(PaymentEntryTest, AStudentThatDoesNotExistOpensNothingAndWritesNothing)
{
    s.CurrentStudentId = "77";
    // Built by hand because openScreen expects load to succeed. The refusal has to come before the
    // default row is stored, otherwise a payment without a student would stay behind.
    PaymentEntryLogic logic(db->conn(), s, prompt);
    EXPECT_FALSE(logic.load());
    EXPECT_EQ(prompt.count("message: " + PaymentEntryLogic::noStudentMessage()), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME"), 0);
}

TEST_F(PaymentEntryTest, PriceRateAndCurrencyRecomputeTheAmount)
{
    auto logic = openScreen();
    // The steps run on one row and build on each other, so their order matters. The price 50 of
    // the first step is still there when the rate arrives: 50 × 35 = 1750, then 50.25 × 36 = 1809.
    // Back in TL the rate plays no part, and the amount is the price again.
    const struct {
        const char *column;
        QVariant value;
        double amount;
    } steps[] = {
        {"FIYATI", 50.0, 50.0},          // TL: the price
        {"PARABIRIMI", QString("€"), 0},  // no rate yet
        {"KUR", 35.0, 1750.0},
        {"KUR", 36.0, 1800.0},
        {"FIYATI", 50.25, 1809.0},
        {"KUR", QVariant(), 0.0},         // an emptied rate counts as 0
        {"PARABIRIMI", QString("TL"), 50.25},
        {"FIYATI", QVariant(), 0.0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        // The amount is read from the logic straight after this call, without a save, so the
        // recomputation has to happen inside setCell.
        logic->setCell(steps[i].column, steps[i].value);
        EXPECT_DOUBLE_EQ(logic->value("TUTAR").toDouble(), steps[i].amount) << "step " << i;
    }
    // Editing TUTAR itself leaves the price alone.
    logic->setCell("TUTAR", 12.0);
    // The last step emptied the price. Had the 12 been worked back into a price, FIYATI would hold
    // a value here.
    EXPECT_TRUE(logic->value("FIYATI").isNull());
}

TEST_F(PaymentEntryTest, SaveAndDeleteUseTheScreensMessages)
{
    auto logic = openScreen();
    // A new row is in TL, so the price 80 becomes the amount 80 that is looked up after the save.
    logic->setCell("FIYATI", 80.0);
    EXPECT_TRUE(logic->savePayment());
    EXPECT_EQ(prompt.count("information: Ödeme Bilgileri Kayıt Edildi"), 1);
    EXPECT_DOUBLE_EQ(cell(1, "TUTAR").toDouble(), 80.0);
    // The one queued answer is used up by the first question. The second deleteRecord is confirmed
    // with nothing queued, so this test relies on the prompt agreeing by default.
    prompt.answers = {false};
    EXPECT_FALSE(logic->deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME"), 1);
    EXPECT_TRUE(logic->deleteRecord());
    // Counted over both calls: the refused delete and the confirmed one each asked once.
    EXPECT_EQ(prompt.count("confirm: " + shell::deleteQuestion()), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME"), 0);
}

TEST_F(PaymentEntryTest, ReceiptNumberIsTheHighestOfAllPaymentRowsPlusOne)
{
    const struct {
        int holder;  // KARTID of the row that holds 117: another student, a general income row
    } cases[] = {{6}, {0}, {5}};
    for (const auto &c : cases) {
        // gtest has already run SetUp once. It is called again so that each case starts afresh,
        // since every pass inserts the rows 1 and 2 anew.
        SetUp();
        addPayment(1, c.holder, QDate(2025, 1, 2), 10, "1", 117);
        // The row with the higher SIRA and the later date holds the lower number. Counting on from
        // the last row would give 91 instead of 118.
        addPayment(2, 6, QDate(2025, 1, 3), 10, "1", 90);
        auto logic = openScreen();
        // For holder 5 the opening finds the row that holds 117 and adds none. Without a new
        // payment that row would be the current one, and its own number would be replaced; the
        // check on sira below guards against this.
        ASSERT_TRUE(logic->newPayment());
        const int sira = logic->row(logic->currentIndex()).value("SIRA").toInt();
        ASSERT_NE(sira, 1);
        ASSERT_TRUE(logic->proposeReceiptNumber());
        EXPECT_EQ(logic->value("MAKBUZNO").toInt(), 118) << "holder " << c.holder;
        // Already stored, so no other workstation can be handed 118.
        EXPECT_EQ(cell(sira, "MAKBUZNO").toInt(), 118);
    }
}

// General income rows count their SIRA apart from student payments, so one of them can carry
// the SIRA of the row being numbered; the number must reach the student's row only.
TEST_F(PaymentEntryTest, ReceiptNumberLeavesAGeneralIncomeRowWithTheSameSiraAlone)
{
    // Takes SIRA 1 for another student, so the row stored on opening gets a different one.
    addPayment(1, 6, QDate(2025, 1, 2), 10, "1");
    auto logic = openScreen();
    const int sira = logic->row(logic->currentIndex()).value("SIRA").toInt();
    // Inserted after the opening, with the SIRA just read, to force the two rows to share it. An
    // update by SIRA alone would now hit both.
    addPayment(sira, 0, QDate(2025, 1, 5), 40, "2");
    ASSERT_TRUE(logic->proposeReceiptNumber());
    // cell is given a SIRA only and could not tell the two rows apart, so both are read with
    // KARTID in the condition. No row had a number before, hence 1.
    EXPECT_EQ(db->conn().scalar("SELECT MAKBUZNO FROM ODEME WHERE SIRA = :S AND KARTID = 5", {{"S", sira}}).toInt(), 1);
    EXPECT_TRUE(db->conn().scalar("SELECT MAKBUZNO FROM ODEME WHERE SIRA = :S AND KARTID = 0", {{"S", sira}}).isNull());
}

TEST_F(PaymentEntryTest, FirstReceiptNumberIsOneAndATypedNumberCountsForTheNext)
{
    auto logic = openScreen();
    // With no receipt number in the table the highest counts as 0, which makes the first one 1.
    ASSERT_TRUE(logic->proposeReceiptNumber());
    EXPECT_EQ(logic->value("MAKBUZNO").toInt(), 1);
    logic->setCell("MAKBUZNO", 500);  // the user types over the proposal
    // The typed number is saved before the next proposal, which builds on the stored rows: 500 + 1
    // = 501.
    ASSERT_TRUE(logic->save());
    ASSERT_TRUE(logic->newPayment());
    ASSERT_TRUE(logic->proposeReceiptNumber());
    EXPECT_EQ(logic->value("MAKBUZNO").toInt(), 501);
}

TEST_F(PaymentEntryTest, TwoWorkstationsPressingTheButtonNeverGetTheSameNumber)
{
    addPayment(1, 0, QDate(2025, 1, 2), 10, "1", 117);
    auto first = openScreen();  // stores the student's first row

    // A second workstation on the same database, on another student.
    db::Connection other;
    // A connection of its own, not just a second logic on the first one: the waiting tested below
    // takes place between two transactions, and one connection would not block itself.
    other.open(db->params());
    session::Session otherSession;
    otherSession.ActiveSchoolCode = "1";
    otherSession.CurrentStudentId = "6";
    testing_support::FakePrompt otherPrompt;
    PaymentEntryLogic second(other, otherSession, otherPrompt);
    // Stores the first row of student 6, which the UPDATE further down needs.
    ASSERT_TRUE(second.load());

    // The first number is stored and committed by the button itself. That is why the second
    // workstation sees 118 right away and goes on to 119, although nobody pressed "Kaydet".
    ASSERT_TRUE(first->proposeReceiptNumber());
    ASSERT_TRUE(second.proposeReceiptNumber());
    EXPECT_EQ(first->value("MAKBUZNO").toInt(), 118);
    EXPECT_EQ(second.value("MAKBUZNO").toInt(), 119);

    // While the other workstation is inside its own numbering, this one waits and takes nothing.
    other.ids().next(db::IdScope::receiptNumber());
    // Not committed yet: the numbering begun by next stays locked until other.commit(), and 120 is
    // not visible to the first workstation before that.
    other.execute("UPDATE ODEME SET MAKBUZNO = 120 WHERE KARTID = 6");
    // Both connections run in this one thread, so nobody could commit while the first one waits.
    // The short limit turns the wait into an error after 200 ms.
    db->conn().ids().setLockTimeoutMs(200);
    EXPECT_FALSE(first->proposeReceiptNumber());
    EXPECT_EQ(prompt.shown.filter("error: ").size(), 1);
    // The failed attempt leaves the number the row already had.
    EXPECT_EQ(first->value("MAKBUZNO").toInt(), 118);
    other.commit();
    // The commit has released the numbering, so the same call now succeeds and counts on from the
    // 120 stored meanwhile: 121, not 119.
    ASSERT_TRUE(first->proposeReceiptNumber());
    EXPECT_EQ(first->value("MAKBUZNO").toInt(), 121);
    // Without duplicates the grouped query returns no row at all, which count gives as 0. A number
    // used twice would give at least 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME WHERE MAKBUZNO IS NOT NULL GROUP BY MAKBUZNO HAVING COUNT(*) > 1"), 0);
}

TEST_F(PaymentEntryTest, DocumentButtonPostsFirstThenHandsTheRowToItsScreen)
{
    // Three outcomes are covered: a screen with an operation kind, a screen without one, and no
    // screen.
    const struct {
        const char *method;
        const char *screen;
        const char *kind;  // OperationKind, or empty when not set
    } cases[] = {
        {"Çek", "Çek İşlemi", "Alınan Çek"},
        {"Senet", "Senet İşlemi", "Alınan Senet"},
        {"Banka", "Banka İşlemi", ""},
        {"Nakit", "", ""},
        {"Teminat", "", ""},
    };
    for (const auto &c : cases) {
        SetUp();
        // Emptied for each case, so that a value left by an earlier one cannot pass for the
        // hand-over of this one.
        s.PaymentName.clear();
        s.OperationKind.clear();
        s.PaymentRowId.clear();
        auto logic = openScreen(QDate(2025, 3, 3));
        const int sira = logic->row(0).value("SIRA").toInt();
        logic->setCell("DEKONTNO", QString::fromUtf8(c.method));
        // The type is chosen by its code; the session receives its name, "Yemek Ücreti".
        logic->choosePaymentType("2");
        logic->setCell("FIYATI", 120.0);
        logic->setCell("MAKBUZNO", 33);
        const QString screen = logic->prepareDocument();
        EXPECT_EQ(screen, QString::fromUtf8(c.screen)) << c.method;
        // The row is stored before any document screen opens.
        EXPECT_FALSE(logic->isEditing());
        EXPECT_DOUBLE_EQ(cell(sira, "TUTAR").toDouble(), 120.0) << c.method;
        EXPECT_EQ(cell(sira, "DEKONTNO").toString(), QString::fromUtf8(c.method));
        // A method without a document screen still posts the row, as checked above, but hands
        // nothing to the session.
        if (screen.isEmpty()) {
            EXPECT_TRUE(s.PaymentName.isEmpty());
            continue;
        }
        EXPECT_EQ(s.PaymentName, "Yemek Ücreti");
        EXPECT_EQ(s.ReceiptNo, "33");
        EXPECT_DOUBLE_EQ(s.PaymentAmount, 120.0);
        EXPECT_EQ(s.PaymentDateText, "03.03.2025");
        EXPECT_EQ(s.PersonName, "Ece");
        EXPECT_EQ(s.PersonSurname, "Yılmaz");
        EXPECT_EQ(s.OperationKind, QString::fromUtf8(c.kind));
        // The row id goes along only where an operation kind is set. For "Banka" kind is an empty
        // string, its first character is the terminating zero, and the id must stay empty.
        EXPECT_EQ(s.PaymentRowId, *c.kind ? QString::number(sira) : QString());
    }
}

TEST_F(PaymentEntryTest, DocumentAmountAndNumberComeBackIntoTheRow)
{
    auto logic = openScreen();
    const int sira = logic->row(0).value("SIRA").toInt();
    logic->setCell("DEKONTNO", QString("Çek"));
    logic->setCell("FIYATI", 120.0);
    // Posts the row with 120. This is the stored price that the check before the save below still
    // finds.
    ASSERT_EQ(logic->prepareDocument(), "Çek İşlemi");
    // What the cheque screen hands back.
    s.setPaymentAmount(250.5);
    s.ReceiptNo = "4711";
    // The row is in TL, so the returned amount becomes the price too, and the price rule then
    // yields the same 250.5 for TUTAR. The row is put back into editing instead of being saved.
    logic->takeDocumentResult();
    EXPECT_TRUE(logic->isEditing());
    EXPECT_DOUBLE_EQ(logic->value("FIYATI").toDouble(), 250.5);
    EXPECT_DOUBLE_EQ(logic->value("TUTAR").toDouble(), 250.5);
    EXPECT_EQ(logic->value("MAKBUZNO").toInt(), 4711);
    // Stored by the next "Kaydet", not before.
    EXPECT_DOUBLE_EQ(cell(sira, "FIYATI").toDouble(), 120.0);
    ASSERT_TRUE(logic->savePayment());
    EXPECT_DOUBLE_EQ(cell(sira, "TUTAR").toDouble(), 250.5);
    EXPECT_EQ(cell(sira, "MAKBUZNO").toInt(), 4711);

    // A slip number that is not a number leaves the receipt number as it is, and says so.
    ASSERT_EQ(logic->prepareDocument(), "Çek İşlemi");
    s.ReceiptNo = "A-12";
    logic->takeDocumentResult();
    EXPECT_EQ(logic->value("MAKBUZNO").toInt(), 4711);
    // The message has to quote the rejected text, so that the user can see which number was not
    // taken over.
    EXPECT_EQ(prompt.shown.filter("A-12").size(), 1);
}

TEST_F(PaymentEntryTest, ForeignCurrencyRowIsNotConvertedTwiceByTheDocument)
{
    auto logic = openScreen();
    logic->setCell("DEKONTNO", QString("Banka"));
    logic->setCell("PARABIRIMI", QString("€"));
    logic->setCell("FIYATI", 50.0);
    logic->setCell("KUR", 35.0);
    ASSERT_EQ(logic->prepareDocument(), "Banka İşlemi");
    // The document screens work in TL: they get 50 × 35 = 1750, not the 50 euros of the price.
    EXPECT_DOUBLE_EQ(s.PaymentAmount, 1750.0);
    // The bank screen closed without a change: the row keeps its price and amount.
    logic->takeDocumentResult();
    // Writing the returned 1750 into the price, as for a TL row, would multiply it by the rate
    // again and give 61250.
    EXPECT_DOUBLE_EQ(logic->value("FIYATI").toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(logic->value("TUTAR").toDouble(), 1750.0);
    // A changed TL amount goes back through the rate.
    ASSERT_EQ(logic->prepareDocument(), "Banka İşlemi");
    s.setPaymentAmount(1890.0);
    logic->takeDocumentResult();
    // 1890 / 35 = 54, and 54 × 35 gives the returned amount again.
    EXPECT_DOUBLE_EQ(logic->value("FIYATI").toDouble(), 54.0);
    EXPECT_DOUBLE_EQ(logic->value("TUTAR").toDouble(), 1890.0);
}

TEST_F(PaymentEntryTest, DistributionWritesOneRowPerInstalmentWithThePlansValues)
{
    // Gives the student a row beforehand, so the opening adds none. This is the 1 in the final
    // count.
    addPayment(1, 5, QDate(2025, 1, 2), 10, "1");
    auto logic = openScreen();
    const struct {
        const char *currency;
        double amount;  // TUTAR of each row: the price rule without a rate
    } cases[] = {{"TL", 450.0}, {"$", 0.0}};
    int written = 0;
    for (const auto &c : cases) {
        s.Plan.reset();
        s.Plan.FirstDate = QDate(2025, 1, 31);
        s.Plan.InstalmentCount = 3;
        s.Plan.MonthStep = 1;
        s.Plan.InstalmentAmount = 450.0;
        s.Plan.CurrencyCode = c.currency;
        s.Plan.PaymentTypeCode = "1";
        s.Plan.PlanBankNo = "B7";
        s.Plan.PlanDescription = "Taksitli ödeme";
        s.Plan.PaymentMethod = "Çek";  // not used by payments
        // The run numbers its rows on from the highest SIRA: 2 to 4 in the first case, 5 to 7 in
        // the second.
        const int before = count("SELECT MAX(SIRA) FROM ODEME");
        ASSERT_EQ(logic->distribute(s.Plan), 3);
        written += 3;
        // The expected dates come from the function of the debit side: payments must fall on the
        // same days as debits, wherever a start on the 31st leads in shorter months.
        const QList<QDate> dates = charges::debit::instalmentDates(QDate(2025, 1, 31), 3, 1, 0);
        for (int i = 0; i < 3; ++i) {
            const int sira = before + 1 + i;
            EXPECT_EQ(cell(sira, "ODEMETARIHI").toDate(), dates[i]);
            EXPECT_EQ(cell(sira, "ISLEMTAR").toDate(), dates[i]);
            EXPECT_EQ(cell(sira, "VADETAR").toDate(), dates[i]);
            EXPECT_EQ(cell(sira, "KARTID").toInt(), 5);
            EXPECT_EQ(cell(sira, "TUR").toString(), "Alacak");
            EXPECT_EQ(cell(sira, "ISLEMTUR").toString(), "Nakit");
            // Neither the plan's "Çek" nor the "Nakit" of a newly opened row gets into DEKONTNO,
            // whereas ISLEMTUR is filled with "Nakit" all the same.
            EXPECT_TRUE(cell(sira, "DEKONTNO").isNull());
            EXPECT_DOUBLE_EQ(cell(sira, "FIYATI").toDouble(), 450.0);
            EXPECT_DOUBLE_EQ(cell(sira, "TUTAR").toDouble(), c.amount) << c.currency;
            EXPECT_EQ(cell(sira, "PARABIRIMI").toString(), c.currency);
            EXPECT_EQ(cell(sira, "ODEMETURU").toString(), "1");
            EXPECT_EQ(cell(sira, "BANKNO").toString(), "B7");
            EXPECT_EQ(cell(sira, "ACIKLAMA").toString(), "Taksitli ödeme");
            EXPECT_DOUBLE_EQ(cell(sira, "ORAN").toDouble(), 2.0);
        }
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME WHERE KARTID = 5"), 1 + written);
}

TEST_F(PaymentEntryTest, DistributionWithoutAPlanOrFirstDateWritesNothing)
{
    auto logic = openScreen();
    s.Plan.reset();
    EXPECT_EQ(logic->distribute(s.Plan), 0);  // "Kapat": a plan of no instalments
    // Now there are instalments but still no first date. This plan is refused with a message,
    // while the plan of no instalments ended without this one.
    s.Plan.InstalmentCount = 2;
    s.Plan.InstalmentAmount = 10;
    s.Plan.CurrencyCode = "TL";
    EXPECT_EQ(logic->distribute(s.Plan), 0);
    EXPECT_EQ(prompt.count("message: " + PaymentEntryLogic::noFirstDateMessage()), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME"), 1);
}

TEST_F(PaymentEntryTest, DistributionThatFailsLeavesNoRowBehind)
{
    auto logic = openScreen();
    s.Plan.reset();
    s.Plan.FirstDate = QDate(2025, 1, 1);
    s.Plan.InstalmentCount = 3;
    s.Plan.InstalmentAmount = 10;
    s.Plan.CurrencyCode = "TL";
    s.Plan.PlanDescription = QString(150, QChar('x'));  // longer than ACIKLAMA holds
    // The error is caught inside distribute and shown once. The caller just gets 0, the same
    // result as for a plan of no instalments.
    EXPECT_EQ(logic->distribute(s.Plan), 0);
    EXPECT_EQ(prompt.shown.filter("error: ").size(), 1);
    // The remaining row is the one stored on opening.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME"), 1);
}

TEST_F(PaymentEntryTest, ReceiptScreensGetTheFocusedRowsStudent)
{
    auto logic = openScreen();
    // The mode is passed on unchanged, whereas the student comes from the focused row, here the
    // only one, whose KARTID is 5.
    logic->prepareReceiptScreen(4);
    EXPECT_EQ(s.ReportMode, 4);
    EXPECT_EQ(s.ReceiptStudentId, 5);
    EXPECT_EQ(logic->currentPaymentId(), logic->row(0).value("SIRA").toLongLong());
}

}  // namespace
