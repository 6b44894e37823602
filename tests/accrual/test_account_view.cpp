// The account window on the offscreen platform: its registration, the tool bar in order with
// its drop-downs, the grid and its footer, dates typed wrong or left empty, Enter through the
// fields, and a bulk run cancelled from its progress dialog.
#include "accountfixture.h"

#include "accrual/account/accountview.h"
#include "accrual/account/register.h"
#include "session/settings.h"
#include "shell/recordmodel.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/widgets.h"
#include "studentcard/cardlogic.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

using accrual::account::AccountDialog;
using accrual::account::AccountLogic;

// Each test gets a live dialog over two seeded TAHAKKUK rows and one DURUM row. The base fixture
// supplies the connection, session and prompt; the logic is opened on those, and the dialog is
// built on the logic and the screen context. Messages the dialog raises are read back from
// prompt.shown, and database effects through scalar().
class AccountViewTest : public account_test::AccountFixture {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first: conn(), db, session and prompt are all used right
        // after it.
        AccountFixture::SetUp();
        seed::accrual(conn(), 1, 1, {{"ISLEMTUR", "Borç"}, {"ODEMETURU", "1"}, {"ODEMEAD", "Aidat"},
                                     {"ISLEMTARIHI", QDate(2026, 1, 5)}, {"TUTAR", 100.0}, {"BORC", 100.0}, {"PARABIRIMI", "TL"}});
        seed::accrual(conn(), 2, 1, {{"ISLEMTUR", "Gecikme Faizi"}, {"ODEMETURU", "25"}, {"ISLEMTARIHI", QDate(2026, 2, 28)},
                                     {"TUTAR", 2.04}, {"FAIZ", 2.0}, {"PARABIRIMI", "TL"}});
        // TOPLAM is 1102.5 although 100 - 0 + 2 would be 102. A footer that recomputed the
        // balance, or summed TUTAR to 102.04, would therefore differ from the one that reads the
        // status row.
        seed::status(conn(), 1, 1, {{"BORC", 100.0}, {"ALACAK", 0.0}, {"FAIZ", 2.0}, {"TOPLAM", 1102.5}});
        conn().commit();
        settings = std::make_unique<session::Settings>(db->dir() + "/velmora.ini");
        ctx = std::make_unique<shell::ScreenContext>(shell::ScreenContext{conn(), session, *settings, prompt, nullptr});
        logic = std::make_unique<AccountLogic>(conn(), session, prompt);
        // The logic is opened before the dialog is built on it. The ASSERT leaves SetUp on
        // failure, so no dialog is made over an unopened account.
        ASSERT_TRUE(logic->open(QDate(2026, 3, 31)));
        dialog = std::make_unique<AccountDialog>(*logic, *ctx);
        dialog->show();
        // Lets the pending show and layout events run, so that focus and column widths are settled
        // before a test reads them.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The dialog was built on *logic, so it goes first. The context and the settings are
        // destroyed later with the fixture, after both.
        dialog.reset();
        logic.reset();
    }
    QStringList toolBarCaptions() const
    {
        QStringList out;
        for (QAction *a : dialog->toolBar()->actions()) {
            if (a->isSeparator())
                continue;
            // An entry with a drop-down shows the caption of its tool button, so that text is
            // taken when the button has a menu. Otherwise, also when the action has no tool
            // button, the action's own text is used.
            auto *button = qobject_cast<QToolButton *>(dialog->toolBar()->widgetForAction(a));
            out << (button && button->menu() ? button->text() : a->text());
        }
        return out;
    }
    std::unique_ptr<session::Settings> settings;
    std::unique_ptr<shell::ScreenContext> ctx;
    std::unique_ptr<AccountLogic> logic;
    std::unique_ptr<AccountDialog> dialog;
};

TEST_F(AccountViewTest, TheStudentCardsCommandFindsTheScreen)
{
    // The registry is asked for the name the student card hands over for Accrual, so this fails if
    // the two modules stop agreeing on that name.
    accrual::account::registerScreens();
    EXPECT_TRUE(shell::ScreenRegistry::instance().has(studentcard::handoverScreen(studentcard::Handover::Accrual)));
}

