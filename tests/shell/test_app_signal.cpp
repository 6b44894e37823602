// The desktop program ended by SIGTERM (a shutdown, `kill`) ends cleanly instead of being killed.
#include "support/testdb.h"

#include <QProcess>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(DesktopProgram, SigtermEndsItCleanly)
{
    auto db = testing_support::TestDatabase::withSchema();
    db->conn().close();
    const QString ini = db->dir() + "/velmora.ini";
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue("DatabasePath", db->path());
        settings.setValue("DataFolder", db->dir());
    }
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMORA_SETTINGS", ini);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(VELMORA_APP), {});
    ASSERT_TRUE(app.waitForStarted(10000));
    // The login screen is up once the program has attached to its file and waits for input.
    EXPECT_FALSE(app.waitForFinished(3000)) << app.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(20000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
}

}  // namespace
