// The staging screens shown offscreen: their registration, columns and commands, typing through
// the cells with Enter, a refused amount, the drop-down, and what closing does with the lines.
#include "charges/bulk/bulkdebitview.h"
#include "charges/bulk/bulkpaymentview.h"
#include "charges/bulk/quickfeeview.h"
#include "charges/bulk/register.h"
#include "fixture.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/widgetprompt.h"
#include "shell/widgets.h"
#include "support/screenshot.h"
#include "support/typing.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

using bulk_tests::BulkFixture;
using charges::bulk::BulkDebitDialog;
using charges::bulk::BulkDebitLogic;
using testing_support::typeIntoCell;

// Drives the bulk debit, bulk collection and quick fee dialogs as a user would, with keys, clicks
// and toolbar commands, and checks the cells, the footer sums and the tables behind them. A test
// stages its lines, loads a logic object for one staging owner, puts a dialog on it and lets
// events run before touching cells. The logic, the dialog and the checks share the fixture's
// connection, so what a command writes can be read back at once. Debits are staged in TEMPBORC,
// collections and quick fees in TEMPALACAK.
class BulkViewsTest : public BulkFixture {
protected:
    // Lines staged under this owner are the ones the debit screen loads, as the same owner is
    // given to its logic. The collection and quick fee tests build their own owner, because the
    // screen tag is part of it.
    ledger::StagingOwner here = bulk_tests::workstation("OFIS-1", BulkDebitLogic::screenTag());

