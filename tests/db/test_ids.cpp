// The "largest id plus one" rule with its scopes.
#include "db/dberror.h"
#include "db/ids.h"
#include "db/unitofwork.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

// Seeds rows in a real Firebird database and compares the number the id allocator hands out with
// what the table holds. A typical test commits its rows, calls next() with a scope and then ends
// the transaction, because next() keeps a lock row until that point. The later tests cover what
// surrounds the counting: undone units, a second connection waiting for the lock, and the lock
// table being repaired or added when a database is opened.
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
    // The rule follows the largest value, not the last insert or the row count: after 3, 41 and 17
    // the answer is 42, not 18 or 4.
    EXPECT_EQ(ids().next(db::IdScope::allRows("TURTANIM")), 42);
    conn().commit();
}

TEST_F(IdsTest, StudentIdsAreCountedPerSchool)
{
    for (int s = 1; s <= 17; ++s)
        addStudent(s, "1");
    conn().commit();
    // School 2 has no students, so its numbering starts at 1 even though ids 1 to 17 are taken in
    // school 1.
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
    // Only the debit with card id 0 is a general row, so this scope sees 1 and gives 2, while the
    // whole table sees 9 and gives 10.
    EXPECT_EQ(ids().next(db::IdScope::generalRows("BORC")), 2);
    EXPECT_EQ(ids().next(db::IdScope::allRows("BORC")), 10);
    // Receipt numbers follow MAKBUZNO, not SIRA: the single payment has id 1 and receipt 120,
    // hence 121 here and 2 for the ODEME id.
    EXPECT_EQ(ids().next(db::IdScope::receiptNumber()), 121);
    EXPECT_EQ(ids().next(db::IdScope::allRows("ODEME")), 2);
    conn().commit();
}

TEST_F(IdsTest, ConsecutiveInsertsInOneUnitFollowEachOther)
{
    addDebit(5, 1);
    conn().commit();
    // Each call has to take account of rows inserted earlier in this still uncommitted unit:
    // starting from 5, the loop must get 6, 7 and 8.
    db::UnitOfWork work(conn());
    for (int i = 0; i < 3; ++i)
        addDebit(static_cast<int>(ids().next(db::IdScope::allRows("BORC"))), 1);
    work.commit();
    // LIST joins values in the order it reads them, so the sorted subquery makes the text
    // predictable.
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
    // Rows 1 and 2 are left, so the answer is 3. A counter that remembered the 10 handed out above
    // would give 11.
    EXPECT_EQ(ids().next(db::IdScope::allRows("BORC")), 3);
    conn().commit();
}

TEST_F(IdsTest, RolledBackUnitDoesNotLeaveAStaleCounter)
{
    addDebit(1, 1);
    conn().commit();
    seed::paymentType(conn(), 1);  // posted by another screen
    {
        // Takes ids 2 and 3, then leaves the block without commit(), so the destructor undoes both
        // rows. The payment type posted before the unit keeps the surrounding transaction open.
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
    // Both inserts must succeed, so the schema cannot have a unique index on BORC.SIRA. The rule
    // only looks at the largest value and gives 5.
    addDebit(4, 1);
    addDebit(4, 2);
    conn().commit();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM BORC WHERE SIRA = 4").toInt(), 2);
    EXPECT_EQ(ids().next(db::IdScope::allRows("BORC")), 5);
    conn().commit();
}

TEST_F(IdsTest, NamesThatAreNotPlainIdentifiersAreRefused)
{
    // SQL cannot bind identifiers as parameters, so the names in a scope have to be checked
    // instead. The first call tests the table name, the second the column name.
    EXPECT_THROW(ids().next(db::IdScope::allRows("BORC; DROP TABLE KART")), db::DbError);
    EXPECT_THROW(ids().next(db::IdScope::allRows("BORC", "SIRA)--")), db::DbError);
}

TEST_F(IdsTest, LockHeldByAnotherConnectionTimesOutWithAClearMessage)
{
    // A second attachment to the same file stands for a second workstation.
    db::Connection other;
    other.open(db->params());
    other.ids().next(db::IdScope::allRows("BORC"));  // holds the BORC lock row until it ends
    // Both connections run on this one thread, so the other cannot release its lock while next()
    // is waiting. Only the timeout, cut to 200 ms, ends the wait.
    ids().setLockTimeoutMs(200);
    try {
        ids().next(db::IdScope::allRows("BORC"));
        FAIL() << "the lock of the other connection was not seen";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains("BORC")) << e.message().toStdString();
    }
    // Ends the transaction of the failed attempt before the other side lets go. Neither connection
    // inserted a row, so the next id is 1.
    conn().rollback();
    other.commit();
    EXPECT_EQ(ids().next(db::IdScope::allRows("BORC")), 1);
    conn().commit();
}

// A run killed between adding the lock table and its index left the table without the index;
// every later open must restore it, or two workstations can take the same id.
TEST_F(IdsTest, LockTableWithoutItsIndexIsRepairedOnOpen)
{
    const auto uniqueIndexes = [&] {
        return conn()
            .scalar("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'KAYITKILIDI' AND RDB$UNIQUE_FLAG = 1")
            .toInt();
    };
    ASSERT_EQ(uniqueIndexes(), 1);
    conn().commit();
    conn().execute("DROP INDEX KAYITKILIDI_TABLO");
    conn().commit();
    // What concurrent inserts leave behind while the index is missing.
    for (const char *name : {"BORC", "BORC", "ODEME"})
        conn().execute("INSERT INTO KAYITKILIDI (TABLO, SAYAC) VALUES (:T, 1)", {{"T", QString::fromLatin1(name)}});
    conn().commit();
    ASSERT_EQ(uniqueIndexes(), 0);

    // Opening again runs the repair. The repeated BORC row has to be removed before the index is
    // made, because a unique index cannot be built over duplicate values.
    conn().open(db->params());
    EXPECT_EQ(uniqueIndexes(), 1);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM KAYITKILIDI WHERE TABLO = 'BORC'").toInt(), 1);
    // Shows that the index is enforced and not just listed: ODEME already has its lock row, so a
    // second one is rejected.
    EXPECT_THROW(conn().execute("INSERT INTO KAYITKILIDI (TABLO, SAYAC) VALUES ('ODEME', 1)"), db::DbError);
    conn().rollback();
    EXPECT_EQ(ids().next(db::IdScope::allRows("BORC")), 1);
    conn().commit();
}

// An older database without the lock table gets the table and its index together.
TEST(IdLockTable, OlderDatabaseGetsTableAndIndexOnOpen)
{
    auto empty = TestDatabase::empty();
    db::Connection &c = empty->conn();
    c.execute("DROP TABLE KAYITKILIDI");
    c.commit();
    c.open(empty->params());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'KAYITKILIDI' "
                       "AND RDB$UNIQUE_FLAG = 1")
                  .toInt(),
              1);
    c.commit();
}

}  // namespace
