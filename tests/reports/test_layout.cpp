// The layout engine's own output: texts and positions, page breaks, groups, copies, details, empty.
#include "reporthelpers.h"

#include "reports/renderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace report_test;
using reports::BandKind;
using reports::Document;

namespace {

// A 100 x 100 mm page with 10 mm margins: page header 10, column header 5, page footer 10, so
// the body runs from y = 25 to y = 80 and holds 11 rows of 5 mm.
const char *const ListTemplate = R"(<report title="Liste">
  <page size="100x100" margins="10"/>
  <band type="pageheader" height="10"%1>
    <text x="0" y="0" w="80" h="10">Öğrenci Listesi</text>
  </band>
  <band type="columnheader" height="5">
    <text x="0" y="0" w="10" h="5">No</text>
    <text x="12" y="0" w="40" h="5">Adı</text>
  </band>
  <band type="master" dataset="liste" height="5">
    <text x="0" y="0" w="10" h="5">[liste."NO"]</text>
    <text x="12" y="0" w="40" h="5">[liste."AD"]</text>
    <text x="55" y="0" w="25" h="5" format="#.###,##" align="right">[liste."TUTAR"]</text>
  </band>
  <band type="pagefooter" height="10">
    <text x="0" y="0" w="80" h="5">Sayfa [PAGE] / [PAGES]</text>
    <text x="0" y="5" w="80" h="5" format="#.###,##">Sayfa toplamı: [SUM(liste."TUTAR")]</text>
  </band>
</report>)";

// The 30 rows split as 11 + 11 + 8. The expected number runs on across the pages, so a row lost or
// printed twice at a break shifts each later comparison, and the final 31 shows that the last row
// was reached.
TEST(Layout, PageBreaksRepeatHeadersAndNumberThePages)
{
    // The %1 in the page header's tag is a slot for one extra attribute; an empty string just
    // removes it.
    auto doc = documentFrom(QString::fromUtf8(ListTemplate).arg(QString()), {{"liste", numberedRows(30)}});
    ASSERT_EQ(doc->status(), Document::Status::Ready) << doc->errorString().toStdString();
    ASSERT_EQ(doc->pageCount(), 3);
    const QList<int> rowsPerPage = {11, 11, 8};
    int expectedNo = 1;
    for (int p = 0; p < 3; ++p) {
        const reports::Page &page = doc->page(p);
        EXPECT_EQ(page.number, p + 1);
        ASSERT_GE(page.bands.size(), 2);
        // Every page starts with the page header at the top margin and the column header under it.
        EXPECT_EQ(page.bands[0].kind, BandKind::PageHeader);
        EXPECT_DOUBLE_EQ(page.bands[0].rect.top(), 10);
        EXPECT_EQ(page.bands[1].kind, BandKind::ColumnHeader);
        EXPECT_DOUBLE_EQ(page.bands[1].rect.top(), 20);
        EXPECT_EQ(texts(*doc, page.bands[1]), QStringList({"No", "Adı"}));

        const auto rows = bandsOf(page, BandKind::Master);
        ASSERT_EQ(rows.size(), rowsPerPage[p]) << "page " << p + 1;
        for (int i = 0; i < rows.size(); ++i, ++expectedNo) {
            EXPECT_DOUBLE_EQ(rows[i]->rect.top(), 25 + 5 * i);
            EXPECT_EQ(texts(*doc, *rows[i])[0], QString::number(expectedNo));
        }
        // Objects sit at the band's position plus their own offset within the band.
        EXPECT_EQ(rows[0]->items[1].rect, QRectF(22, 25, 40, 5));

        const auto footer = bandsOf(page, BandKind::PageFooter);
        ASSERT_EQ(footer.size(), 1);
        // The footer is fixed to the foot of the page, 100 - 10 - 10 = 80, and does not move up on
        // the last page, where the 8 rows end at 65.
        EXPECT_DOUBLE_EQ(footer[0]->rect.top(), 80);
        EXPECT_EQ(texts(*doc, *footer[0])[0], QStringLiteral("Sayfa %1 / 3").arg(p + 1));
    }
    EXPECT_EQ(expectedNo, 31);
    // The page footer's sum covers the rows of its own page: rows 23..30 on the last one.
    EXPECT_EQ(texts(*doc, *bandsOf(doc->page(2), BandKind::PageFooter)[0])[1], "Sayfa toplamı: 2.226,00");
    // Both amounts fit 10,50 times the row number: 3 x 10,50 here, and above 23 + ... + 30 = 212,
    // times 10,50 = 2.226,00.
    EXPECT_EQ(texts(*doc, *bandsOf(doc->page(0), BandKind::Master)[2])[2], "31,50");
}

