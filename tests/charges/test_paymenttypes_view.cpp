// "Ödeme Tür Tanımları" offscreen: registration, the list's columns, the account pop-up.
#include "charges/paymenttypesview.h"
#include "charges/register.h"

#include "db/connection.h"
#include "shell/commands.h"
#include "shell/screens.h"
#include "shell/widgets.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

// Checks that the payment-type screen can be reached from its command and that dialog, record and
// table agree. The second test follows one row from opening, through loading the chart and picking
// an account in the pop-up, to saving. A picked account changes the edited row alone; the table
// follows when "Kaydet" is triggered.
TEST(PaymentTypesView, RegisteredForTheMainWindowsCommand)
{
    charges::registerScreens();
    const shell::Command *c = shell::findCommand("Ödeme Tür Tanımı");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(shell::ScreenRegistry::instance().has(c->screen));
}

TEST(PaymentTypesView, ListColumnsAndTheAccountPopUpFillTheRowWithoutSaving)
{
    auto db = TestDatabase::withSchema();
    // The colour is seeded so that the last lines can show that a save keeps a value whose column
    // is hidden.
    seed::paymentType(db->conn(), 1, "1", "Eğitim Ücreti", {{"TIPI", "Gider"}, {"RENGI", "clRed"}});
    db->conn().commit();
    FakePrompt prompt;
    charges::PaymentTypesLogic logic(db->conn(), prompt);
    // Opened before the dialog is built, so there is a current record for its fields to show.
    logic.openScreen();
    charges::PaymentTypesDialog dialog(logic);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "Ödeme Tür Tanımları");
    EXPECT_EQ(dialog.codeEdit()->text(), "1");
    EXPECT_EQ(dialog.kindBox()->currentText(), "Gider");

    QAbstractItemModel *m = dialog.grid()->model();
    QStringList visible, hidden;
    // Hidden columns are still part of the model, so the loop covers all of them and sorts the
    // captions by visibility.
    for (int c = 0; c < m->columnCount(); ++c)
        (dialog.grid()->isColumnHidden(c) ? hidden : visible) << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(visible, QStringList({"Ödeme Türü", "Ödeme Adı", "Tipi"}));
    EXPECT_EQ(hidden, QStringList({"Sıra No", "Rengi"}));

    dialog.loadChartButton()->click();
    EXPECT_EQ(db->conn().scalar("SELECT COUNT(*) FROM HESAPTANIM").toInt(), 547);

    // In the pop-up: filter on a name, double-click the row.
    int shownRows = -1;
    // Queued before the click below, which does not return while the modal pop-up is open; the
    // lambda runs in the pop-up's event loop.
    QTimer::singleShot(0, [&] {
        auto *popup = qobject_cast<shell::LookupPopup *>(QApplication::activeModalWidget());
        // A failed ASSERT leaves the lambda only, not the test. shownRows then keeps its -1.
        ASSERT_NE(popup, nullptr);
        popup->setFilterText("merkez kasa");
        shownRows = popup->visibleRows();
        // Row 0 is taken from the view's own model, so it is the first row left after filtering.
        emit popup->view()->doubleClicked(popup->view()->model()->index(0, 0));
    });
    dialog.accountButton()->click();
    EXPECT_EQ(shownRows, 1);
    EXPECT_EQ(dialog.accountCodeEdit()->text(), "100.01");
    EXPECT_EQ(dialog.accountNameEdit()->text(), "MERKEZ KASA");
    EXPECT_EQ(logic.state(), shell::RecordLogic::State::Edit);
    EXPECT_TRUE(db->conn().scalar("SELECT HESAPKODU FROM TURTANIM WHERE SIRA = 1").isNull());
    dialog.toolBar()->action("Kaydet")->trigger();
    EXPECT_EQ(db->conn().scalar("SELECT HESAPKODU FROM TURTANIM WHERE SIRA = 1").toString(), "100.01");
    EXPECT_EQ(db->conn().scalar("SELECT RENGI FROM TURTANIM WHERE SIRA = 1").toString(), "clRed");
    EXPECT_TRUE(prompt.shown.isEmpty());
}

}  // namespace
