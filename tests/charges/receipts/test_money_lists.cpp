// "Öğrenci Borç Raporu" and "Aidat Gelirler Raporu": which rows the lists print and in which order.
#include "charges/receipts/moneylists.h"
#include "fixture.h"

namespace {

using receipt_tests::ReceiptFixture;
using testing_support::anyLineHas;
using testing_support::countIn;
using testing_support::printedLines;
namespace receipts = charges::receipts;

// Finds out from the printed lines which rows a list holds. Each debit and payment of SetUp has an
// amount of its own within its list, so an amount is enough to recognise a row.
class MoneyListTest : public ReceiptFixture {
protected:
    void SetUp() override
    {
        ReceiptFixture::SetUp();
        // Runs again before each test, so registering the same reports repeatedly in one process
        // has to work.
        receipts::registerReports();
        debit(1, 42, 1500, QDate(2026, 9, 1));
        debit(2, 43, 1200, QDate(2026, 8, 1));
        debit(3, 44, 800, QDate(2026, 10, 1), "2");
        debit(4, 45, 999, QDate(2026, 9, 1));        // withdrawn
        debit(5, 42, 55, QDate(2026, 9, 2), "99");   // unknown type
        payment(1, 42, 1000, QDate(2026, 9, 5));
        payment(2, 43, 600, QDate(2026, 9, 3), "1", {{"DEKONTNO", "Banka"}, {"BANKNO", "B1"}});
        payment(3, 45, 444, QDate(2026, 9, 4));      // withdrawn
        payment(4, 44, 33, QDate(2026, 9, 6), "99");  // unknown type
    }
    // The names on the list's lines, in print order.
    QStringList students(reports::BuildResult built, const QStringList &candidates = {"Ayşe", "Aylin", "Ay Kaya", "Cem"})
    {
        // A name counts when a space follows it or the line ends with it. Repeats are kept, so a
        // student printed on two lines appears twice and an expected list also fixes the number of
        // rows.
        QStringList out;
        for (const QString &l : printedLines(built))
            for (const QString &c : candidates)
                if (l.contains(c + " ") || l.endsWith(c))
                    out << c;
        return out;
    }
    // The mode picks the template: 1 is the plain list, 2 the one grouped by student.
    reports::BuildResult debts(int mode, const receipts::DebtListFilters &f)
    {
        return reports::buildReport(receipts::debtTemplate(mode), context(), receipts::catalogueFilters(f));
    }
    reports::BuildResult payments(const receipts::PaymentListFilters &f)
    {
        return reports::buildReport(receipts::paymentTemplate(), context(), receipts::catalogueFilters(f));
    }
};

TEST_F(MoneyListTest, ListsLeaveOutWithdrawnStudentsAndUnknownTypes)
{
    receipts::DebtListFilters d;
    reports::BuildResult built = debts(1, d);
    QStringList lines = printedLines(built);
    EXPECT_FALSE(anyLineHas(lines, "999,00"));
    EXPECT_FALSE(anyLineHas(lines, "55,00"));
    // 1500 + 1200 + 800. The total is checked as well as the rows, because a debit that is hidden
    // but still summed would only show here: with the 999 it would be 4.499,00.
    EXPECT_TRUE(anyLineHas(lines, "Tutar Toplam : 3.500,00"));

    built = payments({});
    lines = printedLines(built);
    EXPECT_FALSE(anyLineHas(lines, "444,00"));
    EXPECT_FALSE(anyLineHas(lines, "33,00"));
    // 1000 + 600, without the 444 and the 33.
    EXPECT_TRUE(anyLineHas(lines, "Tutar Toplam : 1.600,00"));
}

// The name boxes are LIKE patterns as typed: "Ay%" starts with "Ay", "Ay" is the name "Ay".
TEST_F(MoneyListTest, NamePatternsKeepTheUsersWildcardsAndAddNone)
{
    receipts::DebtListFilters f;
    // By student number, which fixes the expected sequence as 142, 143, 144.
    f.order = 0;
    f.name = "Ay%";
    EXPECT_EQ(students(debts(1, f)), (QStringList{"Ayşe", "Aylin", "Ay Kaya"}));
    f.name = "Ay";
    EXPECT_EQ(students(debts(1, f)), QStringList{"Ay Kaya"});
    // The underscore stands for exactly one character, here the y.
    f.name = "A_lin";
    EXPECT_EQ(students(debts(1, f)), QStringList{"Aylin"});
}

TEST_F(MoneyListTest, DebtOrdersFollowTheirCaptions)
{
    // In the last case Laleler comes before Papatyalar, so 143 and 144 precede 142.
    const struct {
        int order;
        QStringList students;
    } cases[] = {
        {0, {"Ayşe", "Aylin", "Ay Kaya"}},  // "Öğrenci Numarasına Göre Sırala": 142, 143, 144
        {1, {"Aylin", "Ayşe", "Ay Kaya"}},  // "İşlem Tarihine Göre Sırala": August, September, October
        {2, {"Aylin", "Ay Kaya", "Ayşe"}},  // the empty choice: by class, then number
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        receipts::DebtListFilters f;
        f.order = c.order;
        EXPECT_EQ(students(debts(1, f)), c.students);
    }
}

TEST_F(MoneyListTest, ExpenseListGroupsTheDebitsByStudentWithTheirTotals)
{
    // A second debit for Ayşe: her group adds up to 1500 + 250 = 1750, and the whole list to 3500
    // + 250 = 3750.
    debit(6, 42, 250, QDate(2026, 10, 1));
    receipts::DebtListFilters f;  // by date on opening; the grouped list keeps each student together
    reports::BuildResult built = debts(2, f);
    const QStringList lines = printedLines(built);
    EXPECT_TRUE(anyLineHas(lines, "ÖĞRENCİLERİN TAHAKKUK ETTİKLERİ GİDER LİSTESİ"));
    // The student's heading appears once although two debits stand below it.
    EXPECT_EQ(countIn(lines, "142 Ayşe Yılmaz"), 1);
    EXPECT_TRUE(anyLineHas(lines, "Toplam : 1.750,00"));
    EXPECT_TRUE(anyLineHas(lines, "Toplam : 1.200,00"));
    EXPECT_TRUE(anyLineHas(lines, "Tutar Toplam : 3.750,00"));
}

TEST_F(MoneyListTest, PaymentFiltersAndRefusals)
{
    receipts::PaymentListFilters f;
    // The filter holds a position in the list of choices, so it is looked up by its text and
    // survives a new order of that list.
    f.method = int(receipts::paymentMethodChoices().indexOf("Banka"));
    EXPECT_EQ(students(payments(f)), QStringList{"Aylin"});
    // Emptied between the cases, so each filter is tested alone.
    f = {};
    f.bankNo = "B1";
    EXPECT_EQ(students(payments(f)), QStringList{"Aylin"});
    f = {};
    // Leaves out Aylin's payment of the 3rd. The one of the 4th lies in the range but belongs to
    // the withdrawn student.
    f.date = {QDate(2026, 9, 4), QDate(2026, 9, 30)};
    EXPECT_EQ(students(payments(f)), QStringList{"Ayşe"});
    f = {};
    f.order = 1;  // by payment date
    EXPECT_EQ(students(payments(f)), (QStringList{"Aylin", "Ayşe"}));

    f = {};
    // Text that is no number must fail, not be dropped as if the box were empty.
    f.studentNo = "yüz";
    reports::BuildResult r = payments(f);
    EXPECT_EQ(r.status, reports::BuildResult::Status::Failed);
    f = {};
    // The range ends before it begins. The message has to name the box concerned.
    f.date = {QDate(2026, 9, 30), QDate(2026, 9, 1)};
    r = payments(f);
    EXPECT_EQ(r.status, reports::BuildResult::Status::Failed);
    EXPECT_TRUE(r.message.contains("İşlem Tarihi")) << r.message.toStdString();
    f = {};
    // A valid filter that matches no row is not a failure: it has its own status and message.
    f.studentNo = "145";  // withdrawn
    r = payments(f);
    EXPECT_EQ(r.status, reports::BuildResult::Status::Nothing);
    EXPECT_EQ(r.message, receipts::NoPaymentsMessage);
}

}  // namespace
