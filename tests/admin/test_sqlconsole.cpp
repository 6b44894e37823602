// The SQL console: typed statements commit at once or leave nothing, selects show their rows,
// the upgrade reports its end or the failed step, and only administrators get in.
#include "admin/sqlconsole.h"

#include "db/query.h"
#include "db/schema.h"
#include "session/login.h"
#include "session/session.h"
#include "session/settings.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

// The comparison is case-sensitive, so the name has to be passed as the schema reports it, in
// upper case here. A table for which no columns are listed gives false.
bool hasColumn(db::Connection &c, const QString &table, const QString &column)
{
    for (const db::ColumnInfo &i : db::schema::columns(c, table))
        if (i.name == column)
            return true;
    return false;
}

// The session member called admin does not hide the namespace in the tests: before "::" only
// namespaces and types are looked up.
class Console : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::withSchema();
        seed::paymentType(db->conn(), 1, "Aidat");
        seed::paymentType(db->conn(), 2, "Yemek");
        db->conn().commit();
        admin.IsAdministrator = "True";
    }
    // What another workstation sees: only committed rows.
    QVariant seenElsewhere(const QString &sql)
    {
        // A separate connection has its own transaction and cannot see uncommitted work on
        // db->conn(). It lasts only for this one read.
        db::Connection other;
        other.open(db->params());
        return other.scalar(sql);
    }
    std::unique_ptr<TestDatabase> db;
    session::Session admin;
    FakePrompt prompt;
};

