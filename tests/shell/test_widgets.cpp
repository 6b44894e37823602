// The login screen and the main window shown offscreen, driven by keys and menu commands.
#include "shell/focus.h"
#include "shell/format.h"
#include "shell/language.h"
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
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QVBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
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

// Drives the widgets offscreen with synthetic keys, clicks and signals, then checks what they
// leave in focus, in the session, in a model or in a list of recorded calls. The login and main
// window tests share a fixture that supplies a database, settings, a session and a recording
// prompt. The typed date tests share a second fixture, a small form with the date field between
// two line edits. The picture, lookup, date parsing, choice cell and translation tests build what
// they need themselves. Widgets are shown and events processed before keys are sent, because focus
// checks depend on that order.
class WidgetsTest : public ::testing::Test {
protected:
    // The order matters: the settings file lives in the database's directory, and the login logic
    // is built from the connection, settings, session and prompt that precede it.
    void SetUp() override
    {
        db = TestDatabase::withSchema();
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        settings->setValue("DatabasePath", db->path());
        login = std::make_unique<session::LoginLogic>(db->conn(), *settings, s, prompt);
    }
    // Members are destroyed in reverse order, so login goes first and the database, which the
    // others were built on, goes last.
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
    // Handles the pending show events before the dialog is inspected or given focus.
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
    // The dialog is shown rather than run with exec(), so the key press returns here and result()
    // already holds the outcome.
    QTest::keyClick(dialog.passwordEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The login writes into the fixture's own session. The flag is the string "True", not a bool.
    EXPECT_EQ(s.IsAdministrator, "True");
}

TEST_F(WidgetsTest, WrongPasswordEndsTheLoginWithoutAMessage)
{
    shell::LoginDialog dialog(*login, {});
    dialog.show();
    QApplication::processEvents();
    // The user box keeps its prefilled name, so the password alone is wrong.
    dialog.passwordEdit()->setText("yanlış");
    QTest::keyClick(dialog.passwordEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(WidgetsTest, MainWindowMenusAndARegisteredScreen)
{
    s.IsAdministrator = "True";
    QStringList opened;
    // The handler is registered under "Grup Tanım" while the command's caption is "Grup Tanımı".
    // The list records the caption, so the last check also shows that the command itself reaches
    // the handler.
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
    // The lists are compared element by element, so a menu that moves fails this check as much as
    // a missing one.
    EXPECT_EQ(menus, (QStringList{"Kayıt İşlemleri", "Defterler", "Toplu Borç - Ödeme İşlemleri", "Cari-Fatura İşlemleri",
                                  "Öğrenci Takip İşlemleri", "Toplu Sms Atma İşlemi", "Banka İşlemleri", "Genel Tanımlar",
                                  "Raporlar{Dökümler}", "Görüntülü Eğitim Video", "Çıkış"}));
    EXPECT_EQ(window.titleText(), " - ");

    // Screens that are not built yet are present and disabled; a built one runs.
    ASSERT_NE(window.commandAction("Öğrenci Kayıt İşlemi"), nullptr);
    EXPECT_FALSE(window.commandAction("Öğrenci Kayıt İşlemi")->isEnabled());
    QAction *groups = window.commandAction("Grup Tanımı");
    // Asserted rather than expected, because the pointer is dereferenced on the next line.
    ASSERT_NE(groups, nullptr);
    // An explicitly disabled action ignores trigger(), so a failure here would otherwise surface
    // as a puzzling empty list below.
    ASSERT_TRUE(groups->isEnabled());
    groups->trigger();
    EXPECT_EQ(opened, QStringList{"Grup Tanımı"});
}

// The panes' items used to need a double click; one click or Enter runs the command, once.
TEST_F(WidgetsTest, PaneItemsRunOnOneClickOrEnter)
{
    s.IsAdministrator = "True";
    QStringList opened;
    shell::ScreenRegistry::instance().add("Öğrenci Kayıt Ekranı", [&](shell::ScreenContext &, const shell::Command &c) {
        opened << c.caption;
    });
    shell::ScreenContext ctx{db->conn(), s, *settings, prompt, nullptr};
    shell::MainWindow window(ctx);
    window.show();
    QApplication::processEvents();
    QListWidget *list = nullptr;
    QListWidgetItem *item = nullptr;
    // Looks through the window's lists by caption, so the test does not depend on which pane holds
    // the command. The loop has no break: if two lists held it, the later one would be used.
    for (QListWidget *l : window.findChildren<QListWidget *>())
        if (const auto found = l->findItems("Öğrenci Kayıt İşlemi", Qt::MatchExactly); !found.isEmpty()) {
            list = l;
            item = found.first();
        }
    ASSERT_NE(item, nullptr);
    list->setCurrentItem(item);
    // Item views receive mouse events on their viewport, and visualItemRect() is in viewport
    // coordinates, so both must be used together.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    // Compares the whole list, so a click that ran the command twice would fail here.
    EXPECT_EQ(opened, QStringList{"Öğrenci Kayıt İşlemi"});
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    // One entry from the click plus exactly one from Enter.
    EXPECT_EQ(opened.size(), 2);
}

TEST(Pictures, JpegFilesAreStoredAsBitmapsOtherFilesAsTheyAre)
{
    QTemporaryDir dir;
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The four files hold the same JPEG image and differ only in name, so any difference in the
    // results below comes from the ending.
    for (const char *name : {"a.jpg", "b.JPG", "c.jpeg", "d.Jpg"})
        ASSERT_TRUE(image.save(dir.filePath(name), "JPEG"));
    // The endings .jpg and .JPG are converted; the mixed-case .Jpg and the longer .jpeg in the
    // next loop are not.
    for (const char *name : {"a.jpg", "b.JPG"}) {
        const QByteArray bytes = shell::pictureBytesFromFile(dir.filePath(name));
        // "BM" is the signature that starts a bitmap file.
        EXPECT_TRUE(bytes.startsWith("BM")) << name;
        // Decoding the bytes again shows that they are a complete image of the original 6 by 4
        // size, not just a valid header.
        QImage back;
        ASSERT_TRUE(back.loadFromData(bytes));
        EXPECT_EQ(back.size(), QSize(6, 4));
    }
    for (const char *name : {"c.jpeg", "d.Jpg"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(shell::pictureBytesFromFile(dir.filePath(name)), f.readAll()) << name;
    }
    // A file that cannot be found yields empty bytes, so callers can test for that instead of
    // catching an error.
    EXPECT_TRUE(shell::pictureBytesFromFile(dir.filePath("missing.bmp")).isEmpty());
}

TEST(Widgets, NullableDateAndLookupFilter)
{
    shell::NullableDateEdit date;
    EXPECT_TRUE(date.isEmpty());
    // "No date" is represented by an invalid QDate.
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
    // Only İlker matches: Irmak and ılgın contain the dotless letter, and Çağla has neither.
    EXPECT_EQ(popup.visibleRows(), 1);
    popup.setFilterText("ı");
    EXPECT_EQ(popup.visibleRows(), 2);
    popup.setFilterText("ÇAĞ");
    ASSERT_EQ(popup.visibleRows(), 1);
    QTest::keyClick(popup.filterEdit(), Qt::Key_Return);
    // chosenRow() counts in the source model. Çağla is the only visible row, yet the answer is 2,
    // its place among the four names.
    EXPECT_EQ(popup.chosenRow(), 2);
}

TEST(DateTyping, TypedTextIsTheDateOrNone)
{
    // Dots, commas and slashes separate the parts, eight bare digits are read as day, month and
    // year, and outer blanks are ignored. Refused are days the month lacks (29.02.2026, not a leap
    // year), two-digit years, six or seven digits and trailing letters. 01.01.1900 is refused too,
    // although the calendar has it.
    const struct {
        const char *text;
        QDate date;  // invalid: refused
    } cases[] = {
        {"15.03.2021", QDate(2021, 3, 15)}, {"1.3.2021", QDate(2021, 3, 1)}, {"15032021", QDate(2021, 3, 15)},
        {"15,09,2026", QDate(2026, 9, 15)}, {"15/09/2026", QDate(2026, 9, 15)}, {" 29.02.2024 ", QDate(2024, 2, 29)},
        {"31.02.2027", {}}, {"29.02.2026", {}}, {"15.13.2021", {}}, {"00.01.2021", {}}, {"15.03.21", {}},
        {"150321", {}}, {"15.03.2021x", {}}, {"1503202", {}}, {"01.01.1900", {}}, {"", {}},
    };
    for (const auto &c : cases) {
        // A marker date that no case uses: after a refusal it must still be there, which shows
        // that the output argument is written only on success.
        QDate d(1999, 9, 9);
        EXPECT_EQ(shell::parseTypedDate(QString::fromUtf8(c.text), d), c.date.isValid()) << c.text;
        EXPECT_EQ(d, c.date.isValid() ? c.date : QDate(1999, 9, 9)) << c.text;
    }
}

// A form of three fields with the date in the middle, Enter moving between them.
class DateForm : public ::testing::Test {
protected:
    // Adding the fields to the layout makes them children of the form, which deletes them. The
    // signal is connected last, so changes records only what the test itself causes.
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(before = new QLineEdit);
        layout->addWidget(date = new shell::NullableDateEdit);
        layout->addWidget(after = new QLineEdit);
        shell::EnterMovesFocus::install(&form);
        form.show();
        // hasFocus() is true only inside the active window, so the focus checks need the form
        // activated by hand.
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
        QObject::connect(date, &shell::NullableDateEdit::dateChanged, [this](const QDate &d) { changes << d; });
    }
    QDialog form;
    QLineEdit *before, *after;
    shell::NullableDateEdit *date;
    QList<QDate> changes;
};

// The old editor typed into the section under the cursor: 15.03.2021 typed after a click gave
// 21.03.2021, reached by Enter 12.05.2021 gave 11.05.2021.
TEST_F(DateForm, TypedDateIsTakenAsTypedOrRefused)
{
    // The three ways into the field, since each may leave the cursor or selection in a different
    // place.
    enum class Reach { Click, Enter, Tab };
    const struct {
        QDate shown;
        Reach reach;
        const char *typed;
        QDate expected;  // invalid: refused, the shown date stays
    } cases[] = {
        {{}, Reach::Click, "15.03.2021", QDate(2021, 3, 15)},
        {QDate(2020, 1, 1), Reach::Enter, "12.05.2021", QDate(2021, 5, 12)},
        {QDate(2026, 1, 31), Reach::Click, "15092026", QDate(2026, 9, 15)},
        {{}, Reach::Tab, "1ş5.0a3.2021", QDate(2021, 3, 15)},  // letters are not taken
        {QDate(2027, 2, 1), Reach::Click, "31.02.2027", {}},
        {{}, Reach::Enter, "15.03.21", {}},
    };
    for (const auto &c : cases) {
        // Created anew for each case, so texts holds only the message boxes of that case.
        testing_support::MessageBoxCloser closer;
        date->setValue(c.shown);
        if (c.reach == Reach::Click) {
            // Clicks near the left edge, into the text. Whatever section that hits, the typed text
            // must replace the whole date: 31.01.2026 becomes 15.09.2026.
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(10, date->height() / 2));
        } else {
            before->setFocus();
            QTest::keyClick(before, c.reach == Reach::Enter ? Qt::Key_Return : Qt::Key_Tab);
        }
        QApplication::processEvents();
        // If the field were not reached, the keys would go elsewhere and the later checks would
        // mean nothing.
        ASSERT_TRUE(date->hasFocus()) << c.typed;
        // QTest::keyClicks() reduces characters to Latin-1, which has no ş, so the support
        // function types the text instead.
        testing_support::typeText(date, QString::fromUtf8(c.typed));
        QTest::keyClick(date, Qt::Key_Return);
        // Runs the event loop for a moment, so that work queued by the key press is done before
        // the checks.
        QTest::qWait(30);
        if (c.expected.isValid()) {
            EXPECT_EQ(date->value(), c.expected) << c.typed;
            // The text is rewritten in the standard form: 15092026 is shown as 15.09.2026.
            EXPECT_EQ(date->text(), c.expected.toString("dd.MM.yyyy")) << c.typed;
            EXPECT_TRUE(after->hasFocus()) << c.typed;
            EXPECT_TRUE(closer.texts.isEmpty()) << c.typed;
        } else {
            EXPECT_EQ(date->value(), c.shown) << c.typed;
            EXPECT_TRUE(date->hasFocus()) << c.typed;
            // Exactly one box: a check made both on Enter and on leaving the field would give two.
            ASSERT_EQ(closer.texts.size(), 1) << c.typed;
            EXPECT_TRUE(closer.texts[0].startsWith(QString("\"%1\" geçerli bir tarih değil.").arg(c.typed)));
        }
    }
}

TEST_F(DateForm, WholeDatesAreFollowedWhileTypingAndTabChecksTheText)
{
    testing_support::MessageBoxCloser closer;
    date->setFocus();
    QTest::keyClicks(date, "15.03.2021");
    // A command run without leaving the field sees the typed date.
    EXPECT_EQ(date->value(), QDate(2021, 3, 15));
    // Partial texts such as 15.03.202 signal nothing; the single change comes with the last digit.
    EXPECT_EQ(changes, QList<QDate>{QDate(2021, 3, 15)});
    QTest::keyClick(date, Qt::Key_Delete);
    EXPECT_TRUE(date->isEmpty());
    // Clearing the field is reported too, as an invalid date.
    EXPECT_EQ(changes.last(), QDate());

    QTest::keyClicks(date, "30.02.2021");
    QTest::keyClick(date, Qt::Key_Tab);
    QTest::qWait(30);
    EXPECT_EQ(closer.texts.size(), 1);
    EXPECT_TRUE(date->hasFocus());
    // The refused text is dropped and the field returns to its value before the typing, which was
    // empty.
    EXPECT_TRUE(date->isEmpty());
}

TEST_F(DateForm, CalendarOpensAtTheShownDateOrToday)
{
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget *calendar = date->openCalendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    // The open calendar holds the focus, so the key goes to whichever widget has it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    // Today was only preselected; closing with Escape must not store it.
    EXPECT_TRUE(date->isEmpty());

    date->setValue(QDate(2021, 5, 12));
    date->showCalendar();
    // Fetched again, because the pointer from the first opening belongs to a calendar that has
    // been closed.
    calendar = date->openCalendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2021, 5, 12));
    calendar->setSelectedDate(QDate(2021, 5, 20));
    // Setting the selection does not count as choosing, so the signal that a user's choice would
    // send is emitted by hand.
    emit calendar->activated(calendar->selectedDate());
    QApplication::processEvents();
    EXPECT_EQ(date->value(), QDate(2021, 5, 20));
}

