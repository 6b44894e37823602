// The browsers' dialogs offscreen: every field of the panel, the pop-up filling the student,
// Enter through the fields, the grid with its footer under the columns, a refused amount, a
// ticked box staying ticked, and the screen at 1366 x 768.
#include "fixture.h"

#include "accrual/browser/browserview.h"
#include "accrual/browser/register.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/chunkedquery.h"
#include "shell/homeview.h"
#include "shell/mainwindow.h"
#include "shell/screens.h"
#include "shell/widgets.h"
#include "support/fakeprompt.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace accrual::browser;
using testing_support::FakePrompt;

namespace {

// Adds to the seeded browser database what a dialog needs to run: settings, a session, a fake
// prompt and the context joining them. Messages collect in prompt.shown, so a refusal can be
// checked without a window to close; previews, pop-ups and screens opened modally still need a
// timer to act on them from inside their event loop.
class BrowserViewTest : public browser_tests::BrowserFixture {
protected:
    void SetUp() override
    {
        // Must come first: the lines below already use the database the base class creates.
        BrowserFixture::SetUp();
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        settings->setValue("DataFolder", db->dir());
        s.ActiveSchoolCode = "1";
        // The context is built once, yet the home page test changes s afterwards and expects the
        // open window to act on the new values. It therefore has to look at this session itself,
        // not at a copy of it.
        ctx = std::make_unique<shell::ScreenContext>(shell::ScreenContext{conn(), s, *settings, prompt, nullptr});
    }
    // Lets the deferred footer sums arrive.
    static void settle() { QApplication::processEvents(); }

    std::unique_ptr<session::Settings> settings;
    session::Session s;
    FakePrompt prompt;
    // Declared last so that it is destroyed first, before the settings, session and prompt it was
    // built from.
    std::unique_ptr<shell::ScreenContext> ctx;
};

TEST_F(BrowserViewTest, StatementBrowserListsFiltersAndFitsTheScreen)
{
    // The logic is declared before the dialog that works on it, so it also outlives the dialog at
    // the end of the test.
    StatementBrowserLogic logic(conn(), prompt);
    logic.open();
    StatementBrowserDialog d(*ctx, logic);
    d.show();
    settle();
    testing_support::expectFitsTheScreen(&d);
    for (const char *caption : {"Öğrenci No", "Sor. Öğretmen", "Adı", "Soyadı", "Kullanıcı"})
        EXPECT_NE(d.text(caption), nullptr) << caption;
    for (const char *caption :
         {"Ay", "Sınıfı", "Ödeme Tipi", "Grubu", "Birimi", "İşlem", "İşlem Türü", "Ödeme Türü", "Sırala", "Okul Şekli"})
        EXPECT_NE(d.choice(caption), nullptr) << caption;
    EXPECT_EQ(d.choice("Sırala")->currentText(), "") << "no order chosen on opening";
    EXPECT_EQ(d.menu("Raporlar")->actions().size(), 3);

    QTableView *view = d.grid()->view();
    EXPECT_EQ(view->model()->rowCount(), 4);
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), "Ay");
    EXPECT_TRUE(view->isColumnHidden(view->model()->columnCount() - 1)) << "İşlem is hidden";
    // Column numbers of the model, hidden columns included. A column added in front of them shifts
    // both, and the heading check below then fails for the debit.
    const int debit = 11, currency = 14;
    EXPECT_EQ(view->model()->headerData(debit, Qt::Horizontal).toString(), "Borç");
    EXPECT_EQ(d.grid()->footerText(debit), "2.000,00");
    EXPECT_EQ(d.grid()->footerText(currency), "3.000,00") << "TUTAR sums under Birimi";
    // Stays inside 1366 x 768. The events are processed before measuring, so that the footer is
    // compared with the columns at their new widths.
    d.resize(1340, 720);
    settle();
    testing_support::keepScreenshot(&d, "accrual_browser");
    testing_support::expectFooterUnderColumn(d.grid(), debit);

    d.choice("Sınıfı")->setCurrentText("Lale");
    // Entry 2 is the order by date, on which the check of the first row below depends.
    d.choice("Sırala")->setCurrentIndex(2);
    QTest::mouseClick(d.command("Filtrele"), Qt::LeftButton);
    settle();
    // An ASSERT, because the next check reads row 0 and means nothing on an empty list.
    ASSERT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(view->model()->index(0, 1).data().toString(), "103") << "by date: Cem's August row first";
    // The footer has to follow the filter: 500 is left of the 2.000 summed over all four rows.
    EXPECT_EQ(d.grid()->footerText(debit), "500,00");
    QTest::mouseClick(d.command("Hepsi"), Qt::LeftButton);
    settle();
    EXPECT_EQ(view->model()->rowCount(), 4);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join("\n").toStdString();
}

