// The rules the subsystems share: what counts as paid, who is enrolled, the interest marks.
#include "fixture.h"

#include "db/query.h"
#include "ledger/rules.h"

using ledger_tests::LedgerFixture;

namespace {

// Pins the shared ledger rules, first as plain calls on text and then as queries on the fixture's
// database. The mark checks need no rows, so they run without a fixture. The paid total and the
// enrolled condition are tested by writing payments or cards and then reading them back through
// the rule, so the stored form of a value, padded or null, is part of what is tested.
TEST(LedgerMarks, LateInterestAndExemptionIgnoreTrailingBlanksOnly)
{
    // Covers both sides of each boundary: blanks after the value are ignored, while a leading
    // blank, a longer code such as 250 or a change of case makes it a different value. Null and
    // the empty string carry neither mark.
    const struct {
        ledger::Text value;
        bool interest;
        bool exempt;
    } cases[] = {
        {QStringLiteral("25"), true, false},
        {QStringLiteral("25  "), true, false},  // CHAR-padded rows of older files
        {QStringLiteral(" 25"), false, false},
        {QStringLiteral("250"), false, false},
        {std::nullopt, false, false},
        {QStringLiteral("Faiz İşlemesin"), false, true},
        {QStringLiteral("Faiz İşlemesin "), false, true},
        {QStringLiteral("faiz işlemesin"), false, false},
        {QString(), false, false},
    };
    for (const auto &c : cases) {
        // An empty optional must not be dereferenced, so the failure message gets a word of its
        // own for it.
        const std::string shown = c.value ? c.value->toStdString() : "NULL";
        EXPECT_EQ(ledger::isLateInterestType(c.value), c.interest) << shown;
        EXPECT_EQ(ledger::isInterestExempt(c.value), c.exempt) << shown;
    }
}

class PaidTotalTest : public LedgerFixture {};

TEST_F(PaidTotalTest, LeavesLateInterestAndUntypedPaymentsOut)
{
    // Student 8 holds one row of each kind: 100 + 250.5 count and give 350.5, while 40 and 3 are
    // interest and 7 has no type.
    const struct {
        int sira;
        int student;
        double amount;
        QVariant type;
    } rows[] = {
        {1, 8, 100.0, "1"},    {2, 8, 250.5, "3"}, {3, 8, 40.0, "25"}, {4, 8, 7.0, QVariant()},
        {5, 8, 3.0, "25 "},    // padded interest is still interest
        {6, 9, 1000.0, "1"},   // another student
        {7, 0, 500.0, "1"},    // a general row
        {8, 10, 60.0, "25"},   // only interest
    };
    for (const auto &r : rows)
        addPayment(r.sira, r.student, QDate(2025, 1, 10), r.amount, r.type);

    // Student 10 has nothing but interest and 77 has no rows at all; both must come out as 0.
    const struct {
        qint64 student;
        double paid;
    } cases[] = {{8, 350.5}, {9, 1000.0}, {ledger::GeneralAccountId, 500.0}, {10, 0.0}, {77, 0.0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ledger::studentPaidTotal(conn(), c.student), c.paid) << c.student;
}

TEST_F(PaidTotalTest, EnrolledConditionKeepsOnlyNormalCards)
{
    addCard(1, "1", "Ada", "NORMAL");
    addCard(2, "1", "Can", "AYRILDI");
    addCard(3, "1", "Ece", QVariant());
    addCard(4, "1", "Irmak", "NORMAL  ");
    // The joined query knows the card table only as K, so the condition has to put the given alias
    // before its column; an empty alias must leave the column bare.
    const struct {
        QString alias;
        QString sql;
    } cases[] = {
        {QString(), "SELECT ADI FROM KART WHERE %1 ORDER BY SIRA"},
        {"K", "SELECT K.ADI FROM KART K JOIN ODEME O ON O.KARTID = K.SIRA WHERE %1 ORDER BY K.SIRA"},
    };
    // One payment for each card lets the inner join keep all four cards once, so both queries
    // share one expected list.
    for (int s = 1; s <= 4; ++s)
        addPayment(s, s, QDate(2025, 1, 1), 1.0, "1");
    for (const auto &c : cases) {
        db::Query q(conn(), c.sql.arg(ledger::enrolledCondition(c.alias)));
        // The condition text carries a placeholder, not the state itself, so whoever uses it must
        // also bind this parameter.
        q.bind(ledger::EnrolledParameter, ledger::EnrolledState).exec();
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        EXPECT_EQ(names, QStringList({"Ada", "Irmak"})) << c.alias.toStdString();
    }
}

}  // namespace
