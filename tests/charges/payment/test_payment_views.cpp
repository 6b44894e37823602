// "Ödeme Giriş İşlemi" shown offscreen: its grid, footer and commands, and the document button
// going through the screen registry to a stand-in cheque screen.
#include "charges/payment/paymententry.h"
#include "charges/payment/paymententryview.h"
#include "charges/payment/paymentmodel.h"
#include "charges/payment/register.h"
#include "fixture.h"
#include "session/settings.h"
#include "shell/gridexport.h"
#include "shell/screens.h"
#include "shell/widgetprompt.h"
#include "shell/widgets.h"
#include "support/fuzz.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>

namespace {

using charges::payment::PaymentEntryDialog;
using charges::payment::PaymentEntryLogic;
using charges::payment::PaymentTableModel;
using payment_tests::PaymentFixture;

// Drives the payment entry screen through its real dialog, grid and commands, and compares what it
// shows with what the database holds. A typical test adds payments, loads a PaymentEntryLogic,
// builds the dialog over it and then triggers actions or edits cells. Payments have to be added
// before load() to appear in the grid. Most of the tests answer messages through the fixture's
// prompt; those that type through real message boxes use ScreenWithBoxes. The screen registry is
// shared by the whole binary, so a screen registered in one test is still there in the next.
class PaymentViewsTest : public PaymentFixture {
protected:
    void SetUp() override
    {
        // The context below is built from db, and from settings, so the base runs first and
        // settings are created before ctx.
        PaymentFixture::SetUp();
        settings = std::make_unique<session::Settings>(dir.filePath("velmora.ini"));
        ctx = std::make_unique<shell::ScreenContext>(shell::ScreenContext{db->conn(), s, *settings, prompt, nullptr});
    }
    // Hides the fixture's cell(int, QString) inside this class: this one gives a model index, and
    // the stored value needs the qualified PaymentFixture::cell().
    QModelIndex cell(PaymentTableModel *m, int row, const QString &column)
    {
        return m->index(row, PaymentTableModel::columnOf(column));
    }
    // Declared first and so destroyed last: settings are gone before the folder with their ini
    // file is removed.
    QTemporaryDir dir;
    std::unique_ptr<session::Settings> settings;
    std::unique_ptr<shell::ScreenContext> ctx;

