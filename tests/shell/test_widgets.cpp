// The login screen and the main window shown offscreen, driven by keys and menu commands.
#include "shell/loginview.h"
#include "shell/mainwindow.h"
#include "shell/pictures.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include "session/login.h"
#include "session/session.h"
#include "session/settings.h"
#include "support/fakeprompt.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::withSchema();
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        settings->setValue("DatabasePath", db->path());
        login = std::make_unique<session::LoginLogic>(db->conn(), *settings, s, prompt);
    }
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<session::Settings> settings;
    session::Session s;
    FakePrompt prompt;
    std::unique_ptr<session::LoginLogic> login;
};

TEST_F(WidgetsTest, LoginScreenEnterMovesThenLogsIn)
{
    shell::LoginDialog dialog(*login, {});
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "Velmora Anaokulu ve Kreş Yönetim Programı");
    // No user yet: both boxes come filled with the built-in credential.
    EXPECT_EQ(dialog.userEdit()->text(), "BAVR");
    EXPECT_EQ(dialog.passwordEdit()->text(), "BAVR");
    EXPECT_EQ(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog.sqlPanel()->isEnabled());  // no console in this build

    dialog.userEdit()->setFocus();
    QTest::keyClick(dialog.userEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog.passwordEdit()->hasFocus());
    QTest::keyClick(dialog.passwordEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.IsAdministrator, "True");
}

TEST_F(WidgetsTest, WrongPasswordEndsTheLoginWithoutAMessage)
{
    shell::LoginDialog dialog(*login, {});
    dialog.show();
    QApplication::processEvents();
    dialog.passwordEdit()->setText("yanlış");
    QTest::keyClick(dialog.passwordEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(WidgetsTest, MainWindowMenusAndARegisteredScreen)
{
    s.IsAdministrator = "True";
    QStringList opened;
    shell::ScreenRegistry::instance().add("Grup Tanım", [&](shell::ScreenContext &, const shell::Command &c) {
        opened << c.caption;
    });
    shell::ScreenContext ctx{db->conn(), s, *settings, prompt, nullptr};
    shell::MainWindow window(ctx);
    window.show();
    QApplication::processEvents();

    EXPECT_EQ(window.windowTitle(), "Velmora Anaokulu ve Kreş Yönetim Programı");
    QStringList menus;
    for (QAction *a : window.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"Kayıt İşlemleri", "Defterler", "Toplu Borç - Ödeme İşlemleri", "Cari-Fatura İşlemleri",
                                  "Öğrenci Takip İşlemleri", "Toplu Sms Atma İşlemi", "Banka İşlemleri", "Genel Tanımlar",
                                  "Raporlar{Dökümler}", "Görüntülü Eğitim Video", "Çıkış"}));
    EXPECT_EQ(window.titleText(), " - ");

    // Screens that are not built yet are present and disabled; a built one runs.
    ASSERT_NE(window.commandAction("Öğrenci Kayıt İşlemi"), nullptr);
    EXPECT_FALSE(window.commandAction("Öğrenci Kayıt İşlemi")->isEnabled());
    QAction *groups = window.commandAction("Grup Tanımı");
    ASSERT_NE(groups, nullptr);
    ASSERT_TRUE(groups->isEnabled());
    groups->trigger();
    EXPECT_EQ(opened, QStringList{"Grup Tanımı"});
}

TEST(Pictures, JpegFilesAreStoredAsBitmapsOtherFilesAsTheyAre)
{
    QTemporaryDir dir;
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (const char *name : {"a.jpg", "b.JPG", "c.jpeg", "d.Jpg"})
        ASSERT_TRUE(image.save(dir.filePath(name), "JPEG"));
    for (const char *name : {"a.jpg", "b.JPG"}) {
        const QByteArray bytes = shell::pictureBytesFromFile(dir.filePath(name));
        EXPECT_TRUE(bytes.startsWith("BM")) << name;
        QImage back;
        ASSERT_TRUE(back.loadFromData(bytes));
        EXPECT_EQ(back.size(), QSize(6, 4));
    }
    for (const char *name : {"c.jpeg", "d.Jpg"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(shell::pictureBytesFromFile(dir.filePath(name)), f.readAll()) << name;
    }
    EXPECT_TRUE(shell::pictureBytesFromFile(dir.filePath("missing.bmp")).isEmpty());
}

TEST(Widgets, NullableDateAndLookupFilter)
{
    shell::NullableDateEdit date;
    EXPECT_TRUE(date.isEmpty());
    EXPECT_FALSE(date.value().isValid());
    date.setValue(QDate(2026, 3, 1));
    EXPECT_EQ(date.value(), QDate(2026, 3, 1));
    QTest::keyClick(&date, Qt::Key_Delete);
    EXPECT_TRUE(date.isEmpty());

    QStandardItemModel model;
    for (const char *name : {"İlker", "Irmak", "Çağla", "ılgın"})
        model.appendRow(new QStandardItem(QString::fromUtf8(name)));
    shell::LookupPopup popup(&model);
    popup.setFilterText("i");  // Turkish rules: i finds İ, not I
    EXPECT_EQ(popup.visibleRows(), 1);
    popup.setFilterText("ı");
    EXPECT_EQ(popup.visibleRows(), 2);
    popup.setFilterText("ÇAĞ");
    ASSERT_EQ(popup.visibleRows(), 1);
    QTest::keyClick(popup.filterEdit(), Qt::Key_Return);
    EXPECT_EQ(popup.chosenRow(), 2);
}

}  // namespace
