// "Banka Raporları": filters, orders and the reports' lines and totals.
#include "banks/bankreports.h"
#include "fixture.h"

using banks::BankReport;
using banks::BankReportFilters;

// Five movements on two banks, and a third bank without any. B1 holds 100 - 30 + 400 = 470 and B2
// holds 200 - 50 = 150, so the whole is 700 in, 80 out and 620 left.
class BankReportTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        addBank(1, "B1", "Akbank", "Kadıköy");
        addBank(2, "B2", "Ziraat", "Moda");
        addBank(3, "B3", "Garanti", "Üsküdar");  // no movements
        addMovement(1, "B1", QDate(2026, 1, 10), 100, 7, "Cem Ak");
        addMovement(2, "B2", QDate(2026, 2, 10), 200, 5, "Deniz Su");
        addMovement(3, "B1", QDate(2026, 3, 10), -30);
        addMovement(4, "B2", QDate(2026, 4, 10), -50);
        addMovement(5, "B1", QDate(2026, 5, 10), 400, 5, "Deniz Su");
    }
    // Despite its name this returns signed amounts, which are distinct in the seeded data and
    // therefore identify the movements and their order.
    QList<int> ids(BankReport r, const BankReportFilters &f)
    {
        QList<int> out;
        // Deposits sit in BORCTUTAR and withdrawals in ALACAKTUTAR, both positive. A withdrawal of
        // 30 becomes 30 * -1 + 0 = -30, since an empty column reads as 0.
        for (const QVariantMap &row : banks::runReportQuery(conn(), r, f))
            out << row.value("ALACAKTUTAR").toInt() * -1 + row.value("BORCTUTAR").toInt();
        return out;
    }
};

// Each line: the amounts (deposit +, withdrawal -) the movement list shows, in order.
struct FilterCase {
    // Printed on failure and also turned into the test's name, so it must stay unique after its
    // punctuation is replaced.
    const char *name;
    BankReportFilters filters;
    QList<int> amounts;
};

// Joins the seeded database with the parameter, so each case starts from the same five movements.
class BankReportFilterTest : public BankReportTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(BankReportFilterTest, MovementListFilters)
{
    const FilterCase &c = GetParam();
    // Lists compare element by element, so a case fails on a wrong order as well as on a wrong
    // selection.
    EXPECT_EQ(ids(BankReport::Movements, c.filters), c.amounts) << c.name;
}

// Lets a case of the table below set a few fields inside an expression; the fields it leaves alone
// keep their defaults.
BankReportFilters f(std::function<void(BankReportFilters &)> set)
{
    BankReportFilters x;
    set(x);
    return x;
}

