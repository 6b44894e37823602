// The status rows searched with their cards, on a real database.
#include "fixture.h"

#include "db/query.h"
#include "ledger/rows.h"
#include "ledger/status.h"

#include <functional>

using ledger_tests::LedgerFixture;

namespace {

// Runs the status search against a small set of cards and accrued rows and checks which students
// come back and in what order. SetUp seeds both tables, and found() turns a search into SQL, binds
// its values, runs it and reduces the rows to student numbers. The tests share that seed, so a
// change to one card or row can shift the expected lists of several cases. The last two tests call
// statusSearch directly, to look at computed columns and at a refused input.
class StatusSearchTest : public LedgerFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since the seeding below uses conn().
        LedgerFixture::SetUp();
        // The numbers deliberately run in another order than the ids, so sorting by number (10,
        // 20, 30) cannot be mistaken for sorting by id (30, 10, 20). The two legal marks sit on
        // different cards, and two cards have them null.
        const struct {
            int id, number;
            const char *name, *surname, *teacher, *className, *state, *schoolType, *sued, *warned;
        } cards[] = {
            {1, 30, "Çağla", "Yılmaz", "Elif", "Papatya", "NORMAL", "Tam Gün", "True", "False"},
            {2, 10, "Deniz", "Kaya", "Elif", "Lale", "AYRILDI", "Yarım Gün (Sabah)", "False", "True"},
            {3, 20, "Ada", "Şahin", "Zeynep", "Lale", "NORMAL", "Tam Gün", nullptr, nullptr},
            {4, 40, "Ilgaz", "Ak", "Zeynep", "Papatya", "NORMAL", "Tam Gün", nullptr, nullptr},  // never accrued
        };
        // A null mark pointer is turned into an empty QVariant, so the column is stored as null
        // and not as a text.
        for (const auto &c : cards)
            seed::student(conn(), c.id,
                          {{"CARIKODU", c.number}, {"ADI", c.name}, {"SOYADI", c.surname}, {"UNVANI", c.teacher},
                           {"GRUBU", c.className}, {"ISLEM", c.state}, {"NOT1", c.schoolType},
                           {"BELGE5", c.sued ? QVariant(c.sued) : QVariant()},
                           {"BELGE7", c.warned ? QVariant(c.warned) : QVariant()}});
        // Row 1 adds up as 1000 - 400 + 10 = 610. The balances 610, 0.5 and 0 fall on different
        // sides of the limits used in the cases. Card 4 has no row and row 4 has no card, so a
        // search without filters gives three students.
        const struct {
            int sira, student;
            double debit, paid, interest, balance;
            const char *currency;
            QVariant yearly;
        } rows[] = {
            {1, 1, 1000, 400, 10, 610, "TL", 1200.0},
            {2, 2, 500, 499.5, 0, 0.5, "$", QVariant()},  // owes 0.50: a debtor above 0, not above 1
            {3, 3, 300, 300, 0, 0, "TL", 300.0},
            {4, 9, 100, 0, 0, 100, "TL", QVariant()},  // no card: not listed
        };
        for (const auto &r : rows)
            seed::status(conn(), r.sira, r.student,
                         {{"BORC", r.debit}, {"ALACAK", r.paid}, {"FAIZ", r.interest}, {"TOPLAM", r.balance},
                          {"BIRIM", r.currency}, {"YTOPLAM", r.yearly}});
    }
    // Returns student numbers in the order the query delivers them, so a case checks filter and
    // sort together.
    QList<int> found(const ledger::StatusSearch &search, ledger::StatusSort sort)
    {
        QString error;
        const auto select = ledger::statusSearch(search, sort, &error);
        EXPECT_TRUE(select.has_value()) << error.toStdString();
        // EXPECT_TRUE only records the failure and goes on; leaving here keeps the empty optional
        // from being dereferenced below.
        if (!select)
            return {};
        // The search hands over its ordering apart from the select, so the caller has to join the
        // two.
        db::Query q(conn(), select->select + " ORDER BY " + select->orderBy);
        q.bindAll(select->params).exec();
        QList<int> out;
        for (const QVariantMap &r : ledger::readRows(q))
            out << r.value("CARIKODU").toInt();
        return out;
    }
};

