// The preview window: paging, zoom, find and export, on the offscreen platform.
#include "reporthelpers.h"

#include "reports/view/previewwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace report_test;

namespace {

// The sizes here fix the page arithmetic of the tests below: a 100 mm page less two 10 mm margins
// leaves 80 mm, the footer takes 5, and the remaining 75 mm hold 15 rows of 5 mm. Changing one of
// them moves the page counts and the pages on which matches are found.
const char *const PreviewTemplate = R"(<report title="Liste">
  <page size="100x100" margins="10"/>
  <band type="master" dataset="liste" height="5">
    <text x="0" y="0" w="60" h="5">[liste."AD"]</text>
  </band>
  <band type="pagefooter" height="5"><text x="0" y="0" w="80" h="5">Sayfa [PAGE] / [PAGES]</text></band>
</report>)";

// Until the window has laid out every page in the background.
void waitForLayout(reports::Document &doc)
{
    // Layout goes on from the event loop, so the loop has to run here for isComplete() to become
    // true. After ten seconds this gives up without failing; a caller that depends on the full
    // count checks isComplete() itself.
    QElapsedTimer t;
    t.start();
    while (!doc.isComplete() && t.elapsed() < 10000)
        QCoreApplication::processEvents();
}

TEST(Preview, ShowsTheFirstPageThenCountsTheRestInTheBackground)
{
    // 2000 rows at 15 a page make 133 full pages and one of 5 rows. A count below 100 right after
    // construction therefore proves that layout is still under way.
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(2000)}});
    reports::PreviewWindow w(*doc);
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_LT(doc->pagesLaidOut(), 100);  // the window did not wait for the whole report
    waitForLayout(*doc);
    ASSERT_TRUE(doc->isComplete());
    EXPECT_EQ(w.pageLabelText(), "1 / 134");  // 15 rows a page
    // Calls number pages from 0 and the label from 1, so 133 is the last of 134.
    w.setCurrentPage(133);
    EXPECT_EQ(w.pageLabelText(), "134 / 134");
    w.setCurrentPage(134);  // past the end: stays
    EXPECT_EQ(w.currentPage(), 133);
}

// The export dialog used to open in whatever folder the program was started from.
TEST(Preview, ExportDialogOpensInTheDataFolder)
{
    QTemporaryDir data;
    // The folder is static and outlives this window, which is why it is emptied again before the
    // result is checked.
    reports::PreviewWindow::setExportFolder(data.path());
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(3)}});
    reports::PreviewWindow w(*doc);
    w.show();
    QAction *pdf = nullptr;
    for (QMenu *menu : w.findChildren<QMenu *>())
        for (QAction *a : menu->actions())
            if (a->text() == "PDF belgesi")
                pdf = a;
    ASSERT_NE(pdf, nullptr);
    QString opened;
    // Triggering the action runs a modal dialog and does not return until that closes, so the
    // check is queued first and runs inside the dialog's event loop. Rejecting the dialog lets the
    // trigger return; if no file dialog is active, opened stays empty and the comparison fails.
    QTimer::singleShot(100, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            opened = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    pdf->trigger();
    reports::PreviewWindow::setExportFolder({});
    EXPECT_EQ(opened, QDir(data.path()).absolutePath());
}

// With 40 rows the pages hold 1 to 15, 16 to 30 and 31 to 40. The text also matches at the start
// of longer numbers, so there are eleven matches: 3, 30 and 31 to 39. The twelfth search fails
// instead of wrapping round.
TEST(Preview, FindGoesFromMatchToMatchBothWaysAndSaysWhenThereIsNoMore)
{
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(40)}});
    reports::PreviewWindow w(*doc);
    ASSERT_TRUE(w.findNext("ÖĞRENCİ 3"));  // "Öğrenci 3" on page 1, Turkish capitals folded
    EXPECT_EQ(w.currentPage(), 0);
    ASSERT_TRUE(w.findNext("ÖĞRENCİ 3"));  // then "Öğrenci 30" on page 2
    EXPECT_EQ(w.currentPage(), 1);
    for (int i = 31; i <= 39; ++i)
        ASSERT_TRUE(w.findNext("ÖĞRENCİ 3")) << i;
    EXPECT_FALSE(w.findNext("ÖĞRENCİ 3"));
    EXPECT_TRUE(w.statusText().contains("bulunamadı"));
    EXPECT_FALSE(w.findNext("yok böyle"));

    // Back from "Öğrenci 35" to "Öğrenci 3" on the first page.
    reports::PreviewWindow back(*doc);
    // The search position belongs to the window, not the document: this second window starts at
    // the top although the first has run out of matches.
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(back.findNext("öğrenci 3"));  // 3, 30 .. 35
    EXPECT_EQ(back.currentPage(), 2);
    // The match last found is not found again: from 35 the first step back gives 34 and the fifth
    // gives 30, the last row of page 2.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(back.findPrevious("öğrenci 3")) << i;  // 34 .. 30
    EXPECT_EQ(back.currentPage(), 1);
    ASSERT_TRUE(back.findPrevious("öğrenci 3"));
    EXPECT_EQ(back.currentPage(), 0);
    EXPECT_FALSE(back.findPrevious("öğrenci 3"));
}