TEST_F(Console, AnUpdateChangesTheRowsAndCommitsAtOnce)
{
    admin::SqlConsoleLogic console(db->conn(), admin, prompt);
    ASSERT_TRUE(console.run("UPDATE TURTANIM SET ACIKLAMA = 'Aylık' WHERE SIRA = 2"));
    // No transaction may be left open, and the second connection then confirms that the change was
    // committed and not rolled back. The WHERE matches one of the two seeded rows, hence the 1 in
    // the summary.
    EXPECT_FALSE(db->conn().inTransaction());
    EXPECT_EQ(seenElsewhere("SELECT ACIKLAMA FROM TURTANIM WHERE SIRA = 2").toString(), "Aylık");
    EXPECT_EQ(console.summary(), "Çalıştırıldı ve kaydedildi; etkilenen satır sayısı: 1.");
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(Console, ASelectShowsItsRows)
{
    admin::SqlConsoleLogic console(db->conn(), admin, prompt);
    // Leading blanks, lower case and a trailing line break must not keep the text from being
    // recognised as a select.
    ASSERT_TRUE(console.run("  select SIRA, TURAD from TURTANIM order by SIRA\n"));
    EXPECT_EQ(console.columns(), (QStringList{"SIRA", "TURAD"}));
    ASSERT_EQ(console.rows().size(), 2);
    EXPECT_EQ(console.rows()[1][1].toString(), "Yemek");
    EXPECT_EQ(console.summary(), "2 satır bulundu.");
}

TEST_F(Console, ARejectedStatementShowsTheErrorAndLeavesNothing)
{
    admin::SqlConsoleLogic console(db->conn(), admin, prompt);
    // Fills the grid first, so that the end of the test can tell whether a failed statement clears
    // it.
    ASSERT_TRUE(console.run("SELECT TURAD FROM TURTANIM"));
    // Another screen's posted row stays pending; only the failed statement goes.
    seed::paymentType(db->conn(), 3, "Servis");
    struct Case {
        const char *sql;
        const char *serverText;
    };
    // The statements fail for different reasons: a value that cannot be converted, a missing
    // required column, an unknown table and an unfinished text. Each must give exactly one error
    // that carries the server's own words.
    for (const Case &c : {Case{"UPDATE TURTANIM SET SIRA = 'bir'", "conversion"},
                          Case{"INSERT INTO KOOPERATIF (UNVANI) VALUES ('x')", "BLGLKODU"},
                          Case{"DELETE FROM YOKTABLO", "YOKTABLO"},
                          Case{"UPDATE TURTANIM SET TURAD = 'x' WHERE", "end of command"}}) {
        prompt.shown.clear();
        EXPECT_FALSE(console.run(QString::fromUtf8(c.sql))) << c.sql;
        ASSERT_EQ(prompt.shown.size(), 1) << c.sql;
        EXPECT_TRUE(prompt.shown[0].startsWith("error: ")) << c.sql;
        EXPECT_TRUE(prompt.shown[0].contains(QString::fromUtf8(c.serverText), Qt::CaseInsensitive)) << prompt.shown[0].toStdString();
    }
    // The last good select's rows are still what the grid shows.
    EXPECT_EQ(console.rows().size(), 2);
    EXPECT_EQ(db->conn().scalar("SELECT COUNT(*) FROM TURTANIM WHERE TURAD = 'x'").toInt(), 0);
    // Two seeded rows and the pending one make 3. Undoing the whole transaction instead of the
    // failed statement would leave 2.
    EXPECT_EQ(db->conn().scalar("SELECT COUNT(*) FROM TURTANIM").toInt(), 3);
}

TEST_F(Console, OnlyTheAdministratorMayRunStatements)
{
    session::Session user;
    user.IsAdministrator = "False";
    user.UserId = "1";
    EXPECT_FALSE(admin::SqlConsoleLogic::isAllowed(user));
    admin::SqlConsoleLogic console(db->conn(), user, prompt);
    // The refusal lies in run() and upgrade() themselves, so it holds even where a console was
    // constructed for an ordinary user. Each call shows the message once, and the rows stay.
    EXPECT_FALSE(console.run("DELETE FROM TURTANIM"));
    EXPECT_FALSE(console.upgrade());
    EXPECT_EQ(prompt.shown, (QStringList{"message: Giriş Yetkiniz Yok", "message: Giriş Yetkiniz Yok"}));
    EXPECT_EQ(seenElsewhere("SELECT COUNT(*) FROM TURTANIM").toInt(), 2);
}

TEST_F(Console, TheLoginPanelOpensTheConsoleOnlyWithTheAdministratorCredential)
{
    session::Settings settings(db->dir() + "/velmora.ini");
    session::Session s;
    session::LoginLogic login(db->conn(), settings, s, prompt);
    int opened = 0;
    bool allowedInside = false;
    const auto console = [&] {
        ++opened;
        // The right is read inside the callback because the session is an administrator's only
        // while the callback runs; asking after the call would give false.
        allowedInside = admin::SqlConsoleLogic::isAllowed(s);
    };
    // A wrong password and a wrong user name are tried in turn, and the counter shows that neither
    // reached the callback.
    EXPECT_FALSE(login.runAsAdministrator("BAVR", "yanlış", console));
    EXPECT_FALSE(login.runAsAdministrator("ayse", "BAVR", console));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(login.runAsAdministrator("BAVR", "BAVR", console));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(allowedInside);
    // Afterwards the session is as before the login, until "Giriş" decides.
    EXPECT_FALSE(s.isAdministrator());
}

TEST_F(Console, TheUpgradeEndsWithItsMessageOrStopsAtTheFailedStep)
{
    db::Connection &c = db->conn();
    // One column is removed before the step that fails and one after it, so the checks below can
    // tell what was done from what was never tried.
    c.execute("ALTER TABLE BORC DROP BANKAAD");    // step 1
    c.execute("ALTER TABLE KART DROP KIRAARTIS");  // step 38
    c.execute("DROP TABLE DEMIRBAS");              // step 5 cannot add its column
    c.commit();

    admin::SqlConsoleLogic console(c, admin, prompt);
    QList<int> steps;
    EXPECT_FALSE(console.upgrade([&](int step, int total) {
        steps << step;
        EXPECT_EQ(total, 49);
    }));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: ")) << prompt.shown[0].toStdString();
    EXPECT_TRUE(prompt.shown[0].contains("DEMIRBAS")) << prompt.shown[0].toStdString();
    // The failing step is reported to the callback too, and none after it. BANKAAD from step 1
    // stays in place, while KIRAARTIS from step 38 is still missing.
    EXPECT_EQ(steps.last(), 5);
    EXPECT_TRUE(hasColumn(c, "BORC", "BANKAAD"));
    EXPECT_FALSE(hasColumn(c, "KART", "KIRAARTIS"));

    // A table with a single column is enough for step 5 to add its own. The next run goes through
    // all steps again, so columns that are already there must not count as errors.
    c.execute("CREATE TABLE DEMIRBAS (SIRA INTEGER)");
    c.commit();
    prompt.shown.clear();
    EXPECT_TRUE(console.upgrade());
    EXPECT_EQ(prompt.shown, QStringList{"message: Yeni alanlar yaratıldı."});
    EXPECT_TRUE(hasColumn(c, "KART", "KIRAARTIS"));
    EXPECT_TRUE(hasColumn(c, "DEMIRBAS", "ISNO"));

    prompt.shown.clear();
    // With nothing left to add, a further run must still succeed and end with the same message.
    EXPECT_TRUE(console.upgrade());
    EXPECT_EQ(prompt.shown, QStringList{"message: Yeni alanlar yaratıldı."});
}

}  // namespace
