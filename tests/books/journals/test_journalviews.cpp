// The books' screens offscreen: registration under the main window's commands, how they open,
// their fit at 1366 x 768, Enter through the fields and a refused date.
#include "fixture.h"

#include "books/journals/businessledger.h"
#include "books/journals/cashbookview.h"
#include "books/journals/journalprints.h"
#include "books/journals/ledgerview.h"
#include "books/journals/spreadsheetview.h"
#include "books/journals/register.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/commands.h"
#include "shell/screens.h"
#include "shell/widgets.h"
#include "support/fakeprompt.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace books::journals;

// Drives the books' dialogs offscreen, through their widgets and key presses, against the seeded
// school. SetUp adds to BooksFixture what a screen needs: a session with an active school,
// settings in the test's own folder and a prompt that records messages instead of showing them.
// Each dialog gets these through ctx. The tests then read the fields, the focus, the grid and the
// recorded messages. Since the prompt lives as long as the test, its list is cleared before a
// further message is counted.
class JournalViewTest : public BooksFixture {
protected:
    void SetUp() override
    {
        BooksFixture::SetUp();
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        settings->setValue("DataFolder", db->dir());
        session.ActiveSchoolCode = "1";
        // Comes last, as it dereferences settings, which must exist by now.
        ctx = std::make_unique<shell::ScreenContext>(shell::ScreenContext{conn(), session, *settings, prompt, nullptr});
    }
    session::Session session;
    std::unique_ptr<session::Settings> settings;
    testing_support::FakePrompt prompt;
    // Declared last and so destroyed first, before the session, settings and prompt it was built
    // from.
    std::unique_ptr<shell::ScreenContext> ctx;
};

TEST_F(JournalViewTest, TheBooksCommandsFindTheirScreens)
{
    registerScreens();
    for (const char *caption : {"Kasa (Gelir Gider) Defteri", "Günlük Gelir Gider Kasa Defteri", "Çarşaf Liste Hazırla"}) {
        const shell::Command *c = shell::findCommand(QString::fromUtf8(caption));
        ASSERT_NE(c, nullptr) << caption;
        // A command names its screen; without a registration under that name there would be
        // nothing to open.
        EXPECT_TRUE(shell::ScreenRegistry::instance().has(c->screen)) << caption;
    }
}

TEST_F(JournalViewTest, TheCashBookOpensEitherWayAndWalksWithEnter)
{
    // One dialog class serves both commands: daily fills both dates with today, plain leaves them
    // empty.
    for (const bool daily : {false, true}) {
        SCOPED_TRACE(daily ? "daily" : "plain");
        CashBookDialog d(*ctx, daily);
        d.show();
        // Lets the pending show and layout events run, so that the size check sees the final
        // geometry.
        QApplication::processEvents();
        testing_support::expectFitsTheScreen(&d);
        EXPECT_EQ(d.date(0)->value(), daily ? today : QDate());
        EXPECT_EQ(d.date(1)->value(), daily ? today : QDate());
        EXPECT_EQ(d.classBox()->count(), 3);  // the empty item and the two classes
        // Comes before Papatya although its SIRA is 2, so the box does not follow the order of
        // entry.
        EXPECT_EQ(d.classBox()->itemText(1), "Lale");
        EXPECT_EQ(d.paymentKindBox()->currentText(), QString());
        ASSERT_NE(d.command("Kasa Defteri Oluştur"), nullptr);
        ASSERT_NE(d.command("Çıkış"), nullptr);
        testing_support::keepScreenshot(&d, daily ? "kasa_defteri_gunluk" : "kasa_defteri");

        d.date(0)->setFocus();
        // The key goes to whichever widget has the focus, so the second Enter also depends on the
        // first having moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.date(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.classBox());
    }
}

TEST_F(JournalViewTest, AWrongDateIsToldAndNothingIsShown)
{
    CashBookDialog d(*ctx, false);
    d.show();
    // Well formed but no real day, as February has no 31st; the message has to quote the text as
    // typed.
    d.date(0)->setText("31.02.2026");
    EXPECT_FALSE(d.build());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].contains("31.02.2026")) << prompt.shown[0].toStdString();
    EXPECT_TRUE(d.isVisible());
}

