// The supplier screens offscreen: registration, the card's tabs and totals panels, the search
// dialog's choice, and the debt entry form.
#include "books/expenses/generalentryview.h"
#include "books/expenses/register.h"
#include "fixture.h"
#include <QToolButton>
#include "session/settings.h"
#include "shell/commands.h"
#include "shell/numberedit.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "suppliers/register.h"
#include "suppliers/supplierviews.h"
#include "support/screenshot.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace suppliers;
using testing_support::typeIntoCell;

// Adds to the supplier fixture the screen context the dialogs are built with. The members are
// destroyed in reverse order, the context first and the temporary directory last, so the directory
// outlasts the settings whose file lies in it.
class SupplierViewTest : public SupplierTest {
protected:
    void SetUp() override
    {
        // The base comes first: conn() dereferences the database it creates. The settings follow
        // for the same reason, as the context is built from *settings.
        SupplierTest::SetUp();
        settings = std::make_unique<session::Settings>(dir.filePath("velmora.ini"));
        ctx = std::make_unique<shell::ScreenContext>(shell::ScreenContext{conn(), session, *settings, prompt, nullptr});
    }
    // The card read and shown on its "Firma Borçları" tab.
    std::unique_ptr<SupplierCardDialog> showDebtsTab(SupplierCardLogic &logic)
    {
        // The dialog is built on this logic by reference, so the caller has to keep the logic
        // alive longer than the dialog returned.
        logic.load();
        auto dialog = std::make_unique<SupplierCardDialog>(*ctx, logic);
        dialog->show();
        // Focus belongs to the active window: without this QApplication::focusWidget() need not
        // report a widget of the dialog, and the tests that send keys to it would fail.
        QApplication::setActiveWindow(dialog.get());
        dialog->tabs()->setCurrentIndex(1);
        return dialog;
    }

    QTemporaryDir dir;
    std::unique_ptr<session::Settings> settings;
    std::unique_ptr<shell::ScreenContext> ctx;
};

TEST_F(SupplierViewTest, TheMainWindowsCommandFindsTheCard)
{
    suppliers::registerScreens();
    // These captions are themselves screen names in the registry. "Cari Kart Kaydı" below is a
    // command's caption and reaches its screen through command->screen.
    for (const char *caption : {"Firma Kart Tanımı", "Firma Borç Girişi", "Tip Tanım"})
        EXPECT_TRUE(shell::ScreenRegistry::instance().has(QString::fromUtf8(caption))) << caption;
    const shell::Command *command = shell::findCommand("Cari Kart Kaydı");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(shell::ScreenRegistry::instance().has(command->screen));
}

TEST_F(SupplierViewTest, TheCardShowsItsTotalsDebtsAndPayments)
{
    addSupplier(1, "1", "Kırtasiyeci");
    addSupplier(2, "2", "Fırın");
    addDebt(1, 1234.5);
    addExpense(1, "1", 2000);
    // An unpaid row, which must reach neither the paid panel nor the payments grid: the panel
    // shows 2.000,00 and not 2.010,00, and the grid has one row.
    addExpense(2, "1", 10, "Ödenmedi");
    SupplierCardLogic logic(conn(), prompt);
    logic.load();
    SupplierCardDialog dialog(*ctx, logic);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    testing_support::expectFitsTheScreen(&dialog);
    EXPECT_EQ(dialog.tabs()->count(), 3);
    EXPECT_EQ(dialog.tabs()->tabText(0), "Genel Bilgiler");
    EXPECT_EQ(dialog.tabs()->currentIndex(), 0);
    EXPECT_EQ(dialog.debtPanel()->text(), "1.234,50 TL");
    EXPECT_EQ(dialog.paidPanel()->text(), "2.000,00 TL");
    // 1234.5 owed less 2000 paid is -765.5: an overpaid supplier keeps the minus sign.
    EXPECT_EQ(dialog.remainingPanel()->text(), "-765,50 TL");
    EXPECT_EQ(dialog.debtGrid()->model()->rowCount(), 1);
    EXPECT_EQ(dialog.paymentGrid()->model()->rowCount(), 1);
    {
        // "İşlem Türü" offers the document kinds and keeps a kind typed by hand.
        QTableView *grid = dialog.debtGrid();
        const QModelIndex kind = grid->model()->index(0, 3);
        ASSERT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "İşlem Türü");
        QAbstractItemDelegate *delegate = grid->itemDelegateForColumn(3);
        ASSERT_NE(delegate, nullptr);
        // The delegate is asked for its editor directly, without opening the cell. The viewport is
        // the parent, but the unique_ptr deletes the editor at the end of this block, which also
        // takes it out of the parent's children.
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid->viewport(), {}, kind));
        auto *box = qobject_cast<QComboBox *>(editor.get());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isEditable());
        // findText gives -1 for a text the box does not hold, so 0 or more means the kind is
        // offered.
        EXPECT_GE(box->findText("Havale"), 0);
        EXPECT_GE(box->findText("Kredi Kartı"), 0);
    }
    dialog.resize(1350, 728);
    testing_support::keepScreenshot(&dialog, "firma_kart_tanimi");

    // The next card: its own (empty) totals and lists.
    dialog.toolBar()->action("Sonraki Kayıt")->trigger();
    EXPECT_EQ(logic.key(), "2");
    // The second supplier has no rows at all, and its panels are then empty instead of reading
    // "0,00 TL".
    EXPECT_EQ(dialog.debtPanel()->text(), "");
    EXPECT_EQ(dialog.remainingPanel()->text(), "");
    EXPECT_EQ(dialog.debtGrid()->model()->rowCount(), 0);
    EXPECT_EQ(dialog.paymentGrid()->model()->rowCount(), 0);
    // Ctrl+S saves the card, and on the debts' tab the debt: never both at once.
    EXPECT_FALSE(dialog.toolBar()->action("Kaydet")->shortcut().isEmpty());
    EXPECT_TRUE(dialog.debtToolBar()->action("Kaydet")->shortcut().isEmpty());
    // Changing the tab hands the shortcut over from one "Kaydet" to the other. Qt treats a key
    // sequence shared by two enabled actions of a window as ambiguous and triggers neither, so
    // just one of them may hold it at a time.
    dialog.tabs()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.toolBar()->action("Kaydet")->shortcut().isEmpty());
    EXPECT_FALSE(dialog.debtToolBar()->action("Kaydet")->shortcut().isEmpty());
    testing_support::keepScreenshot(&dialog, "firma_borclari");
}