TEST_F(BrowserViewTest, AnImpossibleDateIsToldAndNothingElseChanges)
{
    StatementBrowserLogic logic(conn(), prompt);
    logic.open();
    StatementBrowserDialog d(*ctx, logic);
    d.show();
    auto *from = d.findChild<shell::NullableDateEdit *>("İşlem Tarihi 1");
    ASSERT_NE(from, nullptr);
    // February has no 31st, so the text cannot become a date. The class is set as well to catch a
    // half-applied filter: Lale alone would cut the four rows to two, as in the test above.
    from->setText("31.02.2026");
    d.choice("Sınıfı")->setCurrentText("Lale");
    QTest::mouseClick(d.command("Filtrele"), Qt::LeftButton);
    settle();
    EXPECT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(d.grid()->view()->model()->rowCount(), 4) << "the list stays as it was";
}

TEST_F(BrowserViewTest, TheStudentPopupFillsTheStudentAndMovesToTheClass)
{
    StatementBrowserLogic logic(conn(), prompt);
    logic.open();
    StatementBrowserDialog d(*ctx, logic);
    d.show();
    QApplication::setActiveWindow(&d);
    QLineEdit *number = d.text("Öğrenci No");
    number->setFocus();
    // Queued before F4 is pressed, because the pop-up is modal and the key click returns only once
    // it has closed. The lambda runs inside the pop-up's own event loop, filters down to one
    // student and accepts with Enter.
    QTimer::singleShot(0, [] {
        auto *popup = qobject_cast<shell::LookupPopup *>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        popup->setFilterText("İlker");
        QTest::keyClick(popup->filterEdit(), Qt::Key_Return);
    });
    QTest::keyClick(number, Qt::Key_F4);
    // By now the pop-up is gone, so the filled fields can be read straight away.
    EXPECT_EQ(number->text(), "102");
    EXPECT_EQ(d.text("Adı")->text(), "İlker");
    EXPECT_EQ(d.text("Soyadı")->text(), "Şahin");
    EXPECT_EQ(d.text("Sor. Öğretmen")->text(), "Elif Öğretmen");
    // The offscreen platform gives the window under the pop-up no activation back.
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.focusWidget(), d.choice("Sınıfı"));
    // Enter walks on from there.
    QTest::keyClick(d.choice("Sınıfı"), Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.choice("Ödeme Tipi"));
}

TEST_F(BrowserViewTest, StatusScreenRefusesAnAmountWithoutOperatorAndKeepsATickedBox)
{
    StatusBrowserLogic logic(conn(), prompt);
    logic.open();
    StatusBrowserDialog d(*ctx, logic);
    d.show();
    settle();
    testing_support::expectFitsTheScreen(&d);
    QTableView *view = d.grid()->view();
    EXPECT_EQ(view->model()->rowCount(), 3);
    // The three rows include one of 0,50. The two others make up the 700,00 that the home page
    // test expects for debts above 1.
    EXPECT_EQ(d.grid()->footerText(10), "700,50");
    d.resize(1340, 720);
    settle();
    testing_support::keepScreenshot(&d, "accrual_status");

    auto *price = d.findChild<QLineEdit *>("Fiyat");
    ASSERT_NE(price, nullptr);
    // An amount with no comparison chosen: the filter must be refused with one message and the
    // three rows left alone.
    price->setText("100");
    QTest::mouseClick(d.command("Filtrele"), Qt::LeftButton);
    EXPECT_EQ(prompt.shown, QStringList{"message: Fiyat ile karşılaştırmak için önce =, < veya > seçiniz."});
    EXPECT_EQ(view->model()->rowCount(), 3);
    // Left in place, the amount would have the later Filtrele refused again.
    price->clear();

    prompt.shown.clear();
    // Printing opens a modal window and blocks until it closes. The timer keeps firing every 20 ms
    // inside that loop, so it also works when the window takes a while to appear.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    closer.start(20);
    d.print(StatusReport::Debtors);
    closer.stop();
    // Printing the debtors ticks the box by itself; the test never clicks it. The next filter has
    // to respect the tick and must not clear it.
    EXPECT_TRUE(d.check("Borcu Olan Öğrencileri Listele")->isChecked());
    QTest::mouseClick(d.command("Filtrele"), Qt::LeftButton);
    settle();
    EXPECT_EQ(view->model()->rowCount(), 2) << "the ticked box filters above 1: the 0.50 is gone";
    EXPECT_TRUE(d.check("Borcu Olan Öğrencileri Listele")->isChecked());
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join("\n").toStdString();
}

