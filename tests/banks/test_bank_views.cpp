// The bank dialogs offscreen: registration by caption, card totals, the direction's column.
#include "banks/bankviews.h"
#include "banks/paperviews.h"
#include "banks/register.h"
#include "banks/reportview.h"
#include "fixture.h"
#include "session/settings.h"
#include "shell/commands.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include "shell/widgetprompt.h"
#include "support/fuzz.h"
#include "support/screenshot.h"
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

// Gives the dialogs a context built on the test's own database, session and recording prompt.
// Tests fill the session first and construct the dialog afterwards, then read prompt.shown to see
// what the user would have been told.
class BankViewTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        // The settings file lies in the temporary folder, so a test neither reads nor changes the
        // settings of the person running it.
        settings = std::make_unique<session::Settings>(dir.filePath("velmora.ini"));
        ctx = std::make_unique<shell::ScreenContext>(shell::ScreenContext{conn(), session, *settings, prompt, nullptr});
    }
    QTemporaryDir dir;
    std::unique_ptr<session::Settings> settings;
    // Declared last and so destroyed first, before the settings it was built from and the folder
    // they live in.
    std::unique_ptr<shell::ScreenContext> ctx;
};

TEST_F(BankViewTest, EveryScreenIsRegisteredByItsCaption)
{
    // The registry is shared by the whole process, so the screens are registered in the test
    // itself and it passes when run alone.
    banks::registerScreens();
    for (const char *caption : {"Banka İşlemleri", "Banka Hareket", "Banka Hareketleri", "Banka Raporları", "Banka İşlemi",
                                "Çek İşlemi", "Senet İşlemi"})
        EXPECT_TRUE(shell::ScreenRegistry::instance().has(QString::fromUtf8(caption))) << caption;
}

TEST_F(BankViewTest, MainWindowBankCommandsFindTheirScreens)
{
    banks::registerScreens();
    // Without this count the test would pass on an empty loop if the menu captions in the table
    // changed.
    int found = 0;
    for (const shell::Command &c : shell::commandTable()) {
        // A command belongs here by its menu or by its submenu, as the reports are recognised by
        // the submenu's caption.
        if (c.menu != "Banka İşlemleri" && c.submenu != "Banka Raporları")
            continue;
        ++found;
        EXPECT_TRUE(shell::ScreenRegistry::instance().has(c.screen)) << c.caption.toStdString();
    }
    EXPECT_EQ(found, 7);  // three under the bank menu, four bank reports
}

TEST_F(BankViewTest, CardScreenShowsTheTotalsOfTheCurrentCard)
{
    addBank(1, "B1", "Akbank");
    addBank(2, "B2", "Ziraat");
    addMovement(1, "B1", QDate(2026, 1, 5), 1234.5);
    addMovement(2, "B1", QDate(2026, 1, 6), -34.5);
    banks::BankCardDialog d(*ctx);
    ASSERT_NE(d.toolBar()->action("Çıkış"), nullptr);
    ASSERT_NE(d.toolBar()->action("Kaydet"), nullptr);
    // Moving by the tool bar makes the card current the way a user does, and the totals have to
    // follow that move.
    d.toolBar()->action("İlk Kayıt")->trigger();
    // 1234.5 in, 34.5 out, 1200 left; the withdrawal is shown without its sign.
    EXPECT_EQ(d.totalsShown(), QStringList({"1.234,50", "34,50", "1.200,00"}));
    d.toolBar()->action("Sonraki Kayıt")->trigger();
    // Ziraat has no movements, and its totals stay blank instead of showing 0,00.
    EXPECT_EQ(d.totalsShown(), QStringList({"", "", ""}));
    EXPECT_EQ(d.list()->model()->rowCount(), 2);
    d.show();
    testing_support::expectFitsTheScreen(&d);
    testing_support::keepScreenshot(&d, QStringLiteral("frmbanka"));
}