    // The screen shown with the program's real message boxes, as a user meets them.
    struct ScreenWithBoxes {
        // load() runs in the initialiser list, before the dialog is built over the loaded rows.
        // Its result is kept in loaded for the test to assert, because a constructor cannot use
        // ASSERT macros. The print callback does nothing.
        explicit ScreenWithBoxes(PaymentViewsTest &t)
            : context{t.db->conn(), t.s, *t.settings, boxes, nullptr}, logic(t.db->conn(), t.s, boxes),
              loaded(logic.load()), dialog(logic, context, [](charges::payment::ReceiptForm, qint64, QWidget *) {})
        {
            // The boxes are needed for the context and the logic, so they exist before the dialog
            // and can get it as their parent only now.
            boxes.setParent(&dialog);
            dialog.show();
            // Tests that type look up QApplication::focusWidget(), which depends on the window
            // being active.
            QApplication::setActiveWindow(&dialog);
        }
        // The order of these members matters, as they are initialised from top to bottom: context
        // and logic take boxes, loaded calls logic, and dialog takes logic and context.
        // Destruction runs the other way, dialog first.
        shell::WidgetPrompt boxes;
        shell::ScreenContext context;
        PaymentEntryLogic logic;
        bool loaded;
        PaymentEntryDialog dialog;
    };
};

// The entry grid to a file: its visible data columns as shown, the amounts and dates as shown.
TEST_F(PaymentViewsTest, EntryGridExportsItsShownColumns)
{
    addPayment(1, 5, QDate(2025, 2, 28), 1500, "1", 118);
    PaymentEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    PaymentEntryDialog dialog(logic, *ctx, [](charges::payment::ReceiptForm, qint64, QWidget *) {});
    dialog.show();
    QApplication::processEvents();
    const QString file = dir.filePath("odemeler.csv");
    ASSERT_TRUE(shell::exportGrid(dialog.grid()->view(), shell::TableFormat::Csv, file).written);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first three bytes, the length of a UTF-8 byte order mark, come before the heading and
    // are cut off so that "Ay" compares equal.
    const QStringList lines = QString::fromUtf8(f.readAll().mid(3)).split("\r\n");
    ASSERT_EQ(lines.size(), 3);  // heading, the payment, the end of the last line
    // Twelve headings against the thirteen visible grid columns: the one with an empty heading,
    // between "Ödeme Tipi" and "Fiyatı", is not exported.
    EXPECT_EQ(lines[0], "Ay;Ödeme Tarihi;Ödeme Türü;Ödeme Adı;Ödeme Tipi;Fiyatı;Birimi;Kur;Tutar;Oran;Makbuz No;Açıklama");
    const QStringList row = lines[1].split(';');
    // Guards the indexes below. A plain split is enough because no value in this row contains a
    // semicolon.
    ASSERT_EQ(row.size(), 12);
    // The month belongs to the payment date, 28.02.2025; addPayment() passes no month.
    EXPECT_EQ(row[0], "Şubat");
    EXPECT_EQ(row[1], "28.02.2025");
    EXPECT_EQ(row[3], "Aylık Eğitim Ücreti");
    EXPECT_EQ(row[8], "1.500,00");
    EXPECT_EQ(row[10], "118");
}

TEST_F(PaymentViewsTest, GridShowsTheVisibleColumnsInOrderAndTheFooter)
{
    addPayment(1, 5, QDate(2025, 2, 28), 1500, "1", 118);
    // Type 9 is not among the seeded types, so this row has no type name to show.
    addPayment(2, 5, QDate(2025, 3, 1), 250.5, "9");
    PaymentEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    PaymentEntryDialog dialog(logic, *ctx, [](charges::payment::ReceiptForm, qint64, QWidget *) {});
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "Ödeme Giriş İşlemi");
    EXPECT_EQ(dialog.tabs()->tabText(0), "Üye Bilgileri");
    EXPECT_EQ(dialog.tabs()->tabText(1), "Ödeme Girişi");
    // The number shown is CARIKODU (105), not the card's SIRA (5).
    EXPECT_EQ(dialog.studentField("Öğrenci No")->text(), "105");
    // The field captioned "Grubu" shows OZEL_KODU3 ("Tam Gün"); the card's GRUBU column holds
    // "Papatyalar".
    EXPECT_EQ(dialog.studentField("Grubu")->text(), "Tam Gün");

