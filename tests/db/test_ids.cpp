// The "largest id plus one" rule with its scopes, and the payment total that leaves interest out.
#include "db/dberror.h"
#include "db/ids.h"
#include "db/rules.h"
#include "db/unitofwork.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

class IdsTest : public ::testing::Test {
protected:
    void SetUp() override { db = TestDatabase::withSchema(); }
    db::Connection &conn() { return db->conn(); }
    db::IdAllocator &ids() { return conn().ids(); }
    void addStudent(double sira, const QString &school)
    {
        seed::student(conn(), sira, {{"KOOPID", school}, {"ADI", "A"}});
    }
    void addDebit(int sira, int kartId)
    {
        seed::debit(conn(), sira, kartId, 10);
    }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(IdsTest, EmptyTableGivesOneAndLargest41GivesFortyTwo)
{
    EXPECT_EQ(ids().next(db::IdScope::allRows("TURTANIM")), 1);
    conn().commit();
    for (int s : {3, 41, 17})
        seed::paymentType(conn(), s);
    conn().commit();
    EXPECT_EQ(ids().next(db::IdScope::allRows("TURTANIM")), 42);
    conn().commit();
}

TEST_F(IdsTest, StudentIdsAreCountedPerSchool)
{
    for (int s = 1; s <= 17; ++s)
        addStudent(s, "1");
    conn().commit();
    EXPECT_EQ(ids().next(db::IdScope::studentOfSchool("2")), 1);
    EXPECT_EQ(ids().next(db::IdScope::studentOfSchool("1")), 18);
    conn().commit();
}

TEST_F(IdsTest, GeneralRowsAndReceiptNumbersHaveTheirOwnScopes)
{
    addDebit(1, 0);
    addDebit(2, 5);
    addDebit(9, 5);
    seed::payment(conn(), 1, 5, {}, {{"MAKBUZNO", 120}});
    conn().commit();
    EXPECT_EQ(ids().next(db::IdScope::generalRows("BORC")), 2);
    EXPECT_EQ(ids().next(db::IdScope::allRows("BORC")), 10);
    EXPECT_EQ(ids().next(db::IdScope::receiptNumber()), 121);
    EXPECT_EQ(ids().next(db::IdScope::allRows("ODEME")), 2);
    conn().commit();
}

TEST_F(IdsTest, ConsecutiveInsertsInOneUnitFollowEachOther)
{
    addDebit(5, 1);
    conn().commit();
    db::UnitOfWork work(conn());
    for (int i = 0; i < 3; ++i)
        addDebit(static_cast<int>(ids().next(db::IdScope::allRows("BORC"))), 1);
    work.commit();
    EXPECT_EQ(conn().scalar("SELECT LIST(SIRA, ',') FROM (SELECT SIRA FROM BORC ORDER BY SIRA)").toString(), "5,6,7,8");
}

TEST_F(IdsTest, AfterDeletingTheLargestTheRuleFollowsTheTable)
{
    for (int s = 1; s <= 9; ++s)
        addDebit(s, 1);
    conn().commit();
    EXPECT_EQ(ids().next(db::IdScope::allRows("BORC")), 10);
    conn().commit();
    conn().execute("DELETE FROM BORC WHERE SIRA >= 3");
    conn().commit();
    EXPECT_EQ(ids().next(db::IdScope::allRows("BORC")), 3);
    conn().commit();
}

TEST_F(IdsTest, RolledBackUnitDoesNotLeaveAStaleCounter)
{
    addDebit(1, 1);
    conn().commit();
    seed::paymentType(conn(), 1);  // posted by another screen
    {
        db::UnitOfWork work(conn());
        addDebit(static_cast<int>(ids().next(db::IdScope::allRows("BORC"))), 1);
        addDebit(static_cast<int>(ids().next(db::IdScope::allRows("BORC"))), 1);
    }
    // The rows of the failed unit are gone; the next id must again be the table's max + 1.
    EXPECT_EQ(ids().next(db::IdScope::allRows("BORC")), 2);
    conn().commit();
}

TEST_F(IdsTest, DuplicateIdsOfAnOlderDatabaseStillRead)
{
    addDebit(4, 1);
    addDebit(4, 2);
    conn().commit();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM BORC WHERE SIRA = 4").toInt(), 2);
    EXPECT_EQ(ids().next(db::IdScope::allRows("BORC")), 5);
    conn().commit();
}

TEST_F(IdsTest, NamesThatAreNotPlainIdentifiersAreRefused)
{
    EXPECT_THROW(ids().next(db::IdScope::allRows("BORC; DROP TABLE KART")), db::DbError);
    EXPECT_THROW(ids().next(db::IdScope::allRows("BORC", "SIRA)--")), db::DbError);
}

TEST_F(IdsTest, LockHeldByAnotherConnectionTimesOutWithAClearMessage)
{
    // A second attachment to the same file stands for a second workstation.
    db::Connection other;
    other.open(db->params());
    other.ids().next(db::IdScope::allRows("BORC"));  // holds the BORC lock row until it ends
    ids().setLockTimeoutMs(200);
    try {
        ids().next(db::IdScope::allRows("BORC"));
        FAIL() << "the lock of the other connection was not seen";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains("BORC")) << e.message().toStdString();
    }
    conn().rollback();
    other.commit();
    EXPECT_EQ(ids().next(db::IdScope::allRows("BORC")), 1);
    conn().commit();
}

TEST_F(IdsTest, PaymentTotalLeavesLateInterestOut)
{
    const struct {
        int sira;
        double amount;
        QVariant type;
    } rows[] = {{1, 100.0, "1"}, {2, 250.5, "3"}, {3, 40.0, "25"}, {4, 7.0, QVariant()}};
    for (const auto &r : rows)
        seed::payment(conn(), r.sira, 8, r.amount, {{"ODEMETURU", r.type}});
    seed::payment(conn(), 5, 9, 1000, {{"ODEMETURU", "1"}});
    EXPECT_DOUBLE_EQ(db::studentPaidTotal(conn(), 8), 350.5);
    EXPECT_DOUBLE_EQ(db::studentPaidTotal(conn(), 77), 0.0);
    conn().rollback();
}

}  // namespace
