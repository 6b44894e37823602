// Exports: the files exist, have the right pages, and their cells hold the printed values.
#include "reporthelpers.h"

#include "reports/export.h"
#include "reports/renderer.h"
#include "reports/view/print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace report_test;
using reports::ExportFormat;
using reports::ExportResult;

namespace {

// 100 x 100 mm, 10 mm margins: 11 rows on a page; the page header is a red box at (10, 10).
const char *const ExportTemplate = R"(<report title="Öğrenci Listesi">
  <page size="100x100" margins="10"/>
  <band type="pageheader" height="10">
    <text x="0" y="0" w="20" h="10" fill="#ff0000"></text>
    <text x="25" y="0" w="55" h="10" bold="true">Liste</text>
  </band>
  <band type="columnheader" height="5">
    <text x="0" y="0" w="10" h="5" bold="true">No</text>
    <text x="12" y="0" w="30" h="5" bold="true">Adı</text>
    <text x="45" y="0" w="15" h="5" bold="true">Tarih</text>
    <text x="62" y="0" w="18" h="5" bold="true" align="right">Tutar</text>
  </band>
  <band type="master" dataset="k" height="5">
    <text x="0" y="0" w="10" h="5">[k."NO"]</text>
    <text x="12" y="0" w="30" h="5">[k."AD"]</text>
    <text x="45" y="0" w="15" h="5" format="dd.MM.yyyy">[k."TARIH"]</text>
    <text x="62" y="0" w="18" h="5" format="#.###,##" align="right">[k."TUTAR"]</text>
    <line x1="0" y1="5" x2="80" y2="5"/>
  </band>
  <band type="summary" height="5">
    <text x="0" y="0" w="40" h="5" bold="true">Toplam</text>
    <text x="62" y="0" w="18" h="5" format="#.###,##" align="right">[SUM(k."TUTAR")]</text>
  </band>
  <band type="pagefooter" height="10">
    <text x="0" y="0" w="80" h="5">Sayfa [PAGE] / [PAGES]</text>
  </band>
</report>)";

// Row i is dated i days after 1 January 2020 and has the amount 1000 * i + 0.5, so row 1 is
// 02.01.2020 and 1.000,50. The second name holds a semicolon and quotes to test CSV quoting and
// HTML escaping. With n = 0 the dataset keeps its columns but has no rows.
reports::Dataset students(int n)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows << QVariantList{i, i == 2 ? QStringLiteral("Ayşe; \"Ece\"") : QStringLiteral("Öğrenci %1").arg(i),
                             QDate(2020, 1, 1).addDays(i), 1000.0 * i + 0.5};
    return reports::Dataset({"NO", "AD", "TARIH", "TUTAR"}, rows);
}