// Without the 10 mm header the body of a later page starts at 15, under the column header, and
// holds 65 / 5 = 13 rows. Page one still takes 11, so 30 rows split as 11, 13 and 6.
TEST(Layout, PageHeaderOnTheFirstPageOnlyLeavesRoomForMoreRows)
{
    auto doc = documentFrom(QString::fromUtf8(ListTemplate).arg(QStringLiteral(" firstPageOnly=\"true\"")),
                            {{"liste", numberedRows(30)}});
    ASSERT_EQ(doc->pageCount(), 3);
    EXPECT_EQ(doc->page(0).bands[0].kind, BandKind::PageHeader);
    const reports::Page &second = doc->page(1);
    EXPECT_TRUE(bandsOf(second, BandKind::PageHeader).isEmpty());
    EXPECT_EQ(second.bands[0].kind, BandKind::ColumnHeader);
    EXPECT_DOUBLE_EQ(second.bands[0].rect.top(), 10);
    EXPECT_EQ(bandsOf(second, BandKind::Master).size(), 13);  // 15 to 80 mm
    EXPECT_EQ(bandsOf(doc->page(2), BandKind::Master).size(), 6);
}

// Layout runs on demand: hasPage(0) builds one page and stops. With 11 rows to a page, 909 pages
// take 9999 rows and the last row needs page 910.
TEST(Layout, LaysOutOnlyAsFarAsAsked)
{
    auto doc = documentFrom(QString::fromUtf8(ListTemplate).arg(QString()), {{"liste", numberedRows(10000)}});
    ASSERT_TRUE(doc->hasPage(0));
    EXPECT_EQ(doc->pagesLaidOut(), 1);
    EXPECT_FALSE(doc->isComplete());
    // The page count is only known at the end, so asking for it lays out the rest.
    const reports::PageItem &pages = bandsOf(doc->page(0), BandKind::PageFooter)[0]->items[0];
    // The flag marks a text whose [PAGES] is still open when its page is laid out. itemText fills
    // it in and has to finish the layout first, which is why the document is complete after the
    // next line. The reference points into page 0 and is used during that work, so the items of a
    // finished page must stay where they are in memory while more pages are added.
    EXPECT_TRUE(pages.needsPageCount);
    EXPECT_EQ(doc->itemText(pages), "Sayfa 1 / 910");
    EXPECT_TRUE(doc->isComplete());
    EXPECT_EQ(doc->pagesLaidOut(), 910);
}

// The headers and footer hold fixed text, yet with no master row not even they are printed: Empty
// is a status of its own, apart from Ready and Failed, with a page count of 0.
TEST(Layout, AnEmptyMasterPrintsNothing)
{
    auto doc = documentFrom(QString::fromUtf8(ListTemplate).arg(QString()), {{"liste", numberedRows(0)}});
    EXPECT_EQ(doc->status(), Document::Status::Empty);
    EXPECT_TRUE(doc->isEmpty());
    EXPECT_EQ(doc->pageCount(), 0);
    EXPECT_FALSE(doc->hasPage(0));

    // A dataset the caller never filled counts as empty too, not as an error.
    auto unfilled = documentFrom(QString::fromUtf8(ListTemplate).arg(QString()).replace(
        "<report title=\"Liste\">", "<report><dataset name=\"liste\"/>"));
    EXPECT_EQ(unfilled->status(), Document::Status::Empty);
}

// The template asks for ADI where the rows have AD. Field names are checked before layout, so the
// result is Failed with no page at all, instead of a list with an empty column. The error quotes
// the field as the template writes it.
TEST(Layout, UnknownFieldsFailBeforeTheFirstPage)
{
    auto doc = documentFrom(QString::fromUtf8(ListTemplate).arg(QString()).replace("liste.\"AD\"", "liste.\"ADI\""),
                            {{"liste", numberedRows(3)}});
    EXPECT_EQ(doc->status(), Document::Status::Failed);
    EXPECT_TRUE(doc->errorString().contains("liste.\"ADI\"")) << doc->errorString().toStdString();
    EXPECT_FALSE(doc->hasPage(0));
}

// Classes A (3 rows) and B (2 rows), amounts 10, 20, 30 / 100, 200.
reports::Dataset classes()
{
    return reports::Dataset({"SINIF", "AD", "TUTAR"},
                            {{"A", "Ali", 10.0}, {"A", "Ayşe", 20.0}, {"A", "Can", 30.0}, {"B", "Cem", 100.0},
                             {"B", "Çağla", 200.0}});
}

