// "Makbuz Basımı": which payments the forms print, in which order, and what each form says.
#include "charges/receipts/receiptprints.h"
#include "fixture.h"

namespace {

using receipt_tests::ReceiptFixture;
using testing_support::anyLineHas;
using testing_support::countIn;
using testing_support::printedLines;
namespace receipts = charges::receipts;

// Builds receipt reports over five seeded payments and checks which receipts come out, in which
// order and with which texts. Tests go through build(), which turns a mode and a filter set into a
// template, a context and catalogue filters, and they then search the printed lines. Payments 1 to
// 3 belong to student 42, payments 4 and 5 to student 43, and payment n is looked for as receipt
// number 100 + n. SetUp has to register the reports and add the payments before a test body can
// build anything.
class ReceiptPrintTest : public ReceiptFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because payment() and context() come from the fixture it
        // prepares.
        ReceiptFixture::SetUp();
        receipts::registerReports();
        payment(1, 42, 1000, QDate(2026, 9, 5));
        payment(2, 42, 250.5, QDate(2026, 9, 20), "2");
        payment(3, 42, 300, QDate(2026, 10, 5));
        payment(4, 43, 700, QDate(2026, 9, 7));
        payment(5, 43, 90, QDate(2026, 9, 8), "99");  // a type code no payment type has
    }
    // The user name ends up on the form as the collector; left empty it stands for nobody logged
    // in.
    reports::BuildResult build(int mode, const receipts::ReceiptFilters &f, const QString &user = QString())
    {
        return reports::buildReport(receipts::receiptTemplate(mode), context(user), receipts::catalogueFilters(f));
    }
};

// Opened for student 42 the screen prints that student's receipts; emptying one of the two ids
// lifts the restriction, as any pair with an empty end does.
TEST_F(ReceiptPrintTest, PresetStudentRestrictsUntilOneEndIsCleared)
{
    receipts::ReceiptFilters f = receipts::filtersForStudent(42);
    EXPECT_EQ(f.studentId.from, "42");
    EXPECT_EQ(f.studentId.to, "42");
    reports::BuildResult built = build(1, f);
    QStringList lines = printedLines(built);
    EXPECT_EQ(countIn(lines, "Makbuz No : 101"), 3);  // three copies of each receipt
    EXPECT_TRUE(anyLineHas(lines, "Makbuz No : 103"));
    EXPECT_FALSE(anyLineHas(lines, "Makbuz No : 104"));

    f.studentId.to.clear();
    built = build(1, f);
    lines = printedLines(built);
    EXPECT_TRUE(anyLineHas(lines, "Makbuz No : 104"));
    // The payment of an unknown type has no receipt.
    EXPECT_FALSE(anyLineHas(lines, "Makbuz No : 105"));
}

TEST_F(ReceiptPrintTest, BulkReceiptGivesOneReceiptPerStudentWithALinePerPaymentAndTheSum)
{
    // A user is passed here so that the collector's name can be looked for on the receipt below.
    reports::BuildResult built = build(3, receipts::filtersForStudent(42), "mehmet");
    const QStringList lines = printedLines(built);
    // Mode 3 folds the student's three payments under a single title, where mode 1 prints three
    // copies per payment.
    EXPECT_EQ(countIn(lines, "ÖDEME MAKBUZU"), 1);
    EXPECT_EQ(countIn(lines, "Aylık Eğitim Ücreti 1.000,00 TL"), 1);
    EXPECT_EQ(countIn(lines, "Yemek Ücreti 250,50 TL"), 1);
    EXPECT_EQ(countIn(lines, "Aylık Eğitim Ücreti 300,00 TL"), 1);
    // 1000 + 250.5 + 300 = 1550.5, written the Turkish way with a dot for thousands and a comma
    // for decimals.
    EXPECT_TRUE(anyLineHas(lines, "Toplam : 1.550,50"));
    // Two of the three payments share a type, yet the sentence names each type once.
    EXPECT_TRUE(anyLineHas(lines, "Yukarda Yazılı 1.550,50 , Aylık Eğitim Ücreti, Yemek Ücreti ' na borcuma mahsuben "
                                   "aldım. Ayşe Yılmaz"));
    EXPECT_TRUE(anyLineHas(lines, "mehmet"));

    // Two students, whatever the order chosen: each gets one receipt with their own sum.
    receipts::ReceiptFilters all;
    all.order = 2;  // by due date mixes the students' payments
    // By due date the payments run 1, 4, 2, 3, so student 42 comes before and after student 43.
    // Grouping that compared neighbours alone would give three titles instead of two.
    built = build(3, all);
    const QStringList both = printedLines(built);
    EXPECT_EQ(countIn(both, "ÖDEME MAKBUZU"), 2);
    // The sum is payment 4 alone. Payment 5 (90) has the unknown type code and stays out,
    // otherwise this would read 790,00.
    EXPECT_TRUE(anyLineHas(both, "Toplam : 700,00"));
}

