// The login against a real main file: the built-in credential, user rows, hashed passwords, the
// server address fallback.
#include "session/login.h"
#include "session/password.h"
#include "session/session.h"
#include "session/settings.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

// Each test gets its own database and settings file, so rows and choices do not leak from one test
// to the next. The tests call the login logic and then read the outcome from the session, the
// prompt or the database.
class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::withSchema();
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        // The settings name the same file as the open connection, so a login that falls back to
        // the local file ends up in the test database.
        settings->setValue("DatabasePath", db->path());
        login = std::make_unique<session::LoginLogic>(db->conn(), *settings, s, prompt);
    }
    // The password goes into the column exactly as given: a test passes a hash for an ordinary
    // user, or plain text for a row not yet converted.
    void addUser(int sira, const QString &user, const QVariant &parola, const QString &ad = "Ayşe", const QString &soyad = "Yılmaz")
    {
        seed::user(db->conn(), sira, user, {{"PAROLA", parola}, {"AD", ad}, {"SOYAD", soyad}, {"A1", "True"}});
        db->conn().commit();
    }
    QString storedPassword(int sira)
    {
        return db->conn().scalar("SELECT PAROLA FROM PERSONEL WHERE SIRA = :S", {{"S", sira}}).toString();
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<session::Settings> settings;
    session::Session s;
    FakePrompt prompt;
    // Declared last so that it is destroyed first, while the database, settings, session and
    // prompt it was built with still exist.
    std::unique_ptr<session::LoginLogic> login;
};

