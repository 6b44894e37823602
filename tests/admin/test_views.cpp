// The admin dialogs offscreen: closing the selection without a choice and its ways out, keys of
// the users screen, the console keeping a rejected text, and the console refused to a
// non-administrator.
#include "admin/register.h"
#include "admin/schoolviews.h"
#include "admin/sqlconsoleview.h"
#include "admin/usersview.h"

#include "session/password.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/screens.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"
#include "shell/widgetprompt.h"
#include "support/fuzz.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

// Drives the admin dialogs with synthesized keys and clicks against a fresh schema database, then
// checks three places for the outcome: the texts the prompt recorded, the session, and the rows
// read back by SQL. SetUp builds the database first because the settings file and both paths in it
// come from its directory. The screens work on the fixture's own session through the context, so a
// test can change a role or read the chosen school directly. Where a step opens a modal window, a
// zero timer is queued beforehand to act inside it and close it.
class Views : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::withSchema();
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        settings->setValue("DatabasePath", db->path());
        // New school files are created here; the definition test expects VelKoop1.GDB in this
        // directory.
        settings->setValue("DataFolder", db->dir());
        s.IsAdministrator = "True";
    }
    // Built on demand because it dereferences db and settings, which are empty until SetUp has
    // run. Tests that need another prompt assemble their own context instead.
    shell::ScreenContext context() { return {db->conn(), s, *settings, prompt, nullptr}; }
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<session::Settings> settings;
    session::Session s;
    FakePrompt prompt;
};

