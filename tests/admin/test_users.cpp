// Users: a user saved on the screen logs in at once with only the unguarded commands, passwords
// are kept hashed, photographs survive the text-typed column, and the first-run credential comes
// back when the last user is deleted.
#include "admin/users.h"

#include "db/query.h"
#include "session/login.h"
#include "session/password.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/mainlogic.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

class Users : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::withSchema();
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        settings->setValue("DatabasePath", db->path());
        current.IsAdministrator = "True";
    }
    QVariant stored(const QString &column)
    {
        const QVariant v = db->conn().scalar(QStringLiteral("SELECT %1 FROM PERSONEL").arg(column));
        db->conn().commit();
        return v;
    }
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<session::Settings> settings;
    session::Session current;  // the session the users screen runs in
    FakePrompt prompt;
};

TEST_F(Users, AUserSavedOnTheScreenLogsInWithOnlyUnguardedCommands)
{
    admin::UsersLogic users(db->conn(), current, prompt);
    users.show();  // no user yet: a new row
    ASSERT_EQ(users.state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(users.value("SIRA").toInt(), 1);
    users.setValue("AD", "Ayşe");
    users.setValue("SOYAD", "Yılmaz");
    users.setValue("KULLANICI", "ayse");
    users.setPassword("gül'şen");
    ASSERT_TRUE(users.saveUser());
    EXPECT_EQ(prompt.shown, QStringList{"information: Bilgiler Kayıt Edildi"});

    // Stored as a salted hash, never as typed; the flags stay empty.
    const QString hash = stored("PAROLA").toString();
    EXPECT_TRUE(session::isPasswordHash(hash));
    EXPECT_TRUE(session::verifyPassword("gül'şen", hash));
    EXPECT_TRUE(stored("A1").isNull());

    // Saving again without typing a password keeps it.
    users.setValue("BABAAD", "Mehmet");
    ASSERT_TRUE(users.saveUser());
    EXPECT_EQ(stored("PAROLA").toString(), hash);

    session::Session s;
    session::LoginLogic login(db->conn(), *settings, s, prompt);
    EXPECT_FALSE(login.shouldPrefill());
    ASSERT_TRUE(login.login("ayse", "gül'şen"));
    EXPECT_EQ(s.IsAdministrator, "False");
    EXPECT_EQ(s.UserId, "1");
    EXPECT_EQ(s.UserDisplayName, "Ayşe Yılmaz");
    shell::MainLogic window(db->conn(), s, prompt);
    window.refreshSchool();
    EXPECT_TRUE(shell::isPermitted(s, window.userRow(), ""));
    for (const char *flag : {"A1", "A2", "A3", "A4", "A5", "A6", "A9"})
        EXPECT_FALSE(shell::isPermitted(s, window.userRow(), flag)) << flag;
    EXPECT_FALSE(login.login("ayse", "yanlış"));
}

TEST_F(Users, NewGetsTheLargestIdPlusOneAndStartsEmpty)
{
    seed::user(db->conn(), 9, "x", {{"A1", "True"}});
    db->conn().commit();
    admin::UsersLogic users(db->conn(), current, prompt);
    users.show();
    EXPECT_EQ(users.value("SIRA").toInt(), 9);  // the last user
    users.newUser();
    EXPECT_EQ(users.value("SIRA").toInt(), 10);
    EXPECT_TRUE(users.value("A1").isNull());
    EXPECT_TRUE(users.value("KULLANICI").isNull());
}

TEST_F(Users, DeletingTheOnlyUserBringsBackTheFirstRunCredential)
{
    seed::user(db->conn(), 1, "ayse");
    db->conn().commit();
    admin::UsersLogic users(db->conn(), current, prompt);
    users.show();
    prompt.answers = {false};
    EXPECT_FALSE(users.deleteUser());
    EXPECT_EQ(stored("COUNT(*)").toInt(), 1);
    ASSERT_TRUE(users.deleteUser());
    EXPECT_EQ(prompt.count("confirm: Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?"), 2);

    session::Session s;
    session::LoginLogic login(db->conn(), *settings, s, prompt);
    EXPECT_TRUE(login.shouldPrefill());
    EXPECT_EQ(login.builtInCredential(), "BAVR");
}

TEST_F(Users, APhotographKeepsEveryByteAndOtherSavesLeaveItAlone)
{
    // Bytes the Turkish code page has no letter for, as any bitmap holds.
    QByteArray bitmap("BM");
    for (int i = 0; i < 70000; ++i)
        bitmap.append(static_cast<char>((i * 37) % 256));
    seed::user(db->conn(), 1, {}, {{"AD", "Ayşe"}});
    db->conn().commit();

    admin::UsersLogic users(db->conn(), current, prompt);
    users.show();
    users.setPhoto(bitmap);
    EXPECT_TRUE(users.isEditing());
    EXPECT_EQ(users.photo(), bitmap);
    ASSERT_TRUE(users.saveUser());
    EXPECT_EQ(db->conn().scalar("SELECT OCTET_LENGTH(RESIM) FROM PERSONEL").toLongLong(), bitmap.size());
    db->conn().commit();

    admin::UsersLogic again(db->conn(), current, prompt);
    again.show();
    EXPECT_EQ(again.photo(), bitmap);
    again.setValue("AD", "Ayşe Nur");
    ASSERT_TRUE(again.saveUser());
    EXPECT_EQ(again.photo(), bitmap);

    // A photo chosen on a new row is stored with it when moving away.
    again.newUser();
    again.setValue("AD", "Can");
    again.setPhoto("BMsmall");
    again.goFirst();
    admin::UsersLogic third(db->conn(), current, prompt);
    third.show();
    EXPECT_EQ(third.value("AD").toString(), "Can");
    EXPECT_EQ(third.photo(), QByteArray("BMsmall"));

    third.setPhoto({});
    ASSERT_TRUE(third.saveUser());
    EXPECT_TRUE(db->conn().scalar("SELECT RESIM FROM PERSONEL WHERE SIRA = 2").isNull());
}

TEST_F(Users, TelephoneAndFaxMustFitTheirWholeNumberColumns)
{
    admin::UsersLogic users(db->conn(), current, prompt);
    users.show();
    users.setValue("AD", "Can");
    users.setValue("TEL1", qint64(5321234567));
    EXPECT_FALSE(users.saveUser());
    EXPECT_EQ(prompt.shown, QStringList{"message: \"Tel - Fax\" alanlarına 2147483647'ye kadar bir tam sayı girilebilir."});
    EXPECT_TRUE(users.isEditing());
    users.setValue("TEL1", qint64(2121234567));
    users.setValue("FAX", QVariant());
    EXPECT_TRUE(users.saveUser());
    EXPECT_EQ(stored("TEL1").toLongLong(), 2121234567);
}

}  // namespace

