// The class list, the student-group list and the objectives list on a real database.
#include "students/definitions.h"

#include "db/connection.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using students::GroupList;
using students::GroupListLogic;
using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

// Every test gets its own database with the schema, made in SetUp, and a prompt that records
// messages and hands out prepared answers. Rows and prompts therefore do not carry over from one
// test to the next.
class Definitions : public ::testing::Test {
protected:
    void SetUp() override { db = TestDatabase::withSchema(); }
    int count(const QString &table) { return db->conn().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    std::unique_ptr<TestDatabase> db;
    FakePrompt prompt;
};

// The main window's command edits the class list; the card's command the student groups.
TEST_F(Definitions, EachCommandEditsItsOwnTable)
{
    // Both commands open the same screen, so the screen name alone cannot tell which table is
    // meant; groupListOf decides from the command.
    const shell::Command *mainWindow = shell::findCommand("Grup Tanımı");
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(mainWindow->screen, students::groupListScreen());
    EXPECT_EQ(students::groupListOf(*mainWindow), GroupList::Classes);
    EXPECT_EQ(students::studentGroupsCommand().screen, students::groupListScreen());
    EXPECT_EQ(students::groupListOf(students::studentGroupsCommand()), GroupList::StudentGroups);
    // With only a caption and a screen the command means the student groups. The handover
    // OperationKind = GRUPTANIM turns the same command into the class list.
    shell::Command byCaption;  // how the card's button opens it
    byCaption.caption = byCaption.screen = students::groupListScreen();
    EXPECT_EQ(students::groupListOf(byCaption), GroupList::StudentGroups);
    byCaption.handovers = {{"OperationKind", "GRUPTANIM"}};
    EXPECT_EQ(students::groupListOf(byCaption), GroupList::Classes);

    struct Case {
        GroupList list;
        QString table, nameColumn, other;
    } cases[] = {{GroupList::Classes, "GRUPTANIM", "GRUPAD", "KURAGRUPTANIM"},
                 {GroupList::StudentGroups, "KURAGRUPTANIM", "KURAAD", "GRUPTANIM"}};
    // The order of the cases matters, because both passes work on one database and the second
    // finds the row saved by the first.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        GroupListLogic logic(db->conn(), prompt, c.list);
        EXPECT_EQ(logic.nameColumn(), c.nameColumn);
        logic.open();  // empty table: a new row 1
        EXPECT_EQ(logic.state(), shell::RecordLogic::State::Insert);
        EXPECT_EQ(logic.value("SIRA").toInt(), 1);
        logic.setValue(c.nameColumn, "Papatyalar");
        logic.setValue("ACIKLAMA", "Sabahçı grup");
        ASSERT_TRUE(logic.save());
        EXPECT_EQ(db->conn().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE SIRA = 1").arg(c.nameColumn, c.table)).toString(),
                  "Papatyalar");
        // In the class pass the student-group table is still empty, so 0. In the student-group
        // pass GRUPTANIM holds the one class saved before, so 1.
        EXPECT_EQ(count(c.other), c.list == GroupList::Classes ? 0 : 1);
        logic.newRecord();
        EXPECT_EQ(logic.value("SIRA").toInt(), 2);
        // Row 2 was only proposed. Discarding it leaves row 1 as the last stored one, which open()
        // then shows.
        logic.discard();
        logic.open();  // stored rows: the last one is shown
        EXPECT_EQ(logic.state(), shell::RecordLogic::State::Browse);
        EXPECT_EQ(logic.value(c.nameColumn).toString(), "Papatyalar");
    }
    EXPECT_TRUE(prompt.shown.isEmpty());  // "Kaydet" posts without a message
}

TEST_F(Definitions, DeletingAClassLeavesTheStudentsClassText)
{
    seed::row(db->conn(), "GRUPTANIM", {{"SIRA", 1}, {"GRUPAD", "Papatyalar"}});
    // The card holds the class as plain text in GRUBU and not as a link to the row in GRUPTANIM,
    // so the text can outlive the class.
    seed::student(db->conn(), 1, {{"KOOPID", "1"}, {"ADI", "Ece"}, {"GRUBU", "Papatyalar"}});
    db->conn().commit();
    GroupListLogic logic(db->conn(), prompt, GroupList::Classes);
    logic.open();
    // The answers are used in order: the first delete is declined and keeps the row, the second is
    // confirmed and removes it. The question is therefore counted twice.
    prompt.answers = {false, true};
    EXPECT_FALSE(logic.deleteRecord());
    EXPECT_EQ(count("GRUPTANIM"), 1);
    ASSERT_TRUE(logic.deleteRecord());
    EXPECT_EQ(prompt.count("confirm: Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?"), 2);
    EXPECT_EQ(count("GRUPTANIM"), 0);
    EXPECT_EQ(db->conn().scalar("SELECT GRUBU FROM KART WHERE SIRA = 1").toString(), "Papatyalar");
}

TEST_F(Definitions, ObjectivesKeepTheirDropDownValues)
{
    // Each list starts with an empty entry, so a field can also be left without a choice.
    EXPECT_EQ(students::ObjectivesLogic::ageBands(), QStringList({"", "36-48 Aylık", "48-60 Aylık", "60-72 Aylık"}));
    EXPECT_EQ(students::ObjectivesLogic::areas(),
              QStringList({"", "Psikomotor Alan", "Sosyal Duygusal Alan", "Dil Alan", "Bilişsel Alan", "Öz Bakım Becerileri"}));
    EXPECT_EQ(students::ObjectivesLogic::objectives(), QStringList({"", "Amaç 1", "Amaç 2", "Amaç 3", "Amaç 4", "Amaç 5"}));

    // Starting at 7 tells the highest number plus one, 8, apart from the row count plus one, which
    // would be 2.
    seed::row(db->conn(), "PDEGERLENDIRME", {{"SIRA", 7}, {"AMAC", "Amaç 2"}});
    db->conn().commit();
    students::ObjectivesLogic logic(db->conn(), prompt);
    logic.open();
    EXPECT_EQ(logic.value("SIRA").toInt(), 7);
    logic.newRecord();
    EXPECT_EQ(logic.value("SIRA").toInt(), 8);
    logic.setValue("GRUP1", "48-60 Aylık");
    logic.setValue("GRUP2", "Dil Alan");
    logic.setValue("AMAC", "Amaç 1");
    logic.setValue("ACIKLAMA", "Duygularını sözcüklerle anlatır.");
    ASSERT_TRUE(logic.save());
    db::Connection &c = db->conn();
    // Joining the columns checks all three at once. In SQL a NULL in any of them makes the whole
    // result NULL, so a value that was not stored fails the comparison.
    EXPECT_EQ(c.scalar("SELECT GRUP1 || '|' || GRUP2 || '|' || AMAC FROM PDEGERLENDIRME WHERE SIRA = 8").toString(),
              "48-60 Aylık|Dil Alan|Amaç 1");
    // An objective entered here belongs to no student card, so KARTID must stay NULL and not
    // become 0.
    EXPECT_TRUE(c.scalar("SELECT KARTID FROM PDEGERLENDIRME WHERE SIRA = 8").isNull());
}

}  // namespace