TEST_F(Views, SelectionCannotBeClosedWithoutAChoice)
{
    seed::school(db->conn(), 1, "Papatya");
    // The path names a file that is not created, so choosing this school has to fail.
    seed::school(db->conn(), 2, "Lale", {{"ODA", db->dir() + "/VelKoop2.GDB"}});
    db->conn().commit();
    shell::ScreenContext ctx = context();
    admin::SchoolSelectionDialog dialog(ctx);
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(dialog.grid()->model()->rowCount(), 2);
    EXPECT_EQ(dialog.grid()->model()->headerData(2, Qt::Horizontal).toString(), "Oda");

    // The window's close request and Escape are separate ways out. Each is refused with its own
    // message, hence the count of 2.
    dialog.close();
    QTest::keyClick(dialog.grid(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.count("message: Lütfen Anaokulu Seçimi Yapınız"), 2);

    // Enter on a school whose file is missing: the error, and the screen stays.
    dialog.grid()->setCurrentIndex(dialog.grid()->model()->index(1, 0));
    QTest::keyClick(dialog.grid(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(prompt.shown.last().startsWith("error: \"Lale\" anaokulunun veritabanı açılamadı"));
    // A failed opening must leave the session without a school, or later screens would take Lale
    // as active.
    EXPECT_TRUE(s.ActiveSchoolCode.isEmpty());

    // Double click on the first school chooses it and closes.
    const QRect cell = dialog.grid()->visualRect(dialog.grid()->model()->index(0, 1));
    // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to the
    // grid itself. The plain click comes first, as in a real double click.
    QTest::mouseClick(dialog.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(dialog.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(s.ActiveSchoolCode, "1");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A school whose file cannot be opened must not trap the user: the definition screen opens from
// the selection to correct the path, and the program can be closed.
TEST_F(Views, SelectionOffersTheDefinitionAndClosingTheProgram)
{
    // This is the only school and its file does not exist, so no choice can succeed until the path
    // is corrected.
    seed::school(db->conn(), 1, "Lale", {{"ODA", db->dir() + "/eksik.GDB"}});
    db->conn().commit();
    const QString fixed = db->dir() + "/VelKoop1.GDB";
    // The corrected path needs a real database with the schema behind it, so the main file is
    // copied. The commit comes first so that no transaction of the test is pending during the
    // copy.
    ASSERT_TRUE(QFile::copy(db->path(), fixed));
    shell::ScreenContext ctx = context();
    admin::SchoolSelectionDialog dialog(ctx);
    dialog.show();
    QApplication::processEvents();
    // No row is selected beforehand; Return relies on the grid already having a current row.
    QTest::keyClick(dialog.grid(), Qt::Key_Return);
    ASSERT_TRUE(dialog.isVisible());
    ASSERT_TRUE(s.ActiveSchoolCode.isEmpty());

    auto *definition = dialog.findChild<QPushButton *>("openDefinition");
    auto *quit = dialog.findChild<QPushButton *>("closeProgram");
    ASSERT_TRUE(definition && quit);
    EXPECT_EQ(definition->text(), "Okul Tanımını Aç");
    EXPECT_EQ(quit->text(), "Programı Kapat");
    QString opened;
    // Queued before the click because the definition opens modally and the click does not return
    // until it closes. Inside, last() moves to the only school, the path is saved, and reject()
    // ends the modal loop.
    QTimer::singleShot(0, [&] {
        if (auto *d = qobject_cast<admin::SchoolDefinitionDialog *>(QApplication::activeModalWidget())) {
            opened = d->windowTitle();
            d->logic().last();
            d->logic().setValue("ODA", fixed);
            d->logic().save();
            d->reject();
        }
    });
    QTest::mouseClick(definition, Qt::LeftButton);
    EXPECT_EQ(opened, "Velmora Anaokulu ve Kreş Tanımı");
    // Column 2 holds ODA. The new path shows here only if the selection reloads its list after the
    // definition closes.
    EXPECT_EQ(dialog.grid()->model()->index(0, 2).data().toString(), fixed);
    QTest::keyClick(dialog.grid(), Qt::Key_Return);
    EXPECT_EQ(s.ActiveSchoolCode, "1");
    EXPECT_FALSE(dialog.isVisible());

    // With no school chosen, "Programı Kapat" leaves the screen and asks for the program's end.
    s.ActiveSchoolCode.clear();
    admin::SchoolSelectionDialog again(ctx);
    again.show();
    QApplication::processEvents();
    EXPECT_FALSE(again.closeProgramRequested());
    QTest::mouseClick(again.findChild<QPushButton *>("closeProgram"), Qt::LeftButton);
    EXPECT_FALSE(again.isVisible());
    EXPECT_TRUE(again.closeProgramRequested());
    // Rejected alone says that no school was chosen; closeProgramRequested() tells the caller that
    // the program should end.
    EXPECT_EQ(again.result(), QDialog::Rejected);
}

// The table has no user, so the dialog opens on a new row and the typing fills it without pressing
// "Yeni".
TEST_F(Views, UsersScreenSavesWithF2AndKeepsOnlyTheHash)
{
    shell::ScreenContext ctx = context();
    admin::UsersDialog dialog(ctx);
    dialog.show();
    QApplication::processEvents();
    for (const char *caption : {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni", "Bilgileri Kaydet",
                                "Üye Kaydını Sil", "Kapat"})
        EXPECT_NE(dialog.action(QString::fromUtf8(caption)), nullptr) << caption;
    EXPECT_EQ(dialog.action("Yeni")->shortcut(), QKeySequence(Qt::Key_F10));
    EXPECT_EQ(dialog.action("Bilgileri Kaydet")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
    testing_support::expectHeadersNotCut(dialog.grid());  // "Öğrenim Durumu" was cut

    auto *name = qobject_cast<QLineEdit *>(dialog.field("AD"));
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, "Zeynep");
    QTest::keyClicks(dialog.passwordEdit(), "s3cret");
    // F2 goes to the password box with no Return or focus change after the typing, so the save
    // must pick up the pending text by itself.
    QTest::keyClick(dialog.passwordEdit(), Qt::Key_F2);
    EXPECT_EQ(prompt.shown, QStringList{"information: Bilgiler Kayıt Edildi"});
    // The plain text must not stay in the box once it is saved.
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());
    const QString stored = db->conn().scalar("SELECT PAROLA FROM PERSONEL").toString();
    EXPECT_TRUE(session::verifyPassword("s3cret", stored));
    EXPECT_EQ(db->conn().scalar("SELECT AD FROM PERSONEL").toString(), "Zeynep");
    db->conn().commit();
    // The list shows the saved user once, with no extra row left from the insertion.
    EXPECT_EQ(dialog.grid()->model()->rowCount(), 1);
}

// "Tel - Fax" used to cut 05321234567 to 532123456 while typing (the box took no more than an
// INTEGER holds, silently) and stored that other number.
TEST_F(Views, UsersNumberTooLargeForItsColumnIsRefusedNotCut)
{
    shell::ScreenContext ctx = context();
    admin::UsersDialog dialog(ctx);
    dialog.show();
    // A widget reports focus only in the active window, and the hasFocus() checks below depend on
    // that.
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    QTest::keyClicks(qobject_cast<QLineEdit *>(dialog.field("AD")), "Zeynep");
    auto *tel = qobject_cast<QLineEdit *>(dialog.field("TEL1"));
    ASSERT_NE(tel, nullptr);
    tel->setFocus();
    QTest::keyClicks(tel, "05321234567");
    // The box keeps all eleven characters, leading zero included. The value 5321234567 exceeds
    // 2147483647, but that is judged on leaving the field or saving, not while typing.
    EXPECT_EQ(tel->text(), "05321234567");
    const QString told = QString::fromUtf8("message: \"05321234567\" bu alana sığmıyor; en çok 2.147.483.647 yazılabilir.");
    QTest::keyClick(tel, Qt::Key_Return);
    EXPECT_EQ(prompt.shown, QStringList{told});
    EXPECT_TRUE(tel->hasFocus());
    // F2 must meet the same check as Return, otherwise the shortcut would save past a refused
    // number. The message appears a second time and the table stays empty.
    QTest::keyClick(tel, Qt::Key_F2);
    EXPECT_EQ(prompt.shown, (QStringList{told, told}));
    EXPECT_EQ(db->conn().scalar("SELECT COUNT(*) FROM PERSONEL").toInt(), 0);

    // What fits is stored as typed.
    tel->selectAll();
    // 3121234567 has ten digits, just as 2147483647 does, so a limit on length would let it
    // through; only comparing the value refuses it.
    QTest::keyClicks(tel, "3121234567x");  // the letter is not taken
    EXPECT_EQ(tel->text(), "3121234567");
    QTest::keyClick(tel, Qt::Key_Return);
    EXPECT_EQ(prompt.shown.size(), 3);  // 3.121.234.567 is still beyond an INTEGER
    tel->selectAll();
    // 2121234567 is below 2147483647, so Return now accepts it and the focus moves on.
    QTest::keyClicks(tel, "2121234567");
    QTest::keyClick(tel, Qt::Key_Return);
    EXPECT_FALSE(tel->hasFocus());
    QTest::keyClick(dialog.field("AD"), Qt::Key_F2);
    EXPECT_EQ(prompt.shown.last(), "information: Bilgiler Kayıt Edildi");
    EXPECT_EQ(db->conn().scalar("SELECT TEL1 FROM PERSONEL").toLongLong(), 2121234567);
}

// Seeded random typing over the users and school screens through the real message boxes.
TEST_F(Views, RandomTypingDoesNotBreakTheUsersAndSchoolScreens)
{
    // Fixed seeds make a failing run repeatable, and the seed is printed with the failure.
    for (const quint32 seed : {4u, 77u}) {
        // Declared outside both inner blocks so that it outlives each dialog using it. The context
        // is assembled by hand because context() would supply the fake prompt.
        shell::WidgetPrompt boxes;
        shell::ScreenContext ctx{db->conn(), s, *settings, boxes, nullptr};
        {
            admin::UsersDialog users(ctx);
            // The dialog needs the context, and so the prompt, at construction; the prompt can get
            // its parent only afterwards. The second block moves it to the school screen.
            boxes.setParent(&users);
            users.show();
            QApplication::setActiveWindow(&users);
            users.field("AD")->setFocus();
            // The helper is handed the screen's save action, so random input can also go through
            // saving and its message boxes.
            testing_support::RandomTyping typing(&users, [&] { users.action("Bilgileri Kaydet")->trigger(); });
            typing.run(seed, 300);
            EXPECT_TRUE(users.isVisible()) << seed;
        }
        {
            admin::SchoolDefinitionDialog school(ctx);
            boxes.setParent(&school);
            school.show();
            QApplication::setActiveWindow(&school);
            school.field("UNVANI")->setFocus();
            testing_support::RandomTyping typing(&school, [&] { school.action("Kaydet")->trigger(); });
            typing.run(seed, 300);
            EXPECT_TRUE(school.isVisible()) << seed;
        }
    }
}

TEST_F(Views, ConsoleKeepsARejectedTextAndShowsASelectsRows)
{
    shell::ScreenContext ctx = context();
    admin::SqlConsoleDialog dialog(ctx);
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(dialog.menuBar()->actions().size(), 1);
    EXPECT_EQ(dialog.menuBar()->actions()[0]->text(), "SQL ler");
    EXPECT_EQ(dialog.menuBar()->actions()[0]->menu()->actions()[0]->text(), "Yeni SQL ler");

    const QString bad = "UPDATE TURTANIM SET TURAD = 'x' WHERE";
    // The statement breaks off after WHERE, so the database rejects it. The text must survive so
    // that the user can correct it.
    dialog.editor()->setPlainText(bad);
    dialog.runButton()->click();
    EXPECT_EQ(dialog.editor()->toPlainText(), bad);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: "));

    // RDB$DATABASE is Firebird's system table with a single row, so selecting literals from it
    // yields exactly one row without any seeding.
    dialog.editor()->setPlainText("SELECT 'Çağla' AS AD, 7 AS SAYI FROM RDB$DATABASE");
    // Ctrl+Return has to run the text just as the button does.
    QTest::keyClick(dialog.editor(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(dialog.grid()->model()->rowCount(), 1) << prompt.shown.join("|").toStdString();
    EXPECT_EQ(dialog.grid()->model()->headerData(0, Qt::Horizontal).toString(), "AD");
    EXPECT_EQ(dialog.grid()->model()->index(0, 0).data().toString(), "Çağla");

    // "Commit" that the database refuses (an index the rows break, checked at commit) says so,
    // never "Kaydedildi.".
    db->conn().execute("CREATE TABLE IKILI (N INTEGER)");
    // Firebird makes a new table usable for inserts only after the statement creating it is
    // committed.
    db->conn().commit();
    db->conn().execute("INSERT INTO IKILI VALUES (1)");
    db->conn().execute("INSERT INTO IKILI VALUES (1)");
    db->conn().commit();
    // Left uncommitted on purpose: the two equal values break the index when the commit builds it,
    // so the failure falls on the dialog's own "Commit" button.
    db->conn().execute("CREATE UNIQUE INDEX IKILI_N ON IKILI (N)");
    QPushButton *commit = nullptr;
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (b->text() == "Commit")
            commit = b;
    ASSERT_TRUE(commit);
    // Drops the earlier error, so the size of 1 counts just what the commit reports.
    prompt.shown.clear();
    commit->click();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: ")) << prompt.shown[0].toStdString();
    for (QLabel *l : dialog.findChildren<QLabel *>())
        EXPECT_NE(l->text(), "Kaydedildi.");
}

TEST_F(Views, TheConsoleScreenOpensOnlyForTheAdministrator)
{
    // The registry is a shared instance, so the screens must be registered before their captions
    // can be looked up.
    admin::registerScreens();
    shell::ScreenRegistry &registry = shell::ScreenRegistry::instance();
    for (const char *caption : {"Velmora Anaokulu ve Kreş Tanımı", "Velmora Anaokulu ve Kreş Seçimi",
                                "Kullanıcı Kayıt Ekranı", "SQL Ekranı"})
        EXPECT_TRUE(registry.has(QString::fromUtf8(caption))) << caption;

    s.IsAdministrator = "False";
    s.UserId = "3";
    shell::ScreenContext ctx = context();
    shell::Command command;
    command.screen = "SQL Ekranı";
    bool consoleShown = false;
    // Should the console open after all, this notes it and closes it, so the test fails instead of
    // hanging in a modal loop.
    QTimer::singleShot(0, [&] {
        if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            consoleShown = true;
            w->reject();
        }
    });
    // open() returns true even though the console is refused, so its result does not tell whether
    // a window appeared.
    EXPECT_TRUE(registry.open("SQL Ekranı", ctx, command));
    // A refusal runs no modal loop, so the timer may still be pending. It must fire here, before
    // the flag is checked and before the second part queues its own.
    QApplication::processEvents();
    EXPECT_FALSE(consoleShown);
    EXPECT_EQ(prompt.shown, QStringList{"message: Giriş Yetkiniz Yok"});

    // The administrator gets the console.
    s.IsAdministrator = "True";
    prompt.shown.clear();
    // Comparing the title makes sure that the console itself opened and not some other dialog;
    // reject() lets open() return.
    QTimer::singleShot(0, [&] {
        if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            consoleShown = w->windowTitle() == "SQL Ekranı";
            w->reject();
        }
    });
    // The same context is used again although it was made under the "False" role, so the role must
    // be read from the live session at opening.
    registry.open("SQL Ekranı", ctx, command);
    EXPECT_TRUE(consoleShown);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(Views, DefinitionScreenShowsItsTabsAndCreatesASchool)
{
    shell::ScreenContext ctx = context();
    admin::SchoolDefinitionDialog dialog(ctx);
    dialog.show();
    QApplication::processEvents();
    auto *tabs = dialog.findChild<QTabWidget *>();
    ASSERT_NE(tabs, nullptr);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{"AnaOkulu Kreş Bilgileri", "AnaOkulu Kreş Genel Tanımları", "E-Mail SMTP Ayarları"}));
    for (const char *caption : {"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni Kayıt", "Kaydet", "Sil", "Çıkış"})
        EXPECT_NE(dialog.action(QString::fromUtf8(caption)), nullptr) << caption;

    auto *type = qobject_cast<QComboBox *>(dialog.field("FAIZTIPI"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->currentIndex(), -1);  // the row started on an empty list has no type yet

    // Besides starting a row, this creates the school's database and fills in the defaults checked
    // below: type, file path and rate.
    dialog.action("Yeni Kayıt")->trigger();
    EXPECT_EQ(prompt.shown, QStringList{"message: Yeni Database Yaratıldı."});
    EXPECT_EQ(type->currentText(), "Aylık");
    auto *file = qobject_cast<QLineEdit *>(dialog.field("ODA"));
    auto *rate = qobject_cast<QLineEdit *>(dialog.field("FAIZORANI"));
    ASSERT_TRUE(file && rate);
    // The name ends in the new school's number, 1, and the folder is the DataFolder setting.
    EXPECT_EQ(file->text(), db->dir() + "/VelKoop1.GDB");
    EXPECT_EQ(rate->text(), "5");
    // A decimal rate typed the Turkish way is stored as a number.
    rate->clear();
    // The comma is the Turkish decimal sign: "7,5" must reach the column as 7.5, neither 75 nor a
    // text.
    QTest::keyClicks(rate, "7,5");
    QTest::keyClicks(qobject_cast<QLineEdit *>(dialog.field("UNVANI")), "Papatya");
    dialog.action("Kaydet")->trigger();
    EXPECT_EQ(prompt.shown.last(), "information: Bilgileri Kayıt Edildi");
    EXPECT_EQ(db->conn().scalar("SELECT UNVANI FROM KOOPERATIF").toString(), "Papatya");
    EXPECT_EQ(db->conn().scalar("SELECT FAIZORANI FROM KOOPERATIF").toDouble(), 7.5);
}

// Notes, at each message, whether a progress window is still shown.
class ProgressWatchingPrompt : public FakePrompt {
public:
    // Texts of the messages that came while a progress window was visible; it stays empty when the
    // order is right.
    QStringList overProgress;
    void message(const QString &t) override
    {
        // Qt also lists hidden top-level widgets, so visibility is tested as well; a progress
        // window that is merely hidden does not count.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog *>(w) && w->isVisible())
                overProgress << t;
        // Passing the text on keeps the usual record in shown.
        FakePrompt::message(t);
    }
};

// The "Yeni okulun veritabanı hazırlanıyor..." window used to stay over "Yeni Database Yaratıldı.".
TEST_F(Views, NewSchoolProgressClosesBeforeItsMessage)
{
    ProgressWatchingPrompt watching;
    shell::ScreenContext ctx{db->conn(), s, *settings, watching, nullptr};
    admin::SchoolDefinitionDialog dialog(ctx);
    dialog.show();
    QApplication::processEvents();
    dialog.action("Yeni Kayıt")->trigger();
    // Shows that the message really came; without it, the empty list below would prove nothing.
    EXPECT_EQ(watching.shown, QStringList{"message: Yeni Database Yaratıldı."});
    EXPECT_TRUE(watching.overProgress.isEmpty());
}

}  // namespace