TEST_F(StatusSearchTest, FilledFieldsNarrowTheRowsAndTheChoiceOrdersThem)
{
    using ledger::StatusSort;
    using Op = ledger::PriceCondition::Op;
    // Each case changes only the fields it names on a default search. By name the order is Ada,
    // Çağla, Deniz, hence 20, 30, 10; by class both Lale cards come first, by number, and then
    // Papatya. The balance limits are strict: above 0 leaves out number 20, whose balance is
    // exactly 0. The blanks around 20 in the number case must be ignored.
    const struct {
        const char *what;
        std::function<void(ledger::StatusSearch &)> fill;
        StatusSort sort;
        QList<int> numbers;
    } cases[] = {
        {"every accrued student by number", [](auto &) {}, StatusSort::ByNumber, {10, 20, 30}},
        {"as written", [](auto &) {}, StatusSort::Stored, {30, 10, 20}},
        {"by name", [](auto &) {}, StatusSort::ByName, {20, 30, 10}},
        {"by surname", [](auto &) {}, StatusSort::BySurname, {10, 20, 30}},
        {"by class then number", [](auto &) {}, StatusSort::ByClass, {10, 20, 30}},
        {"above 1", [](auto &s) { s.balanceAbove = 1; }, StatusSort::ByNumber, {30}},
        {"above 0 takes the 0.50", [](auto &s) { s.balanceAbove = 0; }, StatusSort::ByNumber, {10, 30}},
        {"price greater", [](auto &s) { s.price = ledger::PriceCondition{Op::Greater, 0.25}; }, StatusSort::ByNumber, {10, 30}},
        {"price less", [](auto &s) { s.price = ledger::PriceCondition{Op::Less, 1}; }, StatusSort::ByNumber, {10, 20}},
        {"price equal", [](auto &s) { s.price = ledger::PriceCondition{Op::Equal, 610}; }, StatusSort::ByNumber, {30}},
        {"currency", [](auto &s) { s.currency = "$"; }, StatusSort::ByNumber, {10}},
        {"school type", [](auto &s) { s.schoolType = "Tam Gün"; }, StatusSort::ByNumber, {20, 30}},
        {"state equal", [](auto &s) { s.state = "AYRILDI"; }, StatusSort::ByNumber, {10}},
        {"state as a pattern", [](auto &s) { s.stateLike = "NOR%"; }, StatusSort::ByNumber, {20, 30}},
        {"sued", [](auto &s) { s.mark = ledger::LegalMark::Sued; }, StatusSort::ByNumber, {30}},
        {"warned", [](auto &s) { s.mark = ledger::LegalMark::Warned; }, StatusSort::ByNumber, {10}},
        {"enforcement: nobody", [](auto &s) { s.mark = ledger::LegalMark::Enforcement; }, StatusSort::ByNumber, {}},
        {"teacher and class", [](auto &s) { s.teacher = "Elif"; s.className = "Lale"; }, StatusSort::ByNumber, {10}},
        {"number", [](auto &s) { s.studentNo = " 20 "; }, StatusSort::ByNumber, {20}},
        {"a quote is a value", [](auto &s) { s.surname = "Kaya' OR '1'='1"; }, StatusSort::ByNumber, {}},
    };
    for (const auto &c : cases) {
        // A new search for each case keeps one case's filters from narrowing the next.
        ledger::StatusSearch search;
        c.fill(search);
        EXPECT_EQ(found(search, c.sort), c.numbers) << c.what;
    }
}

TEST_F(StatusSearchTest, ComputedBalancesKeepAnEmptyYearlyTotalEmpty)
{
    const auto select = ledger::statusSearch({}, ledger::StatusSort::ByNumber);
    ASSERT_TRUE(select);
    db::Query q(conn(), select->select + " ORDER BY " + select->orderBy);
    q.exec();
    const ledger::Rows rows = ledger::readRows(q);
    // Stops the test here on a wrong count, because the lines below index into the rows.
    ASSERT_EQ(rows.size(), 3);
    // Sorted by number, the first row is student 10, seeded without a yearly total, and the third
    // is student 30.
    EXPECT_TRUE(rows[0].value("YTOPLAM").isNull());
    EXPECT_TRUE(rows[0].value("YKALAN").isNull());
    // 1200 for the year less 400 paid leaves 800.
    EXPECT_DOUBLE_EQ(rows[2].value("YKALAN").toDouble(), 800.0);
    EXPECT_DOUBLE_EQ(rows[2].value("BAKIYE").toDouble(), 610.0);
}

TEST_F(StatusSearchTest, AStudentNumberThatIsNoNumberIsRefused)
{
    ledger::StatusSearch search;
    // The second character is the letter O, so the text looks like 20 but does not parse as a
    // number.
    search.studentNo = "2O";
    QString error;
    // A refusal shows in two ways, an empty result and a message in error; no query is run.
    EXPECT_FALSE(ledger::statusSearch(search, ledger::StatusSort::ByNumber, &error));
    EXPECT_EQ(error, "Öğrenci No bir tam sayı olmalıdır.");
}

}  // namespace
