// Schools: a new school's number, defaults and database file (a copy of the main file without
// student data), the rule for a file that is already there, and choosing the active school.
#include "admin/schools.h"

#include "db/dberror.h"
#include "db/query.h"
#include "session/session.h"
#include "session/settings.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

// The table name is spliced into the text because SQL cannot bind an identifier as a parameter.
// The commit ends the transaction the read ran in, and with it commits whatever else was pending
// on the same connection.
qint64 count(db::Connection &c, const QString &table)
{
    const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    c.commit();
    return n;
}

// A file that cannot be opened gives an empty array instead of a 32-byte digest, so a file that
// has vanished since the first hash does not compare equal to it.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Each test gets its own main database, with an ini file beside it. DatabasePath names that
// database and DataFolder names its directory, so new school files are expected next to the main
// file.
class Schools : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = TestDatabase::withSchema();
        settings = std::make_unique<session::Settings>(main->dir() + "/velmora.ini");
        settings->setValue("DatabasePath", main->path());
        settings->setValue("DataFolder", main->dir());
        db::Connection &c = main->conn();
        // Student data of the main file, and rows every school file keeps.
        seed::student(c, 1, {{"ADI", "Irmak"}, {"KOOPID", "1"}});
        // These rows, with the student above, give the tables a new school file must have emptied
        // at least one row each. Without them a zero count in the copy would prove nothing.
        seed::debit(c, 1, 1, 100);
        seed::payment(c, 1, 1, 40);
        seed::row(c, "BANKAHAREKET", {{"SIRA", 1}, {"BANKANO", "7"}});
        seed::paymentType(c, 1, "Aidat");
        seed::user(c, 1, "ayse");
        // Other connections see only committed rows, so the seed has to be committed before a test
        // copies the file or opens it a second time.
        c.commit();
    }

    void addSchool(int number, const QString &file = {})
    {
        // With no file given, ODA is stored as NULL and not as an empty string; that is how a
        // school working in the main file is recorded. School 3, for example, becomes "Okul 3"
        // with a NULL ODA.
        seed::school(main->conn(), number, QStringLiteral("Okul %1").arg(number),
                     {{"ODA", file.isEmpty() ? QVariant() : QVariant(file)}});
        main->conn().commit();
    }

    std::unique_ptr<TestDatabase> main;
    // Members are destroyed in reverse order, so the settings, whose ini file lies in the
    // database's directory, go before the database does.
    std::unique_ptr<session::Settings> settings;
    FakePrompt prompt;
};

struct NewSchoolCase {
    int existing;  // schools 1..existing are defined
    int expected;
};

// Schools already derives from testing::Test, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class NewSchool : public Schools, public ::testing::WithParamInterface<NewSchoolCase> {};

TEST_P(NewSchool, GetsTheNextNumberDefaultsAndACopyWithoutStudentData)
{
    // For the case {3, 4} this defines schools 1, 2 and 3, and the next number is 4. For {0, 1}
    // the loop does not run, so the new school is made from an empty list.
    for (int i = 1; i <= GetParam().existing; ++i)
        addSchool(i);
    admin::SchoolDefinitionLogic logic(main->conn(), prompt, *settings);
    logic.show();
    ASSERT_TRUE(logic.createSchool());

    const QString file = QDir(main->dir()).filePath(QStringLiteral("VelKoop%1.GDB").arg(GetParam().expected));
    // Comparing the whole list also shows that no warning or question came before the message.
    EXPECT_EQ(prompt.shown, QStringList{"message: Yeni Database Yaratıldı."});
    // The new row is the current one, waiting in edit mode for its name.
    EXPECT_EQ(logic.state(), shell::RecordLogic::State::Edit);
    EXPECT_EQ(logic.rowCount(), GetParam().existing + 1);
    EXPECT_EQ(logic.value("BLGLKODU").toInt(), GetParam().expected);
    EXPECT_EQ(logic.value("ODA").toString(), file);
    EXPECT_EQ(logic.value("FAIZTIPI").toString(), "Aylık");
    EXPECT_EQ(logic.value("FAIZORANI").toDouble(), 5.0);
    EXPECT_EQ(logic.value("OPSIYONGUN").toInt(), 0);

    ASSERT_TRUE(QFile::exists(file));
    // Taking the main file's parameters and changing only the database keeps the login and the
    // other connection settings the same for the copy.
    db::ConnectionParams p = main->params();
    p.database = file;
    db::Connection copy;
    copy.open(p);
    for (const char *emptied : {"KART", "BORC", "ODEME", "BANKAHAREKET"})
        EXPECT_EQ(count(copy, emptied), 0) << emptied;
    // Payment types and users are not student data, so the seeded row of each must survive the
    // emptying of the copy.
    EXPECT_EQ(count(copy, "TURTANIM"), 1);
    EXPECT_EQ(count(copy, "PERSONEL"), 1);
    // The copy lists the schools as they were, its own row included.
    EXPECT_EQ(count(copy, "KOOPERATIF"), GetParam().existing + 1);
    // The copy must know its own path too: the row is looked up by the new number, and its ODA has
    // to equal the path stored in the main file.
    EXPECT_EQ(copy.scalar("SELECT ODA FROM KOOPERATIF WHERE BLGLKODU = :N", {{"N", GetParam().expected}}).toString(),
              file);
    // The main file keeps its students.
    EXPECT_EQ(count(main->conn(), "KART"), 1);
    EXPECT_EQ(count(main->conn(), "BORC"), 1);
}

