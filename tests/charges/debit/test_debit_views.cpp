// The debit screen, the instalment dialog and the note screen shown offscreen.
#include "charges/debit/debitentry.h"
#include "charges/debit/debitentryview.h"
#include "charges/debit/debitmodel.h"
#include "charges/debit/instalmentdialog.h"
#include "charges/debit/register.h"
#include "session/settings.h"
#include "shell/screens.h"
#include "db/query.h"
#include "fixture.h"
#include "shell/widgetprompt.h"
#include "shell/widgets.h"
#include "support/fuzz.h"
#include "support/screenshot.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

using charges::debit::DebitEntryDialog;
using charges::debit::DebitEntryLogic;
using charges::debit::DebitTableModel;
using charges::debit::InstalmentDialog;
using charges::debit::InstalmentDialogLogic;
using debit_tests::DebitFixture;
using testing_support::typeIntoCell;

// Drives the debit screen, the instalment dialog and the note screen through keys, actions and
// editors, and checks what the grid shows, which messages come up and what reaches the BORC table.
// Rows are planted before logic.load(), and the screen is built on the loaded logic. Tests of
// plain commands use the fixture's recording prompt; those about refused typing need real message
// boxes, which ScreenWithBoxes supplies and a MessageBoxCloser deals with. A modal dialog is
// operated from a zero timer that is queued before the action that opens it.
class DebitViewsTest : public DebitFixture {
protected:
    QModelIndex cell(DebitTableModel *m, int row, const char *column) { return m->index(row, DebitTableModel::columnOf(column)); }

    // The screen shown with the program's real message boxes, as a user meets them.
    struct ScreenWithBoxes {
        explicit ScreenWithBoxes(DebitViewsTest &t)
            : logic(t.db->conn(), t.s, boxes), loaded(logic.load()), dialog(logic, t.db->conn(), t.s, boxes, {})
        {
            // The prompt can get its parent only here, as the dialog does not exist yet when boxes
            // is made.
            boxes.setParent(&dialog);
            dialog.show();
            // QApplication::focusWidget() gives a widget only while its window is active, and the
            // typing tests depend on it.
            QApplication::setActiveWindow(&dialog);
        }
        // The order of these members matters: they are initialised from top to bottom, so the
        // prompt exists before the logic and load() has run before the dialog is built. They are
        // destroyed in reverse, so the dialog goes while the logic and the prompt still live.
        shell::WidgetPrompt boxes;
        DebitEntryLogic logic;
        // The result is kept for the test to check, because a constructor cannot use ASSERT_TRUE.
        bool loaded;
        DebitEntryDialog dialog;
    };
};

TEST_F(DebitViewsTest, ScreenShowsTheStudentTheGridAndItsCommands)
{
    addDebit(1, 5, QDate(2025, 1, 15), 1500, "1");
    // Type 9 is not among the seeded types, so this row keeps its code while its name cell stays
    // empty.
    addDebit(2, 5, QDate(2025, 2, 15), 250.5, "9");
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    DebitEntryDialog dialog(logic, db->conn(), s, prompt, {});
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "Borç Giriş İşlemi");
    EXPECT_EQ(dialog.tabs()->tabText(0), "Öğrenci Bilgileri");
    EXPECT_EQ(dialog.tabs()->tabText(1), "Borç Girişi");
    EXPECT_EQ(dialog.studentField("Adı")->text(), "Ece");
    EXPECT_EQ(dialog.studentField("Sor. Öğretmen")->text(), "Derya Hanım");
    EXPECT_TRUE(dialog.studentField("Adı")->isReadOnly());

    // Which columns are hidden is known to the view and the captions to the model, so the list is
    // built from both, in model order.
    QStringList visible;
    QTableView *view = dialog.grid()->view();
    for (int c = 0; c < dialog.model()->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            visible << dialog.model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(visible, (QStringList{"Ay", "İşlem Tarihi", "Ödeme Türü", "Ödeme Adı", "Ödeme Tipi", "Fiyatı", "Birimi", "Kur",
                                    "Tutar", "Oran", "Açıklama"}));
    EXPECT_EQ(cell(dialog.model(), 0, "OZELKOD").data().toString(), "Ocak");
    EXPECT_EQ(cell(dialog.model(), 0, "ODEMEAD").data().toString(), "Aylık Eğitim Ücreti");
    EXPECT_EQ(cell(dialog.model(), 1, "ODEMEAD").data().toString(), "");
    EXPECT_EQ(cell(dialog.model(), 0, "TUTAR").data().toString(), "1.500,00");
    // The footer adds both rows, 1500 + 250.5 = 1750.5, and writes the sum with Turkish
    // separators.
    EXPECT_EQ(dialog.grid()->footerText(DebitTableModel::columnOf("TUTAR")), "1.750,50");
    // The month cell shows the name taken from the row's date, so it cannot be edited, while the
    // price can.
    EXPECT_FALSE(dialog.model()->flags(cell(dialog.model(), 0, "OZELKOD")) & Qt::ItemIsEditable);
    EXPECT_TRUE(dialog.model()->flags(cell(dialog.model(), 0, "FIYATI")) & Qt::ItemIsEditable);

    // Enter walks the visible cells, and from the last one to the next row.
    view->setFocus();
    view->setCurrentIndex(cell(dialog.model(), 0, "ISLEMTAR"));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->currentIndex(), cell(dialog.model(), 0, "ODEMETURU"));
    view->setCurrentIndex(cell(dialog.model(), 0, "ACIKLAMA"));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->currentIndex(), dialog.model()->index(1, 0));

    // A screen given no way to print shows the list command disabled; the notes screen still opens.
    EXPECT_FALSE(dialog.action("Borç Listesi")->isEnabled());
    EXPECT_TRUE(dialog.action("Toplu Senet Bas")->isEnabled());
    EXPECT_TRUE(dialog.action("Dağıtım")->isEnabled());
}