TEST_F(JournalViewTest, ThePeriodScreensOpenOnTheirPeriodAndRefuseAnEmptyDate)
{
    registerScreens();
    for (const char *caption : {"İşletme Defteri Hazırla", "Bilanço Gelir Gider Defteri", "Bilanço Gelir Gider Listesi"}) {
        const shell::Command *c = shell::findCommand(QString::fromUtf8(caption));
        ASSERT_NE(c, nullptr) << caption;
        EXPECT_TRUE(shell::ScreenRegistry::instance().has(c->screen)) << caption;
    }
    for (const auto screen : {PeriodBookDialog::Screen::BusinessLedger, PeriodBookDialog::Screen::BalanceBook}) {
        const bool ledgerScreen = screen == PeriodBookDialog::Screen::BusinessLedger;
        SCOPED_TRACE(ledgerScreen ? "ledger" : "balance book");
        // Both passes share the fixture's prompt; without this the second would count the first
        // one's message too.
        prompt.shown.clear();
        PeriodBookDialog d(*ctx, screen);
        d.show();
        QApplication::processEvents();
        testing_support::expectFitsTheScreen(&d);
        testing_support::keepScreenshot(&d, ledgerScreen ? "isletme_defteri" : "bilanco_hesap");
        // The same period the balance sheet falls back on when it is built without a filter.
        EXPECT_EQ(d.date(0)->value(), QDate(2010, 1, 1));
        EXPECT_EQ(d.date(1)->value(), today);
        const QStringList commands = ledgerScreen ? QStringList{"İşletme Defteri Yazdır", "Detaylı İşletme Defteri Yazdır",
                                                                "Bilanço Defteri Yazdır", "Vazgeç"}
                                                  : QStringList{"Bilanço Oluştur", "Vazgeç"};
        for (const QString &c : commands)
            EXPECT_NE(d.command(c), nullptr) << c.toStdString();

        d.date(1)->clear();
        EXPECT_FALSE(d.print(ledgerScreen ? LedgerReport : BalanceSheetReport));
        ASSERT_EQ(prompt.shown.size(), 1);
        // The screen refuses with the same words as the report build, since both come from
        // periodRefusal().
        EXPECT_EQ(prompt.shown[0], "error: " + periodRefusal(QDate(2010, 1, 1), QDate()));
        EXPECT_TRUE(d.isVisible());
        // The focus lands on the date that has to be filled in.
        EXPECT_EQ(QApplication::focusWidget(), d.date(1));
    }
}

TEST_F(JournalViewTest, TheSpreadsheetFillsFourFiltersFromAStudentAndShowsTheLastList)
{
    SpreadsheetDialog d(*ctx);
    d.show();
    QApplication::processEvents();
    testing_support::expectFitsTheScreen(&d);
    EXPECT_EQ(d.orderBox()->currentText(), "Öğrenci Numarasına Göre Sırala");

    // Four fields are set because choosing a student fills four filters; each is a separate
    // condition afterwards.
    ledger::StudentHit hit;
    hit.number = 101;
    hit.name = "Çınar";
    hit.surname = "Öztürk";
    hit.teacher = "Elif Öğretmen";
    d.chooseStudent(hit);
    EXPECT_EQ(d.studentNoEdit()->text(), "101");
    EXPECT_EQ(d.nameEdit()->text(), "Çınar");
    EXPECT_EQ(d.surnameEdit()->text(), "Öztürk");
    EXPECT_EQ(d.teacherEdit()->text(), "Elif Öğretmen");
    // Clearing the number alone leaves the name and teacher in force.
    d.studentNoEdit()->clear();
    const SpreadsheetFilters f = d.filters();
    EXPECT_TRUE(f.studentNo.isEmpty());
    EXPECT_EQ(f.name, "Çınar");
    EXPECT_EQ(f.teacher, "Elif Öğretmen");

    // The number is empty by now, so Çınar's lines are found by name, surname and teacher.
    ASSERT_TRUE(d.showLines(ledger::StatementArrangement::Plain));
    QAbstractItemModel *model = d.grid()->view()->model();
    ASSERT_NE(model, nullptr);
    // Three accrual lines make two rows: the AIDAT debt of 1500 and its payment of 1000 share one,
    // and the meal payment of 200 has its own.
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->columnCount(), 11);
    EXPECT_EQ(model->headerData(8, Qt::Horizontal).toString(), "Ödenen");
    EXPECT_EQ(model->index(0, 6).data().toString(), "Aylık Aidat");
    // (1500 - 1000) + (0 - 200) = 300, so an overpayment on one type lowers the total.
    EXPECT_EQ(d.grid()->footerText(10), "300,00");  // 500 owed on the fee, 200 overpaid on meals
    // The month list has no payment columns: the grid keeps the last list.
    ASSERT_TRUE(d.showLines(ledger::StatementArrangement::ByMonth));
    // The same model object proves that the grid was left alone, even though showLines()
    // succeeded.
    EXPECT_EQ(d.grid()->view()->model(), model);
    d.resize(1366, 728);  // as it opens, maximised on the office's screen
    testing_support::keepScreenshot(&d, "carsaf_liste");

    // The middle character is the letter O, so the number cannot be read and the list is refused
    // before any lines are shown.
    d.studentNoEdit()->setText("1O1");
    prompt.shown.clear();
    EXPECT_FALSE(d.showLines(ledger::StatementArrangement::Plain));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: Öğrenci No")) << prompt.shown[0].toStdString();

    // A list with nothing on it says so, and the grid follows the filters all the same.
    d.studentNoEdit()->clear();
    // No seeded student has this surname, while name and teacher are still filled from before.
    d.surnameEdit()->setText("Yok");
    prompt.shown.clear();
    EXPECT_FALSE(d.makeList(ledger::StatementArrangement::ByClass));
    EXPECT_EQ(prompt.shown, QStringList({"information: " + NoSpreadsheetLineMessage}));
    // The model is fetched from the view again, as a new list may have replaced the one held
    // above.
    EXPECT_EQ(d.grid()->view()->model()->rowCount(), 0);
    EXPECT_TRUE(d.isVisible());

    d.date(0)->setFocus();
    // Three steps: second date, student number, name.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.nameEdit()) << "from the dates through the student number";
}
