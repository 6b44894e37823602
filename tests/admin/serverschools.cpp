// Run by server_schools.sh against a Firebird server of its own: a new school's file is made on
// the server (backup and restore through the services), never over a file that is there, and
// choosing the school connects to that file on the same server.
#include "admin/schools.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/schema.h"
#include "session/session.h"
#include "session/settings.h"
#include "support/fakeprompt.h"
#include "support/seed.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::FakePrompt;

namespace {

QString env(const char *name) { return qEnvironmentVariable(name); }

qint64 count(db::Connection &c, const QString &table)
{
    const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    c.commit();
    return n;
}

TEST(ServerSchools, NewSchoolFileIsMadeAndChosenOnTheServer)
{
    const QString server = env("VELMORA_TEST_SERVER");  // host/port
    const QString root = env("VELMORA_TEST_ROOT");      // a folder the server writes in
    ASSERT_FALSE(server.isEmpty() || root.isEmpty());
    QTemporaryDir local;
    session::Settings settings(local.filePath("velmora.ini"));
    settings.setValue("DatabasePath", server + ":" + root + "/VELKOOP.GDB");
    settings.setValue("DatabasePassword", env("VELMORA_TEST_PASSWORD"));
    settings.setValue("DataFolder", local.path());  // the workstation's; not where server files go

    db::ConnectionParams main;
    main.database = settings.databasePath();
    main.password = settings.databasePassword();
    db::Connection conn;
    conn.create(main);
    db::schema::create(conn);
    seed::student(conn, 1, {{"ADI", "Deniz"}});
    seed::paymentType(conn, 1, "Aidat");
    conn.commit();

    // A database of the first school's name is already on the server.
    db::ConnectionParams taken = main;
    taken.database = server + ":" + root + "/VelKoop1.GDB";
    {
        db::Connection other;
        other.create(taken);
        other.execute("CREATE TABLE ESKI (A INTEGER)");
        other.commit();
        other.execute("INSERT INTO ESKI (A) VALUES (42)");
        other.commit();
    }

    FakePrompt prompt;
    admin::SchoolDefinitionLogic definition(conn, prompt, settings);
    definition.show();
    ASSERT_TRUE(definition.createSchool()) << prompt.shown.join("\n").toStdString();
    const QString file = root + "/VelKoop1_2.GDB";
    EXPECT_EQ(definition.value("ODA").toString(), file);
    EXPECT_EQ(prompt.shown.last(), "message: Yeni Database Yaratıldı.");
    // The restore itself refuses a file that is there, whatever asks for it.
    try {
        admin::copyDatabase(main, taken);
        ADD_FAILURE() << "copied over an existing database";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains("already exists")) << e.message().toStdString();
    }
    {
        db::Connection old;
        old.open(taken);
        EXPECT_EQ(old.scalar("SELECT A FROM ESKI").toInt(), 42);
    }

    session::Session s;
    admin::SchoolSelectionLogic selection(conn, s, settings, prompt);
    selection.load();
    ASSERT_EQ(selection.schools().size(), 1);
    ASSERT_TRUE(selection.select(0)) << prompt.shown.join("\n").toStdString();
    EXPECT_EQ(s.ActiveSchoolCode, "1");
    EXPECT_EQ(conn.params().attachString(), server + ":" + file);
    EXPECT_EQ(count(conn, "KART"), 0);
    EXPECT_EQ(count(conn, "TURTANIM"), 1);
    EXPECT_EQ(count(conn, "KOOPERATIF"), 1);
}

}  // namespace
