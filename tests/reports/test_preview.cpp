// The preview window: paging, zoom, find and export, on the offscreen platform.
#include "reporthelpers.h"

#include "reports/view/previewwindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>

using namespace report_test;

namespace {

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
    QElapsedTimer t;
    t.start();
    while (!doc.isComplete() && t.elapsed() < 10000)
        QCoreApplication::processEvents();
}

TEST(Preview, ShowsTheFirstPageThenCountsTheRestInTheBackground)
{
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(2000)}});
    reports::PreviewWindow w(*doc);
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_LT(doc->pagesLaidOut(), 100);  // the window did not wait for the whole report
    waitForLayout(*doc);
    ASSERT_TRUE(doc->isComplete());
    EXPECT_EQ(w.pageLabelText(), "1 / 134");  // 15 rows a page
    w.setCurrentPage(133);
    EXPECT_EQ(w.pageLabelText(), "134 / 134");
    w.setCurrentPage(134);  // past the end: stays
    EXPECT_EQ(w.currentPage(), 133);
}

// The export dialog used to open in whatever folder the program was started from.
TEST(Preview, ExportDialogOpensInTheDataFolder)
{
    QTemporaryDir data;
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

TEST(Preview, FindGoesFromMatchToMatchAndSaysWhenThereIsNoMore)
{
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(40)}});
    reports::PreviewWindow w(*doc);
    ASSERT_TRUE(w.findNext("öğrenci 3"));  // "Öğrenci 3" on page 1
    EXPECT_EQ(w.currentPage(), 0);
    ASSERT_TRUE(w.findNext("öğrenci 3"));  // then "Öğrenci 30" on page 2
    EXPECT_EQ(w.currentPage(), 1);
    for (int i = 31; i <= 39; ++i)
        ASSERT_TRUE(w.findNext("öğrenci 3")) << i;
    EXPECT_FALSE(w.findNext("öğrenci 3"));
    EXPECT_TRUE(w.statusText().contains("bulunamadı"));
    EXPECT_FALSE(w.findNext("yok böyle"));
}

TEST(Preview, ZoomResizesThePage)
{
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(3)}});
    reports::PreviewWindow w(*doc);
    auto *scroll = w.findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    const int atOne = scroll->widget()->width();
    w.setZoom(2.0);
    EXPECT_NEAR(scroll->widget()->width(), 2 * atOne, 1);
    w.fitWidth();
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
}

TEST(Preview, ExportsThroughTheSameEngine)
{
    auto doc = documentFrom(QString::fromUtf8(PreviewTemplate), {{"liste", numberedRows(20)}});
    reports::PreviewWindow w(*doc);
    QTemporaryDir dir;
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
