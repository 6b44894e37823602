// The backup and restore dialogs offscreen: the files they list, a backup and a restore run from
// them, the question before a file is replaced, and the screens refused to a user.
#include "admin/backupview.h"

#include "admin/register.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/screens.h"
#include "support/fakeprompt.h"
#include "support/screenshot.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

class BackupViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::withSchema();
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        settings->setValue("DatabasePath", db->path());
        settings->setValue("DataFolder", db->dir());
        s.IsAdministrator = "True";
        seed::school(db->conn(), 1, "Papatya");  // works in the main file
        seed::school(db->conn(), 2, "Lale Kreş", {{"ODA", db->dir() + "/VelKoop2.GDB"}});
        seed::student(db->conn(), 1, {{"ADI", "Işıl"}});
        db->conn().commit();
    }
    shell::ScreenContext context() { return {db->conn(), s, *settings, prompt, nullptr}; }
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<session::Settings> settings;
    session::Session s;
    FakePrompt prompt;
};

TEST_F(BackupViews, ListsTheMainFileAndEachSchoolFileOnce)
{
    auto ctx = context();
    const QList<admin::KnownDatabase> known = admin::knownDatabases(db->conn(), *settings);
    ASSERT_EQ(known.size(), 2);
    EXPECT_EQ(known[0].title, "Ana dosya");
    EXPECT_EQ(known[1].title, "Lale Kreş");
    EXPECT_EQ(known[1].params.database, db->dir() + "/VelKoop2.GDB");

    admin::BackupDialog dialog(ctx, known);
    dialog.show();
    testing_support::expectFitsTheScreen(&dialog);
    testing_support::keepScreenshot(&dialog, "backup_dialog");
    EXPECT_EQ(dialog.files()->count(), 2);
    EXPECT_EQ(QDir::fromNativeSeparators(dialog.folder()->text()), db->dir() + "/Yedek");
}

TEST_F(BackupViews, BacksUpTheTickedFilesAndRestoresOneAfterAsking)
{
    auto ctx = context();
    QList<admin::KnownDatabase> known = admin::knownDatabases(db->conn(), *settings);
    admin::BackupDialog backup(ctx, known);
    backup.files()->item(1)->setCheckState(Qt::Unchecked);  // the school's file does not exist
    // A folder typed by hand must be there: refused by name, nothing made.
    backup.folder()->setText(db->dir() + "/Yok/Yedek");
    backup.run();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].contains(db->dir() + "/Yok/Yedek")) << prompt.shown[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(db->dir() + "/Yok"));
    // The preset folder of a new installation is made by the first backup into it.
    prompt.shown.clear();
    backup.folder()->setText(QDir::toNativeSeparators(db->dir() + "/Yedek"));
    ASSERT_FALSE(QFileInfo::exists(db->dir() + "/Yedek"));
    backup.run();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("information: Yedek alındı ve denetlendi:")) << prompt.shown[0].toStdString();
    const QStringList written = admin::backupsOf(db->dir() + "/Yedek", db->path());
    ASSERT_EQ(written.size(), 1);

    // Onto the main file while this test holds it open: asked, then refused as in use.
    prompt.shown.clear();
    admin::RestoreDialog restore(ctx, known);
    restore.show();
    testing_support::expectFitsTheScreen(&restore);
    testing_support::keepScreenshot(&restore, "restore_dialog");
    restore.backupFile()->setText(written[0]);
    restore.target()->setCurrentIndex(0);
    restore.run();
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_TRUE(prompt.shown[0].startsWith("confirm: ")) << prompt.shown[0].toStdString();
    EXPECT_TRUE(prompt.shown[1].contains("kullanımda")) << prompt.shown[1].toStdString();

    // A new file typed by hand: no question, restored.
    prompt.shown.clear();
    restore.target()->setEditText(db->dir() + "/kopya.fdb");
    restore.run();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("information: Geri yüklendi: ")) << prompt.shown[0].toStdString();
    EXPECT_TRUE(QFile::exists(db->dir() + "/kopya.fdb"));
}

TEST_F(BackupViews, RefusedToAUserWhoIsNotTheAdministrator)
{
    admin::registerScreens();
    s.IsAdministrator = "False";
    auto ctx = context();
    for (const QString &caption : {admin::backupCaption(), admin::restoreCaption()}) {
        prompt.shown.clear();
        shell::Command c;
        c.screen = caption;
        ASSERT_TRUE(shell::ScreenRegistry::instance().open(caption, ctx, c));
        EXPECT_EQ(prompt.shown, QStringList{"message: Giriş Yetkiniz Yok"}) << caption.toStdString();
    }
}

}  // namespace

// The main window's home page says when the open file was last backed up.
TEST(BackupHomeLines, TheNewestBackupsDayOrNone)
{
    const QList<shell::HomeLine> none = admin::backupHomeLines(QDate());
    ASSERT_EQ(none.size(), 2);
    EXPECT_TRUE(none[0].heading);
    EXPECT_EQ(none[1].text, "Yedek alınmadı");
    EXPECT_EQ(none[1].command, "Yedek Al");
    EXPECT_EQ(admin::backupHomeLines(QDate(2026, 12, 20))[1].text, "Son yedek: 20.12.2026");
}
