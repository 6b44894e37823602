// The account statement every document prints: which rows, in which order, the running balance
// and totals that close the columns above them.
#include "ledger/accountstatement.h"
#include "ledger/statements.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        seed::paymentType(db->conn(), 1, "1", "Aidat");
        seed::paymentType(db->conn(), 2, "25", "Gecikme Faizi");
        db->conn().commit();
    }
    // A row as the accrual writes it: the amount in TUTAR and in the column of its kind, and the
    // engine's own per-row balance in KALAN.
    void row(int sirakod, int student, const char *kind, const char *type, const QDate &date, double tutar,
             double borc, double odenen, double faiz, double kalan)
    {
        auto orNull = [](double v) { return v == 0 ? QVariant() : QVariant(v); };
        seed::accrual(db->conn(), sirakod, student,
                      {{"ISLEMTUR", QString::fromUtf8(kind)}, {"ODEMETURU", type}, {"ISLEMTARIHI", date}, {"TUTAR", tutar},
                       {"BORC", orNull(borc)}, {"ODENEN", orNull(odenen)}, {"FAIZ", orNull(faiz)}, {"KALAN", kalan}});
        db->conn().commit();
    }
    static QList<double> column(const ledger::AccountStatement &s, const char *name)
    {
        QList<double> out;
        for (const QVariantMap &r : s.rows)
            out << r.value(QString::fromLatin1(name)).toDouble();
        return out;
    }
    std::unique_ptr<testing_support::TestDatabase> db;
};

// A monthly accrual: debit 100 on 5 January, 2 % a month, a payment of 30 on 10 February, three
// interest rows. Month-walk rows carry earlier interest in TUTAR (2.04, 2.08), FAIZ does not.
TEST_F(StatementTest, InterestIsTheSumOfFaizAndEveryLineCarriesTheRunningBalance)
{
    row(1, 1, "Borç", "1", {2026, 1, 5}, 100, 100, 0, 0, 100);
    row(2, 1, "Gecikme Faizi", "25", {2026, 1, 31}, 2, 0, 0, 2, 102);
    row(3, 1, "Gecikme Faizi", "25", {2026, 2, 28}, 2.04, 0, 0, 2, 102);
    row(4, 1, "Gecikme Faizi", "25", {2026, 3, 31}, 2.08, 0, 0, 2, 102);
    row(5, 1, "Ödenen", "1", {2026, 2, 10}, 30, 0, 30, 0, 70);

    const ledger::AccountStatement s = ledger::readAccountStatement(db->conn(), 1);
    ASSERT_EQ(s.rows.size(), 5);
    EXPECT_EQ(column(s, "SIRAKOD"), (QList<double>{1, 2, 5, 3, 4}));
    EXPECT_EQ(column(s, "KALAN"), (QList<double>{100, 102, 72, 74, 76}));
    EXPECT_DOUBLE_EQ(s.totals.debit, 100);
    EXPECT_DOUBLE_EQ(s.totals.paid, 30);
    EXPECT_DOUBLE_EQ(s.totals.interest, 6);
    EXPECT_DOUBLE_EQ(s.totals.remaining(), s.rows.last().value("KALAN").toDouble());
    // Printing writes nothing: the engine's per-row balances stay in the table.
    EXPECT_DOUBLE_EQ(db->conn().scalar("SELECT KALAN FROM TAHAKKUK WHERE SIRAKOD = 4").toDouble(), 102);
}

TEST_F(StatementTest, OnlyTheStudentsRowsOfDefinedTypesCountOnce)
{
    // A code defined twice must not print its rows twice.
    seed::paymentType(db->conn(), 3, "1", "Aidat (eski)");
    db->conn().commit();
    row(1, 1, "Borç", "1", {2026, 1, 1}, 600, 600, 0, 0, 0);
    row(2, 1, "Borç", "99", {2026, 1, 2}, 1000, 1000, 0, 0, 0);  // type deleted since
    row(3, 2, "Borç", "1", {2026, 1, 3}, 50, 50, 0, 0, 0);       // another student
    row(4, 1, "Ödenen", "1", {2026, 1, 15}, 400, 0, 400, 0, 0);

    const ledger::AccountStatement s = ledger::readAccountStatement(db->conn(), 1);
    EXPECT_EQ(column(s, "SIRAKOD"), (QList<double>{1, 4}));
    EXPECT_DOUBLE_EQ(s.totals.remaining(), 200);
    EXPECT_TRUE(ledger::readAccountStatement(db->conn(), 7).rows.isEmpty());
}