TEST_F(LoginTest, EmptyPersonelPrefillsAndOpensAnAdministratorSession)
{
    // Prefilling depends on PERSONEL being empty; the next test adds one row and it stops. The
    // built-in login has no row behind it, so the user id and login name stay empty.
    EXPECT_TRUE(login->shouldPrefill());
    EXPECT_EQ(login->builtInCredential(), "BAVR");
    ASSERT_TRUE(login->login("BAVR", "BAVR"));
    EXPECT_EQ(s.IsAdministrator, "True");
    EXPECT_EQ(s.UserDisplayName, "Admin");
    EXPECT_TRUE(s.UserId.isEmpty());
    EXPECT_TRUE(s.UserLogin.isEmpty());
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(LoginTest, UserRowGivesAPersonalSessionWithoutAdministratorRights)
{
    addUser(7, "ayse", session::hashPassword("gizli"));
    EXPECT_FALSE(login->shouldPrefill());
    ASSERT_TRUE(login->login("ayse", "gizli"));
    // The flag is text, "True" or "False", not a bool. The A1 column that addUser() sets to "True"
    // does not make the user an administrator.
    EXPECT_EQ(s.IsAdministrator, "False");
    EXPECT_EQ(s.UserId, "7");
    EXPECT_EQ(s.UserLogin, "ayse");
    EXPECT_EQ(s.UserDisplayName, "Ayşe Yılmaz");
}

TEST_F(LoginTest, WrongPasswordFailsAndTheBuiltInCredentialStillWorks)
{
    addUser(1, "ayse", session::hashPassword("gizli"));
    EXPECT_FALSE(login->login("ayse", "yanlis"));
    EXPECT_FALSE(login->login("nobody", "gizli"));
    // The built-in password is matched with its case, and it goes on working once the table has
    // users.
    EXPECT_FALSE(login->login("BAVR", "bavr"));
    ASSERT_TRUE(login->login("BAVR", "BAVR"));
    EXPECT_EQ(s.IsAdministrator, "True");
}

TEST_F(LoginTest, ApostrophesAreLookedUpLikeAnyOtherText)
{
    addUser(2, "O'Neil", session::hashPassword("a'b' OR '1'='1"));
    EXPECT_TRUE(login->login("O'Neil", "a'b' OR '1'='1"));
    // This is only the tail of the stored password. It would turn a condition pasted together from
    // strings true, so its refusal shows that the input is compared as plain text.
    EXPECT_FALSE(login->login("O'Neil", "' OR '1'='1"));
    EXPECT_FALSE(login->login("' OR '1'='1", "' OR '1'='1"));
}

TEST_F(LoginTest, RowWithoutANameShowsAdmin)
{
    addUser(3, "kasa", session::hashPassword("1"), "", "");
    ASSERT_TRUE(login->login("kasa", "1"));
    // The display name falls back to Admin when both name columns are empty, so it says nothing
    // about rights; the flag checked next does.
    EXPECT_EQ(s.UserDisplayName, "Admin");
    EXPECT_EQ(s.IsAdministrator, "False");
}

TEST_F(LoginTest, PasswordStoredAsTypedIsMatchedOnceThenKeptAsAHash)
{
    addUser(4, "eski", "1234");
    ASSERT_TRUE(login->login("eski", "1234"));
    const QString stored = storedPassword(4);
    EXPECT_TRUE(session::isPasswordHash(stored)) << stored.toStdString();
    EXPECT_NE(stored, "1234");
    // The first login replaced the stored text with a hash, so this second one takes the other
    // path and checks against that hash.
    EXPECT_TRUE(login->login("eski", "1234"));
    // The hash itself is no password.
    EXPECT_FALSE(login->login("eski", stored));
}

TEST_F(LoginTest, UnreachableServerFallsBackToTheLocalFileWithOneMessage)
{
    // Committed before the login, because the login tries another server and comes back; reading
    // this name afterwards proves that the local file is the one open.
    seed::school(db->conn(), 1, "Okul");
    db->conn().commit();
    login->setServerAddress("127.0.0.1/1");
    EXPECT_EQ(login->serverAddress(), "127.0.0.1/1");
    ASSERT_TRUE(login->login("BAVR", "BAVR"));
    // Comparing the whole list checks the count as well as the text: a second message, or another
    // kind of prompt, would fail here.
    EXPECT_EQ(prompt.shown, QStringList{"message: " + session::LoginLogic::unreachableServerMessage()});
    EXPECT_FALSE(db->conn().params().isRemote());
    EXPECT_EQ(db->conn().params().database, db->path());
    EXPECT_EQ(db->conn().scalar("SELECT UNVANI FROM KOOPERATIF").toString(), "Okul");
    EXPECT_TRUE(s.ServerUnreachable);  // the title line says so while the session lasts
}

TEST_F(LoginTest, LanguageAndConnectionChoicesAreKeptInTheFirstSchoolRow)
{
    EXPECT_FALSE(login->choices().hasRow);
    login->setLanguage("ALMANCA");  // no row: nothing to keep, no error
    seed::school(db->conn(), 1);
    db->conn().commit();
    login->setLanguage("ALMANCA");
    login->setConnectionMode("OFLİNE");
    // Read back through choices(), which shows that setting the connection mode left the language
    // alone.
    const auto c = login->choices();
    EXPECT_TRUE(c.hasRow);
    EXPECT_EQ(c.language, "ALMANCA");
    EXPECT_EQ(c.connection, "OFLİNE");
}

TEST(Password, HashFitsTheColumnAndVerifies)
{
    const QString h1 = session::hashPassword("Çok gizli şifre");
    const QString h2 = session::hashPassword("Çok gizli şifre");
    EXPECT_LE(h1.size(), 60);
    // Equal passwords give different hashes, so a stored hash can only be checked with
    // verifyPassword(), not by hashing again and comparing.
    EXPECT_NE(h1, h2);  // salted
    EXPECT_TRUE(session::verifyPassword("Çok gizli şifre", h1));
    EXPECT_TRUE(session::verifyPassword("Çok gizli şifre", h2));
    EXPECT_FALSE(session::verifyPassword("çok gizli şifre", h1));
    EXPECT_FALSE(session::verifyPassword("", h1));
    EXPECT_FALSE(session::verifyPassword("1234", "1234"));  // plain text is never a hash match
}

}  // namespace