    QStringList visible;
    QTableView *view = dialog.grid()->view();
    // Walks the columns in model order, so the list checks the order of the model as well as which
    // columns are hidden.
    for (int c = 0; c < dialog.model()->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            visible << dialog.model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(visible, (QStringList{"Ay", "Ödeme Tarihi", "Ödeme Türü", "Ödeme Adı", "Ödeme Tipi", "", "Fiyatı", "Birimi",
                                    "Kur", "Tutar", "Oran", "Makbuz No", "Açıklama"}));
    for (const char *hidden : {"SIRA", "VADETAR", "EVRAKNO", "TUR", "BANKNO", "BANKHESAP", "ISLEMTUR", "ODEDI"})
        EXPECT_TRUE(view->isColumnHidden(PaymentTableModel::columnOf(hidden))) << hidden;
    EXPECT_EQ(cell(dialog.model(), 0, "OZELKOD").data().toString(), "Şubat");
    EXPECT_EQ(cell(dialog.model(), 0, "ODEMEAD").data().toString(), "Aylık Eğitim Ücreti");
    EXPECT_EQ(cell(dialog.model(), 1, "ODEMEAD").data().toString(), "");
    EXPECT_EQ(cell(dialog.model(), 0, "MAKBUZNO").data().toString(), "118");
    // 1500 + 250.5; the row without a known type counts too.
    EXPECT_EQ(dialog.grid()->footerText(PaymentTableModel::columnOf("TUTAR")), "1.750,50");
    EXPECT_EQ(dialog.grid()->footerText(PaymentTableModel::columnOf("DEKONTNO")), "Toplam");
    EXPECT_EQ(dialog.grid()->footerText(0), "");

    // Forms printed here are enabled; the receipt screens of later subsystems are not yet.
    for (const char *enabled : {"Makbuz Bas (1 li)", "Makbuz Bas (2 li) Özel 2", "Makbuz Bas (3 li) ", "Makbuz Bas Özel",
                                "Makbuz Bas 1 İngilizce", "Makbuz Bas 2 İngilizce"})
        EXPECT_TRUE(dialog.action(QString::fromUtf8(enabled))->isEnabled()) << enabled;
    // "Makbuz Bas (3 li)" here and "Makbuz Bas (3 li) " among the enabled ones are two commands
    // that differ by the blank at the end, so captions must not be trimmed. These five stay
    // disabled only while their receipt screens are unregistered.
    for (const char *disabled : {"Makbuz Bas (2 li)", "Makbuz Bas (3 li)", "Toplu Makbuz Basımı", "Tahakkuk Makbuzu",
                                 "Makbuz Bas (2 li) Özel"})
        EXPECT_FALSE(dialog.action(QString::fromUtf8(disabled))->isEnabled()) << disabled;
    // The six enabled and five disabled commands together.
    EXPECT_EQ(dialog.receiptMenu()->actions().size(), 11);
}

// "Kur" with a letter in it, then Enter, used to crash the screen (the refusal's message box ran
// while the grid moved the focus): the message comes, the editor stays, nothing of the row is lost.
TEST_F(PaymentViewsTest, WrongRateAndEnterKeepTheEditor)
{
    addPayment(1, 5, QDate(2025, 2, 28), 100, "1");
    ScreenWithBoxes screen(*this);
    ASSERT_TRUE(screen.loaded);
    PaymentEntryDialog &dialog = screen.dialog;
    // Has to exist before the wrong value is entered: a modal box would otherwise hold the test
    // until someone closed it.
    testing_support::MessageBoxCloser closer;
    QTableView *view = dialog.grid()->view();
    // A valid edit made first, replacing "Mart taksidi", to see that the refusal later does not
    // undo it.
    testing_support::typeIntoCell(view, cell(dialog.model(), 0, "ACIKLAMA"), "Nisan");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    testing_support::typeIntoCell(view, cell(dialog.model(), 0, "KUR"), "3,5a");
    // Remembered so that the check after the refusal can tell the same editor from a newly opened
    // one.
    QWidget *editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_Return);
    // Gives the event loop time for work that was queued by the key press.
    QTest::qWait(50);
    EXPECT_EQ(closer.texts, QStringList{"\"3,5a\" geçerli bir sayı değil."});
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(cell(dialog.model(), 0, "ACIKLAMA").data().toString(), "Nisan");
    static_cast<QLineEdit *>(editor)->setText("3,5");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(50);
    // EditRole gives the number itself, so the check does not depend on how the rate is displayed.
    EXPECT_DOUBLE_EQ(cell(dialog.model(), 0, "KUR").data(Qt::EditRole).toDouble(), 3.5);
}

// Seeded random typing over the payment grid through the real message boxes.
TEST_F(PaymentViewsTest, RandomTypingDoesNotBreakTheScreen)
{
    addPayment(1, 5, QDate(2025, 2, 28), 100, "1");
    // Fixed seeds make a failure repeatable, and the seed is added to the failure message. Each
    // pass opens a new screen on the same database, so rows saved in one pass are there in the
    // next.
    for (const quint32 seed : {5u, 17u, 123u}) {
        ScreenWithBoxes screen(*this);
        ASSERT_TRUE(screen.loaded);
        PaymentEntryDialog &dialog = screen.dialog;
        dialog.grid()->view()->setFocus();
        // Gives the typing a defined starting cell.
        dialog.grid()->view()->setCurrentIndex(cell(dialog.model(), 0, "FIYATI"));
        testing_support::RandomTyping typing(&dialog, [&] { dialog.action("Kaydet")->trigger(); });
        typing.run(seed, 300);
        EXPECT_TRUE(dialog.isVisible()) << seed;
        // However the typing goes, student 5 must still have at least one stored payment.
        EXPECT_GE(count("SELECT COUNT(*) FROM ODEME WHERE KARTID = 5"), 1) << seed;
    }
}

TEST_F(PaymentViewsTest, ReceiptCommandPrintsTheFocusedRow)
{
    addPayment(1, 5, QDate(2025, 2, 28), 1500, "1");
    addPayment(2, 5, QDate(2025, 3, 1), 250.5, "1");
    PaymentEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    QList<std::pair<charges::payment::ReceiptForm, qint64>> printed;
    PaymentEntryDialog dialog(logic, *ctx, [&](charges::payment::ReceiptForm f, qint64 id, QWidget *) { printed << std::pair{f, id}; });
    dialog.show();
    // The second row is made current, so a command that simply took the first row would print id 1
    // instead of 2.
    dialog.grid()->view()->setCurrentIndex(cell(dialog.model(), 1, "FIYATI"));
    QApplication::processEvents();
    dialog.action("Makbuz Bas 2 İngilizce")->trigger();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].first, charges::payment::ReceiptForm::E);
    EXPECT_EQ(printed[0].second, 2);
}