TEST_F(AccountViewTest, ToolBarInOrderWithItsDropDowns)
{
    EXPECT_EQ(toolBarCaptions(), (QStringList{"Çıkış", "Tahakkuk Yap", "Temizle", "Cari Hesap Ekstresi", "Ödeme Planı Ekstresi",
                                              "İhtar İkaz Yazısı", "Sms Gönder", "E-Mail Gönder"}));
    shell::RecordToolBar *bar = dialog->toolBar();
    // Drop-down items are not among the bar's own captions checked above, but action() must still
    // find them by their text.
    for (const char *item : {"Tek Tahakkuk Yap", "Toplu Tahakkuk Yap", "Cari Hesap Ekstresi E Mail Gönder",
                             "İhtar İkaz Yazısı E-Mail Gönder", "Ödeme Planı E-Mail Gönder"})
        EXPECT_NE(bar->action(QString::fromUtf8(item)), nullptr) << item;
    EXPECT_FALSE(bar->action("Sms Gönder")->isEnabled());
    EXPECT_TRUE(bar->action("Cari Hesap Ekstresi")->isEnabled());
}

// The grid shows the rows read-only with TUTAR under "Kalan"; the footer sums the debit, paid and
// interest columns and puts the status row's TOPLAM under "Kalan".
TEST_F(AccountViewTest, GridShowsTheStatementAndTheStatusBalanceInItsFooter)
{
    QTableView *view = dialog->grid()->view();
    auto *model = qobject_cast<shell::RecordListModel *>(view->model());
    ASSERT_NE(model, nullptr);
    QStringList shown;
    // Hidden columns stay in the model, so they are skipped here; what is left must match the
    // headings in model order.
    for (int c = 0; c < model->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            shown << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{"İşlem Tarihi", "İşlem Türü", "Ödeme Türü", "Ödeme Adı", "Ödeme Tipi", "Borç", "Ödenen",
                                  "Faiz", "Kalan", "Para Birimi"}));
    for (const char *hidden : {"SIRAKOD", "KARTID", "ACIKLAMA"})
        EXPECT_TRUE(view->isColumnHidden(model->columnOf(hidden))) << hidden;
    const int kalan = model->columnOf("TUTAR");
    // The model holds the number 2.04 and the column's delegate turns it into text. Row 1 is the
    // interest row, whose TUTAR has two decimals to show.
    auto *money = qobject_cast<QStyledItemDelegate *>(view->itemDelegateForColumn(kalan));
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->displayText(model->index(1, kalan).data(), QLocale()), "2,04");
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    shell::FooterGrid *grid = dialog->grid();
    EXPECT_EQ(grid->footerText(model->columnOf("ODEMETIPI")), "Toplam");
    EXPECT_EQ(grid->footerText(model->columnOf("BORC")), "100,00");
    EXPECT_EQ(grid->footerText(model->columnOf("FAIZ")), "2,00");
    // The TOPLAM of the status row in Turkish format, not the sum of the column above it.
    EXPECT_EQ(grid->footerText(kalan), "1.102,50");
    testing_support::expectFooterUnderColumn(grid, kalan);
    EXPECT_EQ(dialog->field("ADI")->text(), "Çınar");
    EXPECT_EQ(dialog->field("E_MAIL")->text(), "veli.ozturk@example.com");
    EXPECT_FALSE(dialog->field("CARIKODU")->isEnabled());
    EXPECT_TRUE(dialog->field("ADI")->isReadOnly());
    testing_support::expectFitsTheScreen(dialog.get());
    // Every footer amount is readable in its cell, not cut at the column's edge.
    for (const char *column : {"BORC", "ODENEN", "FAIZ", "TUTAR"}) {
        const int c = model->columnOf(column);
        EXPECT_GE(view->columnWidth(c), view->fontMetrics().horizontalAdvance(grid->footerText(c))) << column;
    }
    // The offscreen screen is smaller than the office's 1366 x 768: look at it at that size too.
    dialog->resize(1366, 728);
    // The new size reaches the layout through events, so they are handled before the picture is
    // taken.
    QApplication::processEvents();
    testing_support::keepScreenshot(dialog.get(), "frmtahakkuk");
}

