// "Fatura İşlemi" offscreen: its commands find it, it fits the screen, and the lines grid takes
// typed cells through the line rules.
#include "invoices/invoicelistview.h"
#include "invoices/invoicelogic.h"
#include "invoices/invoiceprint.h"
#include "invoices/invoiceview.h"
#include "invoices/register.h"

#include "reports/designer.h"
#include "reports/templateparser.h"
#include "reports/view/designerwindow.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/commands.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/widgets.h"
#include "support/fakeprompt.h"
#include "support/screenshot.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Drives the invoice dialogs and the report designer with synthetic keys, clicks and toolbar
// actions, then checks the widgets, the logic behind them and the stored rows. The messages a
// screen raises are collected in prompt.shown, so a test can compare their exact text.
class InvoiceViewTest : public ::testing::Test {
protected:
    // The context is built last because it takes the open connection and dereferences settings;
    // both must exist by then.
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        settings = std::make_unique<session::Settings>(dir.filePath("velmora.ini"));
        ctx = std::make_unique<shell::ScreenContext>(shell::ScreenContext{db->conn(), session, *settings, prompt, nullptr});
    }
    db::Connection &conn() { return db->conn(); }

    // Turkish letters as the keyboard sends them (QTest's own keys are ASCII only).
    static void typeText(QWidget *w, const QString &text)
    {
        // The target is looked up again for each letter: the first key typed on a grid cell opens
        // an editor that takes the focus, and the rest must go there. `w` receives a key just when
        // nothing has the focus.
        for (const QChar ch : text) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
            if (ch.unicode() < 128)
                QTest::keyClick(target, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    // Types `text` into the cell and presses Enter, as the user does.
    static void typeInto(QTableView *view, int row, int column, const QString &text)
    {
        // Typing starts the edit in the current cell, so focus and current index are set before
        // the first key.
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, column));
        typeText(view, text);
        QWidget *editor = QApplication::focusWidget();
        // A failed ASSERT leaves this helper alone; the calling test goes on with the failure
        // recorded.
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Members are destroyed from the bottom up: ctx goes before the session, prompt, settings and
    // database it was built from, and the settings go before the directory that holds their file.
    std::unique_ptr<testing_support::TestDatabase> db;
    QTemporaryDir dir;
    std::unique_ptr<session::Settings> settings;
    testing_support::FakePrompt prompt;
    session::Session session;
    std::unique_ptr<shell::ScreenContext> ctx;
};

TEST_F(InvoiceViewTest, BothBooksOpenTheInvoiceScreen)
{
    invoices::registerScreens();
    // The count keeps the test from passing on an empty loop: if a caption changed in the command
    // table, no screen would be looked up and `found` would stay below 2.
    int found = 0;
    for (const shell::Command &c : shell::commandTable())
        if (c.caption == "Alış Fatura İşlemleri" || c.caption == "Satış Fatura İşlemleri") {
            ++found;
            EXPECT_TRUE(shell::ScreenRegistry::instance().has(c.screen)) << c.caption.toStdString();
        }
    EXPECT_EQ(found, 2);
}

// "Fatura Basım İşlemi" on a book without invoices did nothing and said nothing.
TEST_F(InvoiceViewTest, PrintingAnEmptyBookSaysThereIsNoInvoice)
{
    invoices::registerScreens();
    session.OperationKind = invoices::purchaseBook();
    bool shown = false;
    // open() runs a modal dialog and returns when it closes, so the clicks have to be queued
    // beforehand; the timer fires inside the dialog's own event loop.
    QTimer::singleShot(50, [&] {
        auto *d = qobject_cast<invoices::InvoiceDialog *>(QApplication::activeModalWidget());
        // With another window on top, or none, the lambda does nothing and `shown` stays false,
        // which fails the test below instead of dereferencing null.
        if (!d)
            return;
        shown = true;
        d->toolBar()->action("Fatura Basım İşlemi")->trigger();
        // Leaving the dialog is what lets open() return.
        d->toolBar()->action("Çıkış")->trigger();
    });
    ASSERT_TRUE(shell::ScreenRegistry::instance().open(invoices::InvoiceDialog::caption(), *ctx, shell::Command{}));
    EXPECT_TRUE(shown);
    // Comparing the whole list also proves that the message came once and that nothing else was
    // said.
    EXPECT_EQ(prompt.shown, QStringList{"message: " + invoices::InvoiceLogic::noInvoiceMessage()});
}