// A refused amount used to close the cell editor while the grid was still storing it (the message
// box ran inside the focus move of Enter), and the screen crashed: the message now comes with the
// editor kept open on what was typed, and the row's other edits stay.
TEST_F(DebitViewsTest, WrongAmountAndEnterKeepTheEditorAndTheRow)
{
    addDebit(1, 5, QDate(2025, 1, 15), 1500, "1");
    ScreenWithBoxes screen(*this);
    ASSERT_TRUE(screen.loaded);
    DebitEntryDialog &dialog = screen.dialog;
    // A real message box waits for an answer, so the closer must be in place before the first
    // refused entry; its texts list what the boxes said.
    testing_support::MessageBoxCloser closer;
    QTableView *view = dialog.grid()->view();

    typeIntoCell(view, cell(dialog.model(), 0, "ACIKLAMA"), "Kitap");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeIntoCell(view, cell(dialog.model(), 0, "FIYATI"), "15x00");
    // The editor is remembered before Enter, to prove afterwards that the very same widget is
    // still open and not a new one with the same text.
    QWidget *editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the event loop run, so that a message or focus move queued by the key has happened
    // before the checks.
    QTest::qWait(50);
    EXPECT_EQ(closer.texts, QStringList{"\"15x00\" geçerli bir sayı değil."});
    ASSERT_EQ(QApplication::focusWidget(), editor);  // still the same, open editor
    EXPECT_EQ(static_cast<QLineEdit *>(editor)->text(), "15x00");
    // The refused text never reached the model, which still has 1500, and the description typed
    // before it is still there although nothing was saved by command.
    EXPECT_EQ(cell(dialog.model(), 0, "FIYATI").data(Qt::EditRole).toDouble(), 1500);
    EXPECT_EQ(cell(dialog.model(), 0, "ACIKLAMA").data().toString(), "Kitap");

    // Corrected, the same Enter stores it and moves on.
    static_cast<QLineEdit *>(editor)->setText("1600");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(cell(dialog.model(), 0, "FIYATI").data(Qt::EditRole).toDouble(), 1600);
    EXPECT_EQ(view->currentIndex(), cell(dialog.model(), 0, "PARABIRIMI"));

    // A refused text left by another way (a click elsewhere) keeps the cell as it was and is told.
    typeIntoCell(view, cell(dialog.model(), 0, "FIYATI"), "9a");
    // Moving the current index closes the editor without Enter: 9a is dropped, the cell keeps 1600
    // and the closer counts a second message.
    view->setCurrentIndex(cell(dialog.model(), 0, "ACIKLAMA"));
    QTest::qWait(50);
    EXPECT_EQ(closer.texts.size(), 2);
    EXPECT_EQ(cell(dialog.model(), 0, "FIYATI").data(Qt::EditRole).toDouble(), 1600);
    // The checks so far read the model. After this save the table itself must hold the corrected
    // price and the description typed at the start, so the two refusals cost the row nothing.
    dialog.action("Kaydet")->trigger();
    QTest::qWait(50);
    EXPECT_DOUBLE_EQ(db->conn().scalar("SELECT FIYATI FROM BORC WHERE SIRA = 1").toDouble(), 1600);
    EXPECT_EQ(db->conn().scalar("SELECT ACIKLAMA FROM BORC WHERE SIRA = 1").toString(), "Kitap");
}