// The statement of a card not saved yet printed nothing and said nothing.
TEST_F(SupplierViewTest, TheStatementOfANewCardAsksForTheCardToBeSaved)
{
    SupplierCardLogic logic(conn(), prompt);
    logic.load();  // an empty table opens on a new card
    SupplierCardDialog dialog(*ctx, logic);
    // The premise of the test: the card is still being inserted and has no stored row to print
    // from.
    ASSERT_EQ(logic.state(), shell::RecordLogic::State::Insert);
    dialog.command("Firma Cari Hesap Ekstresi")->trigger();
    // The whole list is compared, so this message has to be the only thing said.
    EXPECT_EQ(prompt.shown, QStringList{"message: Ekstre basmak için önce firma kartını kaydediniz."});
}

// Enter threw the focus out of the debts grid onto the tabs instead of moving to the next cell.
TEST_F(SupplierViewTest, EnterWalksTheDebtCellsOnToTheNextDebt)
{
    addSupplier(1, "1", "Fırın");
    addDebt(1, 100);
    addDebt(1, 200);
    SupplierCardLogic logic(conn(), prompt);
    const auto dialog = showDebtsTab(logic);
    QTableView *grid = dialog->debtGrid();
    grid->setFocus();
    // Starts in column 3 of the first debt. Enter goes to column 4, and from there to column 0 of
    // the second debt, so column 4 is the last stop in a row.
    grid->setCurrentIndex(grid->model()->index(0, 3));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 4));
    typeIntoCell(grid, grid->model()->index(0, 4), "150");
    // Sent to whichever widget has the focus and not to the grid, because an open cell editor
    // takes the focus from it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Lets work the key press has queued, such as committing and closing an editor, finish before
    // focus, cell and table are checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 0));
    // Moving on stored the debt.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIKART WHERE TUTAR = 150"), 1);
}

// A debt still without its name kept the debts grid on its firm while the card moved on to the
// next one: the card showed one firm over another's debts, and a new debt went to the hidden one.
TEST_F(SupplierViewTest, ACardDoesNotMoveAwayFromADebtStillRefused)
{
    addSupplier(1, "1", "Fırın");
    addSupplier(2, "2", "Kırtasiyeci");
    SupplierCardLogic logic(conn(), prompt);
    const auto shown = showDebtsTab(logic);
    SupplierCardDialog &dialog = *shown;
    ASSERT_EQ(logic.key(), "1");
    dialog.debtToolBar()->action("Yeni")->trigger();
    // With an amount the new debt is no longer untouched, so it cannot just be dropped; without a
    // name it cannot be stored either. That is the state which has to hold the card back.
    dialog.debts().setValue("TUTAR", 100.0);
    prompt.shown.clear();
    dialog.toolBar()->action("Sonraki Kayıt")->trigger();
    QApplication::processEvents();
    // Exactly one message: the refusal must not be repeated by the card after the debts have given
    // it. Both keys below must still be "1", or the card and its debts would belong to different
    // firms.
    EXPECT_EQ(prompt.count("message: " + MissingDebtNameMessage), 1);
    EXPECT_EQ(logic.key(), "1");
    EXPECT_EQ(dialog.debts().supplierKey(), "1");
    // Named, the debt is stored under its firm and the card moves on.
    dialog.debts().chooseName("Kırtasiye");
    dialog.toolBar()->action("Sonraki Kayıt")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(logic.key(), "2");
    EXPECT_EQ(dialog.debts().supplierKey(), "2");
    // The debt carries the firm it was entered for, although the card already shows the next one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIKART WHERE CARINO = '1' AND TUTAR = 100"), 1);
}

