// The family screen's records: new members linked to the student, ids over the whole table,
// the photograph, deleting, and the rows of the two forms.
#include "fixture.h"

#include "students/family/familylogic.h"
#include "students/family/rows.h"

using students::family::FamilyLogic;

// Exercises FamilyLogic, which edits the AILE rows of the student given to its constructor, and
// the free functions for pictures and for reading an id from text. open() comes first and stands
// on the last member, or starts a new row in state Insert if there is none. value and setValue
// then work on the current row until save, discard or deleteRecord settles it. A new SIRA is one
// above the largest of the whole table. The picture has its own setter and reader beside the row's
// values, because its bytes would not survive as text.
TEST_F(FamilyFixture, StudentWithoutMembersStartsANewMemberLinkedToIt)
{
    addStudent(3, "1", 103, "Ela", "Kaya");
    addStudent(4, "1", 104, "Can", "Demir");
    addMember(7, 4, "Mehmet", "Babası");  // another student's member holds the largest id
    FamilyLogic family(conn(), prompt, 3);
    family.open();
    ASSERT_EQ(family.state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(family.value("SIRA").toInt(), 8);
    EXPECT_EQ(family.value("ORTAKNO").toInt(), 3);
    family.setValue("ADI", "Zeynep");
    family.setValue("AILEDURUM", "Annesi");
    ASSERT_TRUE(family.save());
    EXPECT_TRUE(prompt.shown.isEmpty());  // no message after saving
    EXPECT_EQ(conn().scalar("SELECT ORTAKNO FROM AILE WHERE SIRA = 8").toInt(), 3);
    EXPECT_EQ(family.rowCount(), 1);
}

// Of the three members only 1 and 3 belong to student 3. open() stands on member 3, and first()
// must go to member 1 without touching member 2.
TEST_F(FamilyFixture, ShowsOnlyTheStudentsMembersFromTheLast)
{
    addStudent(3, "1", 103, "Ela", "Kaya");
    addStudent(4, "1", 104, "Can", "Demir");
    addMember(1, 3, "Ali", "Babası");
    addMember(2, 4, "Mehmet", "Babası");
    addMember(3, 3, "Zeynep", "Annesi");
    FamilyLogic family(conn(), prompt, 3);
    family.open();
    EXPECT_EQ(family.state(), shell::RecordLogic::State::Browse);
    ASSERT_EQ(family.rowCount(), 2);
    EXPECT_EQ(family.value("ADI").toString(), "Zeynep");
    family.first();
    EXPECT_EQ(family.value("ADI").toString(), "Ali");
    // A new member of this student still counts ids over every student's rows.
    family.newRecord();
    EXPECT_EQ(family.value("SIRA").toInt(), 4);
    family.discard();
}

TEST_F(FamilyFixture, PhotographKeepsEveryByteAndIsStoredAsItIs)
{
    // The column is a text BLOB: bitmap bytes written as text are refused or converted.
    addStudent(3, "1", 103, "Ela", "Kaya");
    // The result is 70002 bytes long and runs through all 256 byte values, zero included, so a
    // reading that stops at a zero byte or converts characters fails the comparison.
    QByteArray bitmap("BM");
    for (int i = 0; i < 70000; ++i)  // more than one piece of the reading
        bitmap.append(char(i % 256));
    {
        // This block destroys the first logic before the picture is read back, so the later checks
        // see what the database holds, not what the object kept.
        FamilyLogic family(conn(), prompt, 3);
        family.open();
        family.setValue("ADI", "Zeynep");
        family.setPicture(bitmap);
        EXPECT_EQ(family.picture(), bitmap);  // shown before it is saved
        ASSERT_TRUE(family.save()) << prompt.shown.join("; ").toStdString();
    }
    // AILE was empty before, so the saved member got SIRA 1.
    EXPECT_EQ(students::family::readPicture(conn(), 1), bitmap);
    FamilyLogic again(conn(), prompt, 3);
    again.open();
    EXPECT_EQ(again.picture(), bitmap);
    // An empty array removes the picture: save must store NULL.
    again.setPicture({});
    ASSERT_TRUE(again.save());
    EXPECT_TRUE(conn().scalar("SELECT RESIM IS NULL FROM AILE WHERE SIRA = 1").toBool());
    EXPECT_TRUE(again.picture().isEmpty());
}

TEST_F(FamilyFixture, EditingAMemberLeavesItsStoredPictureUntouched)
{
    // Bytes such as 0x81 have no Turkish text form: a picture passed through the row as text lost them.
    addStudent(3, "1", 103, "Ela", "Kaya");
    addMember(1, 3, "Ali", "Babası");
    QByteArray stored;
    // One byte of each value, so any value that text conversion loses shows up in the comparison.
    for (int i = 0; i < 256; ++i)
        stored.append(char(i));
    students::family::writePicture(conn(), 1, stored);
    conn().commit();
    FamilyLogic family(conn(), prompt, 3);
    family.open();
    EXPECT_EQ(family.picture(), stored);
    // Only the name changes; the save must not write the picture back by way of the row.
    family.setValue("ADI", "Ahmet");
    ASSERT_TRUE(family.save());
    EXPECT_EQ(conn().scalar("SELECT ADI FROM AILE WHERE SIRA = 1").toString(), "Ahmet");
    EXPECT_EQ(students::family::readPicture(conn(), 1), stored);
}

// setPicture keeps the bytes until save, so discard has to drop them together with the new row. If
// they stayed pending, saving Ali's new name would store them under SIRA 1.
TEST_F(FamilyFixture, PictureOfADiscardedRowIsNotWrittenOntoTheNext)
{
    addStudent(3, "1", 103, "Ela", "Kaya");
    addMember(1, 3, "Ali", "Babası");
    FamilyLogic family(conn(), prompt, 3);
    family.open();
    family.newRecord();
    family.setPicture("BM new");
    family.discard();
    family.setValue("ADI", "Ahmet");
    ASSERT_TRUE(family.save());
    EXPECT_TRUE(students::family::readPicture(conn(), 1).isEmpty());
}

TEST_F(FamilyFixture, DeleteAsksAndRemovesOnlyTheShownMember)
{
    addStudent(3, "1", 103, "Ela", "Kaya");
    addMember(1, 3, "Ali", "Babası");
    addMember(2, 3, "Zeynep", "Annesi");
    FamilyLogic family(conn(), prompt, 3);
    family.open();
    // open() stands on Zeynep, the last member. The refusal keeps both rows; the consent further
    // down removes her and leaves Ali.
    prompt.answers = {false};
    EXPECT_FALSE(family.deleteRecord());
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM AILE").toInt(), 2);
    prompt.answers = {true};
    EXPECT_TRUE(family.deleteRecord());
    EXPECT_EQ(conn().scalar("SELECT ADI FROM AILE").toString(), "Ali");
    // Two attempts, two questions: the refused one asked as well.
    EXPECT_EQ(prompt.count("confirm: " + shell::deleteQuestion()), 2);
}

// The school passed in chooses between the two cards with id 3, so "2" gives Deniz. Members are
// tied to the id alone, so both members of student 3 appear, while member 3, who belongs to
// student 5, does not.
TEST_F(FamilyFixture, FormsReadTheStudentOfTheActiveSchoolAndItsMembers)
{
    seed::school(conn(), 2, "Papatya Anaokulu");
    addStudent(3, "1", 103, "Ela", "Kaya");
    addStudent(3, "2", 203, "Deniz", "Aksoy");  // same id in another school
    addMember(1, 3, "Ali", "Babası");
    addMember(2, 3, "Zeynep", "Annesi");
    addMember(3, 5, "Başka", "Annesi");
    FamilyLogic family(conn(), prompt, 3);
    family.open();
    const auto detail = family.detailForm("2");
    EXPECT_EQ(detail.school.value("UNVANI").toString(), "Papatya Anaokulu");
    EXPECT_EQ(detail.student.value("ADI").toString(), "Deniz");
    EXPECT_EQ(detail.student.value("KABULSAYI").toString(), "Arh+");
    ASSERT_EQ(detail.members.size(), 2);
    EXPECT_EQ(detail.members[0].value("ADI").toString(), "Ali");
    EXPECT_EQ(detail.members[1].value("ADI").toString(), "Zeynep");

    // This form takes the current row, and reading the detail form before it must not have moved
    // that row.
    const auto member = family.memberForm("2");
    ASSERT_EQ(member.members.size(), 1);
    EXPECT_EQ(member.members[0].value("ADI").toString(), "Zeynep");  // the member shown
}

// 0 is the answer for text without a usable id, so 0 can never be a student's id. Blanks around
// the number are ignored, and "1.5" is refused instead of being cut to 1.
TEST(StudentIdText, OnlyPositiveWholeNumbers)
{
    EXPECT_EQ(students::family::studentIdFromText("12"), 12);
    EXPECT_EQ(students::family::studentIdFromText(" 12 "), 12);
    EXPECT_EQ(students::family::studentIdFromText(""), 0);
    EXPECT_EQ(students::family::studentIdFromText("0"), 0);
    EXPECT_EQ(students::family::studentIdFromText("-4"), 0);
    EXPECT_EQ(students::family::studentIdFromText("1.5"), 0);
    EXPECT_EQ(students::family::studentIdFromText("abc"), 0);
}
