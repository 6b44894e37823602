// The messaging screens on the offscreen platform: their registration, the masked password,
// the single SMS pre-written and sent through a provider of our own, the bulk list's ticks and
// sending, the greeting lists' days left, and the bulk e-mail handed to a recording mail command.
#include "messaging/bulkviews.h"
#include "messaging/register.h"
#include "messaging/smsviews.h"

#include "session/session.h"
#include "session/settings.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "support/fakeprompt.h"
#include "support/screenshot.h"
#include "support/seed.h"
#include "support/smsprovider.h"
#include "support/testdb.h"
#include "support/typing.h"
#include "recorder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace seed = testing_support::seed;
using testing_support::FakePrompt;
using testing_support::FakeProvider;
using testing_support::TestDatabase;

namespace {

// Every test gets its own database with one school and three students, its own settings file and a
// local SMS provider. The screens are built on ctx and driven through their toolbar actions and
// editors; the results are read from the database, from the requests the provider received and
// from prompt.shown.
class MessagingViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::withSchema();
        seed::school(conn(), 1, "Papatya Anaokulu", {{"EMAIL", "okul@example.com"}});
        // Only this student has a birth date, set so that the next birthday is three days off: run
        // on 10 May 2025 it is 13 May 2021. The greeting test expects exactly that number of days.
        seed::student(conn(), 1, {{"CARIKODU", "101"}, {"ADI", "Ayşe"}, {"SOYADI", "Yılmaz"}, {"EVCEP", "5421110001"},
                                  {"KOOPID", "1"}, {"E_MAIL", "ayse@example.com"}, {"DOGUMTARIHI", QDate::currentDate().addYears(-4).addDays(3)},
                                  {"OZEL_KODU1", "Fatma Yılmaz"}});
        seed::student(conn(), 2, {{"CARIKODU", "102"}, {"ADI", "Can"}, {"SOYADI", "Öztürk"}, {"EVCEP", "5421110002"},
                                  {"KOOPID", "1"}, {"E_MAIL", "can@example.com"}});
        seed::student(conn(), 3, {{"CARIKODU", "103"}, {"ADI", "Ümit"}, {"SOYADI", "Şen"}, {"EVCEP", "5421110003"},
                                  {"KOOPID", "1"}, {"E_MAIL", "umit@example.com"}});
        conn().commit();
        session.ActiveSchoolCode = QStringLiteral("1");
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        // Both provider addresses lead to the local one, so no message leaves the machine
        // whichever provider the account row names.
        settings->setValue("SmsNetgsmUrl", provider.url().toString());
        settings->setValue("SmsCmfcellUrl", provider.url().toString());
        settings->setValue("SmsTimeoutSeconds", 2);
        // Made last because it needs the settings object. Tests may still change the session
        // afterwards; screens built on ctx see the new values.
        ctx = std::make_unique<shell::ScreenContext>(shell::ScreenContext{conn(), session, *settings, prompt, nullptr});
    }
    db::Connection &conn() { return db->conn(); }
    // Not part of SetUp(), since one test needs the account to be missing and another stores a
    // different provider.
    void seedAccount()
    {
        seed::row(conn(), "SMSCONNECT", {{"SIRA", 1}, {"KULLANICI", "okul"}, {"SIFRE", "gizli"}, {"CLIENT", "PAPATYA"},
                                         {"ORGIN", "Kaynak Sms"}});
        conn().commit();
    }
    // Reads the first number of each request, in the order of sending, and drops the country code
    // 90. In "<no>905421110001</no>" the mark is found at 0 and the closing tag at 16, so 16 - 0 -
    // 6 = 10 digits are taken from position 6: 5421110001.
    QStringList sentNumbers() const
    {
        QStringList out;
        for (const auto &r : provider.requests) {
            const QByteArray doc = QByteArray::fromPercentEncoding(r.body);
            const qsizetype at = doc.indexOf("<no>90");
            out << QString::fromLatin1(doc.mid(at + 6, doc.indexOf("</no>") - at - 6));
        }
        return out;
    }
    // The events are processed first so that the layout is done before the window is measured and
    // pictured. The window stays shown afterwards, which the tests that use the keyboard focus
    // depend on.
    void look(QWidget *w, const QString &name)
    {
        w->show();
        QApplication::processEvents();
        testing_support::expectFitsTheScreen(w);
        testing_support::keepScreenshot(w, name);
    }
    std::unique_ptr<TestDatabase> db;
    session::Session session;
    std::unique_ptr<session::Settings> settings;
    FakePrompt prompt;
    FakeProvider provider;
    // Declared last so that it is destroyed first, before the prompt, settings, session and
    // database it was made from.
    std::unique_ptr<shell::ScreenContext> ctx;
};