TEST_F(InvoiceViewTest, LinesTakeTypedCellsThroughTheLineRules)
{
    // The student's own name and KIRACIADSOYAD differ on purpose: the invoice title must come from
    // the second, the AD field from ADI.
    seed::student(conn(), 1, {{"CARIKODU", 101}, {"ADI", "İlker"}, {"SOYADI", "Öztürk"}, {"KIRACIADSOYAD", "Şule Öztürk"}});
    conn().commit();
    invoices::InvoiceLogic logic(conn(), prompt, invoices::salesBook());
    logic.load();
    invoices::InvoiceDialog d(logic, *ctx, {});
    d.show();
    QApplication::setActiveWindow(&d);
    testing_support::expectFitsTheScreen(&d);
    // The commands of later pieces are shown, disabled, until they are given.
    d.toolBar()->action("Yeni Kayıt")->trigger();
    // The book was empty, so the new invoice gets id 1 and delivery number 1.
    ASSERT_EQ(logic.currentId(), 1);
    EXPECT_EQ(d.editor("TESLIMNO")->text(), "1");

    // The student by the number typed and Enter; the focus goes on to the invoice number.
    d.editor("CARIKOD")->setFocus();
    typeText(d.editor("CARIKOD"), "101");
    QTest::keyClick(d.editor("CARIKOD"), Qt::Key_Return);
    EXPECT_EQ(d.editor("UNVANI")->text(), "Şule Öztürk");
    EXPECT_EQ(d.editor("AD")->text(), "İlker");
    EXPECT_EQ(QApplication::focusWidget(), d.editor("FATURANO"));

    // Enter walks the header and from its last field into the lines.
    d.editor("VERGI_DAIRESI")->setFocus();
    QTest::keyClick(d.editor("VERGI_DAIRESI"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.editor("VERGI_NO"));
    QTest::keyClick(d.editor("VERGI_NO"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.linesView());

    QTableView *view = d.linesView();
    // Column positions in the lines grid; column 1, used as a plain number below, takes the line's
    // text.
    const int quantity = 2, price = 3, vat = 4, amount = 5;
    typeInto(view, 0, 1, "Kırtasiye Ücreti");
    // A refused text must give its message and leave MIKTARI null, not 0.
    typeInto(view, 0, quantity, "üç");
    EXPECT_EQ(prompt.shown.last(), "message: Miktar tam sayı olmalıdır: \"üç\"");
    // Escape drops the refused text, so the next typeInto starts from a clean cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(logic.lines().value("MIKTARI").isNull());
    typeInto(view, 0, quantity, "3");
    typeInto(view, 0, price, "yüz");
    EXPECT_EQ(prompt.shown.last(), "message: \"yüz\" geçerli bir sayı değil.");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(logic.lines().value("FIYATI").isNull());
    typeInto(view, 0, price, "100");
    // 150 is a whole number but outside 0 to 100, so it is the range that refuses it here, not the
    // number format.
    typeInto(view, 0, vat, "150");
    EXPECT_EQ(prompt.shown.last(), "message: KDV oranı 0 ile 100 arasında tam sayı olmalıdır: \"150\"");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    typeInto(view, 0, vat, "18");
    // 3 x 100 = 300, plus 18 % VAT (54) gives 354, shown with a decimal comma. With a single line
    // the footer total is the same.
    EXPECT_EQ(view->model()->index(0, amount).data().toString(), "354,00");
    EXPECT_EQ(d.linesGrid()->footerText(amount), "354,00");
    // A fixed size keeps the screenshots comparable; the events are processed so that the new
    // layout is in place before the picture is taken.
    d.resize(1260, 700);
    QApplication::processEvents();
    testing_support::keepScreenshot(&d, "fatura_islemi");

    d.toolBar()->action("Kaydet")->trigger();
    EXPECT_TRUE(prompt.shown.contains("information: Fatura Bilgileri Kayıt Edildi"));
    // Read back from the tables, the amount is the number 354, not the formatted text of the grid.
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT TUTARI FROM FATURADETAY WHERE SIRA = 1").toDouble(), 354);
    EXPECT_EQ(conn().scalar("SELECT UNVANI FROM FATURA WHERE SIRA = 1").toString(), "Şule Öztürk");
}

TEST_F(InvoiceViewTest, ListScreenTakesTheStudentAndMovesToTheDates)
{
    seed::student(conn(), 1, {{"CARIKODU", 101}, {"ADI", "Çağla"}, {"SOYADI", "Işık"}, {"KIRACIADSOYAD", "Ayşe Işık"}});
    conn().commit();
    invoices::InvoiceListDialog d(*ctx, invoices::InvoiceListMode::ByStudent);
    d.show();
    QApplication::setActiveWindow(&d);
    testing_support::expectFitsTheScreen(&d);
    EXPECT_EQ(d.windowTitle(), "Fatura Sorgula");
    // One student is seeded, so choosing 0 must fill all four fields from that card and pass the
    // focus to the first date.
    d.chooseStudent(0);
    EXPECT_EQ(d.studentNumber()->text(), "101");
    EXPECT_EQ(d.parentName()->text(), "Ayşe Işık");
    EXPECT_EQ(d.name()->text(), "Çağla");
    EXPECT_EQ(d.surname()->text(), "Işık");
    EXPECT_EQ(QApplication::focusWidget(), d.dateFrom());
    // Typed without separators, read as day, month, year: 1 October 2026. The second date is typed
    // with dots, and both forms must give a date. The keys follow the focus, so Enter has to move
    // it between the two.
    typeText(d.dateFrom(), "01102026");
    QTest::keyClick(d.dateFrom(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.dateTo());
    typeText(d.dateTo(), "31.10.2026");
    QTest::keyClick(d.dateTo(), Qt::Key_Return);
    const invoices::InvoiceListFilters f = d.filters();
    EXPECT_EQ(f.from, QDate(2026, 10, 1));
    EXPECT_EQ(f.to, QDate(2026, 10, 31));
    EXPECT_EQ(f.studentNumber, "101");
    testing_support::keepScreenshot(&d, "fatura_sorgula");
}

TEST_F(InvoiceViewTest, DesignerMovesWithMouseAndKeysUndoesPreviewsAndSaves)
{
    // No design has been saved in the temporary directory yet, so this is the layout used without
    // one; the last check of the test loads from the same directory after saving.
    const invoices::InvoiceLayout layout = invoices::loadInvoiceLayout(dir.path());
    reports::TemplateDesign design(layout.layout);
    const QString path = invoices::designFilePath(dir.path());
    int previews = 0;
    // The preview callback just counts its calls, so no preview window opens.
    reports::DesignerWindow w(design, path, prompt, [&](const reports::ReportTemplate &, QWidget *) { ++previews; });
    w.show();
    QApplication::setActiveWindow(&w);
    testing_support::expectFitsTheScreen(&w);

    // A default ObjectRef is not valid, so the ASSERT after the loops catches a layout without
    // Memo14.
    reports::ObjectRef memo;
    for (int b = 0; b < design.reportTemplate().bands.size(); ++b)
        for (int i = 0; i < design.reportTemplate().bands[b].objects.size(); ++i)
            if (design.reportTemplate().bands[b].objects[i].name == "Memo14")
                memo = {b, i};
    ASSERT_TRUE(memo.isValid());
    // Taken before any move. The later drag presses the same pixel, which still lies inside the
    // memo after it has moved by 1 and grown by 1.
    const QPoint centre = w.page()->toPixels(design.objectRect(memo).center()).toPoint();
    // Tab goes from object to object; a click takes the one under it.
    w.page()->setFocus();
    // With nothing selected yet, Tab takes the first object of the first band.
    QTest::keyClick(w.page(), Qt::Key_Tab);
    EXPECT_EQ(design.selection(), (reports::ObjectRef{0, 0}));
    QTest::mouseClick(w.page(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(design.selection(), memo);
    EXPECT_EQ(static_cast<QLineEdit *>(w.property("Metin"))->text(), "Yalnız");
    // A copy, not a reference: the rectangle in the design changes below and is compared with this
    // one.
    const QRectF start = design.object(memo)->rect;

    // An arrow key moves the object by 1 and Shift with an arrow resizes it by 1. They make two
    // separate undo steps, and the panel's X field must follow the move.
    QTest::keyClick(w.page(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(design.object(memo)->rect.x(), start.x() + 1);
    EXPECT_DOUBLE_EQ(static_cast<QDoubleSpinBox *>(w.property("X"))->value(), start.x() + 1);
    QTest::keyClick(w.page(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(design.object(memo)->rect.height(), start.height() + 1);

    // A drag of about 10 mm down-right is one step of undo.
    QTest::mousePress(w.page(), Qt::LeftButton, {}, centre);
    // Five moves of 2 along x make a drag of 10. Added to the 1 from the arrow key this gives
    // start + 11; the tolerance of 0.5 absorbs the rounding to whole pixels.
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(w.page(), centre + (w.page()->toPixels({2.0 * i, 0}).toPoint()));
    QTest::mouseRelease(w.page(), Qt::LeftButton, {}, centre + w.page()->toPixels({10, 0}).toPoint());
    EXPECT_NEAR(design.object(memo)->rect.x(), start.x() + 11, 0.5);
    // One undo takes back all five mouse moves and leaves the arrow key's 1. The next two take
    // back the resize and the move, which restores the start exactly; redo then brings the move
    // back.
    w.action("Geri Al")->trigger();
    EXPECT_DOUBLE_EQ(design.object(memo)->rect.x(), start.x() + 1);
    w.action("Geri Al")->trigger();
    w.action("Geri Al")->trigger();
    EXPECT_EQ(design.object(memo)->rect, start);
    w.action("Yinele")->trigger();
    EXPECT_DOUBLE_EQ(design.object(memo)->rect.x(), start.x() + 1);

    // The text typed in the panel, a wrong expression refused with a message.
    auto *text = static_cast<QLineEdit *>(w.property("Metin"));
    text->setText("Toplam [SUM(fatura.");
    // setText does not emit editingFinished, so the signal is sent by hand to make the panel apply
    // the text.
    emit text->editingFinished();
    EXPECT_TRUE(prompt.shown.last().startsWith("message: Metin kullanılamıyor")) << prompt.shown.last().toStdString();
    text->setText("Yalnız:");
    emit text->editingFinished();

    // A double click on an empty place of a band adds a text there.
    const int masterBand = 1;
    const QRectF master = design.bandRect(masterBand);
    // The new object is appended, so its index equals the old count, and the selection must point
    // to it.
    const int before = int(design.reportTemplate().bands[masterBand].objects.size());
    QTest::mouseDClick(w.page(), Qt::LeftButton, {}, w.page()->toPixels(master.topLeft() + QPointF(109, 1)).toPoint());
    ASSERT_EQ(design.reportTemplate().bands[masterBand].objects.size(), before + 1);
    EXPECT_EQ(design.selection(), (reports::ObjectRef{masterBand, before}));
    w.action("Geri Al")->trigger();
    EXPECT_EQ(design.reportTemplate().bands[masterBand].objects.size(), before);

    w.action("Önizleme")->trigger();
    EXPECT_EQ(previews, 1);
    w.resize(1300, 720);
    QApplication::processEvents();
    testing_support::keepScreenshot(&w, "fatura_dizayn");
    w.action("Kaydet")->trigger();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QString error;
    // The saved file is parsed again rather than compared as text: what counts is that all bands
    // survive the round trip. The background is not part of the bands and is checked apart.
    const auto reloaded = reports::parseTemplate(saved.readAll(), &error);
    ASSERT_TRUE(reloaded.has_value()) << error.toStdString();
    EXPECT_EQ(reloaded->bands, design.reportTemplate().bands);
    EXPECT_EQ(reloaded->background.file, "fatura_zemin.png");
    EXPECT_FALSE(design.isModified());
    // The saved design is what the invoice prints with now.
    EXPECT_TRUE(invoices::loadInvoiceLayout(dir.path()).fromDesignFile);
}

}  // namespace
