// The accident, medicine and development tabs: rows of the current student only.
#include "fixture.h"
#include "studentcard/childrows.h"

using studentcard::ChildRowsLogic;
using studentcard::ChildTable;

using ChildRowsTest = CardFixture;

// Drives ChildRowsLogic over the accident, medicine and development tables and checks both what it
// shows and what SQL then finds. Seeded rows are committed before the logic is built, and
// setStudent has to come before any row is read, because it chooses whose rows are loaded.
// setValue changes the current row in memory; the change reaches the table on save, or when
// setStudent moves to another student. The prompt records each message in shown and supplies the
// answers to questions.
TEST_F(ChildRowsTest, AccidentNavigationStaysWithinTheStudent)
{
    // Student 1's accidents interleaved with student 2's.
    for (int i = 1; i <= 6; ++i)
        seed::row(conn(), "KAZA", {{"SIRAKODU", i}, {"SIRA", i % 2 ? 1 : 2}, {"NEREDE", QString("yer %1").arg(i)}});
    conn().commit();
    ChildRowsLogic kaza(conn(), prompt, ChildTable::accidents());
    kaza.setStudent(1);
    // Odd i goes to student 1, so of the six rows 1, 3 and 5 are this student's and 2, 4 and 6 lie
    // between them.
    ASSERT_EQ(kaza.rowCount(), 3);
    EXPECT_EQ(kaza.value("NEREDE").toString(), "yer 1");
    kaza.next();
    EXPECT_EQ(kaza.value("NEREDE").toString(), "yer 3");
    kaza.last();
    EXPECT_EQ(kaza.value("NEREDE").toString(), "yer 5");
    // Already on the last row: next must stay there and not step on to "yer 6" of student 2.
    kaza.next();
    EXPECT_EQ(kaza.value("NEREDE").toString(), "yer 5");
    // From "yer 5" this lands on "yer 3". A step through the whole table would reach row 4, whose
    // SIRA is 2.
    kaza.previous();
    EXPECT_EQ(kaza.value("SIRA").toInt(), 1);
    kaza.first();
    kaza.previous();
    EXPECT_EQ(kaza.value("NEREDE").toString(), "yer 1");
}

// A new SIRAKODU is one above the largest in the table, whoever owns it: 41 belongs to student 2,
// so student 1 gets 42. Counting within student 1's rows, of which there are none, could hand out
// an id already taken.
TEST_F(ChildRowsTest, AccidentIdsCountOverTheWholeTable)
{
    seed::row(conn(), "KAZA", {{"SIRAKODU", 41}, {"SIRA", 2}});
    conn().commit();
    ChildRowsLogic kaza(conn(), prompt, ChildTable::accidents());
    kaza.setStudent(1);
    EXPECT_EQ(kaza.rowCount(), 0);
    ASSERT_TRUE(kaza.newRecord());
    EXPECT_EQ(kaza.value("SIRAKODU").toInt(), 42);
    EXPECT_EQ(kaza.value("SIRA").toInt(), 1);
    kaza.setValue("OLAY", "Düştü");
    kaza.setValue("SAAT", QTime(10, 30));
    ASSERT_TRUE(kaza.save());
    EXPECT_EQ(prompt.shown.last(), "information: Kaza Bilgileri Kayıt Edildi");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KAZA WHERE SIRAKODU = 42 AND SIRA = 1 AND OLAY = 'Düştü'"), 1);
    // The saved 42 is now the largest id, so the next one is 43.
    ASSERT_TRUE(kaza.newRecord());
    EXPECT_EQ(kaza.value("SIRAKODU").toInt(), 43);
}

// The two rows of student 1 are equal in every seeded column, so a condition on the column values
// alone would match both.
TEST_F(ChildRowsTest, RowsWithoutIdsAreChangedAndDeletedOneAtATime)
{
    // Two equal medicine rows and one of another student: a change or delete touches one row.
    for (int student : {1, 1, 2})
        seed::row(conn(), "ILAC", {{"SIRA", student}, {"ILACADI", "Şurup"}, {"MIKTARI", 2}});
    conn().commit();
    ChildRowsLogic ilac(conn(), prompt, ChildTable::medicines());
    ilac.setStudent(1);
    ASSERT_EQ(ilac.rowCount(), 2);
    ilac.setValue("MIKTARI", "3");
    ASSERT_TRUE(ilac.save());
    EXPECT_EQ(prompt.shown.last(), "information: İlaç Bilgileri Kayıt Edildi");
    // Read with the next line: exactly one row changed, and it belongs to student 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ILAC WHERE MIKTARI = 3"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ILAC WHERE MIKTARI = 3 AND SIRA = 1"), 1);

    // The one queued answer refuses the first deletion; the second call is expected to go through
    // without another being queued.
    prompt.answers = {false};
    EXPECT_FALSE(ilac.deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ILAC"), 3);
    EXPECT_TRUE(ilac.deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ILAC"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ILAC WHERE SIRA = 2"), 1);
    EXPECT_EQ(ilac.rowCount(), 1);
}

// Student 0 means a card that is not saved yet. A row started for it would have no student to
// belong to, so newRecord refuses with a message.
TEST_F(ChildRowsTest, NewRowIsStoredOnlyWhenTypedAndNeverForAnUnsavedStudent)
{
    ChildRowsLogic gel(conn(), prompt, ChildTable::development());
    gel.setStudent(0);
    EXPECT_FALSE(gel.newRecord());
    EXPECT_EQ(prompt.shown.last(), "message: Önce öğrenci bilgilerini kaydediniz.");

    gel.setStudent(1);
    ASSERT_TRUE(gel.newRecord());
    gel.setStudent(2);  // an untouched new row is dropped
    EXPECT_EQ(count("SELECT COUNT(*) FROM GELISIM"), 0);

    ASSERT_TRUE(gel.newRecord());
    gel.setValue("BOY", "104");
    gel.setValue("TARIH", QDate(2026, 3, 1));
    gel.setStudent(1);  // typed values are posted when the card moves on
    // The row is stored under SIRA 2, the student it was started for, although student 1 is the
    // one being loaded.
    EXPECT_EQ(count("SELECT COUNT(*) FROM GELISIM WHERE SIRA = 2 AND BOY = '104'"), 1);

    ASSERT_TRUE(gel.newRecord());
    gel.setValue("KILO", "18");
    ASSERT_TRUE(gel.save());
    EXPECT_EQ(prompt.shown.last(), "information: Değerlendirme Bilgileri Kayıt Edildi");
    // The row posted for student 2 is not counted here.
    EXPECT_EQ(gel.rowCount(), 1);
    EXPECT_EQ(gel.value("KILO").toString(), "18");
}