TEST_F(MessagingViews, ScreensAreRegisteredUnderTheCommandTablesCaptions)
{
    // The registry is shared by the whole test process, and a screen is found in it by its caption
    // alone, so each caption must match to the letter.
    messaging::registerScreens();
    for (const char *caption : {"Sms Hesabı Tanımlama", "Tek Tek Sms Yollama", "Toplu Sms Atma İşlemi",
                                "Doğum Günü Yaklaşan Öğrenciler", "Evlilik Yıldönümü Yaklaşan Veliler",
                                "Toplu Mail Gönderme İşlemi"})
        EXPECT_TRUE(shell::ScreenRegistry::instance().has(QString::fromUtf8(caption))) << caption;
}

TEST_F(MessagingViews, AccountScreenMasksThePasswordAndStoresItAsTyped)
{
    messaging::SmsAccountLogic logic(conn(), prompt);
    logic.open();
    messaging::SmsAccountDialog dialog(logic, nullptr);
    look(&dialog, "sms_account");
    EXPECT_EQ(dialog.passwordEditor()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.grid(), nullptr);  // a grid would show the password
    // Nothing sets the focus here: the dialog itself must start on the user name, and Return must
    // then lead on to the password.
    QWidget *user = QApplication::focusWidget();
    ASSERT_NE(user, nullptr);
    QTest::keyClicks(user, "okul");
    QTest::keyClick(user, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), dialog.passwordEditor());
    // The password mixes a Turkish letter with < and &, which have a meaning in markup. It must be
    // stored as typed; a value escaped before storing would differ in the read-back below.
    testing_support::typeText(dialog.passwordEditor(), "Şifre<&1");
    dialog.toolBar()->action("Kaydet")->trigger();
    EXPECT_EQ(conn().scalar("SELECT SIFRE FROM SMSCONNECT WHERE SIRA = 1").toString(), QStringLiteral("Şifre<&1"));
    EXPECT_EQ(conn().scalar("SELECT KULLANICI FROM SMSCONNECT WHERE SIRA = 1").toString(), QStringLiteral("okul"));
}

TEST_F(MessagingViews, SingleSmsPreWritesTheReminderAndLogsEveryNumbersResult)
{
    seedAccount();
    // The person and the balance in the session are what the screen builds its reminder from, and
    // the mobile number becomes the first entry of its list.
    session.PersonMobile = "5421110001";
    session.PersonName = "Ayşe";
    session.PersonSurname = "Yılmaz";
    session.SmsBalance = 1234.5;
    // The second number's provider answer is an HTTP error: counted as failed, never as success.
    provider.answer = [](int n) { return n == 9 ? FakeProvider::Answer::Error500 : FakeProvider::Answer::Ok; };
    messaging::SingleSmsDialog dialog(*ctx, nullptr);
    look(&dialog, "sms_single");
    // Turkish letters are replaced by plain ones in the message, Ayşe Yılmaz becoming Ayse Yilmaz,
    // while the amount keeps Turkish separators: 1234.5 is written 1.234,5.
    EXPECT_TRUE(dialog.messageEditor()->toPlainText().startsWith("Sayin Ayse Yilmaz "));
    EXPECT_TRUE(dialog.messageEditor()->toPlainText().contains(" tarihi itibariyle 1.234,5 TL anaokulu aidat borcunuz"));
    ASSERT_EQ(dialog.numbers()->count(), 1);
    // The blanks typed around the number must not be sent; the check of the sent numbers below
    // expects the ten digits alone.
    QTest::keyClicks(dialog.numberEditor(), " 5421110009 ");
    QTest::keyClick(dialog.numberEditor(), Qt::Key_Return);
    EXPECT_EQ(dialog.numbers()->count(), 2);
    EXPECT_TRUE(dialog.numberEditor()->text().isEmpty());
    dialog.toolBar()->action("Sms Gönder")->trigger();
    EXPECT_EQ(sentNumbers(), QStringList({"5421110001", "5421110009"}));
    const QStringList log = dialog.log()->toPlainText().split('\n');
    // One line for each number, in the order of the list. The failure of one number neither stops
    // the others nor hides in the total.
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].startsWith("5421110001: gönderildi"));
    EXPECT_TRUE(log[1].startsWith("5421110009: gönderilemedi"));
    EXPECT_EQ(prompt.shown.last(), QStringLiteral("information: 1 mesaj gönderildi, 1 mesaj gönderilemedi."));
    // The account's password goes into the request, but must not show up in the log the user sees.
    EXPECT_FALSE(dialog.log()->toPlainText().contains("gizli"));
}