TEST_F(BrowserViewTest, TheScreensAreRegisteredAndTheDebtorHandoverTicksTheBox)
{
    registerScreens();
    auto &registry = shell::ScreenRegistry::instance();
    for (const QString &caption : {browserScreen(), statusScreen(), yearlyScreen()})
        EXPECT_TRUE(registry.has(caption)) << caption.toStdString();
    shell::Command command;
    command.screen = statusScreen();
    // The hand-over is a field name with a text value, so the tick arrives as the word True.
    command.handovers << shell::Handover{QString::fromLatin1(DebtorsOnlyHandover), QStringLiteral("True")};
    // Stays -1 if the lambda never reaches the dialog, which no real row count can match.
    int rows = -1;
    bool ticked = false;
    // Must be queued before open(), which blocks while the dialog is up. The values are copied out
    // before close(), since the dialog is out of reach once open() has returned.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<StatusBrowserDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        rows = d->grid()->view()->model()->rowCount();
        ticked = d->check("Borcu Olan Öğrencileri Listele")->isChecked();
        d->close();
    });
    EXPECT_TRUE(registry.open(statusScreen(), *ctx, command));
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(ticked);
}

TEST_F(BrowserViewTest, TheYearlyScreenPrintsAndCloses)
{
    YearlyBookDialog d(*ctx, readYearlyPickers(conn()));
    d.show();
    testing_support::expectFitsTheScreen(&d);
    testing_support::keepScreenshot(&d, "accrual_yearly");
    EXPECT_EQ(d.choice("Tipi")->count(), 3);
    bool previewed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        // The yearly dialog itself must be spared: closing it here would reject it, and the
        // Accepted result expected below would be lost.
        if (w && w != &d) {
            previewed = true;
            w->close();
        }
    });
    closer.start(20);
    QTest::mouseClick(d.command("Filtrele"), Qt::LeftButton);
    closer.stop();
    EXPECT_TRUE(previewed);
    // Printing ends the dialog by accepting it, without a second click.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join("\n").toStdString();
}

TEST_F(BrowserViewTest, TheHomePageOpensTheDebtorsUnderTheCommandsPermission)
{
    registerScreens();
    // Dated with the current day, as the home page line counts the day's payments; a fixed date
    // would drop out of it.
    seed::payment(conn(), 1, 1, 250.0, {{"ODEMETARIHI", QDate::currentDate()}, {"ODEMETURU", "1"}, {"PARABIRIMI", "TL"}});
    conn().commit();
    // An ordinary user whose A4 flag is off. The lines must still be listed; only opening the
    // status screen is refused.
    s.IsAdministrator = "False";
    s.UserId = "5";
    s.UserRow = {{"SIRA", 5}, {"KULLANICI", "u"}, {"A4", "False"}};
    shell::MainWindow window(*ctx);
    window.setRunStartSteps(false);
    window.resize(1366, 768);
    window.show();
    settle();
    auto *home = window.findChild<shell::HomeView *>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->isVisible());
    QStringList texts;
    for (int i = 0; i < home->count(); ++i)
        texts << home->item(i)->text();
    EXPECT_TRUE(texts.contains("Kayıtlı öğrenci: 3")) << texts.join("\n").toStdString();
    EXPECT_TRUE(texts.contains("Öğrenci ödemeleri: 1 ödeme, 250,00 TL")) << texts.join("\n").toStdString();
    // 700 is the 700,50 of the status screen less the row of 0,50, which is not above 1.
    EXPECT_TRUE(texts.contains("1 TL'den fazla borcu olan: 2 öğrenci, toplam 700,00 TL")) << texts.join("\n").toStdString();
    testing_support::keepScreenshot(&window, "main_window_home");

    const int debtors = static_cast<int>(texts.indexOf("1 TL'den fazla borcu olan: 2 öğrenci, toplam 700,00 TL"));
    // A double click, or Enter on the line.
    auto doubleClick = [&] {
        // Despite its name the helper sends Enter, which acts on the current row, so the row has
        // to be chosen first.
        home->setCurrentRow(debtors);
        QTest::keyClick(home, Qt::Key_Return);
    };
    // No timer is needed here: the refusal goes to the fake prompt and no dialog opens.
    doubleClick();
    EXPECT_EQ(prompt.shown, QStringList{"message: Giriş Yetkiniz Yok"}) << "the status screen's own flag A4";

    prompt.shown.clear();
    // Replaces the flag in the live session. The same window, already open, must let the user in
    // on the next try.
    s.UserRow.insert("A4", "True");
    bool ticked = false;
    // Queued first again, as Enter now opens the modal status screen and returns only after it
    // closes.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<StatusBrowserDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ticked = d->check("Borcu Olan Öğrencileri Listele")->isChecked();
        d->close();
    });
    doubleClick();
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join("\n").toStdString();
}

}  // namespace