// A date that does not exist, or none at all: said before anything is deleted.
TEST_F(AccountViewTest, AWrongOrEmptyDateStopsTheRunBeforeAnyDeletion)
{
    shell::NullableDateEdit *date = dialog->dateEdit();
    EXPECT_EQ(QApplication::focusWidget(), date);
    // With the old text selected, the typed date replaces it instead of being added to it.
    date->selectAll();
    QTest::keyClicks(date, "31.02.2026");
    dialog->toolBar()->action("Tek Tahakkuk Yap")->trigger();
    ASSERT_FALSE(prompt.shown.isEmpty());
    // The message repeats the text as typed, so the field must not have corrected or dropped
    // 31.02.2026 before the check.
    EXPECT_TRUE(prompt.shown.last().contains("31.02.2026")) << prompt.shown.join('\n').toStdString();
    date->clear();
    dialog->toolBar()->action("Toplu Tahakkuk Yap")->trigger();
    EXPECT_EQ(prompt.shown.last(), "message: " + accrual::invalidDateMessage());
    // Both seeded rows are still there after the two refused runs, one single and one bulk.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAHAKKUK"), 2);

    date->setValue(QDate(2026, 3, 31));
    date->setFocus();
    // Enter in the date field moves the focus on to the grid.
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->grid()->view());
    dialog->toolBar()->action("Tek Tahakkuk Yap")->trigger();
    // Four rows and 106,00 are the figures of one debit of 100 with three months of interest at 2:
    // 100 + 3 x 2.
    EXPECT_EQ(dialog->grid()->view()->model()->rowCount(), 4);
    // The footer cell is found by counting back five from the last column. It is the cell with the
    // status total, so columns added or removed behind it shift this index.
    EXPECT_EQ(dialog->grid()->footerText(dialog->grid()->view()->model()->columnCount() - 5), "106,00");
}

// The cancel button of the progress dialog is pressed while the run is going: the run stops
// and nothing of it is kept.
TEST_F(AccountViewTest, BulkRunCancelledFromItsProgressDialogKeepsNothing)
{
    // Thirty more students, 10 to 39, each with one debit, keep the bulk run going long enough for
    // the progress dialog to be caught.
    for (int s = 10; s < 40; ++s) {
        seed::student(conn(), s, {{"CARIKODU", 200 + s}, {"ADI", "Öğrenci"}});
        seed::debit(conn(), s, s, 75.0, {{"ISLEMTAR", QDate(2026, 1, 10)}, {"ODEMETURU", "1"}, {"ORAN", 2}});
    }
    conn().commit();
    const double rows = scalar("SELECT COUNT(*) FROM TAHAKKUK");
    int labelsSeen = 0;
    QTimer poll;
    // trigger() below does not return until the run is over, so the dialog can be reached only
    // from inside an event loop. The timer is started beforehand and fires whenever the run lets
    // events through.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Until the progress dialog is the active modal widget the cast gives null, and the poll
        // just waits for the next tick.
        if (auto *p = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget())) {
            ++labelsSeen;
            p->cancel();
        }
    });
    poll.start(0);
    dialog->toolBar()->action("Toplu Tahakkuk Yap")->trigger();
    poll.stop();
    // Shows that the poll did meet the dialog, so the cancellation came from its button and not
    // from somewhere else.
    EXPECT_GT(labelsSeen, 0);
    EXPECT_TRUE(prompt.shown.last().startsWith("message: Toplu tahakkuk iptal edildi")) << prompt.shown.join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAHAKKUK"), rows);
    // The count of TAHAKKUK is compared with the one before the run, and DURUM still has its one
    // seeded row: neither the deletions nor the new rows of the run stay.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DURUM"), 1);
    // The grid still shows the seeded status total, so the cancelled run has not changed the
    // screen either.
    EXPECT_EQ(dialog->grid()->footerText(dialog->grid()->view()->model()->columnCount() - 5), "1.102,50");
}

}  // namespace