TEST_F(MessagingViews, SingleSmsFromTheMainWindowIsEmptyAndWithoutAccountSendsNothing)
{
    // A greeting left in the session from earlier must not turn up here when the balance is zero.
    session.SmsText = "Eski kutlama";
    session.SmsBalance = 0;
    messaging::SingleSmsDialog dialog(*ctx, nullptr);
    EXPECT_TRUE(dialog.messageEditor()->toPlainText().isEmpty());
    // With no number in the session the list still has one entry, an empty one.
    ASSERT_EQ(dialog.numbers()->count(), 1);
    EXPECT_TRUE(dialog.numbers()->item(0)->text().isEmpty());
    dialog.messageEditor()->setPlainText("Merhaba");
    dialog.toolBar()->action("Sms Gönder")->trigger();
    // The missing account is noticed before anything is sent, so the provider sees no request.
    EXPECT_TRUE(provider.requests.isEmpty());
    EXPECT_EQ(prompt.shown, QStringList({"error: " + messaging::noSmsAccountMessage()}));

    // An empty message is not sent (each one costs the school), and the user is told.
    seedAccount();
    // Blanks alone count as an empty message.
    dialog.messageEditor()->setPlainText("   ");
    prompt.shown.clear();
    dialog.toolBar()->action("Sms Gönder")->trigger();
    EXPECT_TRUE(provider.requests.isEmpty());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: ")) << prompt.shown[0].toStdString();
}