TEST(Preview, TheZoomBoxSaysWhatIsShown)
{
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(40)}});
    reports::PreviewWindow w(*doc);
    w.resize(1366, 768);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.zoomText(), "%100");
    w.fitWidth();
    EXPECT_EQ(w.zoomText(), "Sayfa genişliği");
    EXPECT_GT(w.zoom(), 1);
    w.fitPage();
    EXPECT_EQ(w.zoomText(), "Tüm sayfa");
    // Leaves the fit mode for a plain factor, so the steps that follow start from a known value:
    // in to 125, then out to 100 and 75.
    w.setZoom(1.0);
    w.zoomIn();
    EXPECT_EQ(w.zoomText(), "%125");
    w.zoomOut();
    w.zoomOut();
    EXPECT_EQ(w.zoomText(), "%75");
    // Ctrl and the wheel zoom by a tenth a notch; the box shows that step too.
    auto *scroll = w.findChild<QScrollArea *>();
    // An angle delta of 120 is one notch of an ordinary wheel. From 0.75 it gives 0.75 x 1.1 =
    // 0.825, which the box rounds to 83.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(scroll->viewport(), &wheel);
    EXPECT_NEAR(w.zoom(), 0.825, 1e-9);
    EXPECT_EQ(w.zoomText(), "%83");
    w.setZoom(2.0);
    EXPECT_EQ(w.zoomText(), "%200");
    EXPECT_EQ(w.findChild<QComboBox *>()->findText("%83"), -1) << "the odd step leaves the list again";
}

struct KeyCase {
    QKeySequence keys;
    int page;  // where the view stands afterwards, from the second page
};

TEST(Preview, TheUsualKeysPageAndFind)
{
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(60)}});  // 4 pages
    reports::PreviewWindow w(*doc);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QList<KeyCase> cases = {
        {QKeySequence(Qt::Key_PageDown), 2}, {QKeySequence(Qt::Key_PageUp), 0},
        {QKeySequence(Qt::Key_End), 3},      {QKeySequence(Qt::Key_Home), 0},
        {QKeySequence(Qt::CTRL | Qt::Key_End), 3},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.keys.toString().toStdString());
        // Each key starts again from index 1 of 0 to 3, so no case depends on the one before it.
        w.setCurrentPage(1);
        w.findChild<QScrollArea *>()->setFocus();
        QTest::keySequence(&w, c.keys);
        EXPECT_EQ(w.currentPage(), c.page);
    }
    // Ctrl+F goes to the find box; Enter and F3 find onwards from the page shown, Shift+F3 back.
    w.setCurrentPage(0);
    QTest::keySequence(&w, QKeySequence::Find);
    auto *find = w.findChild<QLineEdit *>();
    ASSERT_TRUE(find->hasFocus());
    // Among 60 rows the matches are 4 and 40 to 49; row 40 falls on page 3, which holds 31 to 45.
    find->insert("öğrenci 4");
    QTest::keyClick(find, Qt::Key_Return);  // "Öğrenci 4", page 1
    EXPECT_EQ(w.currentPage(), 0);
    QTest::keyClick(&w, Qt::Key_F3);         // "Öğrenci 40", page 3
    EXPECT_EQ(w.currentPage(), 2);
    QTest::keyClick(&w, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(w.currentPage(), 0);
}