TEST_F(StatementTest, SameDayRowsFollowTypeThenPaidAmountThenTheOrderWritten)
{
    const QDate day(2026, 3, 1);
    row(1, 1, "Ödenen", "25", day, 5, 0, 5, 0, 0);
    row(2, 1, "Ödenen", "1", day, 80, 0, 80, 0, 0);
    row(3, 1, "Borç", "1", day, 100, 100, 0, 0, 0);
    row(4, 1, "Ödenen", "1", day, 20, 0, 20, 0, 0);
    row(5, 1, "Borç", "1", day, 10, 10, 0, 0, 0);
    const ledger::AccountStatement s = ledger::readAccountStatement(db->conn(), 1);
    // Type "1" before "25"; an empty ODENEN (the debits) first, in the order written.
    EXPECT_EQ(column(s, "SIRAKOD"), (QList<double>{3, 5, 4, 2, 1}));
    EXPECT_EQ(column(s, "KALAN"), (QList<double>{100, 110, 90, 10, 5}));
}

// The balance runs over every row, as the stored running balance does; the lines keep the
// defined types (or all, for the letter); the interest counts every row's FAIZ, as DURUM does.
TEST_F(StatementTest, BalanceRunsOverEveryRowAndInterestCountsEveryRow)
{
    row(1, 1, "Borç", "1", {2026, 1, 5}, 100, 100, 0, 0, 0);
    row(2, 1, "Gecikme Faizi", "77", {2026, 1, 31}, 2, 0, 0, 2, 0);  // interest type not defined
    row(3, 1, "Ödenen", "1", {2026, 2, 10}, 30, 0, 30, 0, 0);
    row(4, 2, "Borç", "1", {2026, 1, 1}, 40, 40, 0, 0, 0);

    const ledger::AccountStatement defined = ledger::readAccountStatement(db->conn(), 1);
    EXPECT_EQ(column(defined, "SIRAKOD"), (QList<double>{1, 3}));
    EXPECT_EQ(column(defined, "KALAN"), (QList<double>{100, 72}));
    EXPECT_DOUBLE_EQ(defined.totals.debit, 100);
    EXPECT_DOUBLE_EQ(defined.totals.paid, 30);
    EXPECT_DOUBLE_EQ(defined.totals.interest, 2);
    EXPECT_DOUBLE_EQ(defined.balance, 72);
    EXPECT_FALSE(defined.rows.first().contains("TURU_TANIMLI"));

    const ledger::AccountStatement every = ledger::readAccountStatement(db->conn(), 1, ledger::StatementLines::Every);
    EXPECT_EQ(column(every, "SIRAKOD"), (QList<double>{1, 2, 3}));
    EXPECT_EQ(column(every, "KALAN"), (QList<double>{100, 102, 72}));

    const QList<ledger::AccountStatement> all = ledger::readAccountStatements(db->conn(), std::nullopt);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].studentId, 1);
    EXPECT_EQ(all[1].studentId, 2);
    EXPECT_EQ(column(all[1], "KALAN"), (QList<double>{40}));
}

TEST_F(StatementTest, OneStudentsRowsInStatementOrderAndItsLatestStatus)
{
    row(1, 1, "Ödenen", "1", {2026, 2, 1}, 5, 0, 5, 0, 0);
    row(2, 1, "Borç", "1", {2026, 1, 1}, 10, 10, 0, 0, 0);
    row(3, 2, "Borç", "1", {2026, 1, 1}, 10, 10, 0, 0, 0);
    seed::student(db->conn(), 1, {{"CARIKODU", 1}});
    seed::student(db->conn(), 2, {{"CARIKODU", 2}});
    seed::status(db->conn(), 5, 1, {{"TOPLAM", 1.0}});
    seed::status(db->conn(), 9, 1, {{"TOPLAM", 5.0}});
    seed::status(db->conn(), 7, 2, {{"TOPLAM", 9.0}});
    db->conn().commit();
    ledger::StatementSearch search;
    search.studentId = 1;
    const auto select = ledger::statementSearch(search, ledger::StatementSort::Statement);
    ASSERT_TRUE(select.has_value());
    QList<double> ids;
    for (const QVariantMap &r : ledger::readRows(db->conn(), select->select + " ORDER BY " + select->orderBy, select->params))
        ids << r.value("SIRAKOD").toDouble();
    EXPECT_EQ(ids, (QList<double>{2, 1}));
    EXPECT_DOUBLE_EQ(ledger::statusRow(db->conn(), 1).value("TOPLAM").toDouble(), 5);
    EXPECT_TRUE(ledger::statusRow(db->conn(), 3).isEmpty());
    EXPECT_EQ(ledger::statusRows(db->conn()).size(), 3);
}

}  // namespace