// Gives each test its own temporary folder, removed with the fixture, and documents laid out from
// the shared template.
class Export : public ::testing::Test {
protected:
    // At 11 rows a page, the default 15 rows need two pages and 30 rows need three; the tests
    // below count on both.
    std::unique_ptr<reports::Document> doc(int rows = 15)
    {
        return documentFrom(QString::fromUtf8(ExportTemplate), {{"k", students(rows)}});
    }
    QString file(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

// Counts the page objects in the raw file, or returns -1 if it can't be opened or doesn't start as
// a PDF. The lookahead keeps out /Pages, the node of the page tree. Latin-1 maps each byte to one
// character, so binary streams in the file can't upset the conversion. The method depends on page
// objects being stored uncompressed.
int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF"))
        return -1;
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

TEST_F(Export, PdfHasOnePdfPagePerReportPageAtThePaperSize)
{
    auto d = doc(15);
    const ExportResult r = reports::exportDocument(*d, file("liste.pdf"));
    ASSERT_TRUE(r.written()) << r.error.toStdString();
    EXPECT_EQ(r.files, QStringList{file("liste.pdf")});
    // 11 rows fill the first page; the other 4 and the summary go on the second.
    EXPECT_EQ(pdfPages(file("liste.pdf")), 2);
    QFile f(file("liste.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("/MediaBox [0 0 283.0")) << "100 mm is 283 whole points";
}

TEST_F(Export, LandscapePagesAreWiderThanTall)
{
    // Only the paper changes; the replaced attribute has to match the template's text exactly, or
    // the page would stay square.
    QString xml = QString::fromUtf8(ExportTemplate).replace("size=\"100x100\"", "size=\"A5\" orientation=\"landscape\"");
    auto d = documentFrom(xml, {{"k", students(3)}});
    ASSERT_TRUE(reports::exportDocument(*d, file("yatay.pdf")).written());
    QFile f(file("yatay.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // 210 mm is 595 points and 148 mm is 420, so the long side must come first in the box.
    EXPECT_TRUE(f.readAll().contains("/MediaBox [0 0 595.000000 420.0")) << "A5 across is 210 mm";
    const QImage page = reports::renderPageImage(*d, 0, 72);
    EXPECT_GT(page.width(), page.height());
}

TEST_F(Export, ImagesAreOneFilePerPageNumberedFromOne)
{
    auto d = doc(30);  // 3 pages
    for (const auto &[suffix, format] : {std::pair{"png", "PNG"}, std::pair{"jpg", "JPEG"}, std::pair{"tif", "TIFF"}}) {
        const QString target = file(QStringLiteral("sayfa.%1").arg(QLatin1String(suffix)));
        const ExportResult r = reports::exportDocument(*d, target);
        ASSERT_TRUE(r.written()) << suffix << ": " << r.error.toStdString();
        // For three pages the names run from sayfa_1 to sayfa_3. The unnumbered target itself is
        // not written, and neither is a fourth file.
        EXPECT_EQ(r.files, reports::pageFileNames(target, 3));
        EXPECT_TRUE(r.files.value(0).endsWith(QStringLiteral("sayfa_1.%1").arg(QLatin1String(suffix))));
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("sayfa_4.%1").arg(QLatin1String(suffix)))));
        for (const QString &f : r.files) {
            QImage image(f, format);
            ASSERT_FALSE(image.isNull()) << f.toStdString();
            // 100 / 25.4 * 150 = 590.55, rounded up to 591 pixels.
            EXPECT_EQ(image.size(), QSize(591, 591)) << "100 mm at 150 dpi";
        }
    }
}

TEST_F(Export, ThePainterPutsObjectsWhereTheLayoutSaysAtAnyResolution)
{
    auto d = doc(3);
    for (double dpi : {72.0, 150.0, 300.0}) {
        const QImage page = reports::renderPageImage(*d, 0, dpi);
        // Pixels per millimetre, so the points below are given in page millimetres and stay the
        // same at each resolution.
        const double px = dpi / 25.4;
        // The red box spans 10..30 mm across and 10..20 mm down.
        EXPECT_EQ(page.pixelColor(int(20 * px), int(15 * px)), QColor(Qt::red)) << dpi;
        // Both white points lie just outside the box, in places without text: 32 mm is between the
        // box's edge at 30 and the title at 35, and (20, 22) is between the headings No, ending at
        // 20, and Adı, starting at 22.
        EXPECT_EQ(page.pixelColor(int(32 * px), int(15 * px)), QColor(Qt::white)) << dpi;
        EXPECT_EQ(page.pixelColor(int(20 * px), int(22 * px)), QColor(Qt::white)) << dpi;
        // The rule under the first row: 30 mm down, from 10 to 90 mm across.
        const QColor rule = page.pixelColor(int(50 * px), int(std::lround(30 * px)));
        // The rule's position comes from 10 margin + 10 page header + 5 column header + 5 row. The
        // check accepts a grey pixel too, since a thin line need not come out fully black at low
        // resolution.
        EXPECT_LT(rule.lightness(), 200) << dpi;
    }
}

// Declared here because the group test uses it before its definition further down.
QMap<QString, QString> xlsxCells(const QString &path);

// Where the ink of a one-row page lies across it, in mm: the leftmost and rightmost dark pixel.
std::pair<double, double> inkSpan(const QImage &page, double dpi)
{
    // Starting from the opposite extremes lets the first dark pixel set both ends. A page without
    // ink returns its full width as left and 0 as right.
    int left = page.width(), right = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y).lightness() < 160) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // One is added on the right to take in the whole pixel. At 150 dpi, a dark pixel 295 alone
    // spans from 49.95 to 50.12 mm.
    return {left / dpi * 25.4, (right + 1) / dpi * 25.4};
}

// One text in one box, with the place its ink may reach. Inside keeps it within the box;
// OverTheLeftEdge is for a right-aligned number that is still too wide after shrinking and so
// sticks out on the left.
struct FitCase {
    const char *name;
    const char *text;
    double width;  // mm; the box starts 50 mm across the page
    const char *align;
    enum { Inside, OverTheLeftEdge } ink;
};

TEST_F(Export, ATextThatDoesNotFitIsShrunkAndANumberNeverLosesACharacter)
{
    // The same amount appears at 18 mm, where shrinking is enough, and at 8 mm, where it must
    // print whole beyond the box. Ordinary words are cut at the box instead, because a cut amount
    // would read as a different number.
    const QList<FitCase> cases = {
        {"amount shrunk", "-13.952.287,57", 18, "right", FitCase::Inside},
        {"phone shrunk", "0532 123 45 67", 18, "left", FitCase::Inside},
        {"amount whole over the edge", "-13.952.287,57", 8, "right", FitCase::OverTheLeftEdge},
        {"text cut at the box", "Çok uzun bir banka şubesi adı, kutuya sığmaz", 20, "left", FitCase::Inside},
        {"fits as it is", "Ali", 20, "center", FitCase::Inside},
    };
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A single row with no headers or footers, so the measured ink belongs to this text alone.
        // The box starts at 50 mm: 10 of margin and 40 of offset.
        const QString xml = QStringLiteral(R"(<report><page size="110x20" margins="10"/>
          <band type="master" dataset="k" height="6">
            <text x="40" y="0" w="%1" h="6" align="%2">[k."T"]</text></band></report>)")
                                .arg(c.width).arg(QLatin1String(c.align));
        auto d = documentFrom(xml, {{"k", reports::Dataset({"T"}, {{QString::fromUtf8(c.text)}})}});
        // Empty on the first pass, so widths are compared only once the 600 dpi image is measured
        // against the 150 dpi one.
        std::optional<std::pair<double, double>> atLowDpi;
        for (double dpi : {150.0, 600.0}) {
            const auto [left, right] = inkSpan(reports::renderPageImage(*d, 0, dpi), dpi);
            SCOPED_TRACE(dpi);
            // The right edge holds in both kinds of case, even for the number that overflows. The
            // 0.3 mm allowance is a little under two pixels at 150 dpi, where a pixel is 0.17 mm.
            EXPECT_LE(right, 50 + c.width + 0.3);
            if (c.ink == FitCase::Inside)
                EXPECT_GE(left, 50 - 0.3);
            else
                EXPECT_LT(left, 50 - 1) << "printed whole, not cut at the box";
            // The same glyphs at the same size on every device.
            if (atLowDpi)
                EXPECT_NEAR(right - left, atLowDpi->second - atLowDpi->first, 0.4);
            atLowDpi = std::pair{left, right};
        }
    }
}

TEST_F(Export, CsvHoldsTheHeaderOnceAndEveryRowsValues)
{
    auto d = doc(15);
    ASSERT_TRUE(reports::exportDocument(*d, file("liste.csv")).written());
    QFile f(file("liste.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The UTF-8 byte order mark comes first; its three bytes are skipped before splitting, or they
    // would stick to the first heading.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Column header once, 15 rows, summary; no page header, no page footers, no empty columns.
    ASSERT_EQ(lines.size(), 1 + 15 + 1) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "No;Adı;Tarih;Tutar");
    EXPECT_EQ(lines[1], "1;Öğrenci 1;02.01.2020;1.000,50");
    // A field holding the separator or a quote is put in quotes and its own quotes are doubled.
    EXPECT_EQ(lines[2], "2;\"Ayşe; \"\"Ece\"\"\";03.01.2020;2.000,50");
    EXPECT_EQ(lines[15], "15;Öğrenci 15;16.01.2020;15.000,50");
    // 1000 * (1 + ... + 15) is 120000, and 15 halves add 7.5. The two columns between the label
    // and the total stay as empty fields, so the total lands under Tutar.
    EXPECT_EQ(lines[16], "Toplam;;;120.007,50");
    EXPECT_FALSE(lines.join('\n').contains("Sayfa"));
    EXPECT_FALSE(lines.join('\n').contains("Liste"));
}

// Groups over two pages with a page header that reads a field and a heading repeated where a
// group continues: only the rows, the group lines and the totals reach the table.
const char *const GroupTemplate = R"(<report title="Sınıf Listesi">
  <page size="120x100" margins="10"/>
  <band type="pageheader" height="8">
    <text x="0" y="0" w="60" h="8">Okul: [k."OKUL"]</text>
    <text x="70" y="0" w="30" h="8" align="right">Sayfa [PAGE]</text>
  </band>
  <band type="columnheader" height="5">
    <text x="0" y="0" w="40" h="5">Adı</text>
    <text x="60" y="0" w="40" h="5" align="right">Tutar</text>
  </band>
  <band type="groupheader" group="k.SINIF" height="5" repeat="true">
    <text x="0" y="0" w="100" h="5">Sınıf: [k."SINIF"]</text>
  </band>
  <band type="master" dataset="k" height="5">
    <text x="0" y="0" w="40" h="5">[k."AD"]</text>
    <text x="60" y="0" w="40" h="5" align="right" format="#.###,##">[k."TUTAR"]</text>
  </band>
  <band type="groupfooter" group="k.SINIF" height="5">
    <text x="20" y="0" w="30" h="5">Sınıf toplamı</text>
    <text x="50" y="0" w="50" h="5" align="right" format="#.###,##">[SUM(k."TUTAR")]</text>
  </band>
  <band type="summary" height="5">
    <text x="0" y="0" w="40" h="5">Genel toplam</text>
    <text x="60" y="0" w="40" h="5" align="right" format="#.###,##">[SUM(k."TUTAR")]</text>
  </band>
  <band type="pagefooter" height="5"><text x="0" y="0" w="100" h="5">Sayfa [PAGE] / [PAGES]</text></band>
</report>)";

// Ten rows of 0,10 in A (their double sum is 0.9999999999999999) and eight of 1,10 in B.
reports::Dataset classes()
{
    // Rows of one class stand together, as the group bands are opened and closed when SINIF
    // changes. Names run on from 1 to 18 across both classes, which lets the expected lines be
    // built by number.
    QList<QVariantList> rows;
    for (int i = 1; i <= 18; ++i)
        rows << QVariantList{QStringLiteral("Papatya Okulu"), i <= 10 ? "A" : "B", QStringLiteral("Öğrenci %1").arg(i),
                             i <= 10 ? 0.1 : 1.1};
    return reports::Dataset({"OKUL", "SINIF", "AD", "TUTAR"}, rows);
}

TEST_F(Export, TablesHoldRowsGroupLinesAndTotalsButNoPageDecorations)
{
    auto d = documentFrom(QString::fromUtf8(GroupTemplate), {{"k", classes()}});
    // At least two pages are needed, or headers printed again on a later page could not show up in
    // the table.
    ASSERT_GE(d->pageCount(), 2);
    ASSERT_TRUE(reports::exportDocument(*d, file("gruplar.csv")).written());
    QFile f(file("gruplar.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A line with a text only in the first column still gets its separator, hence the semicolon
    // after the class.
    QStringList expected = {"Adı;Tutar", "Sınıf: A;"};
    for (int i = 1; i <= 10; ++i)
        expected << QStringLiteral("Öğrenci %1;0,10").arg(i);
    // The group footer's label starts at 20 mm and its amount box at 50, neither where the column
    // headings start, yet they must land in the two existing columns.
    expected << "Sınıf toplamı;1,00" << "Sınıf: B;";
    for (int i = 11; i <= 18; ++i)
        expected << QStringLiteral("Öğrenci %1;1,10").arg(i);
    // Eight times 1,10 is 8,80, and with the 1,00 of the first class the whole comes to 9,80. The
    // group sum therefore starts again for B while the summary runs over both.
    expected << "Sınıf toplamı;8,80" << "Genel toplam;9,80";
    EXPECT_EQ(lines, expected);

    // GTEST_SKIP leaves the test at this point, so the CSV checks above still run on a machine
    // without unzip.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    ASSERT_TRUE(reports::exportDocument(*d, file("gruplar.xlsx")).written());
    const auto cells = xlsxCells(file("gruplar.xlsx"));
    EXPECT_EQ(cells.value("A1"), "Adı");
    EXPECT_EQ(cells.value("A2"), "Sınıf: A");
    EXPECT_EQ(cells.value("B3"), "0.1");
    // Row 1 is the heading, row 2 the class and rows 3 to 12 its students, which puts the total in
    // row 13. In the same way class B's heading is in row 14, its total in 23 and the grand total
    // in 24.
    EXPECT_EQ(cells.value("B13"), "1") << "the group's total as printed, without float noise";
    // The nearest doubles to 8,80 and 9,80 (the writer prints sixteen digits, readers take fifteen).
    EXPECT_EQ(cells.value("B23").toDouble(), 8.8);
    EXPECT_EQ(cells.value("B24").toDouble(), 9.8);
    // Two columns in all: the footer's differing offsets must not open a third.
    EXPECT_FALSE(cells.contains("C1"));
}

TEST_F(Export, TextIsThePrintedTextOfEveryPageInReadingOrder)
{
    auto d = documentFrom(QString::fromUtf8(GroupTemplate), {{"k", classes()}});
    const int pages = d->pageCount();
    ASSERT_TRUE(reports::exportDocument(*d, file("gruplar.txt")).written());
    QFile f(file("gruplar.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A form feed ends each page's text, so the number of pieces must equal the document's page
    // count.
    const QStringList pageTexts = QString::fromUtf8(f.readAll()).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages);
    const QStringList first = pageTexts[0].split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(first.size(), 4);
    // The page header's two texts on one line, left then right, each about where it prints.
    EXPECT_TRUE(first[0].startsWith("Okul: Papatya Okulu")) << first[0].toStdString();
    EXPECT_TRUE(first[0].endsWith("Sayfa 1")) << first[0].toStdString();
    // The right-hand text's box ends at 70 + 30 = 100 mm from the margin, and a right-aligned text
    // has to end at that column.
    EXPECT_EQ(first[0].size(), 50) << "ends at 100 mm, two mm a character";
    EXPECT_TRUE(first[1].startsWith("Adı")) << first[1].toStdString();
    EXPECT_EQ(first[2], "Sınıf: A");
    EXPECT_TRUE(first[3].startsWith("Öğrenci 1 ") && first[3].endsWith(" 0,10")) << first[3].toStdString();
    // The second page starts with the heading of the group it continues.
    const QStringList second = pageTexts[1].split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(second.size(), 3);
    EXPECT_TRUE(second[2].startsWith("Sınıf: ")) << pageTexts[1].toStdString();
    EXPECT_TRUE(pageTexts.last().contains("Genel toplam")) << pageTexts.last().toStdString();
    EXPECT_TRUE(pageTexts.last().contains("9,80"));
    // Both places take the same number, because on the last page PAGE equals PAGES.
    EXPECT_TRUE(pageTexts.last().contains(QStringLiteral("Sayfa %1 / %1").arg(pages)));
}

TEST_F(Export, TiffPagesAreCompressed)
{
    auto d = doc(15);
    const ExportResult r = reports::exportDocument(*d, file("sayfa.tif"));
    ASSERT_TRUE(r.written()) << r.error.toStdString();
    // 100 x 100 mm at 150 dpi is 591 x 591 pixels: 1 MB as plain RGB, a small part of it packed.
    EXPECT_LT(QFileInfo(r.files.value(0)).size(), 120 * 1024);
    const QImage page(r.files.value(0), "TIFF");
    ASSERT_FALSE(page.isNull());
    // The middle of the red box is read back to show that the packed page still decodes to the
    // right colours.
    EXPECT_EQ(page.pixelColor(int(20 * 150 / 25.4), int(15 * 150 / 25.4)), QColor(Qt::red));
}

TEST_F(Export, HtmlKeepsThePagesAndEscapesTexts)
{
    auto d = doc(15);
    ASSERT_TRUE(reports::exportDocument(*d, file("liste.html")).written());
    QFile f(file("liste.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // The rows run over two pages, and each keeps its own block with its own footer.
    EXPECT_EQ(html.count("<div class=\"page\""), 2);
    EXPECT_TRUE(html.contains(">Öğrenci 15</div>"));
    EXPECT_TRUE(html.contains(">Ayşe; &quot;Ece&quot;</div>"));
    EXPECT_TRUE(html.contains(">Sayfa 2 / 2</div>"));
    EXPECT_TRUE(html.contains("<title>Öğrenci Listesi</title>"));
    // An amount too wide for its box shows whole rather than losing its first digits; names are cut.
    EXPECT_TRUE(html.contains(";overflow:visible\">1.000,50</div>"));
    EXPECT_FALSE(html.contains(";overflow:visible\">Öğrenci 15</div>"));
}

TEST_F(Export, HtmlBreaksAWrappedTextWhereThePageDoes)
{
    const QString xml = R"(<report><page size="100x100" margins="10"/>
      <band type="master" dataset="k" height="5" stretch="true">
        <text x="0" y="0" w="30" h="5" wrap="true">[k."ADRES"]</text></band></report>)";
    auto d = documentFrom(xml, {{"k", reports::Dataset({"ADRES"}, {{"Atatürk Bulvarı No: 123 Kat: 4 Çankaya Ankara"}})}});
    // The template has no header, so the first band on the page is the row itself. Its lines are
    // the breaks the layout chose at 30 mm.
    const QStringList lines = d->page(0).bands[0].items[0].lines;
    // With a single line there would be no <br> to look for, and the comparison below would prove
    // nothing about wrapping.
    ASSERT_GE(lines.size(), 2);
    ASSERT_TRUE(reports::exportDocument(*d, file("adres.html")).written());
    QFile f(file("adres.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The layout's own breaks are written out, so the browser doesn't have to choose where to
    // wrap.
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("<span>" + lines.join("<br>") + "</span>"));
}

// Cells of the first sheet by reference ("B3"), shared strings resolved; numbers as written.
QMap<QString, QString> xlsxCells(const QString &path)
{
    // With -p, unzip writes the member to standard output, so nothing is unpacked into the test's
    // folder. A member that can't be read gives no XML, and the map ends up without its cells.
    auto unzip = [&](const QString &member) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
        p.waitForFinished(10000);
        return p.readAllStandardOutput();
    };
    // Texts are kept in file order because cells refer to them by position, counted from zero.
    QStringList shared;
    QXmlStreamReader s(unzip(QStringLiteral("xl/sharedStrings.xml")));
    // readNextStartElement() returns false at a closing tag as well as at the end, so atEnd()
    // decides when to stop and readNext() steps past the closing tag.
    while (s.readNextStartElement() || !s.atEnd()) {
        if (s.isStartElement() && s.name() == QLatin1String("t"))
            shared << s.readElementText();
        else if (!s.isStartElement())
            s.readNext();
    }
    QMap<QString, QString> cells;
    QXmlStreamReader x(unzip(QStringLiteral("xl/worksheets/sheet1.xml")));
    // The reference and type are attributes of the cell element, while the value sits in a nested
    // one. They are remembered from one to the other.
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value("r").toString();
            type = x.attributes().value("t").toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // Type "s" means the value is an index into the shared texts; anything else is stored
            // as written. A cell without a value does not get into the map, which is what the
            // contains() checks rely on.
            cells[ref] = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}

TEST_F(Export, XlsxCellsHoldTextsNumbersAndDates)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    auto d = doc(15);
    ASSERT_TRUE(reports::exportDocument(*d, file("liste.xlsx")).written());
    const QMap<QString, QString> cells = xlsxCells(file("liste.xlsx"));
    EXPECT_EQ(cells.value("A1"), "No");
    EXPECT_EQ(cells.value("B1"), "Adı");
    EXPECT_EQ(cells.value("D1"), "Tutar");
    EXPECT_EQ(cells.value("A2"), "1");                    // numbers stay numbers
    EXPECT_EQ(cells.value("B3"), "Ayşe; \"Ece\"");
    // Row 1 holds the headings, so student i is in row i + 1. The cell holds the plain number
    // 1000.5, not the printed 1.000,50.
    EXPECT_EQ(cells.value("D2"), "1000.5");
    EXPECT_EQ(cells.value("C2"), "43832");                // 2 January 2020 as a spreadsheet date
    EXPECT_EQ(cells.value("D16"), "15000.5");
    EXPECT_EQ(cells.value("A17"), "Toplam");
    // Fifteen students end in row 16, so the summary is in row 17 and nothing may follow it. The
    // fourth column, D, is the last.
    EXPECT_EQ(cells.value("D17"), "120007.5");
    EXPECT_FALSE(cells.contains("A18"));
    EXPECT_FALSE(cells.contains("E1"));
}

TEST_F(Export, AnEmptyReportWritesNoFileInAnyFormat)
{
    // The dataset has its columns but no rows. The template's headers and footer alone don't make
    // a document worth writing.
    auto d = doc(0);
    for (const char *name : {"bos.pdf", "bos.png", "bos.jpg", "bos.tif", "bos.html", "bos.csv", "bos.txt", "bos.xlsx"}) {
        const ExportResult r = reports::exportDocument(*d, file(QLatin1String(name)));
        EXPECT_EQ(r.status, ExportResult::Status::Empty) << name;
        EXPECT_TRUE(r.files.isEmpty());
    }
    // Listing the folder also catches names the exports might make up, such as bos_1.png, which a
    // check for the requested names would miss.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file("bos_yazici.pdf"));
    // Printing is a separate way to a PDF file, so it needs its own check that an empty document
    // leaves none behind.
    EXPECT_EQ(reports::printDocument(*d, printer).status, ExportResult::Status::Empty);
    EXPECT_FALSE(QFile::exists(file("bos_yazici.pdf")));
}

TEST_F(Export, UnknownExtensionsAndUnwritablePlacesFail)
{
    auto d = doc(3);
    // The extension chooses the format. With no format for it the export fails, and the message
    // has to name the file.
    const ExportResult odt = reports::exportDocument(*d, file("liste.odt"));
    EXPECT_EQ(odt.status, ExportResult::Status::Failed);
    EXPECT_TRUE(odt.error.contains("liste.odt"));
    // The folder yok does not exist. The four names send table, picture, PDF and spreadsheet
    // output through the same failure.
    for (const char *name : {"yok/liste.csv", "yok/liste.png", "yok/liste.pdf", "yok/liste.xlsx"}) {
        const ExportResult r = reports::exportDocument(*d, file(QLatin1String(name)));
        EXPECT_EQ(r.status, ExportResult::Status::Failed) << name;
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST_F(Export, PrintingHonoursThePrintersPageRange)
{
    auto d = doc(30);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file("yazici.pdf"));
    // Page numbers count from 1 and both ends are included: of the three pages made by 30 rows, 2
    // and 3 are printed. The range must be set before printing.
    printer.setFromTo(2, 3);
    ASSERT_TRUE(reports::printDocument(*d, printer).written());
    EXPECT_EQ(pdfPages(file("yazici.pdf")), 2);
}

}  // namespace