// Unfiltered, the two withdrawals come first as they have no KARTID, then card 5 with 400 on B1
// and 200 on B2, then card 7 with 100. A range works only with both ends filled and includes both:
// 10 February to 10 April keeps 200, -30 and -50. A reversed range matches nothing instead of
// being swapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BankReportFilterTest,
    ::testing::Values(
        // Default order: KARTID (nulls first), bank number, date.
        FilterCase{"none", {}, {-30, -50, 400, 200, 100}},
        FilterCase{"bank no range", f([](auto &x) { x.bankNoFrom = "B2"; x.bankNoTo = "B3"; }), {-50, 200}},
        FilterCase{"bank no half-filled", f([](auto &x) { x.bankNoFrom = "B2"; }), {-30, -50, 400, 200, 100}},
        FilterCase{"bank no only the end", f([](auto &x) { x.bankNoTo = "B1"; }), {-30, -50, 400, 200, 100}},
        FilterCase{"bank name", f([](auto &x) { x.bankNameFrom = "Akbank"; x.bankNameTo = "Akbank"; }), {-30, 400, 100}},
        FilterCase{"branch", f([](auto &x) { x.branchFrom = "Moda"; x.branchTo = "Moda"; }), {-50, 200}},
        FilterCase{"dates", f([](auto &x) { x.dateFrom = QDate(2026, 2, 10); x.dateTo = QDate(2026, 4, 10); }), {-30, -50, 200}},
        FilterCase{"date half-filled", f([](auto &x) { x.dateFrom = QDate(2026, 4, 1); }), {-30, -50, 400, 200, 100}},
        FilterCase{"reversed range", f([](auto &x) { x.bankNoFrom = "B2"; x.bankNoTo = "B1"; }), {}},
        FilterCase{"typed quote", f([](auto &x) { x.bankNameFrom = "A' OR '1'='1"; x.bankNameTo = "A'"; }), {}},
        FilterCase{"order by date", f([](auto &x) { x.order = 3; }), {100, 200, -30, -50, 400}}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores here, so "bank no range" becomes
        // "bank_no_range".
        std::string n = info.param.name;
        // The cast in the loop matters because isalnum is undefined for a negative char.
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST_F(BankReportTest, FiltersAreBoundNotPasted)
{
    BankReportFilters x;
    x.bankNameFrom = "A' OR 1=1 --";
    x.bankNameTo = "Z";
    const auto q = banks::buildReportQuery(BankReport::Movements, x);
    // The typed text must be missing from the SQL and present unchanged among the parameters;
    // either check alone would let a dropped filter or a pasted one pass.
    EXPECT_FALSE(q.sql.contains("OR 1=1"));
    EXPECT_EQ(q.params.value("PBANKAAD_1").toString(), x.bankNameFrom);
}

TEST_F(BankReportTest, MovementListTotals)
{
    const auto rows = banks::runReportQuery(conn(), BankReport::Movements, {});
    const auto s = banks::sumOf(rows);
    EXPECT_DOUBLE_EQ(s.deposits, 700);
    // Withdrawals are summed as a positive figure, 30 + 50, and balance() subtracts them.
    EXPECT_DOUBLE_EQ(s.withdrawals, 80);
    EXPECT_DOUBLE_EQ(s.balance(), 620);
}

TEST_F(BankReportTest, DeletedCardsMovementsDropOutOfEveryReport)
{
    // The statement names the card table only; the reports have to leave out the movements of B2
    // because their card is gone.
    conn().execute("DELETE FROM BANKA WHERE BANKANO = 'B2'");
    conn().commit();
    for (BankReport r : {BankReport::Movements, BankReport::Banks, BankReport::AccountStatus, BankReport::Detail}) {
        const auto rows = banks::runReportQuery(conn(), r, {});
        // The query gives a row per movement for all four kinds, even the bank list. B1's three
        // remain, and folding them into banks is left to bankLines(), detailBlocks() and
        // accountStatus().
        EXPECT_EQ(rows.size(), 3) << static_cast<int>(r);
        for (const auto &row : rows)
            EXPECT_EQ(row.value("BANKANO").toString(), "B1");
    }
    EXPECT_DOUBLE_EQ(banks::sumOf(banks::runReportQuery(conn(), BankReport::Movements, {})).balance(), 470);
}

TEST_F(BankReportTest, TwoCardsWithOneNumberDoNotCountMovementsTwice)
{
    // With two cards numbered B1, a plain join would return its three movements twice: eight rows
    // and a balance of 1090 instead of 620.
    addBank(4, "B1", "Akbank (eski)", "Kadıköy");
    const auto rows = banks::runReportQuery(conn(), BankReport::Movements, {});
    EXPECT_EQ(rows.size(), 5);
    EXPECT_DOUBLE_EQ(banks::sumOf(rows).balance(), 620);
}

TEST_F(BankReportTest, BankListHasOneLinePerBankWithMovements)
{
    // Runs through the four orders. The names are checked without their positions, since the order
    // may move them.
    for (int order = 0; order < 4; ++order) {
        BankReportFilters x;
        x.order = order;
        x.dateFrom = QDate(2030, 1, 1);  // the bank list takes no date filter
        x.dateTo = QDate(2030, 12, 31);
        const auto lines = banks::bankLines(banks::runReportQuery(conn(), BankReport::Banks, x));
        // Garanti has no movements and gets no line, so two of the three banks remain.
        ASSERT_EQ(lines.size(), 2) << order;
        QStringList names;
        for (const auto &l : lines)
            names << l.value("BANKAAD").toString();
        EXPECT_TRUE(names.contains("Akbank") && names.contains("Ziraat")) << order;
    }
}

TEST_F(BankReportTest, DetailHasOneBlockPerBankWithItsTotals)
{
    const auto blocks = banks::detailBlocks(banks::runReportQuery(conn(), BankReport::Detail, {}));
    // The blocks come in bank number order, B1 before B2, and the indexes below depend on it.
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].bank.value("BANKAAD").toString(), "Akbank");
    EXPECT_EQ(blocks[0].lines.size(), 3);
    // 100 + 400; the withdrawal of 30 is kept apart and lowers only the balance.
    EXPECT_DOUBLE_EQ(blocks[0].sums.deposits, 500);
    EXPECT_DOUBLE_EQ(blocks[0].sums.withdrawals, 30);
    EXPECT_DOUBLE_EQ(blocks[0].sums.balance(), 470);
    EXPECT_EQ(blocks[1].bank.value("BANKAAD").toString(), "Ziraat");
    EXPECT_DOUBLE_EQ(blocks[1].sums.balance(), 150);
}

TEST_F(BankReportTest, AccountStatusOverTheFilteredMovements)
{
    BankReportFilters x;
    x.dateFrom = QDate(2026, 1, 1);
    // The end date cuts off the 400 of 10 May. B1 is left with 100 - 30 = 70, while B2 keeps both
    // of its movements and stays at 150.
    x.dateTo = QDate(2026, 4, 30);
    const auto lines = banks::accountStatus(banks::runReportQuery(conn(), BankReport::AccountStatus, x));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].bank.value("BANKANO").toString(), "B1");
    EXPECT_DOUBLE_EQ(lines[0].sums.deposits, 100);
    EXPECT_DOUBLE_EQ(lines[0].sums.withdrawals, 30);
    EXPECT_DOUBLE_EQ(lines[0].sums.balance(), 70);
    EXPECT_EQ(lines[1].bank.value("BANKANO").toString(), "B2");
    EXPECT_DOUBLE_EQ(lines[1].sums.balance(), 150);
}

TEST_F(BankReportTest, SchoolTitleOfTheHeading)
{
    // The school is stored under a number but looked up by its code as text, the form in which the
    // session carries it.
    seed::school(conn(), 2, "Papatya Anaokulu");
    EXPECT_EQ(banks::schoolTitle(conn(), "2"), "Papatya Anaokulu");
    EXPECT_EQ(banks::schoolTitle(conn(), ""), "");
}
