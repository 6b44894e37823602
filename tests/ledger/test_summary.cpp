// The home page's day summary on a real database: counts and totals of the school's day, the
// birthday window, a school never accrued.
#include "fixture.h"

#include "ledger/summary.h"

using ledger_tests::LedgerFixture;

namespace {

TEST(DaysToAnniversary, CountsToTheNextReturnOfTheDay)
{
    const struct {
        QDate date, today;
        int days;
    } cases[] = {
        {QDate(2020, 5, 10), QDate(2026, 5, 10), 0},
        {QDate(2020, 5, 10), QDate(2026, 5, 3), 7},
        {QDate(2020, 5, 10), QDate(2026, 5, 11), 364},
        {QDate(2019, 1, 2), QDate(2026, 12, 28), 5},    // across the year end
        {QDate(2020, 2, 29), QDate(2027, 2, 26), 2},    // 28 February in a year without 29 February
        {QDate(2020, 2, 29), QDate(2028, 2, 26), 3},    // 29 February itself in a leap year
        {QDate(), QDate(2026, 1, 1), -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ledger::daysToAnniversary(c.date, c.today), c.days) << c.date.toString().toStdString() << " "
                                                                       << c.today.toString().toStdString();
}

class SchoolSummaryTest : public LedgerFixture {};

TEST_F(SchoolSummaryTest, CountsAndTotalsOfTheSchoolsDay)
{
    const QDate today(2026, 12, 29);
    const struct {
        int id;
        const char *school, *name, *state;
        QDate born;
    } cards[] = {
        {1, "1", "Çağla", "NORMAL", QDate(2021, 12, 31)},
        {2, "1", "Deniz", "NORMAL", QDate(2021, 1, 4)},   // 6 days, over the year end
        {3, "1", "Ada", "AYRILDI", QDate(2021, 12, 30)},  // withdrawn: neither enrolled nor on the birthday list
        {4, "1", "Ilgaz", "NORMAL", QDate(2021, 1, 6)},   // 8 days: outside the window
        {5, "2", "Mert", "NORMAL", QDate(2021, 12, 29)},  // another school's
    };
    for (const auto &c : cards)
        seed::student(conn(), c.id, {{"KOOPID", c.school}, {"ADI", c.name}, {"SOYADI", "Öz"}, {"ISLEM", c.state},
                                     {"DOGUMTARIHI", c.born}});
    const struct {
        int id, student;
        double amount;
        QDate day;
        const char *type, *currency;
    } payments[] = {
        {1, 1, 100, today, "1", "TL"},
        {2, 2, 250.5, today, "1", "TL"},
        {3, 1, 40, today, "1", "$"},
        {4, 1, 999, today.addDays(-1), "1", "TL"},  // yesterday's
        {5, 1, 12, today, "25", "TL"},              // late interest is no money received
        {6, 5, 500, today, "1", "TL"},              // another school's student
        {7, 0, 75, today, "1", "TL"},               // general income
    };
    for (const auto &p : payments)
        seed::payment(conn(), p.id, p.student, p.amount,
                      {{"ODEMETARIHI", p.day}, {"ODEMETURU", p.type}, {"PARABIRIMI", p.currency}});
    seed::debit(conn(), 1, 0, 30.0, {{"ISLEMTAR", today}, {"PARABIRIMI", "TL"}});
    seed::debit(conn(), 2, 0, 60.0, {{"ISLEMTAR", today.addDays(-2)}, {"PARABIRIMI", "TL"}});
    seed::debit(conn(), 3, 1, 800.0, {{"ISLEMTAR", today}, {"PARABIRIMI", "TL"}});  // a student's debit
    const struct {
        int sira, student;
        double balance;
        QDate run;
    } status[] = {
        {1, 1, 610, QDate(2026, 12, 1)},
        {2, 2, 0.5, QDate(2026, 12, 1)},   // 0.50 is not a debt
        {3, 3, 90, QDate(2026, 12, 1)},    // withdrawn, still owing
        {4, 5, 5000, QDate(2026, 12, 20)}, // another school's
    };
    for (const auto &s : status)
        seed::status(conn(), s.sira, s.student, {{"TOPLAM", s.balance}, {"TAHAKKUK TARIHI", s.run}});

    const ledger::SchoolSummary s = ledger::readSchoolSummary(conn(), "1", today);
    EXPECT_EQ(s.enrolled, 3);
    EXPECT_EQ(s.withdrawn, 1);
    ASSERT_EQ(s.studentPayments.size(), 2);
    EXPECT_EQ(s.studentPayments[0].currency, "$");
    EXPECT_EQ(s.studentPayments[0].count, 1);
    EXPECT_EQ(s.studentPayments[1].currency, "TL");
    EXPECT_EQ(s.studentPayments[1].count, 2);
    EXPECT_DOUBLE_EQ(s.studentPayments[1].total, 350.5);
    ASSERT_EQ(s.generalIncome.size(), 1);
    EXPECT_DOUBLE_EQ(s.generalIncome[0].total, 75.0);
    ASSERT_EQ(s.generalExpenses.size(), 1);
    EXPECT_DOUBLE_EQ(s.generalExpenses[0].total, 30.0);
    EXPECT_TRUE(s.accrued);
    EXPECT_EQ(s.lastAccrual, QDate(2026, 12, 1));
    EXPECT_EQ(s.debtors, 2);
    EXPECT_DOUBLE_EQ(s.owed, 700.0);
    ASSERT_EQ(s.birthdays.size(), 2);
    EXPECT_EQ(s.birthdays[0].name, "Çağla Öz");
    EXPECT_EQ(s.birthdays[0].daysLeft, 2);
    EXPECT_EQ(s.birthdays[1].name, "Deniz Öz");
    EXPECT_EQ(s.birthdays[1].day, QDate(2027, 1, 4));
    EXPECT_EQ(s.birthdays[1].daysLeft, 6);
}

TEST_F(SchoolSummaryTest, NoAccrualRunYet)
{
    seed::student(conn(), 1, {{"KOOPID", "1"}, {"ADI", "Çağla"}, {"ISLEM", "NORMAL"}});
    seed::status(conn(), 1, 7, {{"TOPLAM", 100.0}});  // a status row of no card of this school
    const ledger::SchoolSummary s = ledger::readSchoolSummary(conn(), "1", QDate(2026, 3, 1));
    EXPECT_FALSE(s.accrued);
    EXPECT_EQ(s.debtors, 0);
    EXPECT_TRUE(s.studentPayments.isEmpty());
    EXPECT_TRUE(s.birthdays.isEmpty());
}

}  // namespace