// The same SUM covers what its band stands for: the whole dataset in title and summary, one class
// in the group footer. Title and group header print before their rows, so their SUM and COUNT need
// the data ahead of the layout. Another test replaces the page size and title height by exact text
// match, and QString::replace changes nothing when the text is missing, so those two attributes
// must keep their spelling.
const char *const GroupTemplate = R"(<report>
  <page size="100x200" margins="10"/>
  <band type="title" height="8"><text x="0" y="0" w="80" h="8">Genel toplam: [SUM(k."TUTAR")]</text></band>
  <band type="groupheader" group="k.SINIF" height="6">
    <text x="0" y="0" w="80" h="6">Sınıf [k."SINIF"] ([COUNT()] öğrenci)</text>
  </band>
  <band type="master" dataset="k" height="5">
    <text x="0" y="0" w="10" h="5">[LINE]</text>
    <text x="10" y="0" w="10" h="5">[RECNO]</text>
    <text x="20" y="0" w="40" h="5">[k."AD"]</text>
  </band>
  <band type="groupfooter" group="k.SINIF" height="6">
    <text x="0" y="0" w="80" h="6" format="#.###,##">Toplam [SUM(k."TUTAR")] ort. [AVG(k."TUTAR")] en az [MIN(k."TUTAR")] en çok [MAX(k."TUTAR")]</text>
  </band>
  <band type="summary" height="6">
    <text x="0" y="0" w="80" h="6" format="#.###,##">[SUM(k."TUTAR")]</text>
    <text x="0" y="0" w="80" h="6">[COUNT()] kayıt, basım [DATE] [TIME]</text>
  </band>
</report>)";

// The date and time in the last expected line are constants, so the test depends on the document
// printing a fixed moment and not the current one.
TEST(Layout, GroupsPrintHeadersFootersAndTheirOwnSums)
{
    auto doc = documentFrom(QString::fromUtf8(GroupTemplate), {{"k", classes()}});
    ASSERT_EQ(doc->status(), Document::Status::Ready) << doc->errorString().toStdString();
    ASSERT_EQ(doc->pageCount(), 1);
    QList<BandKind> kinds;
    QStringList lines;
    for (const reports::PlacedBand &b : doc->page(0).bands) {
        kinds << b.kind;
        lines << texts(*doc, b).join(QLatin1Char('|'));
    }
    const QList<BandKind> expectedKinds = {BandKind::Title,       BandKind::GroupHeader, BandKind::Master,
                                           BandKind::Master,      BandKind::Master,      BandKind::GroupFooter,
                                           BandKind::GroupHeader, BandKind::Master,      BandKind::Master,
                                           BandKind::GroupFooter, BandKind::Summary};
    EXPECT_EQ(kinds, expectedKinds);
    const QStringList expected = {
        "Genel toplam: 360",
        "Sınıf A (3 öğrenci)",
        "1|1|Ali",
        "2|2|Ayşe",
        "3|3|Can",
        "Toplam 60,00 ort. 20,00 en az 10,00 en çok 30,00",
        "Sınıf B (2 öğrenci)",
        "1|4|Cem",  // LINE restarts in each group, RECNO does not
        "2|5|Çağla",
        "Toplam 300,00 ort. 150,00 en az 100,00 en çok 200,00",
        "360,00|5 kayıt, basım 01.09.2026 08:30",
    };
    EXPECT_EQ(lines, expected);
    // Bands follow each other without gaps.
    double y = 10;
    // y starts at the top margin. With the rows of a class taken together the heights 8, 6, 15, 6,
    // 6, 10, 6 and 6 add up to 63, so the last band ends at 73, well inside the 200 mm page.
    for (const reports::PlacedBand &b : doc->page(0).bands) {
        EXPECT_DOUBLE_EQ(b.rect.top(), y);
        y += b.rect.height();
    }
}