namespace {

// After a school is chosen the program works on the school's file, but the login reads the main
// file: users saved then must reach the main file, and the flags must be the logged-in user's
// own, not those of a school-file row that happens to share its SIRA.
TEST_F(Users, UsersSavedWhileASchoolIsActiveLogInWithTheirOwnFlags)
{
    auto school = TestDatabase::withSchema();
    seed::user(school->conn(), 1, "eski", {{"A1", "True"}});
    school->conn().commit();

    db::Connection own;
    db::Connection &usersFile = admin::usersConnection(school->conn(), *settings, own);
    EXPECT_EQ(usersFile.params().database, db->path());
    {
        admin::UsersLogic users(usersFile, current, prompt);
        users.show();
        users.setValue("AD", "Ayşe");
        users.setValue("KULLANICI", "ayse");
        ASSERT_TRUE(users.setPassword("papatya"));
        ASSERT_TRUE(users.saveUser());
    }
    db->conn().execute("UPDATE PERSONEL SET A4 = 'True' WHERE KULLANICI = 'ayse'");
    db->conn().commit();
    EXPECT_EQ(school->conn().scalar("SELECT COUNT(*) FROM PERSONEL WHERE KULLANICI = 'ayse'").toInt(), 0);
    school->conn().commit();

    session::Session s;
    session::LoginLogic login(db->conn(), *settings, s, prompt);
    ASSERT_TRUE(login.login("ayse", "papatya"));
    EXPECT_EQ(s.UserId, "1");
    shell::MainLogic window(school->conn(), s, prompt);  // connected to the school's file now
    window.refreshSchool();
    EXPECT_FALSE(shell::isPermitted(s, window.userRow(), "A1"));
    EXPECT_TRUE(shell::isPermitted(s, window.userRow(), "A4"));
    EXPECT_FALSE(window.userRow().contains("PAROLA"));

    // On the main file already, the screen shares the program's connection.
    db::Connection unused;
    EXPECT_EQ(&admin::usersConnection(db->conn(), *settings, unused), &db->conn());
    EXPECT_FALSE(unused.isOpen());
}

// Only the administrator sets other users' passwords; a user changes their own.
TEST_F(Users, OnlyTheAdministratorChangesAnotherUsersPassword)
{
    seed::user(db->conn(), 1, "ayse", {{"PAROLA", session::hashPassword("ayse1")}});
    seed::user(db->conn(), 2, "can", {{"PAROLA", session::hashPassword("can1")}});
    db->conn().commit();
    session::Session ayse;
    session::LoginLogic login(db->conn(), *settings, ayse, prompt);
    ASSERT_TRUE(login.login("ayse", "ayse1"));

    const struct {
        const char *who;
        session::Session *session;
        int row;  // 0 ayse, 1 can, -1 a new user
        bool allowed;
    } cases[] = {
        {"another user's row", &ayse, 1, false},
        {"own row", &ayse, 0, true},
        {"a new user", &ayse, -1, true},
        {"administrator on another's row", &current, 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.who);
        prompt.shown.clear();
        admin::UsersLogic users(db->conn(), *c.session, prompt);
        users.show();
        if (c.row < 0)
            users.newUser();
        else
            users.goTo(c.row);
        EXPECT_EQ(users.mayChangePassword(), c.allowed);
        EXPECT_EQ(users.setPassword("yeni"), c.allowed);
        EXPECT_EQ(prompt.shown.size(), c.allowed ? 0 : 1);
        if (c.row < 0) {
            users.close();
            continue;
        }
        users.saveUser();
        const QString stored = db->conn().scalar("SELECT PAROLA FROM PERSONEL WHERE SIRA = :S", {{"S", c.row + 1}}).toString();
        db->conn().commit();
        EXPECT_EQ(session::verifyPassword("yeni", stored), c.allowed);
    }
    session::Session again;
    session::LoginLogic relogin(db->conn(), *settings, again, prompt);
    EXPECT_TRUE(relogin.login("ayse", "yeni"));
    EXPECT_TRUE(relogin.login("can", "yeni"));  // changed by the administrator
}

}  // namespace
