// The class and floor tree: how rows link into a tree, and the commands of "Kat-Sınıf Tanımlama".
#include "students/classtree.h"
#include "students/classtreelogic.h"

#include "db/connection.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using students::ClassNode;
using students::ClassTree;
using students::ClassTreeLogic;
using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

ClassNode row(int siraNo, const QString &key, const QString &parentKey, const QString &name = {})
{
    ClassNode n;
    n.siraNo = siraNo;
    n.key = key;
    n.parentKey = parentKey;
    n.name = name.isEmpty() ? QStringLiteral("N%1").arg(siraNo) : name;
    return n;
}

int parentSiraNo(const ClassTree &t, int siraNo)
{
    const int p = t.node(t.indexOfSiraNo(siraNo)).parent;
    return p < 0 ? -1 : t.node(p).siraNo;
}

// Each way a row can name (or fail to name) its parent, and loops that would hide rows.
TEST(ClassTreeLinks, ParentsRootsAndCutLoops)
{
    const ClassTree t = ClassTree::fromRows({
        row(1, "1", "1"),      // a top-level node links to itself: a root, not its own child
        row(2, "1.2", "1"),    // child of 1
        row(3, "1.2.3", "1.2"),
        row(4, "4", "-1"),     // the tree's root value
        row(5, "5", ""),       // no link
        row(6, "6", "0"),      // "0" is no parent either
        row(7, "7.7", "99"),   // parent row missing (deleted)
        row(8, "8", "9"),      // 8 and 9 name each other: the loop is cut, both still shown
        row(9, "9", "8"),
        row(10, "1.10", " 1 "),  // stray spaces around the link still find the parent
    });
    struct Case {
        int siraNo;
        int parent;
    } cases[] = {{1, -1}, {2, 1}, {3, 2}, {4, -1}, {5, -1}, {6, -1}, {7, -1}, {10, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(parentSiraNo(t, c.siraNo), c.parent) << "SIRANO " << c.siraNo;
    // Exactly one of the pair became a root; the other hangs under it.
    EXPECT_TRUE((parentSiraNo(t, 8) == -1) != (parentSiraNo(t, 9) == -1));
    EXPECT_EQ(t.displayOrder().size(), 10);  // every row shows exactly once

    QList<int> rootIds;
    for (int r : t.roots())
        rootIds << t.node(r).siraNo;
    EXPECT_EQ(rootIds.mid(0, 5), QList<int>({1, 4, 5, 6, 7}));
    QList<int> order;
    for (int i : t.displayOrder())
        order << t.node(i).siraNo;
    EXPECT_EQ(order.mid(0, 5), QList<int>({1, 2, 3, 10, 4}));  // children follow their parent, by SIRANO
}

class ClassTreeScreen : public ::testing::Test {
protected:
    void SetUp() override { db = TestDatabase::withSchema(); }
    void insert(int siraNo, const QString &key, const QString &name, const QString &label, const QString &parentKey)
    {
        seed::row(db->conn(), "TANIMLAR",
                  {{"SIRANO", siraNo}, {"TANIMNO", key}, {"TANIM", name}, {"ACIKLAMA", label}, {"KOD", parentKey}});
        db->conn().commit();
    }
    QVariantMap stored(int siraNo)
    {
        db::Connection &c = db->conn();
        QVariantMap r;
        for (const char *col : {"TANIMNO", "TANIM", "ACIKLAMA", "KOD"})
            r.insert(col, c.scalar(QStringLiteral("SELECT %1 FROM TANIMLAR WHERE SIRANO = :S").arg(col), {{"S", siraNo}}));
        return r;
    }
    int rows() { return db->conn().scalar("SELECT COUNT(*) FROM TANIMLAR").toInt(); }
    std::unique_ptr<TestDatabase> db;
    FakePrompt prompt;
};

TEST_F(ClassTreeScreen, ChildSixUnderNodeFiveIsFivePointSixLabelledWithTheParentsName)
{
    for (int i = 1; i <= 4; ++i)
        insert(i, QString::number(i), QStringLiteral("Kat %1").arg(i + 10), {}, QString::number(i));
    insert(5, "5", "Kat 1", "Kat 1", "5");
    ClassTreeLogic logic(db->conn(), prompt);
    logic.open();
    ASSERT_TRUE(logic.select(5));
    ASSERT_TRUE(logic.addChild());
    EXPECT_EQ(logic.state(), ClassTreeLogic::State::Insert);
    EXPECT_EQ(logic.current().siraNo, 6);
    EXPECT_EQ(logic.current().key, "5.6");
    EXPECT_EQ(logic.current().parentKey, "5");
    EXPECT_EQ(rows(), 5);  // nothing stored before "Kaydet"
    logic.setName("Sınıf A");
    ASSERT_TRUE(logic.save());
    const QVariantMap r = stored(6);
    EXPECT_EQ(r["TANIMNO"].toString(), "5.6");
    EXPECT_EQ(r["KOD"].toString(), "5");
    EXPECT_EQ(r["ACIKLAMA"].toString(), "Kat 1 / Sınıf A");
    // The new node is in the tree under node 5 and stays focused.
    const ClassTree &t = logic.tree();
    EXPECT_EQ(parentSiraNo(t, 6), 5);
    EXPECT_EQ(logic.current().siraNo, 6);
    EXPECT_EQ(logic.state(), ClassTreeLogic::State::Browse);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Open point: a top-level node's KOD is its own TANIMNO, yet it is not its own parent.
TEST_F(ClassTreeScreen, TopLevelNodesAreLabelledWithTheirOwnNameFirstAndWhenSavedAgain)
{
    ClassTreeLogic logic(db->conn(), prompt);
    logic.open();
    EXPECT_FALSE(logic.hasCurrent());
    ASSERT_TRUE(logic.addTopLevel());
    EXPECT_EQ(logic.current().siraNo, 1);
    EXPECT_EQ(logic.current().key, "1");
    EXPECT_EQ(logic.current().parentKey, "1");
    logic.setName("Kat 1");
    ASSERT_TRUE(logic.save());
    EXPECT_EQ(stored(1)["ACIKLAMA"].toString(), "Kat 1");
    EXPECT_EQ(stored(1)["KOD"].toString(), "1");

    // Saved again unchanged, and after a rename: never "Kat 1 / Kat 1".
    ASSERT_TRUE(logic.save());
    EXPECT_EQ(stored(1)["ACIKLAMA"].toString(), "Kat 1");
    logic.setName("Zemin Kat");
    ASSERT_TRUE(logic.save());
    EXPECT_EQ(stored(1)["TANIM"].toString(), "Zemin Kat");
    EXPECT_EQ(stored(1)["ACIKLAMA"].toString(), "Zemin Kat");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(logic.tree().roots().size(), 1);
}

TEST_F(ClassTreeScreen, ChoosingAnotherNodeSavesTheNewRowWithItsLabelFirst)
{
    insert(1, "1", "Kat 1", "Kat 1", "1");
    insert(2, "2", "Kat 2", "Kat 2", "2");
    ClassTreeLogic logic(db->conn(), prompt);
    logic.open();
    ASSERT_TRUE(logic.select(1));
    ASSERT_TRUE(logic.addChild());
    logic.setName("Sınıf B");
    ASSERT_TRUE(logic.select(2));
    EXPECT_EQ(stored(3)["ACIKLAMA"].toString(), "Kat 1 / Sınıf B");
    EXPECT_EQ(logic.current().siraNo, 2);

    // "Alt Grup Ekle" with a new top-level row pending saves it and adds under it.
    ASSERT_TRUE(logic.addTopLevel());
    logic.setName("Kat 3");
    ASSERT_TRUE(logic.addChild());
    EXPECT_EQ(stored(4)["TANIM"].toString(), "Kat 3");
    EXPECT_EQ(logic.current().key, "4.5");
    logic.discard();
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(logic.current().siraNo, 4);
}

TEST_F(ClassTreeScreen, TheIdIsTakenWhenSavedSoAnotherWorkstationsRowIsNotOverwritten)
{
    ClassTreeLogic logic(db->conn(), prompt);
    logic.open();
    ASSERT_TRUE(logic.addTopLevel());
    ASSERT_EQ(logic.current().siraNo, 1);
    {
        db::Connection other;
        other.open(db->params());
        seed::row(other, "TANIMLAR", {{"SIRANO", 1}, {"TANIMNO", "1"}, {"TANIM", "Kat A"}, {"ACIKLAMA", "Kat A"}, {"KOD", "1"}});
        other.commit();
    }
    logic.setName("Kat B");
    ASSERT_TRUE(logic.save());
    EXPECT_EQ(stored(1)["TANIM"].toString(), "Kat A");
    const QVariantMap r = stored(2);
    EXPECT_EQ(r["TANIM"].toString(), "Kat B");
    EXPECT_EQ(r["TANIMNO"].toString(), "2");  // the keys follow the id it really got
    EXPECT_EQ(r["KOD"].toString(), "2");
}

TEST_F(ClassTreeScreen, DeleteAsksNothingAndLeavesTheChildrenAsRoots)
{
    insert(1, "1", "Kat 1", "Kat 1", "1");
    insert(2, "1.2", "Sınıf A", "Kat 1 / Sınıf A", "1");
    insert(3, "1.3", "Sınıf B", "Kat 1 / Sınıf B", "1");
    ClassTreeLogic logic(db->conn(), prompt);
    logic.open();
    ASSERT_TRUE(logic.select(1));
    ASSERT_TRUE(logic.remove());
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(logic.tree().roots().size(), 2);
    EXPECT_EQ(stored(2)["ACIKLAMA"].toString(), "Kat 1 / Sınıf A");  // labels stay as they were
    EXPECT_EQ(logic.current().siraNo, 2);                             // the next node is focused

    // "Sil" on a row not saved yet just drops it.
    ASSERT_TRUE(logic.addChild());
    ASSERT_TRUE(logic.remove());
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(logic.state(), ClassTreeLogic::State::Browse);
}

TEST_F(ClassTreeScreen, RefusalsLeaveNothingHalfWritten)
{
    ClassTreeLogic logic(db->conn(), prompt);
    logic.open();
    // No node to add under.
    EXPECT_FALSE(logic.addChild());
    EXPECT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("message: "));
    EXPECT_EQ(logic.state(), ClassTreeLogic::State::Browse);

    // A name longer than the column: the database refuses it, the row stays for correcting.
    ASSERT_TRUE(logic.addTopLevel());
    logic.setName(QString(101, QLatin1Char('K')));
    EXPECT_FALSE(logic.save());
    EXPECT_TRUE(prompt.shown.last().startsWith("error: "));
    EXPECT_EQ(logic.state(), ClassTreeLogic::State::Insert);
    EXPECT_EQ(rows(), 0);
    logic.setName("Kat 1");
    ASSERT_TRUE(logic.save());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored(1)["TANIMNO"].toString(), "1");
}

}  // namespace