// Header bands are given from the outer group to the inner one, footers from inner to outer.
// Between rows b and c both fields change: /S 1 and /Y 2 close first, in that order, then Y 2026
// and S A open.
TEST(Layout, NestedGroupsCloseInnerBeforeOuter)
{
    const QString xml = R"(<report><page size="100x200" margins="10"/>
      <band type="groupheader" group="k.Y" height="5"><text w="50" h="5">Y [k."Y"]</text></band>
      <band type="groupheader" group="k.S" height="5"><text w="50" h="5">S [k."S"]</text></band>
      <band type="master" dataset="k" height="5"><text w="50" h="5">[k."AD"] [LINE]</text></band>
      <band type="groupfooter" group="k.S" height="5"><text w="50" h="5">/S [COUNT()]</text></band>
      <band type="groupfooter" group="k.Y" height="5"><text w="50" h="5">/Y [COUNT()]</text></band>
    </report>)";
    // The inner group changes with the outer one even when its own value repeats ("A" in both years).
    reports::Dataset rows({"Y", "S", "AD"},
                          {{2025, "A", "a"}, {2025, "B", "b"}, {2026, "A", "c"}, {2026, "A", "d"}});
    auto doc = documentFrom(xml, {{"k", rows}});
    ASSERT_EQ(doc->pageCount(), 1);
    QStringList lines;
    for (const reports::PlacedBand &b : doc->page(0).bands)
        lines << texts(*doc, b).join(QLatin1Char('|'));
    // LINE restarts with the inner group, so b is 1 again, while the COUNT in the Y footer covers
    // both groups of the year.
    EXPECT_EQ(lines, QStringList({"Y 2025", "S A", "a 1", "/S 1", "S B", "b 1", "/S 1", "/Y 2", "Y 2026", "S A",
                                  "c 1", "d 2", "/S 2", "/Y 2"}));
}

TEST(Layout, AGroupHeaderIsNotLeftAloneAtTheFootOfAPage)
{
    // Body 10..90: title 72 mm leaves 8 mm, room for the 6 mm header but not for its first row.
    QString xml = QString::fromUtf8(GroupTemplate).replace("size=\"100x200\"", "size=\"100x100\"");
    // The title now ends at 82, and header plus first row need 6 + 5 = 11 mm of the 8 left before
    // 90.
    xml.replace("<band type=\"title\" height=\"8\">", "<band type=\"title\" height=\"72\">");
    auto doc = documentFrom(xml, {{"k", classes()}});
    ASSERT_GE(doc->pageCount(), 2);
    EXPECT_EQ(doc->page(0).bands.size(), 1);
    EXPECT_EQ(doc->page(1).bands[0].kind, BandKind::GroupHeader);
    EXPECT_DOUBLE_EQ(doc->page(1).bands[0].rect.top(), 10);
}

TEST(Layout, ABandWithCopiesPrintsThemTogetherOnOnePage)
{
    // Receipts of 40 mm in two copies with a 5 mm gap: 85 mm of a 90 mm body, so each receipt
    // takes a page of its own and its copies are never split over two pages.
    const QString xml = R"(<report><page size="100x110" margins="10"/>
      <band type="master" dataset="m" height="40" copies="2" copyGap="5">
        <frame x="0" y="0" w="80" h="40"/>
        <text x="2" y="2" w="60" h="6">Makbuz [m."NO"] - [m."AD"]</text>
        <text x="2" y="10" w="60" h="6">Nüsha [COPY]</text>
      </band>
    </report>)";
    auto doc = documentFrom(xml, {{"m", numberedRows(3)}});
    // The second copy starts at 10 + 40 + 5 = 55 and ends at 95. The body ends at 100, so the next
    // receipt cannot begin on the same page and three receipts give three pages.
    ASSERT_EQ(doc->pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        const auto bands = bandsOf(doc->page(p), BandKind::Master);
        ASSERT_EQ(bands.size(), 2);
        EXPECT_DOUBLE_EQ(bands[0]->rect.top(), 10);
        EXPECT_DOUBLE_EQ(bands[1]->rect.top(), 55);
        EXPECT_EQ(bands[0]->copy, 1);
        EXPECT_EQ(bands[1]->copy, 2);
        const QString receipt = QStringLiteral("Makbuz %1 - Öğrenci %1").arg(p + 1);
        EXPECT_EQ(texts(*doc, *bands[0]), QStringList({receipt, "Nüsha 1"}));
        EXPECT_EQ(texts(*doc, *bands[1]), QStringList({receipt, "Nüsha 2"}));
        EXPECT_EQ(bands[1]->items[0].rect, QRectF(10, 55, 80, 40));  // the second copy's frame
    }
}

