// The card's window offscreen: keyboard entry of a new student, and the commands not built yet.
#include "db/connection.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/screens.h"
#include "studentcard/cardview.h"
#include "studentcard/searchdialog.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/screenshot.h"
#include "support/testdb.h"
#include "support/fuzz.h"
#include "shell/widgetprompt.h"
#include "shell/widgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// QTest::keyClicks takes Latin-1 keys only; Turkish letters go in as key events with their text.
void typeText(QWidget *w, const QString &text)
{
    // One key event for each character, so whatever listens to the box runs after every letter, as
    // it does under a real keyboard.
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(w, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

}  // namespace

// Holds what a card needs to open: a fresh database with its schema, a settings file, a session
// and a prompt that records messages in shown as "kind: text" instead of opening boxes. The tests
// wrap these in a ScreenContext, build the dialog on it, drive its widgets and then read the
// database and shown. The dialogs are locals of the test bodies, so they are gone before the
// fixture's members.
class CardViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        // Kept in the test database's own folder, so no settings file outside it is read or
        // written.
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        // A card saved in this session gets this code as its KOOPID, which the keyboard test
        // checks.
        s.ActiveSchoolCode = "1";
        s.IsAdministrator = "True";
    }
    std::unique_ptr<testing_support::TestDatabase> db;
    std::unique_ptr<session::Settings> settings;
    session::Session s;
    testing_support::FakePrompt prompt;
};