// A bank number longer than its column: the box stops at the column's 20 characters; one longer
// still (the box's limit lifted) makes "Kaydet" say it does not fit, and the totals shown after
// it no longer throw out of the tool bar's click (the program ended there).
TEST_F(BankViewTest, CardWithATooLongNumberIsRefusedAndItsTotalsStayEmpty)
{
    addBank(1, "B1", "Akbank");
    banks::BankCardDialog d(*ctx);
    d.show();
    d.toolBar()->action("Yeni Kayıt")->trigger();
    auto *number = d.findChild<QLineEdit *>("BANKANO");
    ASSERT_NE(number, nullptr);
    QTest::keyClicks(number, "TR12345678901234567890");
    // 22 characters were typed and the box kept the first 20.
    EXPECT_EQ(number->text(), "TR123456789012345678");
    number->clear();
    // 32767 is the usual limit of a QLineEdit. Restoring it lets the whole number through, so that
    // saving has to do the refusing.
    number->setMaxLength(32767);
    QTest::keyClicks(number, "TR12345678901234567890");
    d.toolBar()->action("Kaydet")->trigger();
    // Stops the test when no message came, as the next check reads the first entry.
    ASSERT_EQ(prompt.shown.size(), 1) << prompt.shown.join("|").toStdString();
    EXPECT_TRUE(prompt.shown[0].contains("sığmıyor")) << prompt.shown[0].toStdString();
    EXPECT_EQ(d.totalsShown(), QStringList({"", "", ""}));
    // The card seeded at the start is the only one; the refused card left no row behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKA"), 1);
}

TEST_F(BankViewTest, WithdrawalGridShowsOnlyTheWithdrawnAmountColumn)
{
    addBank(1, "B1", "Akbank");
    // Set before the dialog is built, because the direction decides which amount column the grid's
    // model gets.
    session.OperationKind = "Çıkış";
    session.SelectedBankNo = "B1";
    banks::MovementDialog d(*ctx, true);
    auto *m = d.grid()->model();
    // Columns are looked up by caption, so the checks survive a change of column order.
    QStringList headers;
    for (int c = 0; c < m->columnCount(); ++c)
        headers << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(headers.contains("Çekilen Tutar"));
    // The deposit column is absent from the model itself, not merely hidden in the view.
    EXPECT_FALSE(headers.contains("Yatırılan Tutar"));
    ASSERT_EQ(m->rowCount(), 1);  // the new movement
    EXPECT_EQ(m->index(0, headers.indexOf("Ad Soyad")).data().toString(), "GENEL ÖDEME");
    EXPECT_EQ(m->index(0, headers.indexOf("Banka No")).data().toString(), "B1");

    // Typing an amount into the new row and saving stores it as a withdrawal.
    ASSERT_TRUE(m->setData(m->index(0, headers.indexOf("Çekilen Tutar")), QString("1.250,75")));
    d.show();
    testing_support::keepScreenshot(&d, QStringLiteral("banka_hareket"));
    ASSERT_TRUE(d.logic().save());
    // "1.250,75" is read the Turkish way as 1250.75 and stored as a positive amount; the column,
    // not a sign, marks it as a withdrawal.
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT ALACAKTUTAR FROM BANKAHAREKET WHERE BANKANO = 'B1'").toDouble(), 1250.75);
}

