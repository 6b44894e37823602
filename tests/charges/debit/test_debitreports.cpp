// The rows of "Borç Listesi" and "Senet Raporu", and the texts of a promissory note.
#include "charges/debit/debitreports.h"
#include "fixture.h"
#include "ledger/money.h"

namespace {

using debit_tests::DebitFixture;
namespace debit = charges::debit;

// Checks the data behind the two debit reports without laying out a page: which debits are chosen,
// in what order, and how an amount and a note become text. SetUp stores four debits for student 5
// and one for student 6, and the row tests reduce a query's result to its ids. By date the four
// run 2, 5, 3, 1, unlike their insertion order, so a lost sort shows up.
class DebitReportsTest : public DebitFixture {
protected:
    void SetUp() override
    {
        DebitFixture::SetUp();
        addDebit(1, 5, QDate(2025, 3, 15), 300, "1");
        addDebit(2, 5, QDate(2025, 1, 15), 100, "2");
        addDebit(3, 5, QDate(2025, 2, 15), 200, "9");  // its type was deleted
        addDebit(4, 6, QDate(2025, 2, 1), 999, "1");   // another student
        // A null type, unlike the unknown type 9 of debit 3. The debt list drops both rows, the
        // notes keep both.
        addDebit(5, 5, QDate(2025, 2, 1), 50, QString());
    }
    // Keeps the order of the rows, so comparing the lists checks the sorting as well as the
    // selection.
    static QList<int> ids(const QList<QVariantMap> &rows)
    {
        QList<int> out;
        for (const QVariantMap &r : rows)
            out << r.value("SIRA").toInt();
        return out;
    }
};

TEST_F(DebitReportsTest, DebtListLeavesOutRowsWithoutAKnownType)
{
    const QList<QVariantMap> rows = ledger::debtListRows(db->conn(), 5);
    // Debit 2 (15 January) comes before debit 1 (15 March).
    EXPECT_EQ(ids(rows), (QList<int>{2, 1}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("ODEME_ADI").toString(), "Yemek Ücreti");
    EXPECT_EQ(rows[0].value("ADI").toString(), "Ece");
    EXPECT_EQ(rows[0].value("OGRETMEN").toString(), "Derya Hanım");
    EXPECT_DOUBLE_EQ(rows[1].value("TUTAR").toDouble(), 300);
}

struct RangeCase {
    const char *name;
    QDate from, to;
    // SIRA values in the order the query must return them.
    QList<int> expected;
};

class NoteRange : public DebitReportsTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(NoteRange, PrintsEveryDebitUnlessBothDatesAreGiven)
{
    const RangeCase c = GetParam();
    EXPECT_EQ(ids(ledger::promissoryNoteRows(db->conn(), 5, c.from, c.to)), c.expected);
}

// One date alone changes nothing: applied, 1 March would leave debit 1 and 31 January debit 2. In
// BothEndsIncluded, debit 5 lies on the first day and debit 1 on the last, so an exclusive bound
// at either end would lose a row.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteRange,
    ::testing::Values(RangeCase{"BothEmpty", {}, {}, {2, 5, 3, 1}},
                      RangeCase{"OnlyFrom", QDate(2025, 3, 1), {}, {2, 5, 3, 1}},
                      RangeCase{"OnlyTo", {}, QDate(2025, 1, 31), {2, 5, 3, 1}},
                      RangeCase{"BothEndsIncluded", QDate(2025, 2, 1), QDate(2025, 3, 15), {5, 3, 1}},
                      RangeCase{"NothingInRange", QDate(2025, 4, 1), QDate(2025, 4, 30), {}}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

struct SplitCase {
    double amount;
    const char *lira;
    const char *kurus;
};

class AmountSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(AmountSplit, LiraWithGroupingAndTwoDigitKurus)
{
    const auto parts = debit::splitAmount(GetParam().amount);
    EXPECT_EQ(parts.lira.toStdString(), GetParam().lira);
    EXPECT_EQ(parts.kurus.toStdString(), GetParam().kurus);
}

INSTANTIATE_TEST_SUITE_P(Cases, AmountSplit,
                         ::testing::Values(SplitCase{1500, "1.500", "00"}, SplitCase{1234.56, "1.234", "56"},
                                           SplitCase{12.3, "12", "30"}, SplitCase{0.07, "0", "07"},
                                           SplitCase{1000000.999, "1.000.001", "00"}, SplitCase{-45.5, "-45", "50"}));

TEST_F(DebitReportsTest, NoteCarriesTheLegalTextDebtorAndAmount)
{
    const QList<QVariantMap> rows = ledger::promissoryNoteRows(db->conn(), 5, {}, {});
    // last() needs a non-empty list. Without a range the last row is debit 1, the latest by date,
    // hence 300 and 15.03.2025 below.
    ASSERT_FALSE(rows.isEmpty());
    const QVariantMap school = debit::schoolRow(db->conn(), "1");
    const debit::PromissoryNote n = debit::promissoryNote(rows.last(), school, QDate(2025, 4, 2));
    // An exact comparison: the blank before 'ye and the two blanks after TL count.
    EXPECT_EQ(n.legalText,
              "İş bu emre muharrer senet mukabilinde 15.03.2025 tarihinde Çiçek Sok. 3 Ankara 'ye veyahut emrühavalesine "
              "yukarıda yazılı yalnız 300,00 TL  ödeyeceğim bedeli nakden ahzolunmuştur. İş bu bono vadesinde ödenmediği "
              "takdirde müteakip bonoların da muacceliyet kesbedeceğini, ihtilaf vukuunda Ankara Mahkemelerinin "
              "salahiyetini şimdiden kabul eylerim, okudum.");
    EXPECT_EQ(n.paymentType, "1");
    EXPECT_EQ(n.amount.lira, "300");
    EXPECT_EQ(n.amount.kurus, "00");
    EXPECT_EQ(n.issueDate, "02.04.2025");
    EXPECT_EQ(n.dueDate, "15.03.2025");
    EXPECT_EQ(n.debtorName, "Murat Yılmaz");
    EXPECT_EQ(n.debtorAddress, "Gül Sok. 8");
    EXPECT_EQ(n.debtorIdNo, "12345678901");
    EXPECT_EQ(n.amountText, "300,00");
}

}  // namespace