// For each master row the detail band prints the borc rows whose KARTID equals its SIRA, in their
// stored order. A borc field in the master band reads the first linked row, which is why Ayşe's
// line shows Eylül; Can has no linked row and gets an empty text.
TEST(Layout, DetailRowsFollowTheirMasterRowThroughTheLink)
{
    const QString xml = R"(<report><page size="100x200" margins="10"/>
      <band type="master" dataset="kart" height="6"><text w="50" h="6">[kart."AD"]: [borc."ACIKLAMA"]</text></band>
      <band type="detail" dataset="borc" link="kart.SIRA=borc.KARTID" height="4">
        <text x="5" w="40" h="4">[LINE]. [borc."ACIKLAMA"]</text>
        <text x="50" w="30" h="4" format="#.###,##" align="right">[borc."TUTAR"]</text>
      </band>
      <band type="summary" height="5">
        <text w="20" h="5">[COUNT(borc)] borç</text>
        <text x="20" w="60" h="5" format="#.###,##">[SUM(borc."TUTAR")]</text>
      </band>
    </report>)";
    reports::Dataset kart({"SIRA", "AD"}, {{1, "Ali"}, {2, "Ayşe"}, {3, "Can"}});
    // Detail keys as doubles, master keys as integers: the id columns come in both types.
    reports::Dataset borc({"KARTID", "ACIKLAMA", "TUTAR"},
                          {{2.0, "Eylül", 1500.0}, {1.0, "Eylül", 1250.0}, {2.0, "Ekim", 1500.0}, {9.0, "Yok", 5.0}});
    auto doc = documentFrom(xml, {{"kart", kart}, {"borc", borc}});
    ASSERT_EQ(doc->status(), Document::Status::Ready) << doc->errorString().toStdString();
    ASSERT_EQ(doc->pageCount(), 1);
    QStringList lines;
    for (const reports::PlacedBand &b : doc->page(0).bands)
        lines << texts(*doc, b).join(QLatin1Char('|'));
    // The row with KARTID 9 has no card. It prints nowhere and is left out of the summary as well:
    // 3 debts, and 1250 + 1500 + 1500 = 4250 without its 5. LINE restarts for each card.
    EXPECT_EQ(lines, QStringList({"Ali: Eylül", "1. Eylül|1.250,00", "Ayşe: Eylül", "1. Eylül|1.500,00",
                                  "2. Ekim|1.500,00", "Can: ", "3 borç|4.250,00"}));
    EXPECT_DOUBLE_EQ(doc->page(0).bands[1].items[0].rect.left(), 15);
}

TEST(Layout, NamedObjectsTakeTheCallersText)
{
    QString xml = QString::fromUtf8(ListTemplate).arg(QString());
    // Gives the header text a name to be found by. Its width and height occur together just once
    // in the template, so no other text gets the name.
    xml.replace("<text x=\"0\" y=\"0\" w=\"80\" h=\"10\">", "<text x=\"0\" y=\"0\" w=\"80\" h=\"10\" name=\"Baslik\">");
    reports::Report report = reportFrom(xml, {{"liste", numberedRows(2)}});
    // The lookup ignores case, since the template writes Baslik, and the result tells whether the
    // object exists.
    EXPECT_TRUE(report.setText("baslik", "Sınıf [A] listesi"));  // set verbatim, brackets included
    EXPECT_FALSE(report.setText("Yok", "x"));
    Document doc(report);
    EXPECT_EQ(texts(doc, doc.page(0).bands[0]), QStringList({"Sınıf [A] listesi"}));
}

TEST(Layout, AStretchingBandGrowsToItsWrappedText)
{
    const QString xml = R"(<report><page size="100x200" margins="10"/>
      <band type="master" dataset="k" height="5" stretch="true">
        <text x="0" y="0" w="30" h="5" wrap="true">[k."AD"]</text>
        <frame x="0" y="0" w="80" h="5"/>
      </band>
    </report>)";
    // Short, long, short: the first row shows that 5 mm is kept as a minimum, the third that what
    // follows moves down by the growth.
    reports::Dataset rows({"AD"}, {{"Kısa"},
                                   {"Bu not bir satıra sığmayacak kadar uzun, birkaç satıra bölünmesi gerekir"},
                                   {"Kısa"}});
    auto doc = documentFrom(xml, {{"k", rows}});
    const auto bands = bandsOf(doc->page(0), BandKind::Master);
    ASSERT_EQ(bands.size(), 3);
    EXPECT_DOUBLE_EQ(bands[0]->rect.height(), 5);
    EXPECT_GT(bands[1]->rect.height(), 10);
    EXPECT_DOUBLE_EQ(bands[2]->rect.top(), bands[1]->rect.bottom());
    EXPECT_DOUBLE_EQ(bands[1]->items[1].rect.bottom(), bands[1]->rect.bottom());  // the frame follows
}

