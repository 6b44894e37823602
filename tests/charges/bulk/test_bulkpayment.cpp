// "Toplu Ödeme İşlemi" on real databases: the payments and bank deposits "Gönder" writes, the
// group rule, and its lines kept apart from quick fee entry's in the same staging table.
#include "charges/bulk/bulkpayment.h"
#include "fixture.h"

namespace {

using bulk_tests::BulkFixture;
using charges::bulk::BulkPaymentLogic;
using charges::bulk::SendResult;

// Quick fee entry stages its lines in this table as well; the screen tag in the owner tells the
// two apart.
const QString Table = QStringLiteral("TEMPALACAK");

// Each test stages lines under one owner, opens the screen and reads ODEME and BANKAHAREKET after
// the send. A line is applied to each selected student, unlike quick fee entry, where a line names
// its own.
class BulkPaymentTest : public BulkFixture {
protected:
    ledger::StagingOwner here = bulk_tests::workstation("OFIS-1", BulkPaymentLogic::screenTag());

    std::unique_ptr<BulkPaymentLogic> openScreen()
    {
        auto logic = std::make_unique<BulkPaymentLogic>(db->conn(), s, prompt, here);
        // A fixed day makes the dates of new lines predictable. It differs from the 2 September
        // used by line(), so a payment dated with today's date instead of the line's would be
        // noticed.
        logic->setToday(QDate(2025, 9, 3));
        logic->load();
        return logic;
    }
    // A null bank stages a line without one. The description is deliberately longer than 30
    // characters, because the payment and the bank movement treat its length differently.
    void line(int sira, double amount, const QVariant &bank, const QString &currency = "TL")
    {
        stage(Table, here, sira,
              {{"TUTAR", amount}, {"ODEMETURU", "1"}, {"ACIKLAMA", "Eylül aidatı ödemesi, Papatyalar sınıfı toplu"},
               {"ISLEMTAR", QDate(2025, 9, 2)}, {"VADETAR", QDate(2025, 9, 15)}, {"BANKNO", bank},
               {"DEKONTNO", "DK-7"}, {"PARABIRIMI", currency}});
    }
};

// Deposits and payments are counted separately: a student without a number still gets the bank
// deposit but no payment, so 10 students give 10 + 8 = 18 rows.
TEST_F(BulkPaymentTest, ABankLineForTenStudentsTwoWithoutANumberIsTenDepositsAndEightPayments)
{
    // Students 4 and 7 get a NULL number; the others get 101 to 110, leaving out 104 and 107.
    for (int id = 1; id <= 10; ++id)
        student(id, id == 4 || id == 7 ? QVariant() : QVariant(100 + id), {{"OZEL_KODU3", "Tam Gün"}});
    // Student 11 has a number but is in another group, so neither table may mention card 11.
    student(11, 111, {{"OZEL_KODU3", "Yarım Gün"}});
    db->conn().commit();
    s.Plan.PlanGroup = "Tam Gün";
    s.Plan.CurrencyCode = "TL";
    line(1, 750.25, "3", "GBP");

    auto logic = openScreen();
    EXPECT_EQ(logic->sendPayments(), SendResult::Sent);
    // The question counts all ten selected students, including the two who get no payment, and all
    // 18 rows.
    EXPECT_EQ(prompt.count("confirm: " + charges::bulk::sendQuestion(10, 18)), 1);

    const auto payments = rows("SELECT SIRA, KARTID, TUTAR, FIYATI, GENELTOPLAM, ODEDI, PARABIRIMI, TUR, ISLEMTUR, ORAN, "
                               "ODEMETARIHI, ISLEMTAR, VADETAR, BANKNO, DEKONTNO, ODEMETURU, ACIKLAMA, KULLANICI, KOOPID "
                               "FROM ODEME ORDER BY SIRA");
    ASSERT_EQ(payments.size(), 8);
    QList<int> paid;
    for (const QVariantList &p : payments) {
        SCOPED_TRACE(p[1].toInt());
        paid << p[1].toInt();
        EXPECT_DOUBLE_EQ(p[2].toDouble(), 750.25);
        EXPECT_DOUBLE_EQ(p[3].toDouble(), 750.25);
        // TUTAR, FIYATI and GENELTOPLAM all carry the line's amount.
        EXPECT_DOUBLE_EQ(p[4].toDouble(), 750.25);
        EXPECT_EQ(p[5].toInt(), 1);
        EXPECT_EQ(p[6].toString(), "TL");  // the plan's currency, not the line's
        EXPECT_EQ(p[7].toString(), "Alacak");
        EXPECT_EQ(p[8].toString(), "Nakit");
        EXPECT_DOUBLE_EQ(p[9].toDouble(), 2.0);  // the school's 2.5 to the even neighbour
        EXPECT_EQ(p[10].toDate(), QDate(2025, 9, 2));
        EXPECT_EQ(p[11].toDate(), QDate(2025, 9, 2));
        EXPECT_EQ(p[12].toDate(), QDate(2025, 9, 15));
        EXPECT_EQ(p[13].toString(), "3");
        EXPECT_EQ(p[14].toString(), "DK-7");
        EXPECT_EQ(p[15].toString(), "1");
        EXPECT_EQ(p[16].toString(), "Eylül aidatı ödemesi, Papatyalar sınıfı toplu");
        EXPECT_TRUE(p[17].isNull());
        EXPECT_TRUE(p[18].isNull());
    }
    // Cards 4 and 7 are missing from the payments, and the rest keep the order of the students.
    EXPECT_EQ(paid, (QList<int>{1, 2, 3, 5, 6, 8, 9, 10}));

    const auto movements = rows("SELECT SIRA, KARTID, BANKANO, ISLEMTIPI, BORCTUTAR, ODETAR, ADSOYAD, DEKONT "
                                "FROM BANKAHAREKET ORDER BY SIRA");
    ASSERT_EQ(movements.size(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // The table starts empty and all ten students get a deposit, so the row number and the
        // card id both run from 1 to 10 without a gap.
        EXPECT_EQ(movements[i][0].toInt(), i + 1);
        EXPECT_EQ(movements[i][1].toInt(), i + 1);
        EXPECT_EQ(movements[i][2].toString(), "3");
        EXPECT_EQ(movements[i][3].toString(), "Giriş");
        EXPECT_DOUBLE_EQ(movements[i][4].toDouble(), 750.25);
        EXPECT_EQ(movements[i][5].toDate(), QDate(2025, 9, 2));
        EXPECT_EQ(movements[i][6].toString(), QString("Ad%1 Şahin").arg(i + 1));
        // The movement's slip holds 30 characters; the payment keeps the whole description.
        EXPECT_EQ(movements[i][7].toString(), "Eylül aidatı ödemesi, Papatyal");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPALACAK"), 0);
}

// The empty group works differently here than on the debit screen, where it selects everybody.
// NULL and an empty string both count as having no group.
TEST_F(BulkPaymentTest, TheGroupRuleAndALineWithoutABank)
{
    student(1, 101, {{"OZEL_KODU3", QVariant()}});
    student(2, 102, {{"OZEL_KODU3", ""}});
    student(3, 103, {{"OZEL_KODU3", "Tam Gün"}});
    // Students 4 and 5 have no group either, but one has left and the other belongs to the second
    // school, so only 1 and 2 remain.
    student(4, 104, {{"OZEL_KODU3", QVariant()}, {"ISLEM", "AYRILDI"}});
    student(5, 105, {{"OZEL_KODU3", QVariant()}, {"KOOPID", "2"}});
    // With a further school in the table and the new rate set on school 1 alone, a rate read from
    // the wrong row would not give the expected value.
    seed::row(db->conn(), "KOOPERATIF", {{"BLGLKODU", 3}});
    db->conn().execute("UPDATE KOOPERATIF SET FAIZORANI = 3.5 WHERE BLGLKODU = 1");
    db->conn().commit();
    s.Plan.PlanGroup.clear();  // an empty group selects the students without one, not everybody
    s.Plan.CurrencyCode = "TL";
    line(1, 100, QVariant());

    auto logic = openScreen();
    EXPECT_EQ(logic->sendPayments(), SendResult::Sent);
    // A line without a bank produces payments and no movement.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET"), 0);
    // 3.5 becomes 4 here while 2.5 becomes 2 in the test above; together they show that halves go
    // to the even number and are not simply cut off.
    EXPECT_EQ(rows("SELECT KARTID, ORAN FROM ODEME ORDER BY SIRA"),
              (QList<QVariantList>{{1, 4.0}, {2, 4.0}}));  // 3.5 to the even neighbour
}

TEST_F(BulkPaymentTest, ClosingLeavesQuickFeeLinesOfTheSameWorkstationAlone)
{
    // Same workstation, other screen tag: the tag, stored in TUR, is all that separates these
    // lines.
    const ledger::StagingOwner quickFee = bulk_tests::workstation("OFIS-1", "HIZLIAIDAT");
    stage(Table, quickFee, 1, {{"TUTAR", 50.0}, {"KARTID", 1}});
    line(2, 100, QVariant());
    auto logic = openScreen();
    // Two lines are in the table, but the screen loads only the one staged under its own tag.
    EXPECT_EQ(logic->rowCount(), 1);
    logic->clearLines();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPALACAK"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPALACAK WHERE TUR = 'HIZLIAIDAT'"), 1);
}

TEST_F(BulkPaymentTest, NewLinesAndDistributionTakeTheirDefaultsAndAnUnknownBankIsRefused)
{
    auto logic = openScreen();
    logic->newRecord();
    // Both dates come from setToday(), not from the computer's clock.
    EXPECT_EQ(logic->value("ISLEMTAR").toDate(), QDate(2025, 9, 3));
    EXPECT_EQ(logic->value("VADETAR").toDate(), QDate(2025, 9, 3));
    EXPECT_EQ(logic->value("PARABIRIMI").toString(), "TL");
    logic->setCell("BANKNO", "9");
    EXPECT_FALSE(logic->save());
    EXPECT_EQ(prompt.count("message: \"9\" numaralı banka tanımlı değil."), 1);
    // The refused line is still open, so correcting the one cell is enough to save it.
    logic->setCell("BANKNO", "3");
    EXPECT_TRUE(logic->save());

    s.Plan.FirstDate = QDate(2025, 10, 5);
    s.Plan.InstalmentCount = 2;
    s.Plan.MonthStep = 1;
    s.Plan.InstalmentAmount = 300;
    s.Plan.PlanBankNo = "3";
    s.Plan.PaymentTypeCode = "2";
    s.Plan.PlanGroup = "Tam Gün";
    s.Plan.CurrencyCode = "TL";
    // Two instalments one month apart give 5 October and 5 November, each with the plan's bank,
    // group and payment type.
    EXPECT_EQ(logic->distribute(), 2);
    // The line saved by hand above took number 1, so SIRA > 1 leaves just the distributed ones.
    EXPECT_EQ(rows("SELECT ISLEMTAR, BANKNO, OZELKOD, ODEMETURU, TUTAR FROM TEMPALACAK WHERE SIRA > 1 ORDER BY SIRA"),
              (QList<QVariantList>{{QDate(2025, 10, 5), "3", "Tam Gün", "2", 300.0},
                                   {QDate(2025, 11, 5), "3", "Tam Gün", "2", 300.0}}));
}

}  // namespace