// The two cases cover the first school, where there is no highest number to count from, and a list
// that already holds schools.
INSTANTIATE_TEST_SUITE_P(Numbers, NewSchool, ::testing::Values(NewSchoolCase{0, 1}, NewSchoolCase{3, 4}));

TEST_F(Schools, EmptyListStartsARowNumberedOneWithoutAFile)
{
    admin::SchoolDefinitionLogic logic(main->conn(), prompt, *settings);
    logic.show();
    // With no rows to browse, show() itself begins an insert and proposes number 1. No file is
    // made on this path, since that is the work of createSchool().
    EXPECT_EQ(logic.state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(logic.value("BLGLKODU").toInt(), 1);
    EXPECT_TRUE(logic.value("ODA").isNull());
    // Typed into and saved, it is school 1 with no database file of its own.
    logic.setValue("UNVANI", "Papatya");
    ASSERT_TRUE(logic.save());
    EXPECT_EQ(prompt.shown.last(), "information: Bilgileri Kayıt Edildi");
    EXPECT_EQ(count(main->conn(), "KOOPERATIF"), 1);
    EXPECT_TRUE(main->conn().scalar("SELECT ODA FROM KOOPERATIF").isNull());
}

// The new school's file is copied before its name is typed; what is saved afterwards must reach
// that file too, where the school's screens and prints read it.
TEST_F(Schools, WhatIsSavedAfterNewReachesTheSchoolsOwnFile)
{
    admin::SchoolDefinitionLogic logic(main->conn(), prompt, *settings);
    logic.show();
    ASSERT_TRUE(logic.createSchool());
    const QString file = logic.value("ODA").toString();
    logic.setValue("UNVANI", "Papatya Anaokulu");
    logic.setValue("ADI_SOYADI", "Selin Kaya");
    logic.setValue("ADRESI", "Çiçek Sok. 3");
    // A new school starts with a rate of 5, so typing 3 makes sure that the value read back below
    // comes from the save and not from the defaults copied earlier.
    logic.setValue("FAIZORANI", 3);
    ASSERT_TRUE(logic.save());
    EXPECT_EQ(prompt.shown.last(), "information: Bilgileri Kayıt Edildi");
    // The result of save() does not tell whether the school's file was reached: it is true even
    // when that part fails, and a warning is shown instead. The absence of warnings is therefore
    // checked separately.
    EXPECT_EQ(prompt.shown.filter("warning: ").size(), 0);

    db::ConnectionParams p = main->params();
    p.database = file;
    db::Connection school;
    school.open(p);
    db::Query q(school, "SELECT UNVANI, ADI_SOYADI, ADRESI, FAIZORANI FROM KOOPERATIF WHERE BLGLKODU = 1");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Papatya Anaokulu");
    EXPECT_EQ(q.value(1).toString(), "Selin Kaya");
    EXPECT_EQ(q.value(2).toString(), "Çiçek Sok. 3");
    EXPECT_EQ(q.value(3).toDouble(), 3.0);
    // Ends the transaction of the read above before the same connection is handed to the logic
    // below.
    school.commit();

    // Edited again while the school's file is the connected one, the main file's list follows.
    {
        // Now the direction is reversed. The logic gets the school's connection and not the main
        // one; the main file is named to it by DatabasePath in the settings.
        admin::SchoolDefinitionLogic onSchool(school, prompt, *settings);
        onSchool.show();
        onSchool.setValue("UNVANI", "Papatya Kreşi");
        ASSERT_TRUE(onSchool.save());
    }
    EXPECT_EQ(main->conn().scalar("SELECT UNVANI FROM KOOPERATIF WHERE BLGLKODU = 1").toString(), "Papatya Kreşi");
    main->conn().commit();
}

TEST_F(Schools, ASaveThatCannotReachTheSchoolsFileIsReported)
{
    addSchool(1, main->dir() + "/VelKoop1.GDB");  // never created
    admin::SchoolDefinitionLogic logic(main->conn(), prompt, *settings);
    logic.show();
    logic.setValue("UNVANI", "Lale");
    // The save counts as done because the main file took the row; the school file that could not
    // be reached is reported in a single warning that names it. The last check makes sure the
    // attempt did not create that file.
    ASSERT_TRUE(logic.save());
    ASSERT_EQ(prompt.shown.filter("warning: ").size(), 1);
    EXPECT_TRUE(prompt.shown.filter("warning: ").first().contains("VelKoop1.GDB"));
    EXPECT_EQ(main->conn().scalar("SELECT UNVANI FROM KOOPERATIF").toString(), "Lale");
    main->conn().commit();
    EXPECT_FALSE(QFile::exists(main->dir() + "/VelKoop1.GDB"));
}

TEST_F(Schools, AnExistingFileIsNeverOverwritten)
{
    // A school file left behind by a school whose row was deleted, with its own students.
    const QString taken = QDir(main->dir()).filePath("VelKoop1.GDB");
    // A copy of the main file is a real database with a student in it, so emptying it or writing
    // over it would change the hash taken next.
    ASSERT_TRUE(QFile::copy(main->path(), taken));
    const QByteArray before = fileHash(taken);

    admin::SchoolDefinitionLogic logic(main->conn(), prompt, *settings);
    logic.show();
    ASSERT_TRUE(logic.createSchool());

    // No school row exists, so the number is still 1. Only the file name gives way, from
    // VelKoop1.GDB to VelKoop1_2.GDB.
    const QString chosen = QDir(main->dir()).filePath("VelKoop1_2.GDB");
    EXPECT_EQ(logic.value("ODA").toString(), chosen);
    EXPECT_EQ(fileHash(taken), before);
    // The order matters: the warning about the file already there comes first, then the message
    // that the new one was made.
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_TRUE(prompt.shown[0].startsWith("warning: " + taken + " adında bir veritabanı zaten var"));
    EXPECT_EQ(prompt.shown[1], "message: Yeni Database Yaratıldı.");
    db::ConnectionParams p = main->params();
    p.database = chosen;
    db::Connection copy;
    copy.open(p);
    EXPECT_EQ(count(copy, "KART"), 0);
}

TEST_F(Schools, ACopyIsNeverMadeOverAnExistingFile)
{
    const QString taken = main->dir() + "/taken.GDB";
    {
        // The inner scope closes the file, so its text is on disk before the copy is tried.
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    db::ConnectionParams target = main->params();
    target.database = taken;
    // The refusal has to come as an exception, and the text read back below shows that the file
    // was neither replaced nor removed in cleaning up after the failure.
    EXPECT_THROW(admin::copyDatabase(main->params(), target), db::DbError);
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "not a database");
}

TEST_F(Schools, AFailedCopyLeavesNeitherRowNorFileAndIsNotReportedAsDone)
{
    // Only the source of the copy is missing. The open connection still works on the real main
    // file, so the list loads normally and the failure comes from the copying itself.
    settings->setValue("DatabasePath", main->dir() + "/YOK.GDB");
    addSchool(1);
    admin::SchoolDefinitionLogic logic(main->conn(), prompt, *settings);
    logic.show();
    EXPECT_FALSE(logic.createSchool());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: Yeni okulun veritabanı yaratılamadı.")) << prompt.shown[0].toStdString();
    EXPECT_TRUE(prompt.shown[0].contains("YOK.GDB"));
    // The one row left is the school added above. The failed one would have been number 2, which
    // is why VelKoop2.GDB is the file that must not exist.
    EXPECT_EQ(count(main->conn(), "KOOPERATIF"), 1);
    EXPECT_FALSE(QFile::exists(main->dir() + "/VelKoop2.GDB"));
    EXPECT_EQ(logic.state(), shell::RecordLogic::State::Browse);
}

TEST_F(Schools, AFilePathTooLongForTheColumnIsRefusedBeforeAnythingIsWritten)
{
    // The folder adds 41 characters and "/VelKoop1.GDB" another 13. That makes 54 before the test
    // directory is even counted, so the limit of 50 is passed wherever the test runs.
    const QString deep = main->dir() + "/" + QString(40, QLatin1Char('k'));
    settings->setValue("DataFolder", deep);
    admin::SchoolDefinitionLogic logic(main->conn(), prompt, *settings);
    logic.show();
    EXPECT_FALSE(logic.createSchool());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: Yeni okulun veritabanı dosyasının yolu 50 karakterden"));
    EXPECT_EQ(count(main->conn(), "KOOPERATIF"), 0);
    EXPECT_FALSE(QFile::exists(deep + "/VelKoop1.GDB"));
}

TEST_F(Schools, LogoIsKeptWithTheRowWhenSaved)
{
    addSchool(1);
    admin::SchoolDefinitionLogic logic(main->conn(), prompt, *settings);
    logic.show();
    // The length is given because the data contains a zero byte: without it QByteArray would stop
    // there and keep 3 of the 8 bytes. The zero and the byte above 127 would also show up a logo
    // that was treated as text.
    logic.setLogo(QByteArray("BM\x81\x00logo", 8));
    EXPECT_EQ(logic.state(), shell::RecordLogic::State::Edit);
    ASSERT_TRUE(logic.save());
    EXPECT_EQ(main->conn().scalar("SELECT LOGO FROM KOOPERATIF").toByteArray(), QByteArray("BM\x81\x00logo", 8));
}

TEST(SchoolCode, IsTheNumberWithoutDecimals)
{
    // A number read as a floating point value must not bring its decimals into the code, and a
    // null gives an empty text rather than "0".
    EXPECT_EQ(admin::schoolCodeText(1.0), "1");
    EXPECT_EQ(admin::schoolCodeText(12), "12");
    EXPECT_EQ(admin::schoolCodeText(QVariant()), "");
    EXPECT_EQ(admin::schoolFileName(4), "VelKoop4.GDB");
}

// ---------------------------------------------------------------------------------------------

class Selection : public Schools {
protected:
    // Loads the list from whatever file main->conn() is connected to at the time of the call, so a
    // test must add its schools or switch the connection first.
    admin::SchoolSelectionLogic selection()
    {
        admin::SchoolSelectionLogic s(main->conn(), session, *settings, prompt);
        s.load();
        return s;
    }
    // The member may share the namespace's name, because a name before "::" is looked up only
    // among namespaces and types.
    session::Session session;
};

TEST_F(Selection, ASchoolWithAFileConnectsToIt)
{
    admin::SchoolDefinitionLogic definition(main->conn(), prompt, *settings);
    definition.show();
    ASSERT_TRUE(definition.createSchool());
    // Creating the school has left its message in the prompt; clearing it lets the check below
    // prove that the selection itself shows nothing.
    prompt.shown.clear();

    admin::SchoolSelectionLogic s = selection();
    ASSERT_EQ(s.schools().size(), 1);
    ASSERT_TRUE(s.select(0));
    EXPECT_EQ(session.ActiveSchoolCode, "1");
    // The selection reopens the shared connection instead of making a new one, so the count that
    // follows already reads the school's file, where the student is gone.
    EXPECT_EQ(main->conn().params().database, main->dir() + "/VelKoop1.GDB");
    EXPECT_EQ(count(main->conn(), "KART"), 0);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(s.canClose());
}

TEST_F(Selection, ASchoolWithoutAFileWorksOnTheMainFile)
{
    addSchool(1);
    // Connected to some other file now, as after choosing another school.
    const QString other = main->dir() + "/other.fdb";
    // The copy is taken after the school was committed, so the list loaded from the other file has
    // the same row. Choosing it must lead back to the file in DatabasePath, not stay on the
    // current one.
    ASSERT_TRUE(QFile::copy(main->path(), other));
    db::ConnectionParams p = main->params();
    p.database = other;
    main->conn().open(p);

    admin::SchoolSelectionLogic s = selection();
    ASSERT_TRUE(s.select(0));
    EXPECT_EQ(session.ActiveSchoolCode, "1");
    EXPECT_EQ(main->conn().params().database, main->path());
}

TEST_F(Selection, AFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    addSchool(1, main->dir() + "/VelKoop1.GDB");  // never created
    session.ActiveSchoolCode.clear();
    admin::SchoolSelectionLogic s = selection();
    EXPECT_FALSE(s.select(0));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: \"Okul 1\" anaokulunun veritabanı açılamadı")) << prompt.shown[0].toStdString();
    EXPECT_TRUE(prompt.shown[0].contains("VelKoop1.GDB"));
    // Still on the main file, whose students must not be taken for the school's.
    EXPECT_TRUE(main->conn().isOpen());
    EXPECT_EQ(main->conn().params().database, main->path());
    EXPECT_EQ(count(main->conn(), "KART"), 1);
    EXPECT_TRUE(session.ActiveSchoolCode.isEmpty());
    // And the screen may not be closed without a choice.
    prompt.shown.clear();
    EXPECT_FALSE(s.canClose());
    EXPECT_EQ(prompt.shown, QStringList{"message: Lütfen Anaokulu Seçimi Yapınız"});
}