// The receipt is laid out from the stored row: a price typed and not yet saved is posted first.
TEST_F(PaymentViewsTest, ReceiptPrintsTheRowAsTypedNotAsLastSaved)
{
    // Stored with amount 0, so a receipt printed before the typed price is posted would read 0 and
    // not 500.
    addPayment(1, 5, QDate(2025, 2, 28), 0, "1");
    PaymentEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    QVariant storedWhenPrinted;
    PaymentEntryDialog dialog(logic, *ctx, [&](charges::payment::ReceiptForm, qint64 id, QWidget *) {
        // Reads the database at the moment of printing; a check after the trigger could not tell
        // whether the row was posted before or after it.
        storedWhenPrinted = db->conn().scalar("SELECT TUTAR FROM ODEME WHERE SIRA = :S", {{"S", id}});
    });
    dialog.show();
    QApplication::processEvents();
    ASSERT_TRUE(dialog.model()->setData(cell(dialog.model(), 0, "FIYATI"), 500, Qt::EditRole));
    dialog.action("Makbuz Bas (1 li)")->trigger();
    EXPECT_DOUBLE_EQ(storedWhenPrinted.toDouble(), 500);
    // The test sets FIYATI alone, so TUTAR must have followed it in the model too.
    EXPECT_DOUBLE_EQ(cell(dialog.model(), 0, "TUTAR").data(Qt::EditRole).toDouble(), 500);
}

TEST_F(PaymentViewsTest, ChequeButtonPostsOpensTheChequeScreenAndTakesItsAmount)
{
    PaymentEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());  // stores the first row
    // A stand-in for the cheque screen: it sees the row stored and hands back an amount.
    QVariant storedPrice;
    QString rowId;
    // Stands in for both directions of the exchange: it reads the row id from the session and
    // leaves an amount and a receipt number there for the dialog to pick up.
    shell::ScreenRegistry::instance().add("Çek İşlemi", [&](shell::ScreenContext &c, const shell::Command &) {
        storedPrice = c.conn.scalar("SELECT FIYATI FROM ODEME WHERE SIRA = 1");
        rowId = c.session.PaymentRowId;
        c.session.setPaymentAmount(640);
        c.session.ReceiptNo = "55";
    });
    PaymentEntryDialog dialog(logic, *ctx, {});
    dialog.show();
    QApplication::processEvents();
    PaymentTableModel *m = dialog.model();
    QTableView *view = dialog.grid()->view();
    view->setCurrentIndex(cell(m, 0, "FIYATI"));
    ASSERT_TRUE(m->setData(cell(m, 0, "FIYATI"), 100.0));
    // With "Çek" as the document kind, the button leads to the screen registered as "Çek İşlemi".
    ASSERT_TRUE(m->setData(cell(m, 0, "DEKONTNO"), QString("Çek")));
    view->setCurrentIndex(cell(m, 0, PaymentTableModel::DocumentColumn));
    dialog.pressDocumentButton();
    // The price typed above was already in the database when the cheque screen opened.
    EXPECT_DOUBLE_EQ(storedPrice.toDouble(), 100.0);
    EXPECT_EQ(rowId, "1");
    // The returned 640 replaces the 100 in both price and total, and the cursor goes back to the
    // price.
    EXPECT_EQ(cell(m, 0, "FIYATI").data().toString(), "640,00");
    EXPECT_EQ(cell(m, 0, "TUTAR").data().toString(), "640,00");
    EXPECT_EQ(cell(m, 0, "MAKBUZNO").data().toString(), "55");
    EXPECT_EQ(view->currentIndex().column(), PaymentTableModel::columnOf("FIYATI"));
    dialog.action("Kaydet")->trigger();
    // Qualified because the cell() of this class returns a model index; this reads the stored
    // value.
    EXPECT_DOUBLE_EQ(PaymentFixture::cell(1, "TUTAR").toDouble(), 640.0);
    EXPECT_EQ(prompt.count("information: Ödeme Bilgileri Kayıt Edildi"), 1);
}