// Formatted text keeps its runs' weight on paper, grows its band like a wrapped text and is read
// as plain text by the exports, whether stored as HTML or as Markdown.
TEST(Layout, ARichTextIsDrawnWithItsFormattingAndGrowsItsBand)
{
    const QString xml = R"(<report><page size="100x200" margins="10"/>
      <band type="master" dataset="k" height="8" stretch="true">
        <text x="0" y="0" w="80" h="8" valign="top" richText="true">[k."METIN"]</text>
        <frame x="0" y="0" w="80" h="8"/>
      </band>
    </report>)";
    const QString longText = "<html><body><p>Birinci <i>madde</i>: okulun bahçesi yeniden düzenlenecek, giderler "
                             "aidatlardan karşılanacaktır.</p><p>İkinci madde: veli toplantısı ayın son cuma "
                             "günü yapılacaktır.</p><p>Üçüncü madde ertelendi.</p></body></html>";
    // Rows 0, 1 and 3 print the same eight letters, so the ink compared further down differs by
    // weight alone. Row 0 is Markdown, row 3 HTML.
    reports::Dataset rows({"METIN"}, {{"**MMMMMMMM**"}, {"MMMMMMMM"}, {longText}, {"<p><b>MMMMMMMM</b></p>"}});
    auto doc = documentFrom(xml, {{"k", rows}});
    const auto bands = bandsOf(doc->page(0), BandKind::Master);
    ASSERT_EQ(bands.size(), 4);

    // Exports and find see the words, not the markup.
    EXPECT_EQ(doc->itemText(bands[0]->items[0]), "MMMMMMMM");
    EXPECT_EQ(doc->itemText(bands[3]->items[0]), "MMMMMMMM");
    const QString plain = doc->itemText(bands[2]->items[0]);
    EXPECT_TRUE(plain.startsWith("Birinci madde: okulun")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("karşılanacaktır.\nİkinci madde")) << plain.toStdString();
    // Three paragraphs give three lines, so a fourth shows that at least one of them wrapped in
    // the 80 mm box.
    ASSERT_GE(bands[2]->items[0].lines.size(), 4);
    EXPECT_EQ(bands[2]->items[0].lines.last(), "Üçüncü madde ertelendi.");

    // A short text keeps the band's height; the long one grows it and the frame follows.
    EXPECT_DOUBLE_EQ(bands[0]->rect.height(), 8);
    EXPECT_GT(bands[2]->rect.height(), 15);
    EXPECT_DOUBLE_EQ(bands[2]->items[1].rect.bottom(), bands[2]->rect.bottom());
    EXPECT_DOUBLE_EQ(bands[3]->rect.top(), bands[2]->rect.bottom());

    // Ink inside a band's box, frame left out: a bold run carries clearly more than a plain one.
    const double dpi = 200;
    const QImage page = reports::renderPageImage(*doc, 0, dpi);
    // Counts dark pixels in a box given in millimetres. 1 mm at the sides and 0.5 mm at top and
    // bottom are left out to miss the frame line. Conversion is dpi / 25.4, with fractions cut
    // off: for the first band at 10 mm, (10 + 0.5) x 200 / 25.4 = 82.7 gives pixel row 82.
    auto ink = [&](const QRectF &mm) {
        const QRect px((mm.left() + 1) * dpi / 25.4, (mm.top() + 0.5) * dpi / 25.4, (mm.width() - 2) * dpi / 25.4,
                       (mm.height() - 1) * dpi / 25.4);
        int dark = 0;
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    const int plainInk = ink(bands[1]->rect);
    // With no plain ink the two ratios below would hold for a single dark pixel.
    ASSERT_GT(plainInk, 0);
    EXPECT_GT(ink(bands[0]->rect), plainInk * 1.15);  // Markdown bold
    EXPECT_GT(ink(bands[3]->rect), plainInk * 1.15);  // HTML bold
    // The last line is drawn inside the grown box, where the layout measured it.
    const QRectF grown = bands[2]->rect;
    EXPECT_GT(ink(QRectF(grown.left(), grown.bottom() - 6, grown.width(), 6)), 0);
}