// Typed dates used to land in the date sections where the cursor stood (15.03.2027 gave
// 15.12.2026); a typed date is now taken whole or refused.
TEST_F(DebitViewsTest, DateCellTakesTheTypedDateOrRefusesIt)
{
    addDebit(1, 5, QDate(2026, 12, 15), 100, "1");
    ScreenWithBoxes screen(*this);
    ASSERT_TRUE(screen.loaded);
    DebitEntryDialog &dialog = screen.dialog;
    testing_support::MessageBoxCloser closer;
    QTableView *view = dialog.grid()->view();
    const QModelIndex date = cell(dialog.model(), 0, "ISLEMTAR");
    // The cases run in order on the same cell: the first is taken, the second is a date typed
    // without dots, and the third is refused, so the cell must still hold the 1 April that the
    // second left.
    const struct {
        const char *typed;
        QDate stored;
    } cases[] = {{"15.03.2027", QDate(2027, 3, 15)}, {"01042027", QDate(2027, 4, 1)}, {"31.02.2027", QDate(2027, 4, 1)}};
    for (const auto &c : cases) {
        typeIntoCell(view, date, c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(30);
        if (QApplication::focusWidget() != view)  // refused: the editor stays; leave it with Escape
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(date.data(Qt::EditRole).toDate(), c.stored) << c.typed;
    }
    // Two of the three entries are valid, so exactly one message may have come up.
    EXPECT_EQ(closer.texts.size(), 1);
    EXPECT_TRUE(closer.texts.value(0).startsWith("\"31.02.2027\" geçerli bir tarih değil.")) << closer.texts.join("|").toStdString();
}

// Seeded random typing over the grid (wrong amounts, dates, Turkish letters, Enter, F4, saves)
// through the real message boxes: the screen survives every seed and keeps its rows.
TEST_F(DebitViewsTest, RandomTypingDoesNotBreakTheScreen)
{
    addDebit(1, 5, QDate(2025, 1, 15), 1500, "1");
    // Each seed gets a new screen on the same database, so whatever an earlier seed saved is there
    // for the next one. Fixed seeds make a failure repeatable.
    for (const quint32 seed : {3u, 11u, 99u}) {
        ScreenWithBoxes screen(*this);
        ASSERT_TRUE(screen.loaded);
        DebitEntryDialog &dialog = screen.dialog;
        dialog.grid()->view()->setFocus();
        dialog.grid()->view()->setCurrentIndex(cell(dialog.model(), 0, "FIYATI"));
        testing_support::RandomTyping typing(&dialog, [&] { dialog.action("Kaydet")->trigger(); });
        typing.run(seed, 300);
        EXPECT_TRUE(dialog.isVisible()) << seed;
        // The random keys may change what the rows hold, so the check asks no more than that the
        // student still has one.
        EXPECT_GE(count("SELECT COUNT(*) FROM BORC WHERE KARTID = 5"), 1) << seed;
    }
}

TEST_F(DebitViewsTest, DebtListCommandRunsWhenTheScreenCanPrint)
{
    addDebit(1, 5, QDate(2025, 1, 15), 100, "1");
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    int printed = 0;
    charges::debit::DebitPrinting printing;
    // Setting this callback is what enables the list command; here it counts the calls instead of
    // printing.
    printing.debtList = [&](QWidget *) { ++printed; };
    DebitEntryDialog dialog(logic, db->conn(), s, prompt, printing);
    dialog.show();
    ASSERT_TRUE(dialog.action("Borç Listesi")->isEnabled());
    dialog.action("Borç Listesi")->trigger();
    EXPECT_EQ(printed, 1);
}

TEST_F(DebitViewsTest, NewRowPriceCellAndTypeDropDown)
{
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    DebitEntryDialog dialog(logic, db->conn(), s, prompt, {});
    dialog.show();
    dialog.action("Yeni Kayıt")->trigger();
    ASSERT_EQ(dialog.model()->rowCount(), 1);
    // No row was planted, so this one comes from the command, which stores it before any save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC WHERE KARTID = 5"), 1);
    QTableView *view = dialog.grid()->view();
    EXPECT_EQ(view->currentIndex().column(), DebitTableModel::columnOf("ODEMETURU"));

    // The argument is an index into the list of types and not a code: 1 picks the second type,
    // whose code is 2. The cursor then passes over the name cell, which is filled from the code,
    // and stops at ISLEMTUR.
    dialog.choosePaymentType(1);
    EXPECT_EQ(cell(dialog.model(), 0, "ODEMETURU").data().toString(), "2");
    EXPECT_EQ(cell(dialog.model(), 0, "ODEMEAD").data().toString(), "Yemek Ücreti");
    EXPECT_EQ(view->currentIndex().column(), DebitTableModel::columnOf("ISLEMTUR"));

    // A new row is in TL, so the amount equals the price, and both the amount cell and the footer
    // must follow before anything is saved.
    ASSERT_TRUE(dialog.model()->setData(cell(dialog.model(), 0, "FIYATI"), 1200.0));
    EXPECT_EQ(cell(dialog.model(), 0, "TUTAR").data().toString(), "1.200,00");
    EXPECT_EQ(dialog.grid()->footerText(DebitTableModel::columnOf("TUTAR")), "1.200,00");
    dialog.action("Kaydet")->trigger();
    EXPECT_EQ(prompt.shown, QStringList{"information: Borç Bilgileri Kayıt Edildi"});
    EXPECT_DOUBLE_EQ(db->conn().scalar("SELECT TUTAR FROM BORC").toDouble(), 1200.0);
    EXPECT_EQ(db->conn().scalar("SELECT ODEMETURU FROM BORC").toString(), "2");
}

TEST_F(DebitViewsTest, DistributionThroughTheDialog)
{
    seed::bank(db->conn(), 1, "B7", "Halk");
    db->conn().commit();
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    DebitEntryDialog dialog(logic, db->conn(), s, prompt, {});
    dialog.show();
    // This stands for a bank left by an earlier plan. The dialog must still open with its bank
    // empty, which shows that the command resets the plan first.
    s.Plan.PlanBankNo = "eski";
    // Set inside the timer's lambda and checked after the action, so it also proves that the
    // lambda ran to that point.
    bool sawDefaults = false;
    // The action does not return while the modal dialog is open, so the steps inside the dialog
    // are queued first and run from its event loop.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<InstalmentDialog *>(QApplication::activeModalWidget());
        // A failed ASSERT here leaves the lambda and not the test, so the checks after the action
        // still run.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Dağıtım Bilgileri");
        auto *count = static_cast<QSpinBox *>(d->editor("Ay Adedi"));
        auto *type = static_cast<QLineEdit *>(d->editor("Ödeme Türü"));
        auto *bank = static_cast<QLineEdit *>(d->editor("Banka"));
        sawDefaults = count->value() == 1 && static_cast<QSpinBox *>(d->editor("Ay Aralığı"))->value() == 1 &&
                      static_cast<QComboBox *>(d->editor("Birimi"))->currentText() == "TL" &&
                      static_cast<QComboBox *>(d->editor("Ödeme Tipi"))->currentText() == "Nakit" && bank->text().isEmpty();
        static_cast<shell::NullableDateEdit *>(d->editor("İlk İşlem Tarihi"))->setValue(QDate(2024, 9, 15));
        count->setValue(3);
        static_cast<QDoubleSpinBox *>(d->editor("Aylık Tutar"))->setValue(1500);
        // Both calls pick by list index, and the editors then hold the codes 1 and B7, not the
        // names.
        d->choosePaymentType(0);
        d->chooseBank(0);
        EXPECT_EQ(type->text(), "1");
        EXPECT_EQ(bank->text(), "B7");
        d->distributeButton()->click();
    });
    dialog.action("Dağıtım")->trigger();
    EXPECT_TRUE(sawDefaults);
    EXPECT_EQ(dialog.model()->rowCount(), 3);
    // The query filters by student, type and amount, so a row with a wrong value would lower the
    // count below 3.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC WHERE KARTID = 5 AND ODEMETURU = '1' AND TUTAR = 1500"), 3);
    EXPECT_EQ(s.SelectedBankNo, "B7");  // the plan's bank is the session's bank field

    // "Kapat" on the next run writes nothing.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<InstalmentDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->closeButton()->click();
    });
    dialog.action("Dağıtım")->trigger();
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 3);
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join("|").toStdString();
}

