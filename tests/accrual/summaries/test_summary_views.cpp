// The screens "Tahakkuk Raporu" and "Tahakkuk Makbuzu": registered, opened in the command's mode
// with the editors that mode uses, and refusing bad input with the screen left open.
#include "accrual/summaries/register.h"
#include "accrual/summaries/summaryviews.h"
#include "fixture.h"

#include "shell/commands.h"
#include "shell/screens.h"
#include "shell/widgets.h"
#include "support/screencontext.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using summary_tests::SummaryFixture;
namespace summaries = accrual::summaries;

// Drives the report and receipt dialogs as a user would and checks which editors are enabled,
// where the focus goes and what the prompt is told. ScreenSetup supplies the session, the screen
// context and a prompt that records its messages. A dialog takes its mode or student from the
// session, so each test sets the session field first and constructs the dialog afterwards. No
// statement rows are entered here, so a report with valid input ends in the message that there is
// nothing to print.
class SummaryViewTest : public SummaryFixture {
protected:
    void SetUp() override
    {
        SummaryFixture::SetUp();
        screen = std::make_unique<testing_support::ScreenSetup>(*db);
    }
    // Takes the dialog by its own type, so one helper serves both dialog classes. The focus checks
    // need an active window, so a dialog has to go through here before them.
    template <class D>
    void show(D &d)
    {
        testing_support::showActive(d);
    }
    // Held by pointer because it is built from the database, which is there only after the base
    // SetUp has run.
    std::unique_ptr<testing_support::ScreenSetup> screen;
};

// Ties the menu to the reports: the modes that commands hand over to the screen must be exactly
// those that reportModes lists. A mode added on one side alone fails here.
TEST_F(SummaryViewTest, EverySevenCommandsOpenTheRegisteredScreen)
{
    summaries::registerScreens();
    EXPECT_TRUE(shell::ScreenRegistry::instance().has("Tahakkuk Raporu"));
    EXPECT_TRUE(shell::ScreenRegistry::instance().has("Tahakkuk Makbuzu"));
    // Several commands may hand over the same mode, so each value is taken once.
    QList<int> modes;
    for (const shell::Command &c : shell::commandTable())
        if (c.screen == "Tahakkuk Raporu")
            for (const shell::Handover &h : c.handovers)
                if (h.field == "ReportMode" && !modes.contains(h.value.toInt()))
                    modes << h.value.toInt();
    // The command table has its own order; sorting makes the comparison depend on the values, and
    // it requires reportModes to be ascending.
    std::sort(modes.begin(), modes.end());
    EXPECT_EQ(modes, summaries::reportModes());
}

TEST_F(SummaryViewTest, EachModeOpensWithTheEditorsItUses)
{
    // Must come before the constructor; a later change of the session is meant for the next
    // dialog.
    screen->session.ReportMode = 22;
    summaries::SummaryDialog period(*screen->ctx);
    show(period);
    testing_support::expectFitsTheScreen(&period);
    testing_support::keepScreenshot(&period, "tahakkuk_raporu_22");
    const QDate today = QDate::currentDate();
    // The period list starts out with the whole current month, from its first to its last day,
    // whatever its length.
    EXPECT_EQ(period.dateBox(0)->value(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(period.dateBox(1)->value(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_FALSE(period.studentBox(0)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), period.dateBox(0));
    // Enter moves on to the next editor instead of pressing a button.
    QTest::keyClick(period.dateBox(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), period.dateBox(1));

    screen->session.ReportMode = 16;
    summaries::SummaryDialog matrix(*screen->ctx);
    // These two dialogs are not shown, because enabled states and values can be read without a
    // window.
    EXPECT_FALSE(matrix.dateBox(0)->isEnabled());
    EXPECT_FALSE(matrix.nameBox()->isEnabled());

    screen->session.ReportMode = 3;
    summaries::SummaryDialog months(*screen->ctx);
    EXPECT_TRUE(months.dateBox(0)->isEmpty());
    EXPECT_TRUE(months.studentBox(1)->isEnabled());
    months.stateBox()->setCurrentIndex(1);
    // The position in the state box is passed on unchanged as the filter value.
    EXPECT_EQ(months.filters().state, 1);
    EXPECT_EQ(months.windowTitle(), "Tahakkuk Raporu - AYLARA GÖRE DURUM LİSTESİ");
}

TEST_F(SummaryViewTest, ReversedDatesAndEmptyResultsAreToldAndTheScreenStays)
{
    screen->session.ReportMode = 10;
    summaries::SummaryDialog d(*screen->ctx);
    show(d);
    d.dateBox(0)->setValue(QDate(2026, 10, 1));
    d.dateBox(1)->setValue(QDate(2026, 9, 1));
    // False stands for both a refusal and an empty result; the recorded prompt text tells them
    // apart.
    EXPECT_FALSE(d.pressReport());
    ASSERT_EQ(screen->prompt.shown.size(), 1);
    EXPECT_TRUE(screen->prompt.shown[0].startsWith("error: \"İşlem Tarihi\" için başlangıç tarihi")) << screen->prompt.shown[0].toStdString();
    // Emptied so that the size check below counts the next message alone.
    screen->prompt.shown.clear();
    d.dateBox(1)->setValue(QDate(2026, 10, 31));
    EXPECT_FALSE(d.pressReport());  // no statement rows at all
    ASSERT_EQ(screen->prompt.shown.size(), 1);
    EXPECT_EQ(screen->prompt.shown[0], "information: " + summaries::NothingToPrintMessage);
    // Neither the error nor the empty result has closed the dialog.
    EXPECT_TRUE(d.isVisible());

    screen->session.ReceiptStudentId = 1;
    summaries::AccrualReceiptDialog receipt(*screen->ctx);
    show(receipt);
    testing_support::expectFitsTheScreen(&receipt);
    testing_support::keepScreenshot(&receipt, "tahakkuk_makbuzu");
    screen->prompt.shown.clear();
    EXPECT_FALSE(receipt.pressReport());
    ASSERT_EQ(screen->prompt.shown.size(), 1);
    EXPECT_EQ(screen->prompt.shown[0], "information: " + summaries::NoAccrualReceiptMessage);
    // The request carries the student taken from the session, with nothing typed on the screen.
    EXPECT_EQ(receipt.request().studentId, 1);
}

}  // namespace
