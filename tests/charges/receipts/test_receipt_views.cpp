// The screens "Makbuz Basımı", "Öğrenci Borç Raporu" and "Aidat Gelirler Raporu": registered under
// their captions, opened on the receipt student, keyboard-driven, and refusing bad input.
#include "charges/receipts/receiptviews.h"
#include "charges/receipts/register.h"
#include "fixture.h"

#include "shell/screens.h"
#include "shell/widgets.h"
#include "support/screencontext.h"
#include "support/screenshot.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

using receipt_tests::ReceiptFixture;
namespace receipts = charges::receipts;

// Opens the receipt and money-list dialogs on the fixture's database and drives them with keys,
// typed text and the report button. The session's mode and receipt student are set before a dialog
// is constructed, since its opening state is checked against them. Refusals are read back from the
// recorded prompt or from the message box that was closed, and the dialog must still be open
// afterwards. Modal windows are handled by a timer started before the call that opens them.
class ReceiptViewTest : public ReceiptFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the next line dereferences db.
        ReceiptFixture::SetUp();
        screen = std::make_unique<testing_support::ScreenSetup>(*db);
    }
    // The focus checks need an active window, as a Qt widget reports hasFocus() only while its
    // window is active.
    template <class D>
    void show(D &d)
    {
        testing_support::showActive(d);
    }
    // A member of the derived class is destroyed before the members of its base, so the screen
    // set-up goes before the fixture's own.
    std::unique_ptr<testing_support::ScreenSetup> screen;
};

TEST_F(ReceiptViewTest, ScreensAreRegisteredUnderTheirCaptions)
{
    receipts::registerScreens();
    // The captions are UTF-8 literals with Turkish letters, hence fromUtf8() for the lookup.
    for (const char *caption : {"Makbuz Basımı", "Öğrenci Borç Raporu", "Aidat Gelirler Raporu"})
        EXPECT_TRUE(shell::ScreenRegistry::instance().has(QString::fromUtf8(caption))) << caption;
}

TEST_F(ReceiptViewTest, ReceiptScreenOpensOnTheReceiptStudentAndWalksTheFieldsWithEnter)
{
    screen->session.ReportMode = 3;
    screen->session.ReceiptStudentId = 42;
    receipts::ReceiptPrintDialog d(*screen->ctx);
    show(d);
    testing_support::expectFitsTheScreen(&d);
    testing_support::keepScreenshot(&d, "makbuz_basimi");
    EXPECT_EQ(d.windowTitle(), "Makbuz Basımı");
    EXPECT_EQ(d.mode(), 3);
    EXPECT_EQ(d.filters().studentId.from, "42");
    EXPECT_EQ(d.filters().studentId.to, "42");
    EXPECT_TRUE(d.studentBox(0)->hasFocus());
    // The key goes to whichever widget holds the focus, as it would for a user, so this also
    // depends on the opening focus checked just above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(d.studentBox(1)->hasFocus()) << QApplication::focusWidget()->metaObject()->className() << " "
                                             << QApplication::focusWidget()->parentWidget()->metaObject()->className();
    // Cleared, the second id takes the restriction away.
    d.studentBox(1)->setEditText(QString());
    EXPECT_TRUE(d.filters().studentId.to.isEmpty());
}

TEST_F(ReceiptViewTest, ADateThatDoesNotExistIsToldAndNothingPrints)
{
    screen->session.ReportMode = 1;
    screen->session.ReceiptStudentId = 42;
    receipts::ReceiptPrintDialog d(*screen->ctx);
    show(d);
    d.valueDateBox(0)->setFocus();
    testing_support::typeText(d.valueDateBox(0), "31.02.2026");
    // Created before the report is asked for, because a modal message box would hold pressReport()
    // until something closed it.
    testing_support::MessageBoxCloser closer;
    EXPECT_FALSE(d.pressReport());
    // Lets the event loop run for 50 ms so that pending events are handled before the texts are
    // read.
    QTest::qWait(50);
    EXPECT_FALSE(closer.texts.isEmpty());
    EXPECT_TRUE(d.isVisible());
    // Zero is QDialog's rejected value and also its starting one, so together with isVisible() it
    // shows that the dialog was not accepted.
    EXPECT_EQ(d.result(), 0);
}