// "Dağıt" with an impossible first date still in its box used to distribute from the date shown before.
TEST_F(DebitViewsTest, DistributionRefusesAnImpossibleFirstDateStillInItsBox)
{
    InstalmentDialogLogic logic(db->conn());
    logic.load();
    session::InstalmentPlan &plan = s.Plan;
    // No debit screen resets the plan here, so the test does it; otherwise a date already in the
    // plan could hide a wrong copy.
    plan.reset();
    InstalmentDialog d(logic, plan);
    d.show();
    QApplication::setActiveWindow(&d);
    auto *first = static_cast<shell::NullableDateEdit *>(d.editor("İlk İşlem Tarihi"));
    // setValue gives the editor a valid date, then setText leaves an impossible one in the box.
    // The dialog has to judge the text and not fall back on the value set before.
    first->setValue(QDate(2026, 9, 15));
    first->setText("31.02.2026");
    testing_support::MessageBoxCloser closer;
    d.distributeButton()->click();
    QTest::qWait(50);
    ASSERT_EQ(closer.texts.size(), 1);
    EXPECT_TRUE(closer.texts[0].startsWith("\"31.02.2026\" geçerli bir tarih değil.")) << closer.texts[0].toStdString();
    // After the refusal the dialog is not accepted and the plan has no date at all, neither a
    // moved 31 February nor the 15 September set before.
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_FALSE(plan.FirstDate.isValid());

    first->setText("15.10.2026");
    // The same dialog is still usable: with the text corrected, the second click accepts it and
    // fills the plan.
    d.distributeButton()->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(plan.FirstDate, QDate(2026, 10, 15));
}

