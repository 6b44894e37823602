// The record logic changes exactly the row on screen: rows that share an id, rows without an id,
// rows another workstation changed or deleted meanwhile, and tables read a chunk at a time.
#include "db/connection.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "shell/recordlogic.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

class ExactRowsTest : public ::testing::Test {
protected:
    void SetUp() override { db = TestDatabase::withSchema(); }

    shell::RecordTable groups(const QString &key = "SIRA")
    {
        shell::RecordTable t;
        t.table = "GRUPTANIM";
        t.keyColumn = key;
        t.orderBy = "SIRA";
        return t;
    }
    void add(int id, const QString &name)
    {
        seed::row(db->conn(), "GRUPTANIM", {{"SIRA", id}, {"GRUPAD", name}});
        db->conn().commit();
    }
    // Names stored under an id, in name order.
    QStringList namesOf(int id)
    {
        db::Query q(db->conn(), "SELECT GRUPAD FROM GRUPTANIM WHERE SIRA = :S ORDER BY GRUPAD");
        q.bind("S", id);
        q.exec();
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        db->conn().commit();
        return names;
    }
    int indexOfName(shell::RecordLogic &r, const QString &name)
    {
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.row(i).value("GRUPAD").toString() == name)
                return i;
        return -1;
    }

    std::unique_ptr<TestDatabase> db;
    FakePrompt prompt;
};

// Older databases hold rows that share an id, and some tables have no id at all: an edit or a
// delete reaches the row on screen and leaves its twin alone.
TEST_F(ExactRowsTest, TwinRowsAreEditedAndDeletedOneAtATime)
{
    for (const QString &key : QStringList{QStringLiteral("SIRA"), QString()}) {
        SCOPED_TRACE(key.isEmpty() ? "rows without an id" : "rows sharing an id");
        db = TestDatabase::withSchema();
        add(1, "Papatya");
        add(1, "Lale");
        add(2, "Gül");
        shell::RecordLogic r(db->conn(), prompt, groups(key));
        r.open(false);
        ASSERT_EQ(r.rowCount(), 3);

        ASSERT_TRUE(r.moveTo(indexOfName(r, "Lale")));
        r.setValue("GRUPAD", "Lale Sınıfı");
        ASSERT_TRUE(r.save());
        EXPECT_EQ(namesOf(1), QStringList({"Lale Sınıfı", "Papatya"}));
        EXPECT_EQ(r.value("GRUPAD").toString(), "Lale Sınıfı");  // the edited row stays current

        ASSERT_TRUE(r.moveTo(indexOfName(r, "Papatya")));
        ASSERT_TRUE(r.deleteRecord());
        EXPECT_EQ(namesOf(1), QStringList({"Lale Sınıfı"}));
        EXPECT_EQ(namesOf(2), QStringList({"Gül"}));
        EXPECT_EQ(r.rowCount(), 2);
    }
}

// What another workstation did to the row on screen between reading and writing it.
enum class Elsewhere { Changed, Deleted };
enum class Here { Save, Delete };

struct ConflictCase {
    const char *name;
    Elsewhere elsewhere;
    Here here;
    QString message;
    QStringList stored;  // GRUPAD of id 1 afterwards
    int rowsShown;
};

TEST_F(ExactRowsTest, RowChangedOrDeletedElsewhereIsRefusedAndReadAgain)
{
    const QList<ConflictCase> cases{
        {"changed, then saved here", Elsewhere::Changed, Here::Save, shell::changedElsewhereMessage(), {"Başkası"}, 2},
        {"changed, then deleted here", Elsewhere::Changed, Here::Delete, shell::changedElsewhereMessage(), {"Başkası"}, 2},
        {"deleted, then saved here", Elsewhere::Deleted, Here::Save, shell::deletedElsewhereMessage(), {}, 1},
        {"deleted, then deleted here", Elsewhere::Deleted, Here::Delete, shell::deletedElsewhereMessage(), {}, 1},
    };
    for (const ConflictCase &c : cases) {
        SCOPED_TRACE(c.name);
        db = TestDatabase::withSchema();
        prompt.shown.clear();
        add(1, "Papatya");
        add(2, "Gül");
        shell::RecordLogic r(db->conn(), prompt, groups());
        r.open(false);
        ASSERT_EQ(r.value("GRUPAD").toString(), "Papatya");
        if (c.here == Here::Save)
            r.setValue("GRUPAD", "Benim");

        db::Connection other;
        other.open(db->params());
        if (c.elsewhere == Elsewhere::Changed)
            other.execute("UPDATE GRUPTANIM SET GRUPAD = 'Başkası' WHERE SIRA = 1");
        else
            other.execute("DELETE FROM GRUPTANIM WHERE SIRA = 1");
        other.commit();

        EXPECT_FALSE(c.here == Here::Save ? r.save() : r.deleteRecord());
        EXPECT_EQ(prompt.count("warning: " + c.message), 1) << prompt.shown.join(" | ").toStdString();
        EXPECT_EQ(namesOf(1), c.stored);
        // The screen shows the rows as they are now, not the edit it could not store.
        EXPECT_FALSE(r.isEditing());
        EXPECT_EQ(r.rowCount(), c.rowsShown);
        if (c.elsewhere == Elsewhere::Changed) {
            EXPECT_EQ(r.value("GRUPAD").toString(), "Başkası");
        }
        other.close();
    }
}