TEST_F(ReceiptViewTest, ListScreensTellAnEmptyResultAndABadNumberAndStayOpen)
{
    for (const auto kind : {receipts::MoneyListDialog::Kind::Debts, receipts::MoneyListDialog::Kind::Payments}) {
        screen->session.ReportMode = 1;
        receipts::MoneyListDialog d(*screen->ctx, kind);
        show(d);
        testing_support::expectFitsTheScreen(&d);
        testing_support::keepScreenshot(&d, kind == receipts::MoneyListDialog::Kind::Debts ? "ogrenci_borc_raporu"
                                                                                           : "aidat_gelirler_raporu");
        // The prompt is shared by both kinds and both presses. Clearing it first makes the count
        // of 1 below belong to this press alone.
        screen->prompt.shown.clear();
        // 999 is a valid number that matches no row, so the answer is an information; "12a"
        // further down is not a number and gives an error.
        d.studentBox()->setEditText("999");
        EXPECT_FALSE(d.pressReport());
        ASSERT_EQ(screen->prompt.shown.size(), 1);
        EXPECT_TRUE(screen->prompt.shown[0].startsWith("information: Bu seçimle listelenecek")) << screen->prompt.shown[0].toStdString();

        screen->prompt.shown.clear();
        d.studentBox()->setEditText("12a");
        EXPECT_FALSE(d.pressReport());
        ASSERT_EQ(screen->prompt.shown.size(), 1);
        EXPECT_TRUE(screen->prompt.shown[0].startsWith("error: \"Öğrenci No\" bir tam sayı")) << screen->prompt.shown[0].toStdString();
        EXPECT_TRUE(d.isVisible());
    }
}

TEST_F(ReceiptViewTest, DebtListTakesTurkishLettersAndOpensOnTheDateOrder)
{
    screen->session.ReportMode = 2;
    receipts::MoneyListDialog d(*screen->ctx, receipts::MoneyListDialog::Kind::Debts);
    show(d);
    d.nameBox()->setFocus();
    // The text has a letter outside Latin-1 and a trailing %, and both must reach the filter
    // unchanged.
    testing_support::typeText(d.nameBox(), "Ayşe%");
    const receipts::DebtListFilters f = d.debtFilters();
    EXPECT_EQ(f.name, "Ayşe%");
    EXPECT_EQ(f.order, 1);
    EXPECT_EQ(d.windowTitle(), "Öğrenci Borç Raporu");
}

// F4 on a type box opens the pop-up grid of codes and names; typing a name and Enter takes its code.
TEST_F(ReceiptViewTest, TypeBoxPicksFromThePopUpGridByName)
{
    screen->session.ReportMode = 4;
    receipts::ReceiptPrintDialog d(*screen->ctx);
    show(d);
    QComboBox *type = d.typeBox(0);
    type->setFocus();
    // Proves that the callback found the pop-up; without it the checks inside the lambda could be
    // skipped unnoticed.
    bool popped = false;
    // Started before F4 is sent, because the key click does not return while the modal pop-up is
    // open. The callback runs inside the pop-up's own event loop.
    QTimer::singleShot(50, [&] {
        auto *popup = qobject_cast<shell::LookupPopup *>(QApplication::activeModalWidget());
        if (!popup)
            return;
        popped = true;
        EXPECT_EQ(popup->windowTitle(), "Ödeme Türü");
        testing_support::typeText(popup->filterEdit(), "yemek");
        QTest::keyClick(popup->filterEdit(), Qt::Key_Return);
    });
    QTest::keyClick(type, Qt::Key_F4);
    EXPECT_TRUE(popped);
    // The filter receives the code, not the name that was typed.
    EXPECT_EQ(d.filters().type.from, "2");
}

TEST_F(ReceiptViewTest, PaymentListOpenedForTheDayHasBothDatesOnToday)
{
    receipts::registerScreens();
    screen->session.ReportMode = 1;
    for (const bool today : {true, false}) {
        shell::Command command;
        command.screen = QStringLiteral("Aidat Gelirler Raporu");
        command.todayDates = today;
        QDate from, to;
        // open() blocks while the dialog is up, so the dates are read from inside its event loop.
        // They are copied out because the dialog is closed here.
        QTimer::singleShot(50, [&] {
            auto *dialog = qobject_cast<receipts::MoneyListDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            from = dialog->dateBox(0)->value();
            to = dialog->dateBox(1)->value();
            // Closing the dialog is what lets open() return.
            dialog->reject();
        });
        // True is expected although the dialog was rejected, so the result does not tell whether a
        // report was made.
        ASSERT_TRUE(shell::ScreenRegistry::instance().open(command.screen, *screen->ctx, command));
        // QDate() is the null date: without todayDates both boxes are expected to be empty.
        EXPECT_EQ(from, today ? QDate::currentDate() : QDate()) << today;
        EXPECT_EQ(to, today ? QDate::currentDate() : QDate()) << today;
    }
}

}  // namespace