// The grid's date used to turn 31.02.2027 into 28.02.2027 without a word.
TEST_F(BankViewTest, MovementDateIsTakenAsTypedOrRefused)
{
    addBank(1, "B1", "Akbank");
    session.OperationKind = "Giriş";
    session.SelectedBankNo = "B1";
    banks::MovementDialog d(*ctx, true);
    d.show();
    // Offscreen there is no window manager to activate the dialog, and without an active window
    // focusWidget() below would not find the editor.
    QApplication::setActiveWindow(&d);
    QTableView *grid = d.grid();
    const QModelIndex date = grid->model()->index(0, 0);
    // The test addresses the date by column 0, so it first makes sure that this is the date
    // column.
    ASSERT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Ödeme Tarihi");
    const QDate before = date.data(Qt::EditRole).toDate();
    // "told" is the message expected for the typed text, or null when it must be accepted
    // silently. The accepted date comes last because it changes the cell, and the refused cases
    // expect the value it had before.
    const struct {
        const char *typed;
        QDate stored;
        const char *told;
    } cases[] = {
        {"31.02.2027", before, "\"31.02.2027\" geçerli bir tarih değil."},
        {"", before, "Tarih boş bırakılamaz."},
        {"15.03.2027", QDate(2027, 3, 15), nullptr},
    };
    for (const auto &c : cases) {
        prompt.shown.clear();
        grid->setFocus();
        grid->setCurrentIndex(date);
        QTest::keyClick(grid, Qt::Key_F2);
        // F2 opens the cell's editor and gives it the focus, which is how the test gets hold of
        // it.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << c.typed;
        editor->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's item delegate commits a Return through the event loop, so the cell and the message
        // are settled only after this.
        QApplication::processEvents();
        EXPECT_EQ(date.data(Qt::EditRole).toDate(), c.stored) << c.typed;
        if (c.told) {
            ASSERT_EQ(prompt.shown.size(), 1) << c.typed;
            EXPECT_TRUE(prompt.shown[0].startsWith(QString::fromUtf8("message: ") + QString::fromUtf8(c.told))) << c.typed;
            // After a refusal the editor is dismissed, so the next case opens a fresh one with F2.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join("|").toStdString();
        }
    }
}

// The paper and transfer dialogs save with their own "Kaydet": an impossible date still in its box
// used to be stored as the date it showed before, and the dialog closed as if saved.
TEST_F(BankViewTest, PaperAndTransferSaveRefuseAnImpossibleDateStillInItsBox)
{
    addBank(1, "B1", "Akbank");
    // The payment the dialogs start from: student, date, name and amount, which they take from the
    // session.
    session.CurrentStudentId = "12";
    session.PaymentDateText = "2026-03-02";
    session.PaymentName = "Aidat";
    session.setPaymentAmount(1500);
    enum class Screen { Cheque, Note, Transfer };
    const struct {
        Screen screen;
        // The table the screen stores into. Cheque and note share one, which is why the rows are
        // deleted at the end of each pass.
        const char *table;
    } cases[] = {{Screen::Cheque, "CEKSENET"}, {Screen::Note, "CEKSENET"}, {Screen::Transfer, "BANKAHAREKET"}};
    for (const auto &c : cases) {
        prompt.shown.clear();
        std::unique_ptr<QDialog> d;
        if (c.screen == Screen::Transfer) {
            auto t = std::make_unique<banks::TransferDialog>(*ctx);
            ASSERT_TRUE(t->start());
            QComboBox *bank = nullptr;
            // The bank box is recognised by holding B1 among its data, since the test relies on no
            // object name for it.
            for (QComboBox *box : t->findChildren<QComboBox *>())
                if (box->findData("B1") >= 0)
                    bank = box;
            ASSERT_NE(bank, nullptr);
            const int at = bank->findData("B1");
            bank->setCurrentIndex(at);
            // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the
            // choice is announced by hand.
            emit bank->activated(at);
            d = std::move(t);
        } else {
            auto p = std::make_unique<banks::PaperDialog>(*ctx, c.screen == Screen::Cheque ? banks::PaperKind::Cheque
                                                                                              : banks::PaperKind::Note);
            ASSERT_TRUE(p->start());
            // Fills the field that the paper cannot be saved without, the bank for a cheque and
            // the number for a note, so the date is the only thing left to refuse.
            if (c.screen == Screen::Cheque)
                p->findChild<QComboBox *>("BANKANO")->setCurrentText("Akbank T.A.Ş. ");
            else
                QTest::keyClicks(p->findChild<QLineEdit *>("CEKSENETNO"), "S-1");
            d = std::move(p);
        }
        d->show();
        auto *date = d->findChild<shell::NullableDateEdit *>();
        ASSERT_NE(date, nullptr);
        // The text is put into the box without leaving it or pressing Return, so nothing has
        // checked it before the save button is clicked.
        date->setText("31.02.2027");
        QPushButton *save = nullptr;
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == "Kaydet")
                save = b;
        ASSERT_NE(save, nullptr);
        // The count is compared before and after the click, so a row stored with the old date
        // would show.
        const int before = count(QString("SELECT COUNT(*) FROM %1").arg(c.table));
        save->click();
        ASSERT_EQ(prompt.shown.size(), 1) << c.table;
        EXPECT_TRUE(prompt.shown[0].startsWith("message: \"31.02.2027\" geçerli bir tarih değil.")) << prompt.shown[0].toStdString();
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1").arg(c.table)), before) << c.table;
        // The dialog must not have closed as accepted; the same dialog is used below to enter a
        // real date.
        EXPECT_NE(d->result(), int(QDialog::Accepted)) << c.table;

        // The real date is saved.
        prompt.shown.clear();
        date->setText("15.03.2027");
        save->click();
        EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join("|").toStdString();
        EXPECT_EQ(d->result(), int(QDialog::Accepted)) << c.table;
        // The payment date has a different column in the movement table than in the paper table.
        const char *column = c.screen == Screen::Transfer ? "ODETAR" : "TARIHI";
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE %2 = '2027-03-15'").arg(c.table, column)), 1) << c.table;
        // Otherwise the saved cheque would still be there in the note's pass, and the count of
        // rows dated 2027-03-15 would be 2 instead of 1.
        conn().execute(QString("DELETE FROM %1").arg(c.table));
        conn().commit();
    }
}