TEST_F(SupplierViewTest, SearchReturnsTheChosenKeyOrZero)
{
    // Keys 5 and 8 differ from the codes "1" and "2", so the result 8 can only be the key.
    addSupplier(5, "1", "Kırtasiyeci");
    addSupplier(8, "2", "Fırın Ekmek");
    SupplierSearchDialog dialog(conn(), prompt, 5);
    EXPECT_EQ(dialog.grid()->model()->rowCount(), 2);
    // The list narrows while typing, with no button pressed, and the lower case "fırın" finds
    // "Fırın Ekmek".
    testing_support::typeText(dialog.searchBox(), "fırın");
    ASSERT_EQ(dialog.grid()->model()->rowCount(), 1);
    dialog.chooseRow(0);
    EXPECT_EQ(dialog.chosen(), 8);
    SupplierSearchDialog closed(conn(), prompt, 5);
    // Opened with 5 but closed without a choice, the dialog gives 0 and not the 5 it was given.
    // SupplierCardLogic::showSupplier refuses 0, so a card stays where it is.
    closed.reject();
    EXPECT_EQ(closed.chosen(), 0);
}

TEST_F(SupplierViewTest, DebtEntryRefusesLettersInTheAmount)
{
    addSupplier(4, "4", "Kırtasiyeci");
    SupplierDebtsLogic logic(conn(), prompt, SupplierDebtsLogic::Screen::DebtEntry, "4", {{"UNVANI", "Kırtasiyeci"}});
    logic.load();
    // The record is begun before the dialog is built, so the form opens on a new debt.
    logic.newRecord();
    DebtEntryDialog dialog(*ctx, logic);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    testing_support::expectFitsTheScreen(&dialog);
    shell::NumberEdit *amount = nullptr;
    // Keeps the last number field found; the test relies on that being the amount's.
    for (auto *n : dialog.findChildren<shell::NumberEdit *>())
        amount = n;
    ASSERT_NE(amount, nullptr);
    amount->setFocus();
    // The letter is let in while typing, and only Enter checks the text. The prompt is cleared in
    // between, so the one message expected comes from Enter.
    QTest::keyClicks(amount, "12a");
    prompt.shown.clear();
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(prompt.shown, QStringList({"message: \"12a\" geçerli bir sayı değil."}));
    // Refused text never reaches the record: the amount stays null instead of becoming 12.
    EXPECT_TRUE(logic.value("TUTAR").isNull());
    testing_support::keepScreenshot(&dialog, "firma_borc_girisi");
}

TEST_F(SupplierViewTest, ExpenseEntryAndTheCardOpenEachOther)
{
    // Each side has a button for a screen of the other, so both sets are registered before a
    // dialog is built.
    suppliers::registerScreens();
    books::expenses::registerScreens();
    // Expense and income entry share one dialog class, and both kinds must offer the supplier
    // card.
    for (const auto kind : {books::expenses::GeneralKind::Expense, books::expenses::GeneralKind::Income}) {
        books::expenses::GeneralEntryLogic entry(conn(), session, prompt, kind);
        entry.load();
        books::expenses::GeneralEntryDialog dialog(*ctx, entry);
        ASSERT_NE(dialog.definitionButton("Firma Kart Tanımı"), nullptr);
        EXPECT_TRUE(dialog.definitionButton("Firma Kart Tanımı")->isEnabled());
    }
    addSupplier(1, "1", "Kırtasiyeci");
    SupplierCardLogic logic(conn(), prompt);
    logic.load();
    SupplierCardDialog card(*ctx, logic);
    for (const char *caption : {"Firma Ödeme Giriş İşlemi", "Firma Borç Giriş İşlemi", "Firma Arama", "Tip Tanım",
                                "Firma Borç Ödenen Listesi", "Firma Cari Hesap Ekstresi"}) {
        // Asserted per caption, since the next line dereferences the action; the caption in the
        // output names the one that failed.
        ASSERT_NE(card.command(QString::fromUtf8(caption)), nullptr) << caption;
        EXPECT_TRUE(card.command(QString::fromUtf8(caption))->isEnabled()) << caption;
    }
}
