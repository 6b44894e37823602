// The data behind the statement and the payment report.
#include "fixture.h"
#include "ledger/accountstatement.h"
#include "studentcard/cardprints.h"

using CardPrintsTest = CardFixture;

namespace {

// A row as the accrual writes it: the amount in TUTAR and in the column of its kind.
void accrual(db::Connection &c, int id, int student, const QString &kind, const QString &type, double amount, const QDate &d)
{
    // Every kind other than "Borç" and "Ödenen" falls through to FAIZ, so a misspelt kind would be
    // seeded as interest.
    const QString column = kind == "Borç" ? "BORC" : kind == "Ödenen" ? "ODENEN" : "FAIZ";
    seed::accrual(c, id, student, {{"ISLEMTUR", kind}, {"ODEMETURU", type}, {"TUTAR", amount}, {"ISLEMTARIHI", d}, {column, amount}});
}

}  // namespace

// Under defined types student 1 has debits of 600 + 400 = 1000, 400 paid and 25 interest. Accruals
// 5 and 6 are there to be left out, one for its undefined type and one for its student. Student 3
// has no accruals at all, which the last of these tests relies on. A changed amount here changes
// the expected totals of the statement and of the report.
class PrintsWithTypes : public CardFixture {
protected:
    void SetUp() override
    {
        // gtest calls just the overriding SetUp, so the base one must be called by hand, before
        // conn() is used.
        CardFixture::SetUp();
        seed::paymentType(conn(), 1, "1", "Aidat");
        seed::paymentType(conn(), 2, "25", "Gecikme Faizi");
        // A code defined twice must not count its rows twice.
        seed::paymentType(conn(), 3, "1", "Aidat (eski)");
        accrual(conn(), 1, 1, "Borç", "1", 600, {2026, 1, 1});
        accrual(conn(), 2, 1, "Borç", "1", 400, {2026, 2, 1});
        accrual(conn(), 3, 1, "Ödenen", "1", 400, {2026, 1, 15});
        accrual(conn(), 4, 1, "Gecikme Faizi", "25", 25, {2026, 3, 1});
        accrual(conn(), 5, 1, "Borç", "99", 1000, {2026, 3, 1});  // type not defined: left out
        accrual(conn(), 6, 2, "Borç", "1", 50, {2026, 3, 1});     // another student
        conn().commit();
    }
};

// Remaining is 1000 - 400 + 25 = 625. Of student 1's five accruals the one with type 99 drops out,
// which leaves four. A plain join on the type code would list the three rows of code "1" twice and
// return seven.
TEST_F(PrintsWithTypes, StatementRemainingIsDebitLessPaidPlusInterest)
{
    const auto st = ledger::readAccountStatement(conn(), 1);
    EXPECT_EQ(st.rows.size(), 4);
    EXPECT_DOUBLE_EQ(st.totals.debit, 1000);
    EXPECT_DOUBLE_EQ(st.totals.paid, 400);
    EXPECT_DOUBLE_EQ(st.totals.interest, 25);
    EXPECT_DOUBLE_EQ(st.totals.remaining(), 625);
    // Statement order: by date.
    EXPECT_EQ(st.rows[1].value("ISLEMTUR").toString(), "Ödenen");
}

TEST_F(PrintsWithTypes, PaymentReportTotals)
{
    // The debits that count, 700 + 300, and the payment of 400 add up to the same sums as the
    // accruals from SetUp; keep the two in step. The 25 of interest is found in the accruals
    // alone.
    seed::debit(conn(), 1, 1, 700, {{"ODEMETURU", "1"}, {"ISLEMTAR", QDate(2026, 2, 1)}});
    seed::debit(conn(), 2, 1, 300, {{"ODEMETURU", "1"}, {"ISLEMTAR", QDate(2026, 1, 1)}});
    // Type 77 is not defined and the next row belongs to student 2, so neither may enter the total
    // of 1000.
    seed::debit(conn(), 3, 1, 5000, {{"ODEMETURU", "77"}, {"ISLEMTAR", QDate(2026, 1, 1)}});
    seed::debit(conn(), 4, 2, 90, {{"ODEMETURU", "1"}, {"ISLEMTAR", QDate(2026, 1, 1)}});
    seed::payment(conn(), 1, 1, 400, {{"ODEMETURU", "1"}, {"ODEMETARIHI", QDate(2026, 1, 15)}, {"DEKONTNO", "Nakit"}});
    conn().commit();
    const auto r = studentcard::paymentReport(conn(), 1);
    ASSERT_EQ(r.debits.size(), 2);
    EXPECT_DOUBLE_EQ(r.debits[0].value("TUTAR").toDouble(), 300);  // by ISLEMTAR
    // Code "1" is defined twice; the text is expected from the definition with id 1, not from
    // "Aidat (eski)".
    EXPECT_EQ(r.debits[0].value("TURACIKLAMA").toString(), "Aidat");
    EXPECT_DOUBLE_EQ(r.debitTotal, 1000);
    ASSERT_EQ(r.payments.size(), 1);
    EXPECT_DOUBLE_EQ(r.paidTotal, 400);
    EXPECT_DOUBLE_EQ(r.interestTotal, 25);
    EXPECT_DOUBLE_EQ(r.remaining(), 625);
}

// Before the first accrual there is no statement: what was paid is still what the report lists.
TEST_F(PrintsWithTypes, PaymentReportAgreesWithItsPaymentsBeforeAnyAccrual)
{
    seed::debit(conn(), 1, 3, 15000, {{"ODEMETURU", "1"}, {"ISLEMTAR", QDate(2026, 1, 1)}});
    seed::payment(conn(), 1, 3, 3000, {{"ODEMETURU", "1"}, {"ODEMETARIHI", QDate(2026, 1, 15)}});
    seed::payment(conn(), 2, 3, 400, {{"ODEMETURU", "1"}, {"ODEMETARIHI", QDate(2026, 2, 15)}});
    conn().commit();
    const auto r = studentcard::paymentReport(conn(), 3);
    // 3000 + 400 is summed from the payments themselves; totals taken from the accruals would be 0
    // here. Remaining is then 15000 - 3400 + 0 = 11600.
    EXPECT_DOUBLE_EQ(r.paidTotal, 3400);
    EXPECT_DOUBLE_EQ(r.interestTotal, 0);
    EXPECT_DOUBLE_EQ(r.remaining(), 11600);
}

// Both cards have id 1 and number 1, so the school alone tells them apart. An id that does not
// exist gives an empty row, not an error.
TEST_F(CardPrintsTest, StudentRowIsTheCardsOwnSchool)
{
    addStudent(1, 1, "Cem", "Ay", "1");
    addStudent(1, 1, "Başka", "Okul", "2");
    EXPECT_EQ(studentcard::studentRow(conn(), 1, "2").value("ADI").toString(), "Başka");
    EXPECT_TRUE(studentcard::studentRow(conn(), 5, "1").isEmpty());
}