TEST(Layout, PicturesComeFromBlobFields)
{
    // A 40 x 20 image, not square like its boxes, so the size checks show that the picture keeps
    // its own pixels and is not scaled to the box during layout.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    const QString xml = R"(<report><page size="100x100" margins="10"/>
      <band type="title" height="20"><picture x="0" y="0" w="20" h="20" field="okul.LOGO"/></band>
      <band type="master" dataset="k" height="10"><picture x="0" y="0" w="10" h="10" field="k.RESIM"/></band>
    </report>)";
    auto doc = documentFrom(xml, {{"okul", reports::Dataset({"LOGO"}, {{png}})},
                                  {"k", reports::Dataset({"RESIM"}, {{png}, {QVariant()}})}});
    ASSERT_EQ(doc->status(), Document::Status::Ready) << doc->errorString().toStdString();
    const reports::Page &page = doc->page(0);
    EXPECT_EQ(page.bands[0].items[0].image.size(), QSize(40, 20));
    EXPECT_EQ(page.bands[1].items[0].image.size(), QSize(40, 20));
    EXPECT_TRUE(page.bands[2].items[0].image.isNull());  // a row without a picture
}

TEST(Layout, ATemplateInTheDataFolderOverridesTheBuiltInOne)
{
    const QString name = reports::builtInTemplates().value(0);
    ASSERT_FALSE(name.isEmpty());
    QTemporaryDir dataFolder;
    QString error;
    // The folder is still empty, so this load falls back to the built-in template. Its title must
    // differ from the own one, or the last title check would prove nothing.
    auto builtIn = reports::loadTemplate(name, dataFolder.path(), &error);
    ASSERT_TRUE(builtIn) << error.toStdString();
    EXPECT_NE(builtIn->title, "Okulun kendi listesi");

    QFile own(QDir(dataFolder.path()).filePath(name + ".xml"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("<report title=\"Okulun kendi listesi\"><band type=\"title\"/></report>");
    // Closing writes out the buffered bytes before loadTemplate opens the file.
    own.close();
    auto overridden = reports::loadTemplate(name, dataFolder.path(), &error);
    ASSERT_TRUE(overridden) << error.toStdString();
    EXPECT_EQ(overridden->title, "Okulun kendi listesi");

    EXPECT_FALSE(reports::loadTemplate("yok_boyle_rapor", dataFolder.path(), &error));
    EXPECT_TRUE(error.contains("bulunamadı"));
}

TEST(Layout, FindWalksPagesInOrder)
{
    auto doc = documentFrom(QString::fromUtf8(ListTemplate).arg(QString()), {{"liste", numberedRows(30)}});
    auto first = doc->find("öğrenci 14");  // case is ignored, Turkish letters included
    ASSERT_TRUE(first);
    EXPECT_EQ(first->page, 1);
    EXPECT_EQ(first->rect, QRectF(22, 35, 40, 5));  // third row of the second page
    // Matching works on part of a text: Öğrenci 2 is found on page 0, rows 3 to 11 do not contain
    // it, and the next hit is Öğrenci 20. The start position is included in the search, so item +
    // 1 is needed to get past the current match.
    auto next = doc->find("Öğrenci 2", 0, 0);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page, 0);
    auto after = doc->find("Öğrenci 2", next->page, next->item + 1);  // "Öğrenci 20" on page 2
    ASSERT_TRUE(after);
    EXPECT_EQ(after->page, 1);
    EXPECT_FALSE(doc->find("yok"));
}

}  // namespace

namespace {

// A null found means that no match is expected.
struct FindCase {
    const char *typed;
    const char *found;
};

TEST(Layout, FindFoldsTurkishLettersBothWays)
{
    const QString xml = R"(<report><page size="100x100" margins="10"/>
      <band type="master" dataset="k" height="5"><text w="50" h="5">[k."AD"]</text></band></report>)";
    auto doc = documentFrom(xml, {{"k", reports::Dataset({"AD"}, {{"Ali"}, {"İlker Işık"}, {"ÇINAR"}, {"Çınar"}})}});
    // Upper and lower case and the dotted and dotless i count as the same, so ILKER finds İlker
    // and ışık finds Işık. Other marks still count: cinar does not find ÇINAR. Both çınar
    // spellings stop at ÇINAR, the earlier of the two rows that match.
    const QList<FindCase> cases = {
        {"ilker", "İlker Işık"}, {"ILKER", "İlker Işık"}, {"İLKER", "İlker Işık"}, {"ışık", "İlker Işık"},
        {"IŞIK", "İlker Işık"},  {"çınar", "ÇINAR"},       {"ÇINAR", "ÇINAR"},       {"cinar", nullptr},
    };
    for (const FindCase &c : cases) {
        SCOPED_TRACE(c.typed);
        const auto match = doc->find(QString::fromUtf8(c.typed));
        ASSERT_EQ(bool(match), c.found != nullptr);
        // Each band here holds one text, so the item index of the match also serves as the band
        // index.
        if (match)
            EXPECT_EQ(texts(*doc, doc->page(match->page).bands[match->item]).value(0), QString::fromUtf8(c.found));
    }
    // Going back from the last match finds the one before it, then none.
    const auto last = doc->find("çınar", 0, 3);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->item, 3);
    // findPrevious leaves out the position it is given, so item 3 leads to 2, and from there
    // nothing is left to find.
    const auto previous = doc->findPrevious("ÇINAR", last->page, last->item);
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->item, 2);
    EXPECT_FALSE(doc->findPrevious("ÇINAR", previous->page, previous->item));
}