TEST_F(CardViewTest, KeyboardWalkThroughANewCardAndSave)
{
    shell::ScreenContext ctx{db->conn(), s, *settings, prompt, nullptr};
    studentcard::StudentCardDialog card(ctx);
    card.show();
    // focusWidget() reports a widget of the active window, so the window is activated and the
    // events handled before the focus is checked.
    QApplication::setActiveWindow(&card);
    QApplication::processEvents();
    EXPECT_EQ(card.objectName(), "frmkart");
    EXPECT_EQ(card.windowTitle(), "Öğrenci Kayıt Ekranı");

    // No students yet: a new card, the focus in "Öğrenci No".
    EXPECT_EQ(qobject_cast<QLabel *>(card.field("SIRA"))->text(), "1");
    EXPECT_EQ(qobject_cast<QLabel *>(card.field("ISLEM"))->text(), "NORMAL");
    // ASSERT, since the typing below goes to whichever widget has the focus.
    ASSERT_EQ(QApplication::focusWidget(), card.field("CARIKODU"));

    // The order is the one in which Enter walks the fields; the loop checks it by asserting the
    // focus before each text.
    const std::pair<const char *, const char *> typed[] = {
        {"CARIKODU", "12"}, {"TCKIMLIKNO", "12345678901"}, {"ADI", "Çağla"}, {"SOYADI", "Yılmaz"}};
    for (const auto &[column, text] : typed) {
        ASSERT_EQ(QApplication::focusWidget(), card.field(column)) << column;
        typeText(QApplication::focusWidget(), QString::fromUtf8(text));
        // Enter moves the focus, so the next round begins in the next field without setting it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Enter went on past the surname to the next field.
    EXPECT_EQ(QApplication::focusWidget(), card.field("UNVANI"));
    // The heading follows the typed names already before the card is saved.
    EXPECT_EQ(card.heading()->text(), "Çağla Yılmaz");

    card.action("Bilgileri Kaydet")->trigger();
    EXPECT_EQ(prompt.shown.last(), "information: Öğrenci Bilgileri Kayıt Edildi");
    // KOOPID was not typed; it comes from the session's school code.
    EXPECT_EQ(db->conn().scalar("SELECT COUNT(*) FROM KART WHERE SIRA = 1 AND CARIKODU = 12 AND ADI = 'Çağla' "
                                "AND SOYADI = 'Yılmaz' AND TCKIMLIKNO = '12345678901' AND KOOPID = '1'")
                  .toInt(),
              1);
    EXPECT_EQ(card.logic().currentId(), 1);

    // An accident for the stored student through the tab's own tool bar.
    studentcard::ChildTab *kaza = card.accidents();
    // Saving the new card has also moved the accident tab to the student, so a row added there
    // belongs to id 1.
    ASSERT_EQ(kaza->logic().student(), 1);
    // The tab's commands are found by caption. A caption that is not there triggers nothing, which
    // the isEditing() check below would show.
    for (QAction *a : kaza->toolBar()->actions())
        if (a->text() == "Yeni")
            a->trigger();
    ASSERT_TRUE(kaza->logic().isEditing());
    // Set in the tab's logic, past its editor; a later test types into the editors themselves.
    kaza->logic().setValue("OLAY", "Bahçede düştü");
    for (QAction *a : kaza->toolBar()->actions())
        if (a->text() == "Kaydet")
            a->trigger();
    // SIRA is the student's id and SIRAKODU the accident's own number, which starts at 1.
    EXPECT_EQ(db->conn().scalar("SELECT COUNT(*) FROM KAZA WHERE SIRA = 1 AND SIRAKODU = 1").toInt(), 1);
}

TEST_F(CardViewTest, HandoverCommandsFollowTheRegistry)
{
    using studentcard::Handover;
    // Pairs the caption on the card with the handover kind it stands for; handoverScreen() gives
    // the name under which the registry knows the screen.
    const std::pair<const char *, Handover> commands[] = {{"Öğrenci Borç Giriş İşlemi", Handover::Debit},
                                                          {"Öğrenci Ödeme Giriş İşlemi", Handover::Payment},
                                                          {"Tahakkuk İşlemi (Borç-Ödeme-Faiz)", Handover::Accrual},
                                                          {"Aile Giriş İşlemi", Handover::Family}};
    shell::ScreenContext ctx{db->conn(), s, *settings, prompt, nullptr};
    {
        studentcard::StudentCardDialog card(ctx);
        for (const auto &[caption, kind] : commands) {
            ASSERT_NE(card.action(caption), nullptr) << caption;
            // A command is enabled exactly when its screen is registered, so this holds whichever
            // screens the test program has registered.
            EXPECT_EQ(card.action(caption)->isEnabled(), shell::ScreenRegistry::instance().has(studentcard::handoverScreen(kind)))
                << caption;
        }
        // A new card has nothing stored to print yet.
        ASSERT_TRUE(card.action("Öğrenci Bilgilerini Yazdır")->isEnabled());
        // Printing stays enabled on an unsaved card and answers with a message, unlike the
        // handover commands, which are switched off.
        card.action("Öğrenci Bilgilerini Yazdır")->trigger();
        EXPECT_EQ(prompt.shown.last(), "message: Önce öğrenci bilgilerini kaydediniz.");
    }

    // Once the debit screen is registered, the command opens it with the student's id.
    seed::student(db->conn(), 3, {{"CARIKODU", 1}, {"ADI", "Cem"}, {"SOYADI", "Ay"}, {"TCKIMLIKNO", "1"}, {"KOOPID", "1"},
                                  {"ISLEM", "NORMAL"}});
    db->conn().commit();
    QString seen;
    // Stands in for the debit screen and notes the session's CurrentStudentId, so the card must
    // have set it before the screen opens.
    shell::ScreenRegistry::instance().add("Borç Giriş İşlemi", [&seen](shell::ScreenContext &c, const shell::Command &) {
        seen = c.session.CurrentStudentId;
    });
    // Built after the registration; the check is made on a new card, not on one that was already
    // open.
    studentcard::StudentCardDialog card(ctx);
    ASSERT_TRUE(card.action("Öğrenci Borç Giriş İşlemi")->isEnabled());
    card.action("Öğrenci Borç Giriş İşlemi")->trigger();
    EXPECT_EQ(seen, "3");
}

// The two students differ in school and in ISLEM, and both are listed at first: the search covers
// all schools and includes those who left. The result is the student's id (4), not the CARIKODU
// (2).
TEST_F(CardViewTest, SearchDialogFiltersAsYouTypeAndReturnsTheDoubleClickedStudent)
{
    auto &c = db->conn();
    seed::student(c, 4, {{"CARIKODU", 2}, {"ADI", "Cem"}, {"SOYADI", "Kaya"}, {"KOOPID", "1"}, {"ISLEM", "NORMAL"}});
    seed::student(c, 9, {{"CARIKODU", 1}, {"ADI", "Deniz"}, {"SOYADI", "Ak"}, {"KOOPID", "2"}, {"ISLEM", "AYRILDI"}});
    c.commit();
    {
        studentcard::SearchStudentDialog search(c);
        search.show();
        QApplication::processEvents();
        EXPECT_EQ(search.windowTitle(), "Kayıt Arama İşlemleri");
        EXPECT_EQ(search.grid()->model()->rowCount(), 2);
        EXPECT_EQ(search.grid()->model()->headerData(0, Qt::Horizontal).toString(), "Üye No");
        search.searchBox()->setFocus();
        // Lower case "kay" has to find "Kaya"; the other student's names do not contain it.
        typeText(search.searchBox(), "kay");
        ASSERT_EQ(search.grid()->model()->rowCount(), 1);
        const QModelIndex cell = search.grid()->model()->index(0, 2);
        EXPECT_EQ(cell.data().toString(), "Kaya");
        // visualRect() is in the viewport's coordinates, so the clicks go to the viewport and not
        // to the grid.
        const QRect r = search.grid()->visualRect(cell);
        // A view reports a double click on the row pressed just before it.
        QTest::mouseClick(search.grid()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(search.grid()->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(search.result(), 4);
        EXPECT_FALSE(search.isVisible());  // the double click closed it
    }
    {
        studentcard::SearchStudentDialog search(c);
        search.show();
        QTest::keyClick(&search, Qt::Key_Escape);
        // An id of 0 means that no student was chosen.
        EXPECT_EQ(search.result(), 0);
    }
}

// " Ad Soyad Arama" typed on past the name columns' 25 letters said "does not fit" at every key.
TEST_F(CardViewTest, NameSearchBoxStopsAtTheNameColumnsWidth)
{
    seed::student(db->conn(), 5, {{"KOOPID", "1"}, {"CARIKODU", 105}, {"ADI", "Şükrü"}, {"SOYADI", "Çağlayan"}});
    db->conn().commit();
    shell::ScreenContext ctx{db->conn(), s, *settings, prompt, nullptr};
    studentcard::StudentCardDialog card(ctx);
    card.show();
    card.nameSearch()->setFocus();
    // The surname alone, in lower case, brings up the student; "ç" has to match the stored "Ç".
    typeText(card.nameSearch(), "çağlayan");
    EXPECT_EQ(card.heading()->text(), "Şükrü Çağlayan");
    // 8 letters are in the box and 25 more are typed, 33 in all; the box keeps the first 25, and
    // no message may appear on the way.
    typeText(card.nameSearch(), " ve kardeşi Ömer İşçioğlu");
    EXPECT_EQ(card.nameSearch()->text().size(), 25);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join("|").toStdString();
}

// A database error while typing in the search box used to end the program.
TEST_F(CardViewTest, SearchDialogTellsADatabaseErrorAndStays)
{
    studentcard::SearchStudentDialog search(db->conn());
    search.show();
    QApplication::setActiveWindow(&search);
    QApplication::processEvents();
    // Set up before the error is provoked: a message box waits for an answer, and nobody is there
    // to close it.
    testing_support::MessageBoxCloser closer;
    db->conn().close();
    // The connection is closed while the dialog is open, so each of the two letters starts a
    // search that fails.
    typeText(search.searchBox(), "ka");
    QTest::qWait(50);
    EXPECT_EQ(closer.texts.size(), 2);  // one a keystroke, and still there for the next
    EXPECT_TRUE(search.isVisible());
    EXPECT_EQ(search.grid()->model()->rowCount(), 0);
}

// 120 nines typed into "Öğrenci No" (an INTEGER) used to be cut to nine digits without a word.
TEST_F(CardViewTest, ANumberTooLargeForItsColumnIsRefused)
{
    shell::ScreenContext ctx{db->conn(), s, *settings, prompt, nullptr};
    studentcard::StudentCardDialog card(ctx);
    card.show();
    QApplication::setActiveWindow(&card);
    QApplication::processEvents();
    auto *number = qobject_cast<QLineEdit *>(card.field("CARIKODU"));
    ASSERT_EQ(QApplication::focusWidget(), number);
    QTest::keyClicks(number, QString(120, '9'));
    // The box takes all the digits; the refusal comes with Enter, not by cutting the text.
    EXPECT_EQ(number->text().size(), 120);
    QTest::keyClick(number, Qt::Key_Return);
    ASSERT_EQ(prompt.shown.size(), 1);
    // The message quotes the number as it was typed and names the largest value of a signed 32-bit
    // INTEGER.
    EXPECT_TRUE(prompt.shown[0].startsWith("message: \"999999999")) << prompt.shown[0].toStdString();
    EXPECT_TRUE(prompt.shown[0].endsWith("bu alana sığmıyor; en çok 2.147.483.647 yazılabilir."));
    // The focus stays in the refused field, so the number can be corrected at once.
    EXPECT_EQ(QApplication::focusWidget(), number);

    // Fills the other fields, so that the number is what holds up the save. The first entry is
    // spelled std::pair to give the list its element type; the others follow as plain braces.
    for (const auto &[column, text] : {std::pair{"TCKIMLIKNO", "12345678901"}, {"ADI", "Ece"}, {"SOYADI", "Ak"}})
        typeText(card.field(column), QString::fromUtf8(text));
    card.action("Bilgileri Kaydet")->trigger();
    // The save is refused with a second message and stores no row, so passing by Enter is not the
    // only check.
    EXPECT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(db->conn().scalar("SELECT COUNT(*) FROM KART").toInt(), 0);

    // The digits typed next replace the 120 nines instead of being added to them.
    number->selectAll();
    QTest::keyClicks(number, "2147483647");
    card.action("Bilgileri Kaydet")->trigger();
    EXPECT_EQ(prompt.shown.last(), "information: Öğrenci Bilgileri Kayıt Edildi");
    // The limit itself, 2147483647, is still accepted.
    EXPECT_EQ(db->conn().scalar("SELECT CARIKODU FROM KART").toLongLong(), 2147483647);
}

// Seeded random typing (long runs of nines, Turkish letters, Enter, saves) over a new and a
// stored card, through the real message boxes: the card survives every seed.
TEST_F(CardViewTest, RandomTypingDoesNotBreakTheCard)
{
    seed::student(db->conn(), 5, {{"KOOPID", "1"}, {"CARIKODU", 105}, {"ADI", "Ece"}, {"SOYADI", "Yılmaz"},
                                  {"TCKIMLIKNO", "12345678901"}, {"DOGUMTARIHI", QDate(2020, 5, 12)}, {"ISLEM", "NORMAL"}});
    db->conn().commit();
    // Fixed seeds, so a failing run can be repeated; the seed is printed with the failure.
    for (const quint32 seed : {1u, 7u, 42u, 2024u}) {
        // The prompt comes first because the card takes it through the context; its boxes get the
        // card as their parent once that exists.
        shell::WidgetPrompt boxes;
        shell::ScreenContext ctx{db->conn(), s, *settings, boxes, nullptr};
        studentcard::StudentCardDialog card(ctx);
        boxes.setParent(&card);
        card.show();
        QApplication::setActiveWindow(&card);
        QApplication::processEvents();
        // The odd seeds, 1 and 7, type into a new card; 42 and 2024 type into the card as it
        // opens, with a student stored.
        if (seed % 2)
            card.action("Yeni")->trigger();
        // The helper gets the save command as a callback, so saves happen amid the typing.
        testing_support::RandomTyping typing(&card, [&] { card.action("Bilgileri Kaydet")->trigger(); });
        typing.run(seed, 300);
        EXPECT_TRUE(card.isVisible()) << seed;
        // One database serves all the seeds and random saves may add rows, so no exact number is
        // expected, just that the table has not been emptied.
        EXPECT_GE(db->conn().scalar("SELECT COUNT(*) FROM KART").toInt(), 1) << seed;
    }
}

// "Doğum Tarihi" clicked and typed 15.03.2021 used to be stored as 21.03.2021.
TEST_F(CardViewTest, ATypedBirthDateIsStoredAsTyped)
{
    shell::ScreenContext ctx{db->conn(), s, *settings, prompt, nullptr};
    studentcard::StudentCardDialog card(ctx);
    card.show();
    QApplication::setActiveWindow(&card);
    QApplication::processEvents();
    for (const auto &[column, text] : {std::pair{"TCKIMLIKNO", "12345678901"}, {"ADI", "Ece"}, {"SOYADI", "Ak"}})
        typeText(card.field(column), QString::fromUtf8(text));
    auto *birth = qobject_cast<shell::NullableDateEdit *>(card.field("DOGUMTARIHI"));
    ASSERT_NE(birth, nullptr);
    // Climbs from the field to the window. A QTabWidget keeps its pages in an inner stacked
    // widget, so the tab widget is the page's grandparent. Each page found is made current, which
    // also opens tabs within tabs; a field on a hidden page could not be clicked.
    for (QWidget *w = birth; w; w = w->parentWidget())  // the field sits on an inner tab
        if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(w);
    QApplication::processEvents();
    ASSERT_TRUE(birth->isVisible());
    // A click in the middle may leave the cursor inside the date, not at its start, and the typed
    // date must still come out whole.
    QTest::mouseClick(birth, Qt::LeftButton, {}, QPoint(birth->width() / 2, birth->height() / 2));
    QTest::keyClicks(birth, "15.03.2021");
    QTest::keyClick(birth, Qt::Key_Return);
    EXPECT_FALSE(birth->hasFocus());  // Enter went on to the next field
    card.action("Bilgileri Kaydet")->trigger();
    EXPECT_EQ(prompt.shown.last(), "information: Öğrenci Bilgileri Kayıt Edildi");
    EXPECT_EQ(db->conn().scalar("SELECT DOGUMTARIHI FROM KART").toDate(), QDate(2021, 3, 15));
}

namespace {

using testing_support::keepScreenshot;

// True when the widget is shown inside the window's 1366 x 768 area.
bool onScreen(QWidget *window, QWidget *w)
{
    // isVisible() stays true for a widget scrolled out of its area, so the visible region is
    // checked as well. The rectangle in window coordinates must lie wholly inside the area, while
    // any visible height of the widget is enough.
    const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
    return w->isVisible() && w->visibleRegion().boundingRect().height() > 0 && QRect(0, 0, 1366, 768).contains(inWindow);
}

}  // namespace

TEST_F(CardViewTest, CardFitsTheScreenAndItsChildRowsAreTypedInTheirEditors)
{
    // Stored before the card is built, so it opens on this student and the child tabs have one to
    // add rows to.
    db->conn().execute("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, TCKIMLIKNO, KOOPID, ISLEM) "
                       "VALUES (1, 7, 'Deniz', 'Kaya', '11111111111', '1', 'NORMAL')");
    db->conn().commit();
    shell::ScreenContext ctx{db->conn(), s, *settings, prompt, nullptr};
    studentcard::StudentCardDialog card(ctx);
    card.show();
    QApplication::setActiveWindow(&card);
    QApplication::processEvents();
    // A window can't normally be made smaller than its minimum size hint, so the hint itself must
    // fit; 728 leaves 40 of the screen's 768 pixels of height free.
    EXPECT_LE(card.minimumSizeHint().height(), 728);
    EXPECT_LE(card.minimumSizeHint().width(), 1366);
    EXPECT_LE(card.height(), 728);
    card.resize(1180, 720);  // as it opens on a 1366 x 768 screen
    QApplication::processEvents();
    keepScreenshot(&card, "frmkart");

    // The lowest identity fields are reached by Enter, scrolled into sight.
    QWidget *lowest = card.field("CILTNO");
    ASSERT_NE(lowest, nullptr);
    // Taking the focus has to scroll the field into view; nothing here scrolls by hand.
    lowest->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(onScreen(&card, lowest));

    // What one round needs: the tab, the column to type into, the text, the table that receives
    // the row and the name of the screenshot.
    struct Tab {
        studentcard::ChildTab *tab;
        const char *column;
        const char *text;
        const char *table;
        const char *shot;
    };
    const Tab tabs[] = {{card.accidents(), "NEREDE", "Bahçe", "KAZA", "frmkart_kaza"},
                        {card.medicines(), "ILACADI", "Şurup", "ILAC", "frmkart_ilac"},
                        {card.development(), "BOY", "104", "GELISIM", "frmkart_gelisim"}};
    for (const Tab &t : tabs) {
        SCOPED_TRACE(t.table);
        // The editors are on screen only while their tab is the current one.
        card.tabs()->setCurrentWidget(t.tab);
        QApplication::processEvents();
        // Runs a tool bar command by its caption and lets the events settle, so the editors are
        // ready for the next step.
        auto trigger = [&](const char *caption) {
            for (QAction *a : t.tab->toolBar()->actions())
                if (a->text() == QString::fromUtf8(caption))
                    a->trigger();
            QApplication::processEvents();
        };
        // "Yeni" then "Kaydet" with nothing typed stores no empty row.
        trigger("Yeni");
        trigger("Kaydet");
        EXPECT_EQ(db->conn().scalar(QString("SELECT COUNT(*) FROM %1").arg(t.table)).toInt(), 0);

        // The empty row was not stored, so a new one is begun for the typed text.
        trigger("Yeni");
        auto *editor = qobject_cast<QLineEdit *>(t.tab->binder().widget(t.column));
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(onScreen(&card, editor));
        keepScreenshot(&card, t.shot);
        // The text goes through the editor as key events, so the path from widget to column is
        // tested too.
        editor->setFocus();
        typeText(editor, QString::fromUtf8(t.text));
        trigger("Kaydet");
        // The row must carry the id of the card's student in SIRA, and the tab must list it
        // without being reopened.
        EXPECT_EQ(db->conn().scalar(QString("SELECT COUNT(*) FROM %1 WHERE SIRA = 1").arg(t.table)).toInt(), 1);
        EXPECT_EQ(t.tab->logic().rowCount(), 1);
        EXPECT_EQ(t.tab->grid()->model()->index(0, 0).isValid(), true);
    }
}

// A click on another accident row used to post the edited one with the date its box showed
// before an impossible one typed there.
TEST_F(CardViewTest, ChildRowClickedAwayTellsAnImpossibleDateFirst)
{
    seed::student(db->conn(), 1, {{"CARIKODU", 7}, {"ADI", "Deniz"}, {"SOYADI", "Kaya"}, {"KOOPID", "1"}, {"ISLEM", "NORMAL"}});
    // Two rows, so there is another one to click: dated 1 and 2 March 2026, both at "Bahçe".
    for (int i = 1; i <= 2; ++i)
        seed::row(db->conn(), "KAZA", {{"SIRAKODU", i}, {"SIRA", 1}, {"TARIH", QDate(2026, 3, i)}, {"NEREDE", "Bahçe"}});
    db->conn().commit();
    shell::ScreenContext ctx{db->conn(), s, *settings, prompt, nullptr};
    studentcard::StudentCardDialog card(ctx);
    card.show();
    studentcard::ChildTab *tab = card.accidents();
    card.tabs()->setCurrentWidget(tab);
    ASSERT_EQ(tab->logic().rowCount(), 2);
    // Either row may be the current one at first. With two rows, 1 - shown is the other: 0 gives 1
    // and 1 gives 0.
    const int shown = tab->logic().currentIndex();
    auto *place = qobject_cast<QLineEdit *>(tab->binder().widget("NEREDE"));
    auto *date = qobject_cast<shell::NullableDateEdit *>(tab->binder().widget("TARIH"));
    ASSERT_TRUE(place && date);
    // Changes the row with a valid value too, so there is something that could be posted by
    // mistake.
    place->selectAll();
    typeText(place, "Sınıf");
    // February has no 31st, so the box holds a text that is no date.
    date->setText("31.02.2026");
    // Sends the grid's signal directly, without a mouse press, to reach the tab's answer to a
    // click on the other row.
    emit tab->grid()->clicked(tab->grid()->model()->index(1 - shown, 1));
    ASSERT_EQ(prompt.shown.size(), 1) << prompt.shown.join("|").toStdString();
    EXPECT_TRUE(prompt.shown[0].contains("31.02.2026")) << prompt.shown[0].toStdString();
    // The refused move leaves the edited row current, and its new place is not stored either: the
    // row is posted whole or not at all.
    EXPECT_EQ(tab->logic().currentIndex(), shown);
    EXPECT_EQ(db->conn().scalar("SELECT COUNT(*) FROM KAZA WHERE NEREDE = 'Sınıf'").toInt(), 0);
}

// The status screen's warned, sued and enforcement lists select by these marks; nothing else sets them.
TEST_F(CardViewTest, TheLegalMarksAreStoredAsTrueOrFalse)
{
    shell::ScreenContext ctx{db->conn(), s, *settings, prompt, nullptr};
    studentcard::StudentCardDialog card(ctx);
    card.show();
    card.resize(1180, 720);  // as it opens on a 1366 x 768 screen
    QApplication::setActiveWindow(&card);
    QApplication::processEvents();
    for (const auto &[column, text] : {std::pair{"TCKIMLIKNO", "12345678901"}, {"ADI", "Ece"}, {"SOYADI", "Ak"}})
        typeText(card.field(column), QString::fromUtf8(text));
    // The column, the caption its box must carry and the state to save; the middle one is
    // unticked, so both stored words are seen.
    const struct {
        const char *column, *caption;
        bool ticked;
    } marks[] = {{"BELGE7", "İhtar Edildi", true}, {"BELGE5", "Dava Edildi", false}, {"BELGE6", "İcraya Verildi", true}};
    for (const auto &m : marks) {
        auto *box = qobject_cast<QCheckBox *>(card.field(m.column));
        ASSERT_NE(box, nullptr) << m.column;
        EXPECT_EQ(box->text(), QString::fromUtf8(m.caption));
        // The same climb as for the birth date: the page is the tab widget's grandchild, and each
        // level is brought to the front.
        for (QWidget *w = box; w; w = w->parentWidget())  // the box sits on an inner tab
            if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        box->setFocus();  // reached by Enter, scrolled into sight
        QApplication::processEvents();
        EXPECT_TRUE(onScreen(&card, box)) << m.column;
        // Ticked first and then set to the wanted state, so the box for BELGE5 really changes and
        // ends unticked by an edit instead of staying untouched.
        box->setChecked(true);
        box->setChecked(m.ticked);
    }
    keepScreenshot(&card, "frmkart_diger_bilgiler");
    card.action("Bilgileri Kaydet")->trigger();
    EXPECT_EQ(prompt.shown.last(), "information: Öğrenci Bilgileri Kayıt Edildi");
    // In SQL a NULL makes the whole joined text NULL, so this also shows that the unticked mark is
    // stored as "False" and not left empty.
    EXPECT_EQ(db->conn().scalar("SELECT BELGE7 || '/' || BELGE5 || '/' || BELGE6 FROM KART").toString(), "True/False/True");

    // Turns the two marks round behind the card's back; NULL stands for a card on which the mark
    // was not set.
    db->conn().execute("UPDATE KART SET BELGE5 = 'True', BELGE6 = NULL");
    db->conn().commit();
    // A new dialog opens on the one stored student and reads the marks back: "True" ticks the box,
    // NULL leaves it unticked.
    studentcard::StudentCardDialog again(ctx);
    EXPECT_TRUE(qobject_cast<QCheckBox *>(again.field("BELGE5"))->isChecked());
    EXPECT_FALSE(qobject_cast<QCheckBox *>(again.field("BELGE6"))->isChecked());
}