TEST(Preview, PageSetUpLaysTheReportOutAgain)
{
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(60)}});
    reports::PreviewWindow w(*doc);
    EXPECT_EQ(doc->pageCount(), 4);  // 100 x 100 mm: 15 rows a page
    reports::PageSetup a5;
    a5.size = QSizeF(148, 210);
    a5.marginLeft = a5.marginTop = a5.marginRight = a5.marginBottom = 10;
    // Upright, 210 mm less two margins of 10 and the footer of 5 leaves 185 mm, so 60 rows split
    // into 37 and 23. Shrinking to the width is off here, and the 80 mm rows fit in the 128 mm
    // between the margins.
    w.applyPageSetup(a5, false);
    EXPECT_EQ(doc->pageCount(), 2) << "185 mm of body hold 37 rows";
    EXPECT_EQ(w.currentPage(), 0);
    // Landscape with wide margins would cut the 80 mm rows: shrunk to the width, they fit.
    a5.landscape = true;
    // Turned, the sheet is 210 mm wide; two margins of 80 leave 50 mm for rows of 80, hence the
    // scale of 0.625.
    a5.marginLeft = a5.marginRight = 80;
    w.applyPageSetup(a5, true);
    const reports::PageSetup &ps = doc->reportTemplate().page;
    EXPECT_NEAR(ps.scale, 50.0 / 80.0, 1e-9);
    EXPECT_NEAR(ps.printedSize().width(), 210, 1e-9);
    EXPECT_NEAR(ps.printed().marginLeft, 80, 1e-9);
    QTemporaryDir dir;
    ASSERT_TRUE(w.exportTo(dir.filePath("a5.png")).written());
    EXPECT_EQ(QImage(dir.filePath("a5_1.png")).size(), QSize(1240, 874)) << "A5 across at 150 dpi";
}

TEST(Preview, PagesScrollByOneUnderTheOtherAndTheCountFollows)
{
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(60)}});  // 4 pages
    reports::PreviewWindow w(*doc);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    waitForLayout(*doc);
    auto *scroll = w.findChild<QScrollArea *>();
    // The content starts with a gap of 12 pixels, so pageHeight is the distance from one page top
    // to the next. The scroll value set below puts the middle of page index 2 at the middle of the
    // viewport.
    const int pageHeight = (scroll->widget()->height() - 12) / 4;  // each page and the gap under it
    EXPECT_GT(scroll->widget()->height(), 4 * scroll->viewport()->height() / 2) << "all four pages in one view";
    // The current page is the one at the middle of the view.
    scroll->verticalScrollBar()->setValue(12 + 2 * pageHeight + pageHeight / 2 - scroll->viewport()->height() / 2);
    EXPECT_EQ(w.currentPage(), 2);
    EXPECT_EQ(w.pageLabelText(), "3 / 4");
    w.setCurrentPage(1);
    // Page index 1 begins at 12 + pageHeight; the view stops 6 pixels above it, with half the gap
    // in sight.
    EXPECT_NEAR(scroll->verticalScrollBar()->value(), pageHeight + 6, 2);
}

TEST(Preview, ZoomResizesThePage)
{
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(3)}});
    reports::PreviewWindow w(*doc);
    auto *scroll = w.findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    const int atOne = scroll->widget()->width();
    w.setZoom(2.0);
    // The 24 is a 12 pixel gap on both sides: a widget 424 wide at zoom 1 holds a page of 400 and
    // becomes 824 wide at zoom 2.
    EXPECT_NEAR(scroll->widget()->width() - 24, 2 * (atOne - 24), 1) << "pages grow, the gaps around them do not";
    w.fitWidth();
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
}

TEST(Preview, ExportsThroughTheSameEngine)
{
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(20)}});
    reports::PreviewWindow w(*doc);
    QTemporaryDir dir;
    // An image file holds one page, so 20 rows, split 15 and 5, give two files numbered from 1.
    const reports::ExportResult r = w.exportTo(dir.filePath("liste.png"));
    ASSERT_TRUE(r.written()) << r.error.toStdString();
    EXPECT_EQ(r.files.size(), 2);
    EXPECT_TRUE(QFile::exists(dir.filePath("liste_2.png")));
}

TEST(Preview, AnEmptyReportOpensNoWindow)
{
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(0)}});
    EXPECT_FALSE(reports::showPreview(*doc));  // returns at once instead of waiting for a window
}

}  // namespace