// A school row brought over from the old Windows installation names a Windows path; the file of
// that name in the data folder is the school's file here.
TEST_F(Selection, AnOldWindowsPathFindsTheFileOfThatNameInTheDataFolder)
{
    // The second case differs from the file on disk in letter case and uses forward slashes, yet
    // must match. In the third only another school's file is there, and that must not be taken in
    // its place.
    const struct {
        const char *stored;
        const char *onDisk;
        bool found;
    } cases[] = {
        {"C:\\VelAnaOkulu\\VelKoop1.GDB", "VelKoop1.GDB", true},
        {"c:/VelAnaOkulu/VelKoop1.GDB", "VELKOOP1.GDB", true},
        {"C:\\VelAnaOkulu\\VelKoop2.GDB", "VelKoop1.GDB", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case needs a new directory, since QFile::copy refuses an existing target and the
        // first and third cases use the same name. SetUp does not touch the session, so the school
        // code is cleared by hand.
        SetUp();
        session.ActiveSchoolCode.clear();
        const QString copy = main->dir() + "/" + c.onDisk;
        ASSERT_TRUE(QFile::copy(main->path(), copy));
        addSchool(1, QString::fromUtf8(c.stored));
        admin::SchoolSelectionLogic s = selection();
        EXPECT_EQ(s.select(0), c.found);
        // When found, the path must carry the name as it is spelled on disk, VELKOOP1.GDB in the
        // second case, and not as the row spells it.
        EXPECT_EQ(main->conn().params().database, c.found ? copy : main->path());
        EXPECT_EQ(session.ActiveSchoolCode, c.found ? "1" : "");
    }
}

TEST_F(Selection, AFailedChoiceKeepsTheSchoolChosenBefore)
{
    addSchool(1);
    addSchool(2, main->dir() + "/VelKoop2.GDB");  // missing
    admin::SchoolSelectionLogic s = selection();
    ASSERT_TRUE(s.select(0));
    // School 1 works on the main file and has been chosen. When the second choice fails, both the
    // code and the connection must stay as they were, and the screen may still be closed.
    EXPECT_FALSE(s.select(1));
    EXPECT_EQ(session.ActiveSchoolCode, "1");
    EXPECT_EQ(main->conn().params().database, main->path());
    EXPECT_TRUE(s.canClose());
}

}  // namespace