// Seeded random typing over the movement grid through the real message boxes.
TEST_F(BankViewTest, RandomTypingDoesNotBreakTheMovementGrid)
{
    addBank(1, "B1", "Akbank");
    session.OperationKind = "Giriş";
    session.SelectedBankNo = "B1";
    // Fixed seeds repeat the same keystrokes on each run, so a failure can be reproduced from the
    // seed it prints.
    for (const quint32 seed : {2u, 31u}) {
        // Real message boxes replace the recording prompt here. They are created before the dialog
        // and so outlive it within the pass.
        shell::WidgetPrompt boxes;
        shell::ScreenContext withBoxes{conn(), session, *settings, boxes, nullptr};
        banks::MovementDialog d(withBoxes, true);
        // The dialog takes the prompt through its context, so the prompt can be given its parent
        // only once the dialog exists.
        boxes.setParent(&d);
        d.show();
        QApplication::setActiveWindow(&d);
        d.grid()->setFocus();
        d.grid()->setCurrentIndex(d.grid()->model()->index(0, 0));
        // The typing gets the save command as a callback, so saving can be mixed into the random
        // input.
        testing_support::RandomTyping typing(&d, [&] { d.findChild<shell::RecordToolBar *>()->action("Kaydet")->trigger(); });
        typing.run(seed, 300);
        // Nothing typed may close the dialog; a crash would end the whole run before this line.
        EXPECT_TRUE(d.isVisible()) << seed;
    }
}

TEST_F(BankViewTest, PrintCommandsAndAnEmptyReport)
{
    session.CurrentStudentId = "3";
    session.PaymentDateText = "2026-03-02";
    banks::PaperDialog cheque(*ctx, banks::PaperKind::Cheque);
    ASSERT_TRUE(cheque.start());
    EXPECT_EQ(cheque.printButton()->text(), "Çek Basımı");
    // Printing is offered on a new paper that has not been stored yet.
    EXPECT_TRUE(cheque.printButton()->isEnabled());
    banks::PaperDialog note(*ctx, banks::PaperKind::Note);
    ASSERT_TRUE(note.start());
    EXPECT_EQ(note.printButton()->text(), "Senet Basımı");

    session.ReportMode = 2;
    banks::BankReportDialog reports(*ctx);
    EXPECT_TRUE(reports.reportButton()->isEnabled());
    // A freshly opened report screen starts with the first order.
    EXPECT_EQ(reports.filters().order, 0);
    // Nothing to print: a message and no preview, and the screen stays open.
    EXPECT_FALSE(reports.runReport());
    // No movement was added in this test. Comparing the whole list also shows that the two paper
    // dialogs above gave no message.
    EXPECT_EQ(prompt.shown, QStringList({"information: Seçilen bilgilere uyan banka hareketi bulunamadı."}));
}
