// The accrual reports: sums, groupings and standings of the seven lists, the work tables of modes
// 16 and 22 rebuilt as one serialised unit, and the accrual receipt.
#include "fixture.h"

#include "db/connection.h"
#include "db/ids.h"
#include "db/query.h"

#include <QElapsedTimer>
#include <chrono>
#include <thread>

namespace {

using summary_tests::SummaryFixture;
using testing_support::anyLineHas;
using testing_support::countIn;
using testing_support::printedLines;
namespace summaries = accrual::summaries;

// Builds the accrual reports against a seeded test database and compares the printed text with
// figures worked out by hand. SetUp registers the reports and enters the rows of two students; a
// test then adds rows or filters, calls build with a mode number and turns the result into lines
// with printedLines. Modes 16 and 22 also write the tables TAHAKKUKAY and AYLIKBAKIYE, so their
// tests count the stored rows to see whether a rebuild replaced them or left them alone. The
// locking test brings in a second connection that competes for the same lock row.
class SummaryTest : public SummaryFixture {
protected:
    // The base SetUp has to run first, because the rows below go into the database it provides.
    // Expected figures in the tests start from these six rows, so a change here shifts nearly all
    // of them.
    void SetUp() override
    {
        SummaryFixture::SetUp();
        summaries::registerReports();
        // Kept short so that the rebuild which is meant to be refused gives up quickly. Setting it
        // before each test also undoes the 5000 that the serialisation test puts in its place.
        summaries::setRebuildLockTimeout(300);
        // Ayşe: September debt 1000, paid 600, October debt 500 and interest 20.
        row(1, QDate(2026, 9, 1), "Borç", 1000);
        row(1, QDate(2026, 9, 10), "Ödenen", 600);
        row(1, QDate(2026, 10, 1), "Borç", 500, "YEMEK");
        row(1, QDate(2026, 10, 31), "Gecikme Faizi", 20, "25");
        // Can paid more than he owed.
        row(2, QDate(2026, 9, 1), "Borç", 300);
        row(2, QDate(2026, 9, 15), "Ödenen", 450);
    }
    // The table name is pasted into the SQL as it stands, so pass literal names. The count is read
    // through the fixture's own connection, not the second one of the locking test.
    int rowsOf(const QString &table) { return db->conn().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
};

// The balance is debit minus paid plus interest: 1500 - 600 + 20 = 920 for student 101 and 300 -
// 450 = -150 for 102. The sign picks the last word of the line, and the grand total adds the
// negative balance in: 920 - 150 = 770.
TEST_F(SummaryTest, DebtorListNamesEveryStudentWithRowsAndTheirStanding)
{
    const QStringList lines = printedLines(build(10));
    EXPECT_TRUE(anyLineHas(lines, "101 Ayşe Yılmaz Papatyalar Tam Gün Elif Öğretmen 1.500,00 600,00 20,00 920,00 Borçlu"));
    EXPECT_TRUE(anyLineHas(lines, "102 Can Demir Laleler 300,00 450,00 0,00 -150,00 Alacaklı"));
    EXPECT_TRUE(anyLineHas(lines, "Genel Toplam Tutar : 1.800,00 1.050,00 20,00 770,00"));
}

// With September alone, student 101 keeps 1000 - 600 = 400, and the October debit and interest
// drop out of the lines and of the totals. The total stays at 1000 + 300 debit and 600 + 450 paid,
// which leaves 250.
TEST_F(SummaryTest, DateRangeRestrictsTheSumsOfTheMonthAndStudentLists)
{
    summaries::SummaryFilters september;
    september.from = QDate(2026, 9, 1);
    september.to = QDate(2026, 9, 30);
    QStringList lines = printedLines(build(3, september));
    EXPECT_TRUE(anyLineHas(lines, "Eylül Ayı 1.000,00 600,00 0,00 400,00"));
    EXPECT_FALSE(anyLineHas(lines, "Ekim Ayı"));
    EXPECT_TRUE(anyLineHas(lines, "Genel Toplam : 1.300,00 1.050,00 0,00 250,00"));

    // List 7 groups by payment type, so the October food debit takes its whole YEMEK line away
    // with it.
    lines = printedLines(build(7, september));
    EXPECT_TRUE(anyLineHas(lines, "AIDAT Aylık Aidat 1.000,00 600,00 0,00 400,00"));
    EXPECT_FALSE(anyLineHas(lines, "YEMEK"));
    EXPECT_TRUE(anyLineHas(lines, "Genel Toplam Tutar : 1.300,00 1.050,00 0,00 250,00"));

    // One end alone restricts nothing.
    september.to = QDate();
    EXPECT_TRUE(anyLineHas(printedLines(build(7, september)), "YEMEK Yemek Ücreti 500,00"));
}

// Rows of the daily mode carry no MAY: they make a line of their own beside the month's.
TEST_F(SummaryTest, RowsWithoutMonthNumberFormMonthLinesOfTheirOwn)
{
    // The last argument leaves MAY empty. The line is still labelled with the month of its date,
    // which is why two lines with the same name are expected.
    row(1, QDate(2026, 9, 20), "Gecikme Faizi", 7, "25", false);
    summaries::SummaryFilters ayse;
    // Both ends on one student: the other one has September rows as well and would raise the count
    // of month lines.
    ayse.studentFrom = ayse.studentTo = "101";
    const QStringList lines = printedLines(build(3, ayse));
    EXPECT_EQ(countIn(lines, "Eylül Ayı"), 2);
    // The interest of 7 stands alone here, and the numbered September line below keeps its 400
    // instead of becoming 407.
    EXPECT_TRUE(anyLineHas(lines, "Eylül Ayı 0,00 0,00 7,00 7,00"));
    EXPECT_TRUE(anyLineHas(lines, "Eylül Ayı 1.000,00 600,00 0,00 400,00"));
}

TEST_F(SummaryTest, SearchFieldsArePatternsAndTheStateIsTheCardsOwn)
{
    // List 10 names students who have rows, so the third card needs one before a filter can find
    // it.
    row(3, QDate(2026, 9, 1), "Borç", 80);
    summaries::SummaryFilters f;
    // The percent sign is the SQL wildcard: the pattern matches both names that begin with C and
    // passes over the one that does not.
    f.name = "C%";
    QStringList lines = printedLines(build(10, f));
    EXPECT_TRUE(anyLineHas(lines, "Can Demir"));
    EXPECT_TRUE(anyLineHas(lines, "Cem Ayrılan"));
    EXPECT_FALSE(anyLineHas(lines, "Ayşe"));
    // Added to the name pattern, not put in its place: both conditions must hold, so one of the
    // two earlier matches falls away.
    f.state = 2;  // "Ayrıldı"
    lines = printedLines(build(10, f));
    EXPECT_FALSE(anyLineHas(lines, "Can Demir"));
    EXPECT_TRUE(anyLineHas(lines, "Cem Ayrılan"));
    // Start from empty filters again, otherwise the name and the state above would still narrow
    // the next list.
    f = {};
    f.studentFrom = "102";
    f.studentTo = "103";
    f.typeCode = "AIDAT";
    lines = printedLines(build(4, f));
    EXPECT_FALSE(anyLineHas(lines, "Ayşe"));
    EXPECT_TRUE(anyLineHas(lines, "Öğrenci No : 102"));
}

// The totals line carries the figures of the status row seeded here, which agree with the rows:
// 1500 - 600 + 20 = 920. The line looked for in the middle is the fourth and last of the student's
// rows, the interest of 31 October.
TEST_F(SummaryTest, AccountListPrintsEveryLineWithTheStatusTotals)
{
    seed::status(db->conn(), 1, 1, {{"BORC", 1500.0}, {"ALACAK", 600.0}, {"FAIZ", 20.0}, {"TOPLAM", 920.0}});
    db->conn().commit();
    const QStringList lines = printedLines(build(1));
    EXPECT_TRUE(anyLineHas(lines, "Öğrenci No / Adı Soyadı : 101 / Ayşe Yılmaz"));
    EXPECT_TRUE(anyLineHas(lines, "4 31.10.2026 25 Gecikme Faizi Gecikme Faizi"));
    EXPECT_TRUE(anyLineHas(lines, "Toplam Tutar : 1.500,00 600,00 20,00 920,00"));
}

// Each line holds twelve month columns and a sum. September is 1000 - 600 = 400 and October 500 +
// 20 = 520, in the ninth and tenth columns, which makes 920.
TEST_F(SummaryTest, MonthlyMatrixRebuildsItsTableForEveryCard)
{
    QStringList lines = printedLines(build(16));
    EXPECT_EQ(rowsOf("TAHAKKUKAY"), 3);  // every card, one without rows too
    EXPECT_TRUE(anyLineHas(lines, "101 Ayşe Yılmaz 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 400,00 520,00 0,00 0,00 920,00"));
    EXPECT_TRUE(anyLineHas(lines, "103 Cem Ayrılan 0,00"));
    EXPECT_TRUE(anyLineHas(lines, "Toplam Tutar :"));
    // A second run replaces the first run's rows.
    row(2, QDate(2026, 12, 1), "Borç", 50);
    // The December debit lands in the twelfth column: -150 + 50 = -100. The count stays at three,
    // where a run that only added rows would have left six.
    lines = printedLines(build(16));
    EXPECT_EQ(rowsOf("TAHAKKUKAY"), 3);
    EXPECT_TRUE(anyLineHas(lines, "102 Can Demir 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 -150,00 0,00 0,00 50,00 -100,00"));
}

// The amounts on a line are the balance carried in, debit, paid, interest and the closing balance.
// For October that is 400 + 500 - 0 + 20 = 920, where 400 is what September left open. Student 102
// stands at -150 in each case and so is not listed.
TEST_F(SummaryTest, PeriodBalancesCarryTheEarlierRowsAndLeaveOutWhoOwesNothing)
{
    const struct {
        const char *name;
        QDate from, to;
        QStringList printed;
        QStringList absent;
    } cases[] = {
        {"October", QDate(2026, 10, 1), QDate(2026, 10, 31),
         {"101 Ayşe Yılmaz Papatyalar Tam Gün 400,00 500,00 0,00 20,00 920,00 Borçlu", "01.10.2026 - 31.10.2026"},
         {"Can Demir"}},
        {"September", QDate(2026, 9, 1), QDate(2026, 9, 30),
         {"101 Ayşe Yılmaz Papatyalar Tam Gün 0,00 1.000,00 600,00 0,00 400,00 Borçlu"}, {"Can Demir"}},
        // Without dates nothing is carried over and every row is in the period (counted once).
        {"no dates", QDate(), QDate(), {"101 Ayşe Yılmaz Papatyalar Tam Gün 0,00 1.500,00 600,00 20,00 920,00"}, {"Can Demir"}},
    };
    for (const auto &c : cases) {
        // Names the case in a failure message, since the checks below share the same lines for all
        // three.
        SCOPED_TRACE(c.name);
        summaries::SummaryFilters f;
        f.from = c.from;
        f.to = c.to;
        const QStringList lines = printedLines(build(22, f));
        for (const QString &p : c.printed)
            EXPECT_TRUE(anyLineHas(lines, p)) << p.toStdString() << "\n" << lines.join('\n').toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(anyLineHas(lines, a)) << a.toStdString();
        // One row in the table as well: a student who owes nothing is not stored, rather than
        // stored and hidden in print. It also shows that the row of the previous case was
        // replaced.
        EXPECT_EQ(rowsOf("AYLIKBAKIYE"), 1);
    }
    // A balance of exactly 0 is left out too.
    row(2, QDate(2026, 9, 20), "Borç", 150);
    // Empty dates take in the new row together with the old ones: 300 + 150 - 450 = 0.
    summaries::SummaryFilters f;
    const QStringList lines = printedLines(build(22, f));
    EXPECT_FALSE(anyLineHas(lines, "Can Demir"));
}

// A rebuild that fails is undone whole: the table keeps the last run's rows and the user is told.
TEST_F(SummaryTest, FailedRebuildLeavesThePreviousRowsAndSaysSo)
{
    // A good run comes first, so that there are earlier rows for the failed one to preserve.
    ASSERT_EQ(build(22).status, reports::BuildResult::Status::Ready);
    ASSERT_EQ(rowsOf("AYLIKBAKIYE"), 1);
    db->conn().execute("CREATE EXCEPTION NO_SECOND_ROW 'ikinci satır yazılamaz'");
    // The trigger lets the first row through and stops the second, so the failure comes in the
    // middle of the writing, when the old rows are already replaced.
    db->conn().execute("CREATE TRIGGER AYLIKBAKIYE_FAIL FOR AYLIKBAKIYE BEFORE INSERT AS BEGIN "
                       "IF (NEW.SIRA > 1) THEN EXCEPTION NO_SECOND_ROW; END");
    // Committed so that the trigger is in force when the rebuild inserts its rows.
    db->conn().commit();
    // 300 + 900 - 450 = 750, so this student now belongs in the list.
    row(2, QDate(2026, 9, 20), "Borç", 900);  // Can now owes: a second row to write
    const reports::BuildResult r = build(22);
    EXPECT_EQ(r.status, reports::BuildResult::Status::Failed);
    EXPECT_TRUE(r.message.contains("önceki liste olduğu gibi duruyor")) << r.message.toStdString();
    EXPECT_EQ(rowsOf("AYLIKBAKIYE"), 1);
    // The count alone could not tell the old row from a half-written new list; the code shows
    // whose row it is.
    EXPECT_EQ(db->conn().scalar("SELECT CARIKODU FROM AYLIKBAKIYE").toInt(), 101);
}

// Two workstations printing at once: the second waits for the first's rebuild and then writes
// its own rows; while the first holds the table, the second is refused and the table untouched.
TEST_F(SummaryTest, RebuildsAreSerialisedBetweenWorkstations)
{
    ASSERT_EQ(build(16).status, reports::BuildResult::Status::Ready);
    db::Connection other;
    other.open(db->params());
    // The second connection takes the lock row named after the table and then deletes the rows
    // without committing, which is the state of a rebuild half way through.
    db::holdLockRow(other, "TAHAKKUKAY", 1000, "meşgul");
    other.execute("DELETE FROM TAHAKKUKAY");

    // The lock is held for the whole of this call, so the short timeout from SetUp runs out and
    // the busy message comes back.
    const reports::BuildResult refused = build(16);
    EXPECT_EQ(refused.status, reports::BuildResult::Status::Failed);
    EXPECT_TRUE(refused.message.contains(summaries::rebuildBusyMessage())) << refused.message.toStdString();
    // Releases the lock and brings back the deleted rows. Three rows afterwards mean that the
    // refused rebuild removed nothing either.
    other.rollback();
    EXPECT_EQ(rowsOf("TAHAKKUKAY"), 3);

    // Asked while the other is still at it, a rebuild waits for it and then writes its own rows.
    summaries::setRebuildLockTimeout(5000);
    db::holdLockRow(other, "TAHAKKUKAY", 1000, "meşgul");
    other.execute("DELETE FROM TAHAKKUKAY");
    // The commit comes from another thread because this one is blocked inside build. Until the
    // join, the second connection belongs to that thread and must not be touched here.
    std::thread finishing([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.commit();
    });
    QElapsedTimer waited;
    waited.start();
    const QStringList lines = printedLines(build(16));
    // Needed before the connection is used again, and a std::thread destroyed while still joinable
    // would end the program.
    finishing.join();
    // Somewhat below the 200 ms of the sleep, because the timer starts after the thread does.
    EXPECT_GE(waited.elapsed(), 150);
    EXPECT_TRUE(anyLineHas(lines, "101 Ayşe Yılmaz"));
    // The other side committed its deletion, so these three rows were written by this rebuild.
    EXPECT_EQ(rowsOf("TAHAKKUKAY"), 3);

    // Both print in turn, each its own complete list.
    EXPECT_EQ(reports::buildReport(summaries::reportTemplate(16), context(other), {}).status,
              reports::BuildResult::Status::Ready);
    EXPECT_EQ(build(16).status, reports::BuildResult::Status::Ready);
    EXPECT_EQ(rowsOf("TAHAKKUKAY"), 3);
    other.close();
}

// Two outcomes are kept apart: Failed for input that makes no sense, Nothing for a sensible
// question without an answer. Reversed dates are tried on two plain lists and on one that rebuilds
// a table.
TEST_F(SummaryTest, BadInputIsRefusedAndAnEmptySelectionSaysSo)
{
    summaries::SummaryFilters f;
    f.from = QDate(2026, 10, 1);
    f.to = QDate(2026, 9, 1);
    for (const int mode : {1, 3, 22}) {
        const reports::BuildResult r = build(mode, f);
        EXPECT_EQ(r.status, reports::BuildResult::Status::Failed) << mode;
        EXPECT_TRUE(r.message.contains("İşlem Tarihi")) << r.message.toStdString();
    }
    f = {};
    // The middle character is the letter o, so the lower end is not a number.
    f.studentFrom = "1o1";
    f.studentTo = "200";
    EXPECT_EQ(build(10, f).status, reports::BuildResult::Status::Failed);
    f = {};
    f.name = "Zeynep";
    const reports::BuildResult none = build(10, f);
    EXPECT_EQ(none.status, reports::BuildResult::Status::Nothing);
    EXPECT_EQ(none.message, summaries::NothingToPrintMessage);
}

TEST_F(SummaryTest, AccrualReceiptListsPaymentsAndInterestWithTotalsPerCurrency)
{
    // A payment in a second currency, to show that amounts in different currencies are not added
    // together.
    row(1, QDate(2026, 10, 5), "Ödenen", 50, "AIDAT", true, "$");
    // The student is fixed and the dates vary; two null dates ask for the receipt without a date
    // limit.
    auto receipt = [&](const QDate &from, const QDate &to) {
        return reports::buildReport(summaries::accrualReceiptTemplate(), context(db->conn()),
                                    summaries::catalogueFilters(summaries::AccrualReceiptRequest{1, from, to}));
    };
    QStringList lines = printedLines(receipt(QDate(), QDate()));
    EXPECT_EQ(countIn(lines, "ÖDEME MAKBUZU"), 2);  // two copies
    EXPECT_EQ(countIn(lines, "Aylık Aidat 600,00 TL"), 2);
    EXPECT_EQ(countIn(lines, "Gecikme Faizi 20,00 TL"), 2);
    EXPECT_FALSE(anyLineHas(lines, "1.000,00"));  // debits are no part of a receipt
    // The lira sum takes the payment and the interest together, 600 + 20 = 620, and the 50 dollars
    // follow as a sum of their own.
    EXPECT_TRUE(anyLineHas(lines, "Yukarda Yazılı 620,00 TL 50,00 $ , borcuma mahsuben ödedim. Ayşe Yılmaz"));
    EXPECT_TRUE(anyLineHas(lines, "Selin Kaya"));

    // October drops the payment of 10 September, so the lira sum falls from 620 to the interest of
    // 20.
    lines = printedLines(receipt(QDate(2026, 10, 1), QDate(2026, 10, 31)));
    EXPECT_FALSE(anyLineHas(lines, "600,00"));
    EXPECT_TRUE(anyLineHas(lines, "Yukarda Yazılı 20,00 TL 50,00 $ ,"));

    // A range in proper order without rows gives Nothing; the reversed range after it is refused
    // as Failed.
    EXPECT_EQ(receipt(QDate(2027, 1, 1), QDate(2027, 1, 31)).status, reports::BuildResult::Status::Nothing);
    EXPECT_EQ(receipt(QDate(2026, 10, 31), QDate(2026, 10, 1)).status, reports::BuildResult::Status::Failed);
}

}  // namespace