TEST(Layout, EveryCellOfAStretchedRowEndsWithTheRow)
{
    const QString xml = R"(<report><page size="100x200" margins="10"/>
      <band type="master" dataset="k" height="5" stretch="true">
        <text x="0" y="0" w="20" h="5" wrap="true" border="all">[k."KISA"]</text>
        <text x="20" y="0" w="25" h="5" wrap="true" border="all">[k."ORTA"]</text>
        <text x="45" y="0" w="30" h="5" wrap="true" border="all">[k."UZUN"]</text>
        <text x="75" y="0" w="5" h="3">x</text>
        <line x1="80" y1="0" x2="80" y2="5"/>
        <text x="81" y="0" w="9" h="5">[k."KISA"]</text>
      </band></report>)";
    const QString longText = "Atatürk Bulvarı No: 123 Kat: 4 Daire: 12 Çankaya Ankara Türkiye, iş adresi";
    const QString middle = "Papatya Sokak 7 Kadıköy";
    auto doc = documentFrom(xml, {{"k", reports::Dataset({"KISA", "ORTA", "UZUN"}, {{"Ali", middle, longText}})}});
    const reports::PlacedBand &row = doc->page(0).bands[0];
    const QList<reports::PageItem> &items = row.items;
    ASSERT_EQ(items.size(), 6);
    EXPECT_GT(row.rect.height(), 10);
    // Items 0 to 2 have borders and item 4 is a vertical line, and all four reach the foot of the
    // 5 mm band in the template. They follow it down, so the cell edges meet the row's foot even
    // where the text is short, as for Ali.
    for (int i : {0, 1, 2, 4})
        EXPECT_DOUBLE_EQ(items[i].rect.bottom(), row.rect.bottom()) << "item " << i;
    EXPECT_DOUBLE_EQ(items[3].rect.height(), 3) << "a box that does not reach the foot keeps its height";
    EXPECT_DOUBLE_EQ(items[5].rect.height(), 5) << "a plain one-line text stays on the first line";
    // Every word is on one of the lines, and the lines fit the grown box.
    for (int i : {1, 2}) {
        EXPECT_GT(items[i].lines.size(), 1);
        // Joining the lines and comparing with simplified white space catches a word lost or
        // doubled at a wrap.
        EXPECT_EQ(items[i].lines.join(' ').simplified(), (i == 1 ? middle : longText).simplified());
        EXPECT_LE(items[i].lines.size() * items[i].lineHeight, items[i].rect.height() + 1e-9);
        EXPECT_FALSE(items[i].clip);
    }
}

TEST(Layout, AWrappedTextInABoxThatCannotGrowIsShrunkToFit)
{
    // Without stretch the box stays 10 mm high, so the text has to give way: first it is scaled
    // down, by the test's bounds to no less than 0.6, and what still does not fit is cut off.
    const QString xml = R"(<report><page size="100x200" margins="10"/>
      <band type="master" dataset="k" height="10">
        <text x="0" y="0" w="40" h="10" wrap="true">[k."T"]</text>
      </band></report>)";
    const QString three = "Veli toplantısı salı günü saat onda okulun bahçesinde yapılacaktır";
    auto doc = documentFrom(xml, {{"k", reports::Dataset({"T"}, {{three}, {three.repeated(8)}})}});
    const reports::PageItem &fitted = doc->page(0).bands[0].items[0];
    EXPECT_LT(fitted.scale, 1);
    EXPECT_GE(fitted.scale, 0.6);
    EXPECT_LE(fitted.lines.size() * fitted.lineHeight, 10 + 1e-9);
    EXPECT_FALSE(fitted.clip);
    EXPECT_DOUBLE_EQ(fitted.rect.height(), 10);
    // Far too long even at the smallest size: cut at the box, first lines kept.
    const reports::PageItem &cut = doc->page(0).bands[1].items[0];
    EXPECT_TRUE(cut.clip);
    EXPECT_TRUE(cut.lines.value(0).startsWith("Veli toplantısı"));
}

}  // namespace