TEST_F(MessagingViews, BulkSmsStoresTicksAndSendsEveryTickedRowOnce)
{
    seedAccount();
    messaging::TempSmsLogic logic(conn(), prompt);
    logic.open(false);
    messaging::BulkSmsDialog dialog(logic, *ctx, nullptr);
    look(&dialog, "sms_bulk");
    QAbstractItemModel *model = dialog.grid()->model();
    ASSERT_EQ(model->rowCount(), 3);
    // Rows start out ticked, so everyone on the list gets the message unless unticked.
    EXPECT_EQ(model->data(model->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    // Space on the middle row's tick, as the keyboard unticks it.
    dialog.grid()->setFocus();
    // The tick belongs to the first column, so that cell has to be current for the space key to
    // act on it.
    dialog.grid()->setCurrentIndex(model->index(1, 0));
    QTest::keyClick(dialog.grid(), Qt::Key_Space);
    // The event loop runs before the table is read, so an update that the key press left in the
    // queue is done by then.
    QApplication::processEvents();
    QApplication::processEvents();
    // The tick must be in the table as well as on the screen. UYENO carries the student's
    // CARIKODU, here 102, and the cleared tick is stored as the text "False".
    EXPECT_EQ(conn().scalar("SELECT SMS FROM TEMPSMS WHERE UYENO = '102'").toString(), QStringLiteral("False"));
    EXPECT_EQ(model->data(model->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    dialog.messageEditor()->setPlainText("Yarın gezi var");
    dialog.toolBar()->action("Toplu Sms Gönder")->trigger();
    // The row unticked above is skipped, and the two others get one request each.
    EXPECT_EQ(sentNumbers(), QStringList({"5421110001", "5421110003"}));
    EXPECT_EQ(prompt.shown.last(), QStringLiteral("information: Mesaj Atma İşlemi başarı ile tamamlandı."));
    EXPECT_FALSE(dialog.toolBar()->action("Telefon Ekle")->isEnabled());
    EXPECT_FALSE(dialog.toolBar()->action("Yeni Kayıt")->isVisible());
}

TEST_F(MessagingViews, DebtorReminderFromTheBulkScreen)
{
    seedAccount();
    // Gives the second student a debt of 250; the other two have none.
    seed::status(conn(), 1, 2, {{"TOPLAM", 250.0}});
    conn().commit();
    messaging::TempSmsLogic logic(conn(), prompt);
    logic.open(false);
    messaging::BulkSmsDialog dialog(logic, *ctx, nullptr);
    // No text is typed and no row is chosen: the command finds the debtors, ticks them, writes
    // each one's reminder and sends it.
    dialog.toolBar()->action("Borçlulara Hatırlatma")->trigger();
    EXPECT_EQ(sentNumbers(), QStringList({"5421110002"}));
    QAbstractItemModel *model = dialog.grid()->model();
    // Rows start ticked, so the first must have been unticked by the command. Only the debtor's
    // tick remains.
    EXPECT_EQ(model->data(model->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(model->data(model->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    const QByteArray doc = QByteArray::fromPercentEncoding(provider.requests.value(0).body);
    // The reminder has the same form as on the single SMS screen: plain letters for Öztürk, and a
    // whole amount without decimals, 250 and not 250,0.
    EXPECT_TRUE(doc.contains("Sayin Can Ozturk ")) << doc.constData();
    EXPECT_TRUE(doc.contains(" 250 TL anaokulu")) << doc.constData();
}

TEST_F(MessagingViews, GreetingListsShowTheDaysLeft)
{
    for (const auto kind : {messaging::Greeting::Birthday, messaging::Greeting::Anniversary}) {
        messaging::GreetingListLogic logic(conn(), prompt, kind);
        logic.open(false);
        messaging::GreetingListDialog dialog(logic, *ctx, nullptr);
        look(&dialog, kind == messaging::Greeting::Birthday ? "sms_birthday" : "sms_anniversary");
        QTableView *grid = dialog.grid();
        // Students without a date are listed too; two of the three have no birth date, and none
        // has a wedding date.
        ASSERT_EQ(grid->model()->rowCount(), 3);
        if (kind == messaging::Greeting::Birthday) {
            // The dated card first (latest birth date first, empty dates after).
            const QModelIndex first = grid->model()->index(0, 0);
            // The cell's data is not the sentence the user reads. The column's delegate turns it
            // into that, so the delegate is asked for the text.
            EXPECT_EQ(static_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(0))->displayText(first.data(), QLocale()),
                      QStringLiteral("Doğum Gününe 3 Gün Kaldı"));
            // The line and the greeting belong to the current record, so the logic is moved to the
            // student with the birth date and the dialog is then told to show it.
            logic.moveToValue("SIRA", 1);
            dialog.showCurrent();
            EXPECT_EQ(dialog.daysLine()->text(), QStringLiteral("Doğum Gününe 3 Gün Kaldı"));
            EXPECT_TRUE(dialog.greetingEditor()->toPlainText().startsWith("Bugün bir yaşını daha"));
        } else {
            // Without a date there are no days to count and the line stays empty, but the greeting
            // text is offered all the same.
            EXPECT_TRUE(dialog.daysLine()->text().isEmpty());
            EXPECT_TRUE(dialog.greetingEditor()->toPlainText().endsWith("dileriz. Mutluluklar"));
        }
        EXPECT_TRUE(dialog.toolBar()->action("Kutlama Sms'i Gönder")->isEnabled());
    }
}

TEST_F(MessagingViews, GreetingIsHandedToTheSingleSmsScreen)
{
    QString text, mobile;
    double balance = 0;
    // Takes the place of the real SMS screen under its caption and copies what it finds in the
    // session. The lambda refers to this test's local variables, so it must not stay registered
    // after the test ends.
    shell::ScreenRegistry::instance().add("Tek Tek Sms Yollama", [&](shell::ScreenContext &c, const shell::Command &) {
        text = c.session.SmsText;
        mobile = c.session.PersonMobile;
        balance = c.session.SmsBalance;
    });
    messaging::GreetingListLogic logic(conn(), prompt, messaging::Greeting::Anniversary);
    logic.open(false);
    messaging::GreetingListDialog dialog(logic, *ctx, nullptr);
    ASSERT_TRUE(logic.moveToValue("SIRA", 2));
    dialog.showCurrent();
    // The text is changed from the one offered, to prove that the editor's present content is
    // handed on.
    dialog.greetingEditor()->setPlainText("Nice mutlu yıllara");
    dialog.toolBar()->action("Kutlama Sms'i Gönder")->trigger();
    EXPECT_EQ(text, QStringLiteral("Nice mutlu yıllara"));
    EXPECT_EQ(mobile, QStringLiteral("5421110002"));
    // The variable starts at 0 and no debt was seeded, so this value can only have been put into
    // the session by the greeting dialog.
    EXPECT_EQ(balance, -3);

    // With nobody on the list the command says so instead of doing nothing.
    conn().execute("DELETE FROM KART");
    conn().commit();
    text.clear();
    messaging::GreetingListLogic none(conn(), prompt, messaging::Greeting::Birthday);
    none.open(false);
    messaging::GreetingListDialog empty(none, *ctx, nullptr);
    prompt.shown.clear();
    empty.toolBar()->action("Kutlama Sms'i Gönder")->trigger();
    EXPECT_TRUE(text.isEmpty());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("information: ")) << prompt.shown[0].toStdString();
    messaging::registerScreens();  // the real screen again for the tests after this one
}

TEST_F(MessagingViews, BulkMailHandsTheTickedAddressesOverAsBlindCopies)
{
    testing_support::RecordingMailCommand mail;
    // The screen takes its mail program from this setting, so the recorder receives what would
    // have gone to the real one.
    settings->setValue("MailCommand", mail.command());
    QTemporaryDir files;
    QStringList attachments;
    // The files have to exist, as the hand-off refuses an attachment it cannot find. fileName()
    // gives the full path inside the temporary folder.
    for (const char *name : {"duyuru.txt", "takvim.rtf"}) {
        QFile f(files.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        attachments << f.fileName();
    }
    messaging::BulkMailDialog dialog(*ctx, nullptr);
    look(&dialog, "mail_bulk");
    // The sender is filled in from the school's own EMAIL field.
    EXPECT_EQ(dialog.fromEditor()->text(), QStringLiteral("okul@example.com"));
    ASSERT_EQ(dialog.recipients()->count(), 3);
    EXPECT_EQ(dialog.counter()->text(), QStringLiteral("Toplam : ( 3 )"));
    // There is no file to remove yet; the action becomes available once files are added below.
    EXPECT_FALSE(dialog.toolBar()->action("Dosya Sil")->isEnabled());

    // No subject: refused, the focus on "Konu", nothing handed over.
    dialog.toolBar()->action("Mail Gönder")->trigger();
    EXPECT_EQ(prompt.shown.last(), QStringLiteral("error: E-Postanın Konusu Girilmeli !..."));
    EXPECT_FALSE(mail.ran());

    dialog.recipients()->item(1)->setCheckState(Qt::Unchecked);
    dialog.subjectEditor()->setText("Veli toplantısı");
    dialog.bodyEditor()->setPlainText("Cuma 17:00");
    dialog.addFiles(attachments);
    EXPECT_TRUE(dialog.toolBar()->action("Dosya Sil")->isEnabled());
    dialog.toolBar()->action("Mail Gönder")->trigger();
    ASSERT_TRUE(mail.ran());
    const QStringList args = mail.arguments();
    // Each ticked address gets a "--bcc" of its own instead of one joined list, so two ticks give
    // two options.
    EXPECT_EQ(args.count("--bcc"), 2);
    EXPECT_TRUE(args.contains("ayse@example.com"));
    EXPECT_TRUE(args.contains("umit@example.com"));
    EXPECT_FALSE(args.contains("can@example.com"));
    EXPECT_EQ(args.count("--attach"), 2);
    for (const QString &a : args)
        EXPECT_FALSE(a.endsWith(';')) << a.toStdString();

    // "Posta Sil" on the only entry leaves one empty entry.
    dialog.removeAll();
    EXPECT_EQ(dialog.counter()->text(), QStringLiteral("Toplam : ( 0 )"));
    // Queued as the answer to the question "Üye Ekle" asks, so no window waits for input.
    prompt.inputs << "yeni@example.com";
    dialog.toolBar()->action("Üye Ekle")->trigger();
    // After removeAll() the new address must be the only entry, with no blank one left beside it.
    ASSERT_EQ(dialog.recipients()->count(), 1);
    EXPECT_EQ(dialog.recipients()->item(0)->text(), QStringLiteral("yeni@example.com;"));
    dialog.recipients()->setCurrentRow(0);
    dialog.toolBar()->action("Posta Sil")->trigger();
    ASSERT_EQ(dialog.recipients()->count(), 1);
    EXPECT_TRUE(dialog.recipients()->item(0)->text().isEmpty());

    // The group's "Tüm Üyeleri Ekle" button tells a database error instead of letting it escape
    // the click (a lost server connection, here a column gone).
    conn().execute("ALTER TABLE KART DROP E_MAIL");
    conn().commit();
    // The button is looked up by its caption among all the dialog's buttons; the assertion below
    // catches a changed caption.
    QPushButton *addAll = nullptr;
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Tüm Üyeleri Ekle"))
            addAll = b;
    ASSERT_TRUE(addAll);
    prompt.shown.clear();
    // An exception must not leave a slot called by Qt, so the handler has to catch it and tell the
    // user once.
    EXPECT_NO_THROW(addAll->click());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: ")) << prompt.shown[0].toStdString();
}

// Cancelling the progress window stops what is not sent yet; the closing message says so.
TEST_F(MessagingViews, BulkSmsCancelledFromItsProgressWindow)
{
    // The account names the other provider here, so seedAccount() is not used.
    seed::row(conn(), "SMSCONNECT", {{"SIRA", 1}, {"KULLANICI", "okul"}, {"SIFRE", "gizli"}, {"CLIENT", "P"}, {"ORGIN", "Cmfcell"}});
    conn().commit();
    // Shorter than the two seconds of SetUp(), because the first request has to run into its time
    // limit.
    settings->setValue("SmsTimeoutSeconds", 1);
    // A provider that does not answer keeps the first request open, which gives the timer below
    // time to cancel while sending is under way.
    provider.answer = [](int) { return FakeProvider::Answer::Silent; };
    messaging::TempSmsLogic logic(conn(), prompt);
    logic.open(false);
    messaging::BulkSmsDialog dialog(logic, *ctx, nullptr);
    dialog.show();
    QTimer cancel;
    // trigger() does not return until sending is over, so the cancel must come from a timer that
    // fires while the sending lets events through. It looks every 50 ms, since the progress window
    // is there only during the sending, and does nothing until it is visible.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (auto *p = dialog.findChild<QProgressDialog *>(); p && p->isVisible())
            p->cancel();
    });
    cancel.start(50);
    dialog.messageEditor()->setPlainText("Gezi");
    dialog.toolBar()->action("Toplu Sms Gönder")->trigger();
    // The first request was under way; nothing after it went.
    EXPECT_EQ(provider.requests.size(), 1);
    EXPECT_TRUE(prompt.shown.last().contains("Gönderim durduruldu")) << prompt.shown.last().toStdString();
    // The closing message must not claim success as well, since two of the three messages were not
    // sent.
    EXPECT_FALSE(prompt.shown.last().contains("başarı ile")) << prompt.shown.last().toStdString();
}

}  // namespace