TEST_F(ExactRowsTest, ChangingAnotherColumnElsewhereAlsoRefusesTheSave)
{
    add(1, "Papatya");
    shell::RecordLogic r(db->conn(), prompt, groups());
    r.open(false);
    r.setValue("GRUPAD", "Benim");
    db::Connection other;
    other.open(db->params());
    other.execute("UPDATE GRUPTANIM SET ACIKLAMA = 'not' WHERE SIRA = 1");
    other.commit();
    EXPECT_FALSE(r.save());
    EXPECT_EQ(namesOf(1), QStringList({"Papatya"}));
    // Read again, the row can be saved now.
    r.setValue("GRUPAD", "Benim");
    ASSERT_TRUE(r.save());
    EXPECT_EQ(namesOf(1), QStringList({"Benim"}));
    EXPECT_EQ(db->conn().scalar("SELECT ACIKLAMA FROM GRUPTANIM").toString(), "not");
}

TEST_F(ExactRowsTest, NewRowSavedUntouchedStoresNothing)
{
    shell::RecordLogic r(db->conn(), prompt, groups(QString()));
    r.open(false);
    r.newRecord();
    EXPECT_FALSE(r.save());
    EXPECT_EQ(db->conn().scalar("SELECT COUNT(*) FROM GRUPTANIM").toInt(), 0);
    r.newRecord();
    r.setValue("GRUPAD", "Yeni");
    ASSERT_TRUE(r.save());
    EXPECT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value("GRUPAD").toString(), "Yeni");  // a row without an id is found again after saving
}

// A table of 10,000 rows shows its first and last rows without holding the rest in memory.
TEST_F(ExactRowsTest, LargeTableIsReadAChunkAtATime)
{
    {
        db::UnitOfWork work(db->conn());
        db::Query ins(db->conn(), "INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (:S, :G)");
        for (int i = 1; i <= 10000; ++i) {
            ins.bind("S", i).bind("G", QString("Grup %1").arg(i));
            ins.exec();
        }
        work.commit();
    }
    for (const shell::RecordLoad load : {shell::RecordLoad::Chunks, shell::RecordLoad::Keys}) {
        SCOPED_TRACE(load == shell::RecordLoad::Chunks ? "chunks" : "keys");
        shell::RecordTable t = groups();
        t.load = load;
        t.chunkSize = 100;
        shell::RecordLogic r(db->conn(), prompt, t);
        r.open(false);
        EXPECT_EQ(r.rowCount(), 10000);
        EXPECT_EQ(r.value("GRUPAD").toString(), "Grup 1");
        EXPECT_LE(r.loadedRows(), 100);
        ASSERT_TRUE(r.last());
        EXPECT_EQ(r.value("SIRA").toInt(), 10000);
        EXPECT_EQ(r.row(5000).value("GRUPAD").toString(), "Grup 5001");
        EXPECT_LE(r.loadedRows(), 300);
        // Editing a row deep in the table stores it and keeps it current.
        ASSERT_TRUE(r.moveTo(7000));
        r.setValue("ACIKLAMA", "derin");
        ASSERT_TRUE(r.save());
        EXPECT_EQ(r.currentIndex(), 7000);
        EXPECT_EQ(r.value("ACIKLAMA").toString(), "derin");
        EXPECT_EQ(db->conn().scalar("SELECT ACIKLAMA FROM GRUPTANIM WHERE SIRA = 7001").toString(), "derin");
        db->conn().execute("UPDATE GRUPTANIM SET ACIKLAMA = NULL");
        db->conn().commit();
    }
}

TEST_F(ExactRowsTest, ConditionChangesTheRowsShown)
{
    add(1, "Papatya");
    add(2, "Gül");
    add(3, "Gelincik");
    shell::RecordLogic r(db->conn(), prompt, groups());
    r.open(false);
    ASSERT_TRUE(r.setCondition("GRUPAD STARTING WITH :P", {{"P", "G"}}));
    EXPECT_EQ(r.rowCount(), 2);
    ASSERT_TRUE(r.moveToValue("SIRA", 3));
    EXPECT_EQ(r.value("GRUPAD").toString(), "Gelincik");
    EXPECT_FALSE(r.moveToValue("SIRA", 1));
}

}  // namespace
