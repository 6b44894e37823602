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
    }
    QVariant stored(const QString &column)
    {
        const QVariant v = db->conn().scalar(QStringLiteral("SELECT %1 FROM PERSONEL").arg(column));
        db->conn().commit();
        return v;
    }
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<session::Settings> settings;
    FakePrompt prompt;
};

TEST_F(Users, AUserSavedOnTheScreenLogsInWithOnlyUnguardedCommands)
{
    admin::UsersLogic users(db->conn(), prompt);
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
    admin::UsersLogic users(db->conn(), prompt);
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
    admin::UsersLogic users(db->conn(), prompt);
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

    admin::UsersLogic users(db->conn(), prompt);
    users.show();
    users.setPhoto(bitmap);
    EXPECT_TRUE(users.isEditing());
    EXPECT_EQ(users.photo(), bitmap);
    ASSERT_TRUE(users.saveUser());
    EXPECT_EQ(db->conn().scalar("SELECT OCTET_LENGTH(RESIM) FROM PERSONEL").toLongLong(), bitmap.size());
    db->conn().commit();

    admin::UsersLogic again(db->conn(), prompt);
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
    admin::UsersLogic third(db->conn(), prompt);
    third.show();
    EXPECT_EQ(third.value("AD").toString(), "Can");
    EXPECT_EQ(third.photo(), QByteArray("BMsmall"));

    third.setPhoto({});
    ASSERT_TRUE(third.saveUser());
    EXPECT_TRUE(db->conn().scalar("SELECT RESIM FROM PERSONEL WHERE SIRA = 2").isNull());
}

TEST_F(Users, TelephoneAndFaxMustFitTheirWholeNumberColumns)
{
    admin::UsersLogic users(db->conn(), prompt);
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