// The drop-down cell of the entry and bank grids: what a cell opens on and what it stores, for
// each kind of list (an unknown value must not be stored as a choice the user never made).
TEST(ChoiceCell, OpensOnTheStoredChoiceAndStoresTheValue)
{
    using D = shell::ChoiceDelegate;
    // The first part is the stored value, the second its description. The editor shows "0046 -
    // Çarşı" but the cell keeps "0046".
    const QList<D::Choice> banks = {{"0012", "Merkez Şube"}, {"0046", "Çarşı"}};
    // "Havale" is not in its list, so the cell opens blank and ends up with a null value, not with
    // "Nakit", the first choice. With offerFirst an empty cell does open on the first choice and
    // stores it, so "TL" is saved without a pick.
    const struct {
        const char *name;
        QList<D::Choice> choices;
        D::Options options;
        QVariant stored;     // the cell's value before the edit
        QString opensOn;     // the editor's text
        QString pick;        // chosen or typed; empty keeps what the editor opened on
        QVariant storedNow;  // after the edit
    } cases[] = {
        {"known value", {{"Nakit", {}}, {"Çek", {}}, {"", {}}}, {}, "Çek", "Çek", {}, "Çek"},
        {"unknown opens on the empty choice", {{"Nakit", {}}, {"Çek", {}}, {"", {}}}, {}, "Havale", "", {}, QVariant()},
        {"unknown without an empty choice is blank", {{"TL", {}}, {"$", {}}}, {}, QVariant(), "", {}, QVariant()},
        {"offered first", {{"TL", {}}, {"$", {}}}, {.offerFirst = true}, QVariant(), "TL", {}, "TL"},
        {"described value", banks, {}, "0046", "0046 - Çarşı", "0012 - Merkez Şube", "0012"},
        {"typed text kept", {{"Aidat", {}}}, {.editable = true}, "Kırtasiye İade", "Kırtasiye İade", "Gezi Ücreti",
         "Gezi Ücreti"},
    };
    for (const auto &c : cases) {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), c.stored, Qt::EditRole);
        D delegate(c.choices, c.options, nullptr);
        QWidget parent;
        // The editor is declared after its parent and so destroyed first, which takes it out of
        // the parent's children and avoids a double delete.
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, model.index(0, 0)));
        auto *combo = qobject_cast<QComboBox *>(editor.get());
        ASSERT_NE(combo, nullptr) << c.name;
        // Create, fill, change and store are called in the order in which a view would call them.
        delegate.setEditorData(combo, model.index(0, 0));
        EXPECT_EQ(combo->currentText(), c.opensOn) << c.name;
        if (!c.pick.isEmpty()) {
            // Typed text need not be in the list: findText() would return -1 for "Gezi Ücreti", so
            // an editable box is given the text directly.
            if (c.options.editable)
                combo->setEditText(c.pick);
            else
                combo->setCurrentIndex(combo->findText(c.pick));
        }
        delegate.setModelData(combo, &model, model.index(0, 0));
        EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole), c.storedNow) << c.name;
    }

    // A list taken at once: choosing stores the value and closes the editor without Enter.
    QStandardItemModel model(1, 1);
    D delegate(banks, {.commitOnChoose = true, .offerFirst = true}, nullptr);
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, model.index(0, 0)));
    auto *combo = static_cast<QComboBox *>(editor.get());
    int closed = 0;
    // There is no view here, so the test plays its part and writes the editor's value to the model
    // when the delegate asks for it.
    QObject::connect(&delegate, &QAbstractItemDelegate::commitData, [&](QWidget *w) {
        delegate.setModelData(w, &model, model.index(0, 0));
    });
    QObject::connect(&delegate, &QAbstractItemDelegate::closeEditor, [&] { ++closed; });
    combo->setCurrentIndex(1);
    // Changing the index from code does not emit activated(), which only a user's choice does.
    emit combo->activated(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole), QVariant("0046"));
}

// Message boxes used to say "Yes", "No", "Cancel".
TEST(Language, MessageBoxButtonsSpeakTurkish)
{
    QTranslator *turkish = shell::installTurkishTranslations(*qApp);
    ASSERT_NE(turkish, nullptr) << "qtbase_tr.qm is missing (package qt6-translations-l10n)";
    // Built after the translator is installed, so that the button texts are looked up in Turkish.
    QMessageBox box(QMessageBox::Warning, "Başlık", "Metin", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QStringList texts;
    for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        texts << box.button(b)->text().remove('&');
    // The translator sits on the application object shared by all tests, so it is taken out again
    // before later tests run.
    QCoreApplication::removeTranslator(turkish);
    delete turkish;
    EXPECT_EQ(texts, (QStringList{"Evet", "Hayır", "İptal"}));
}

}  // namespace