    // Captions come in the model's column order, with hidden columns left out.
    static QStringList visibleHeaders(QTableView *view)
    {
        QStringList out;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (!view->isColumnHidden(c))
                out << view->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // Separators are actions of the toolbar as well and have no place in the list of captions.
    static QStringList toolBarCaptions(shell::RecordToolBar *bar)
    {
        QStringList out;
        for (QAction *a : bar->actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    }
};

TEST_F(BulkViewsTest, TheScreensAreRegisteredUnderTheirCaptions)
{
    charges::bulk::registerScreens();
    EXPECT_TRUE(shell::ScreenRegistry::instance().has("Toplu Borçlandırma İşlemi"));
    EXPECT_TRUE(shell::ScreenRegistry::instance().has("Toplu Ödeme İşlemi"));
    EXPECT_TRUE(shell::ScreenRegistry::instance().has("Hızlı Aidat Ödeme İşlemi"));
}

// Follows one new debit line from the first key to the stored row, then leaves the screen. Three
// rows are in play: number 1 staged for this workstation, number 2 for the other one, and the
// typed line, which is stored as number 3.
TEST_F(BulkViewsTest, BulkDebitingTypesALineWithEnterRefusesLettersAndEmptiesOnClose)
{
    stage("TEMPBORC", here, 1, {{"TUTAR", 1500.0}, {"ODEMETURU", "1"}, {"ACIKLAMA", "Eylül aidatı"},
                                {"ISLEMTAR", QDate(2025, 9, 1)}, {"PARABIRIMI", "TL"}});
    // Same screen, other workstation. Were it loaded too, the row count would be 2 and the footer
    // 1.507,00.
    stage("TEMPBORC", bulk_tests::workstation("OFIS-2", BulkDebitLogic::screenTag()), 2, {{"TUTAR", 7.0}});
    shell::WidgetPrompt boxes;
    BulkDebitLogic logic(db->conn(), s, boxes, here);
    logic.load();
    BulkDebitDialog dialog(logic, db->conn(), boxes);
    // The dialog's constructor already takes the prompt, so the prompt can get its parent only
    // once the dialog exists.
    boxes.setParent(&dialog);
    dialog.show();
    // QApplication::focusWidget() looks inside the active window; the key presses below depend on
    // it to reach the cell editor.
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    // Must exist before the refused amount is entered: the text of the box raised there is read
    // from closer.texts.
    testing_support::MessageBoxCloser closer;

    EXPECT_EQ(dialog.windowTitle(), "Toplu Borçlandırma İşlemi");
    testing_support::expectFitsTheScreen(&dialog);
    QTableView *view = dialog.view();
    EXPECT_EQ(visibleHeaders(view), (QStringList{"İşlem Tarihi", "Ödeme Türü", "Tutar", "Para Birimi", "Açıklama"}));
    EXPECT_EQ(toolBarCaptions(dialog.toolBar()),
              (QStringList{"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni Kayıt", "Kaydet", "Sil", "Gönder",
                           "Dağıtım", "Çıkış"}));
    ASSERT_EQ(dialog.model()->rowCount(), 1);  // the other workstation's line is not shown
    EXPECT_EQ(dialog.grid()->footerText(dialog.model()->columnOf("TUTAR")), "1.500,00");

    // "Yeni Kayıt" opens a line after the stored one; Enter walks its cells.
    dialog.action("Yeni Kayıt")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(dialog.model()->rowCount(), 2);
    EXPECT_EQ(view->currentIndex().row(), 1);
    // The row is fixed to 1, the new line. The index is looked up anew on each call, so none is
    // held while the model changes.
    const auto cell = [&](const char *column) { return dialog.model()->index(1, dialog.model()->columnOf(column)); };
    typeIntoCell(view, cell("ISLEMTAR"), "01.10.2025");
    // The key goes to the open cell editor, which has the focus, and not to the table.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Lets the event loop run, so that the move to the next cell is done before the current index
    // is read.
    QTest::qWait(20);
    EXPECT_EQ(view->currentIndex(), cell("ODEMETURU"));
    typeIntoCell(view, cell("ODEMETURU"), "2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(view->currentIndex(), cell("TUTAR"));
    typeIntoCell(view, cell("TUTAR"), "12a");
    // Kept because a refused entry leaves this editor open: the corrected amount is put into the
    // same widget below.
    QWidget *editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(50);
    // Fatal, since the first text is read on the next line.
    ASSERT_EQ(closer.texts.size(), 1);
    EXPECT_TRUE(closer.texts[0].contains("12a")) << closer.texts[0].toStdString();
    // Dot for thousands and comma for decimals: the stored value checked below is 1250.5.
    static_cast<QLineEdit *>(editor)->setText("1.250,50");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(20);
    // No Enter follows, so this text is still in the open editor when "Kaydet" is clicked. Its
    // Turkish letters must also come back unchanged from the database.
    typeIntoCell(view, cell("ACIKLAMA"), "Ekim yemeği çğüşİı");
    testing_support::keepScreenshot(&dialog, "toplu_borclandirma");
    // "Kaydet" takes the cell still being typed in.
    QTest::mouseClick(dialog.toolBar()->widgetForAction(dialog.action("Kaydet")), Qt::LeftButton);
    QApplication::processEvents();
    // ISLEMTUR holds the workstation name of the staging owner, so this counts the stored line and
    // the new one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPBORC WHERE ISLEMTUR = 'OFIS-1'"), 2);
    EXPECT_EQ(db->conn().scalar("SELECT ACIKLAMA FROM TEMPBORC WHERE SIRA = 3").toString(), "Ekim yemeği çğüşİı");
    EXPECT_DOUBLE_EQ(db->conn().scalar("SELECT TUTAR FROM TEMPBORC WHERE SIRA = 3").toDouble(), 1250.5);
    EXPECT_EQ(db->conn().scalar("SELECT ISLEMTAR FROM TEMPBORC WHERE SIRA = 3").toDate(), QDate(2025, 10, 1));
    // 1500 of the staged line plus 1250.5 of the typed one.
    EXPECT_EQ(dialog.grid()->footerText(dialog.model()->columnOf("TUTAR")), "2.750,50");

    // The drop-down offers the "Gider" types and writes the chosen code.
    view->setCurrentIndex(cell("ODEMETURU"));
    // Index 0 is the first row of the drop-down; the choice goes to the current cell's line and
    // replaces the typed "2".
    dialog.choosePaymentType(0);
    EXPECT_EQ(cell("ODEMETURU").data().toString(), "1");

    // "Çıkış" leaves this workstation's lines behind no more, and the other one's alone.
    QTest::mouseClick(dialog.toolBar()->widgetForAction(dialog.action("Çıkış")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    // Of the three rows only the one of OFIS-2 is left; the next check makes sure it is that one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPBORC"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPBORC WHERE ISLEMTUR = 'OFIS-2'"), 1);
}

TEST_F(BulkViewsTest, BulkCollectionShowsTheTypeNameAndMovesOnToTheAmountAfterAPick)
{
    const ledger::StagingOwner owner = bulk_tests::workstation("OFIS-1", charges::bulk::BulkPaymentLogic::screenTag());
    // The line is staged with the type code only. The name expected in OZELKOD comes from payment
    // type 2 of the fixture.
    stage("TEMPALACAK", owner, 1, {{"TUTAR", 750.0}, {"ODEMETURU", "2"}, {"ACIKLAMA", "Eylül yemek"},
                                   {"ISLEMTAR", QDate(2025, 9, 1)}, {"PARABIRIMI", "TL"}, {"BANKNO", "3"}});
    charges::bulk::BulkPaymentLogic logic(db->conn(), s, prompt, owner);
    logic.load();
    charges::bulk::BulkPaymentDialog dialog(logic, db->conn(), prompt);
    dialog.show();
    QApplication::processEvents();

    EXPECT_EQ(dialog.windowTitle(), "Toplu Ödeme İşlemi");
    testing_support::expectFitsTheScreen(&dialog);
    QTableView *view = dialog.view();
    EXPECT_EQ(visibleHeaders(view), (QStringList{"İşlem Tarihi", "Ödeme Türü", "Ödeme Adı", "Tutar", "Para Birimi", "Banka No",
                                                 "Açıklama"}));
    const auto cell = [&](int row, const char *column) { return dialog.model()->index(row, dialog.model()->columnOf(column)); };
    EXPECT_EQ(cell(0, "OZELKOD").data().toString(), "Yemek Ücreti");
    // The name follows from the code in ODEMETURU, so the cell refuses editing.
    EXPECT_FALSE(dialog.model()->flags(cell(0, "OZELKOD")) & Qt::ItemIsEditable);

    dialog.action("Yeni Kayıt")->trigger();
    QApplication::processEvents();
    // A new line starts with today's date and TL already filled in.
    EXPECT_EQ(cell(1, "ISLEMTAR").data().toString(), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(cell(1, "PARABIRIMI").data().toString(), "TL");
    // The pick works on the current cell, so the new line has to be selected first; otherwise the
    // staged line could be changed.
    view->setCurrentIndex(cell(1, "ODEMETURU"));
    dialog.choosePaymentType(0);  // every type is offered: "1" first
    EXPECT_EQ(cell(1, "ODEMETURU").data().toString(), "1");
    EXPECT_EQ(cell(1, "OZELKOD").data().toString(), "Aylık Eğitim Ücreti");
    // The cursor passes over the name column, which cannot be edited, and lands on the amount.
    EXPECT_EQ(view->currentIndex(), cell(1, "TUTAR"));
    typeIntoCell(view, cell(1, "TUTAR"), "320,5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(20);
    testing_support::keepScreenshot(&dialog, "toplu_odeme");
    // 750 + 320,5. No "Kaydet" has been pressed, so the footer follows the lines on the screen.
    EXPECT_EQ(dialog.grid()->footerText(dialog.model()->columnOf("TUTAR")), "1.070,50");
}

TEST_F(BulkViewsTest, QuickFeeEntryPicksAStudentTypeAndBankAndKeepsItsLinesOnClose)
{
    student(5, 105, {{"ADI", "Ece"}, {"SOYADI", "Yılmaz"}, {"GRUBU", "Papatyalar"}, {"UNVANI", "Derya Hanım"}});
    student(6, 106, {{"ADI", "Çağla"}, {"SOYADI", "Öztürk"}});
    // Unlike stage(), student() does not commit.
    db->conn().commit();
    const ledger::StagingOwner owner = bulk_tests::workstation("OFIS-1", charges::bulk::QuickFeeLogic::screenTag());
    charges::bulk::QuickFeeLogic logic(db->conn(), s, prompt, owner);
    logic.load();
    QList<qint64> printed;
    // The callback stands in for the receipt print and records which student it was asked for.
    charges::bulk::QuickFeeDialog dialog(logic, prompt, [&](qint64 student, QWidget *) { printed << student; });
    dialog.show();
    QApplication::processEvents();

    EXPECT_EQ(dialog.windowTitle(), "Hızlı Aidat Ödeme İşlemi");
    testing_support::expectFitsTheScreen(&dialog);
    QTableView *view = dialog.view();
    EXPECT_EQ(visibleHeaders(view), (QStringList{"Kart ID", "Öğrenci No", "Ad Soyad", "İşlem Tarihi", "Ödeme Türü", "Ödeme Tipi",
                                                 "Makbuz No", "Tutar", "Para Birimi", "Banka No", "Açıklama"}));
    EXPECT_EQ(toolBarCaptions(dialog.toolBar()),
              (QStringList{"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni Kayıt", "Kaydet", "Sil",
                           "Öğrencilere Aidat  Dağıt   ", "Tahsilat Makbuzu Bas", "Çıkış"}));
    // The opening line of an empty staging.
    ASSERT_EQ(dialog.model()->rowCount(), 1);
    const auto cell = [&](const char *column) { return dialog.model()->index(0, dialog.model()->columnOf(column)); };
    // In this screen OZELKOD holds the way of paying, whereas the collection screen shows the
    // type's name in it.
    EXPECT_EQ(cell("OZELKOD").data().toString(), "Nakit");
    EXPECT_EQ(cell("PARABIRIMI").data().toString(), "TL");

    // F4 on "Öğrenci No" opens the students' drop-down; typing filters it, Enter takes the row.
    view->setCurrentIndex(cell("ORTAKNO"));
    view->setFocus();
    // Set up before F4 is sent, because the pop-up is modal and holds up that key press until it
    // closes; the timer fires inside the pop-up's own event loop.
    QTimer::singleShot(50, [] {
        auto *popup = qobject_cast<shell::LookupPopup *>(QApplication::activeModalWidget());
        // A fatal check in a lambda leaves only the lambda, so the test itself would go on to the
        // checks below.
        ASSERT_NE(popup, nullptr);
        testing_support::typeText(popup->filterEdit(), "Yılmaz");
        QTest::keyClick(popup->filterEdit(), Qt::Key_Return);
    });
    QTest::keyClick(view, Qt::Key_F4);
    // The offscreen platform gives the screen no activation back after the pop-up.
    QApplication::setActiveWindow(&dialog);
    // KARTID takes the student's record id, 5, and not the student number 105.
    EXPECT_EQ(cell("KARTID").data().toString(), "5");
    EXPECT_EQ(cell("EVRAKNO").data().toString(), "Ece Yılmaz");

    // A pick moves the cursor on, so it is put back before the second one, which replaces the
    // student on the same line.
    view->setCurrentIndex(cell("ORTAKNO"));
    dialog.chooseStudent(1);
    EXPECT_EQ(cell("KARTID").data().toString(), "6");
    EXPECT_EQ(cell("EVRAKNO").data().toString(), "Çağla Öztürk");
    EXPECT_EQ(view->currentIndex(), cell("ISLEMTAR"));
    view->setCurrentIndex(cell("ODEMETURU"));
    dialog.choosePaymentType(1);
    // The name of the chosen type is also filled in as the description.
    EXPECT_EQ(cell("ACIKLAMA").data().toString(), "Yemek Ücreti");
    EXPECT_EQ(view->currentIndex(), cell("OZELKOD"));
    view->setCurrentIndex(cell("BANKNO"));
    dialog.chooseBank(0);
    // The cell takes the bank's code "3", not its record id 1.
    EXPECT_EQ(cell("BANKNO").data().toString(), "3");
    EXPECT_EQ(view->currentIndex(), cell("ACIKLAMA"));
    typeIntoCell(view, cell("TUTAR"), "450");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(20);
    testing_support::keepScreenshot(&dialog, "hizli_aidat");

    // The receipt command posts the line and prints its student's receipts.
    dialog.action("Tahsilat Makbuzu Bas")->trigger();
    QApplication::processEvents();
    // One call, for student 6 alone: Ece, picked first on this line, must leave no trace.
    EXPECT_EQ(printed, QList<qint64>{6});
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPALACAK WHERE KARTID = 6 AND TUTAR = 450"), 1);

    QTest::mouseClick(dialog.toolBar()->widgetForAction(dialog.action("Çıkış")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    // Unlike the debit screen, closing this one leaves its staged line in place.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPALACAK"), 1);
}

// "İptal" on the progress display of a send: nothing is written, the lines stay, the screen stays.
TEST_F(BulkViewsTest, CancellingTheProgressDisplayWritesNothingAndKeepsTheScreen)
{
    // Five enrolled students and one staged line make the five BORC rows expected from the send
    // that goes through.
    for (int id = 1; id <= 5; ++id)
        student(id, 100 + id);
    db->conn().commit();
    stage("TEMPBORC", here, 1, {{"TUTAR", 100.0}, {"ODEMETURU", "1"}});
    // Answers the send's question, then presses "İptal" on the display the screen has opened.
    struct CancellingPrompt : testing_support::FakePrompt {
        QWidget *screen = nullptr;
        // Cancels before it answers, so the question is still answered as usual and the send then
        // meets a cancelled display. This needs the display to be a child of the screen by the
        // time the question is asked.
        bool confirm(const QString &t) override
        {
            const auto displays = screen->findChildren<QProgressDialog *>();
            if (!displays.isEmpty())
                displays.first()->cancel();
            return FakePrompt::confirm(t);
        }
    } cancelling;
    BulkDebitLogic logic(db->conn(), s, cancelling, here);
    logic.load();
    BulkDebitDialog dialog(logic, db->conn(), cancelling);
    // Set only now, as the dialog needs the prompt for its own construction; confirm()
    // dereferences this pointer, so it must be filled before the send.
    cancelling.screen = &dialog;
    dialog.show();
    QApplication::processEvents();

    EXPECT_FALSE(dialog.sendDebits());
    // FakePrompt records a shown message with the "message: " prefix.
    EXPECT_EQ(cancelling.count("message: " + charges::bulk::cancelledMessage()), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPBORC"), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.model()->rowCount(), 1);

    // Sent without cancelling, the rows are written and the screen closes.
    cancelling.screen = new QWidget;
    // The prompt now looks under an empty widget, finds no progress display there and cancels
    // nothing, while the answer to the question stays the same.
    EXPECT_TRUE(dialog.sendDebits());
    delete cancelling.screen;
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 5);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