TEST_F(DebitViewsTest, NoteScreenHandsOverItsDatesAndIsDisabledWithoutPrinting)
{
    // Without a callback the dialog can be made, but its print button stays disabled.
    charges::debit::PromissoryNoteDialog without({});
    EXPECT_EQ(without.windowTitle(), "Senet Raporu");
    EXPECT_FALSE(without.printButton()->isEnabled());

    // Both begin as a valid date that no editor was given, so an invalid date afterwards must have
    // been handed over and was not just left unset.
    QDate from(2000, 1, 1), to(2000, 1, 1);
    int calls = 0;
    charges::debit::PromissoryNoteDialog with([&](const QDate &f, const QDate &t, QWidget *) {
        from = f;
        to = t;
        ++calls;
    });
    with.show();
    with.fromEdit()->setValue(QDate(2025, 1, 1));
    with.printButton()->click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(from, QDate(2025, 1, 1));
    EXPECT_FALSE(to.isValid());  // an empty editor hands over no date
    EXPECT_EQ(with.result(), QDialog::Accepted);
}

// The student card opens the screen by this caption; without a student it opens nothing.
TEST_F(DebitViewsTest, RegisteredByCaptionAndRefusesAScreenWithoutAStudent)
{
    // The captions must be registered before has() or open() can find them.
    charges::debit::registerScreens();
    auto &registry = shell::ScreenRegistry::instance();
    EXPECT_TRUE(registry.has("Borç Giriş İşlemi"));
    EXPECT_TRUE(registry.has("Dağıtım Bilgileri"));
    session::Settings settings(db->dir() + "/velmora.ini");
    s.CurrentStudentId = "0";
    shell::ScreenContext ctx{db->conn(), s, settings, prompt, nullptr};
    // open() gives true although no screen comes up: the caption was found, and the missing
    // student is told through the prompt.
    EXPECT_TRUE(registry.open("Borç Giriş İşlemi", ctx, shell::Command{}));
    EXPECT_EQ(prompt.shown, QStringList{"message: " + DebitEntryLogic::noStudentMessage()});
}

}  // namespace

// The screen fits 1366 x 768, opens centred, and its footer sum sits under its column.
TEST_F(DebitViewsTest, ScreenFitsAndItsFooterSumSitsUnderItsColumn)
{
    addDebit(1, 5, QDate(2025, 1, 15), 1500, "1");
    ScreenWithBoxes screen(*this);
    ASSERT_TRUE(screen.loaded);
    auto &dialog = screen.dialog;
    QApplication::processEvents();
    // Measured before the resize below, at the size the screen took by itself.
    testing_support::expectFitsTheScreen(&dialog);
    dialog.resize(1300, 620);  // as it opens on a 1366 x 768 screen
    // The grid must be on the current tab, as a hidden page need not have its final layout; the
    // events are then processed so that the positions measured below are settled.
    dialog.tabs()->setCurrentWidget(dialog.grid());
    QApplication::processEvents();
    testing_support::keepScreenshot(&dialog, "frmborc");
    testing_support::expectFooterUnderColumn(dialog.grid(), DebitTableModel::columnOf("TUTAR"));
}