TEST_F(PaymentViewsTest, NumberButtonAndNewRecordFromTheToolBar)
{
    // Belongs to card 0, so the grid of student 5 does not show it and its one row is the one
    // load() created. Its receipt number still counts: the next number is 117 + 1 = 118.
    addPayment(1, 0, QDate(2025, 1, 2), 10, "1", 117);
    PaymentEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    PaymentEntryDialog dialog(logic, *ctx, {});
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(dialog.model()->rowCount(), 1);
    dialog.action("Yeni Kayıt")->trigger();
    ASSERT_EQ(dialog.model()->rowCount(), 2);
    // The view has to follow the logic to the new record, since the number button fills the
    // current row.
    EXPECT_EQ(dialog.grid()->view()->currentIndex().row(), logic.currentIndex());
    dialog.pressReceiptNumberButton();
    EXPECT_EQ(cell(dialog.model(), logic.currentIndex(), "MAKBUZNO").data().toString(), "118");
}

TEST_F(PaymentViewsTest, RegisteredUnderTheCaptionTheStudentCardOpens)
{
    charges::payment::registerScreens();
    EXPECT_TRUE(shell::ScreenRegistry::instance().has("Ödeme Giriş İşlemi"));
    // Without a student the screen says so and writes nothing.
    s.CurrentStudentId = "0";
    // open() reports that the screen was found, even though nothing but the message appears.
    EXPECT_TRUE(shell::ScreenRegistry::instance().open("Ödeme Giriş İşlemi", *ctx, shell::Command{}));
    EXPECT_EQ(prompt.count("message: " + PaymentEntryLogic::noStudentMessage()), 1);
    // With a student, load() stores a first row in an empty list; zero rows show that it did not
    // happen here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME"), 0);
}

}  // namespace

// The screen fits 1366 x 768, opens centred, and its footer sum sits under its column.
TEST_F(PaymentViewsTest, ScreenFitsAndItsFooterSumSitsUnderItsColumn)
{
    addPayment(1, 5, QDate(2025, 2, 28), 1500, "1", 118);
    ScreenWithBoxes screen(*this);
    ASSERT_TRUE(screen.loaded);
    auto &dialog = screen.dialog;
    QApplication::processEvents();
    // Measured at the size the dialog opened with, before the resize below.
    testing_support::expectFitsTheScreen(&dialog);
    dialog.resize(1300, 620);  // as it opens on a 1366 x 768 screen
    // The grid is on the second tab; it is brought to the front and the events are processed so
    // that header and footer are laid out before their positions are compared.
    dialog.tabs()->setCurrentWidget(dialog.grid());
    QApplication::processEvents();
    testing_support::keepScreenshot(&dialog, "frmodeme");
    testing_support::expectFooterUnderColumn(dialog.grid(), PaymentTableModel::columnOf("TUTAR"));
}

// Once the receipt screens are there, their commands are enabled and open them with the form
// (ReportMode) and the focused row's student (ReceiptStudentId). Runs last: the stand-ins stay
// registered for the rest of the binary.
namespace {
TEST_F(PaymentViewsTest, ReceiptScreenCommandsOpenTheirScreensWithFormAndStudent)
{
    PaymentEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    QList<QPair<QString, int>> opened;
    for (const char *screen : {"Makbuz Basımı", "Tahakkuk Makbuzu"}) {
        const QString name = QString::fromUtf8(screen);
        shell::ScreenRegistry::instance().add(name, [&opened, name](shell::ScreenContext &c, const shell::Command &) {
            EXPECT_EQ(c.session.ReceiptStudentId, 5);
            opened.append({name, c.session.ReportMode});
        });
    }
    PaymentEntryDialog dialog(logic, *ctx, {});
    for (const char *caption : {"Makbuz Bas (3 li)", "Makbuz Bas (2 li)", "Toplu Makbuz Basımı", "Makbuz Bas (2 li) Özel",
                                "Tahakkuk Makbuzu"}) {
        QAction *a = dialog.action(QString::fromUtf8(caption));
        // Triggering a disabled QAction does nothing, so without this check a disabled command
        // would show up merely as a missing entry in opened.
        ASSERT_TRUE(a->isEnabled()) << caption;
        a->trigger();
    }
    // One screen serves four commands and tells them apart by ReportMode. Mode 4 occurs twice, so
    // the mode has a meaning only together with the screen's name.
    const QList<QPair<QString, int>> expected{
        {"Makbuz Basımı", 1}, {"Makbuz Basımı", 2}, {"Makbuz Basımı", 3}, {"Makbuz Basımı", 4}, {"Tahakkuk Makbuzu", 4}};
    EXPECT_EQ(opened, expected);
}
}  // namespace