// Each receipt names the student of its own payment, even when the range covers several.
TEST_F(ReceiptPrintTest, EveryFormNamesThePaymentsOwnStudentAndTheCollector)
{
    receipts::ReceiptFilters f;
    f.studentId = {"43", "43"};
    for (const int mode : receipts::receiptModes()) {
        SCOPED_TRACE(mode);
        reports::BuildResult built = build(mode, f);
        const QStringList lines = printedLines(built);
        EXPECT_TRUE(anyLineHas(lines, "Aylin Demir"));
        EXPECT_FALSE(anyLineHas(lines, "Ayşe"));
        // No one logged in: the school's manager signs.
        EXPECT_TRUE(anyLineHas(lines, "Selin Kaya"));
    }
    reports::BuildResult special = build(4, f);
    const QStringList lines = printedLines(special);
    EXPECT_TRUE(anyLineHas(lines, "Aylık Eğitim Ücreti MAKBUZU"));
    // The form shows 143 for the student whose id is 43, so the printed number is not the id the
    // filter compares.
    EXPECT_TRUE(anyLineHas(lines, "Laleler / 143 No' lu Öğrenci"));
    EXPECT_TRUE(anyLineHas(lines, "Sayın Aylin Demir ' dan 07.09.2026 Tarihinde"));
    reports::BuildResult housing = build(2, f);
    EXPECT_TRUE(anyLineHas(printedLines(housing), "Daire No : 143"));
}

TEST_F(ReceiptPrintTest, FiltersAndOrders)
{
    // The expected lists follow from the seeded dates. 6 to 30 September takes payment 4 (7th) and
    // payment 2 (20th) but lists them in student order, 102 before 104. The lone start of 1
    // October would leave just 103 if it were applied, so four numbers show that it is ignored.
    const struct {
        const char *name;
        receipts::ReceiptFilters filters;
        QStringList receipts;  // the receipt numbers printed, in order
    } cases[] = {
        {"by student number, then date", {}, {"101", "102", "103", "104"}},
        {"value date range", [] { receipts::ReceiptFilters f; f.valueDate = {QDate(2026, 9, 6), QDate(2026, 9, 30)}; return f; }(),
         {"102", "104"}},
        {"a date range with one end empty restricts nothing",
         [] { receipts::ReceiptFilters f; f.accountDate = {QDate(2026, 10, 1), QDate()}; return f; }(),
         {"101", "102", "103", "104"}},
        {"type codes compared as text", [] { receipts::ReceiptFilters f; f.type = {"2", "2"}; return f; }(), {"102"}},
        {"class pattern as typed", [] { receipts::ReceiptFilters f; f.classPattern = "Lale%"; return f; }(), {"104"}},
        {"by due date", [] { receipts::ReceiptFilters f; f.order = 2; return f; }(), {"101", "104", "102", "103"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reports::BuildResult built = build(4, c.filters);
        QStringList numbers;
        for (const QString &l : printedLines(built)) {
            const int at = int(l.indexOf("Makbuz No : "));
            if (at >= 0) {
                // "Makbuz No : " is 12 characters long, so the number starts at at + 12 and ends
                // at the next space.
                const QString n = l.mid(at + 12).section(' ', 0, 0);
                // A repeat of the number just seen is dropped, so several lines of one receipt
                // count once. A number that came back after another one would be added again and
                // fail the comparison.
                if (numbers.isEmpty() || numbers.last() != n)
                    numbers << n;
            }
        }
        EXPECT_EQ(numbers, c.receipts);
    }
}

TEST_F(ReceiptPrintTest, BadInputIsRefusedAndNothingMatchingSaysSo)
{
    receipts::ReceiptFilters badId;
    // One unreadable end is enough to refuse the range, and the message has to name the field.
    badId.studentId = {"4x", "50"};
    reports::BuildResult r = build(1, badId);
    EXPECT_EQ(r.status, reports::BuildResult::Status::Failed);
    EXPECT_TRUE(r.message.contains("Öğrenci No")) << r.message.toStdString();

    receipts::ReceiptFilters reversed;
    // Both dates are valid by themselves; the refusal is for a start that lies after the end.
    reversed.valueDate = {QDate(2026, 10, 1), QDate(2026, 9, 1)};
    r = build(1, reversed);
    EXPECT_EQ(r.status, reports::BuildResult::Status::Failed);
    EXPECT_TRUE(r.message.contains("Valor Tarihi")) << r.message.toStdString();

    // The id is well formed but SetUp gives student 44 no payment, so the status is Nothing and
    // not Failed.
    receipts::ReceiptFilters none = receipts::filtersForStudent(44);
    r = build(1, none);
    EXPECT_EQ(r.status, reports::BuildResult::Status::Nothing);
    EXPECT_EQ(r.message, receipts::NoReceiptsMessage);
}

}  // namespace
