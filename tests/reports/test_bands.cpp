// Band features of statements, letters and books: a page per group or row, print conditions,
// detail headers and footers, sections side by side, headings repeated where a block continues.
#include "reporthelpers.h"

using namespace report_test;
using reports::BandKind;
using reports::Document;

namespace {

// Per page: the texts of every band, one string per band ("|" between texts).
QList<QStringList> pageLines(Document &doc)
{
    QList<QStringList> pages;
    // Asking hasPage for the next number, instead of a total, walks to the end of the report
    // whatever its length. Page footers are skipped so that the expected lists hold content
    // without page numbers.
    for (int p = 0; doc.hasPage(p); ++p) {
        QStringList lines;
        for (const reports::PlacedBand &b : doc.page(p).bands)
            if (b.kind != BandKind::PageFooter)
                lines << texts(doc, b).join(QLatin1Char('|'));
        pages << lines;
    }
    return pages;
}

// The rows are already in class order, which the group tests rely on. The values sit on edges:
// Ayşe's 20.5 and 1 January 2021 equal the limits used in the conditions below, and NOT holds an
// empty string, a null, a "0" and two real texts.
reports::Dataset students()
{
    return reports::Dataset({"NO", "SINIF", "AD", "TUTAR", "NOT", "TARIH"},
                            {{1, "A", "Ali", 10.0, "", QDate(2020, 5, 1)},
                             {2, "A", "Ayşe", 20.5, "alerji", QDate(2021, 1, 1)},
                             {3, "A", "Can", 30.0, QVariant(), QDate(2022, 3, 1)},
                             {4, "B", "Cem", 100.0, "0", QDate(2019, 2, 1)},
                             {5, "B", "Çağla", 200.0, "not", QDate(2023, 9, 1)}});
}

// The two attribute strings start with a space because they are pasted straight after the closing
// quote of the attribute before them.
struct PageBreakCase {
    const char *name;
    const char *groupHeader;  // attributes added to the group header
    const char *master;       // and to the master band
    QList<QStringList> pages;
};

// The page has 180 mm between its margins and each band is 5 mm, so nothing overflows and any
// break comes from newPage alone.
TEST(Bands, APageForEachGroupOrEachRow)
{
    // The expected pages fix three rules: a break before the first group or row leaves no empty
    // page, a group header moves to the new page with its first row ("Sınıf B" with "Cem"), and
    // the summary stays on the last page instead of opening another.
    const QList<PageBreakCase> cases = {
        {"none", "", "", {{"Liste", "Sınıf A", "Ali", "Ayşe", "Can", "Sınıf B", "Cem", "Çağla", "Son"}}},
        {"per group", " newPage=\"true\"", "",
         {{"Liste", "Sınıf A", "Ali", "Ayşe", "Can"}, {"Liste", "Sınıf B", "Cem", "Çağla", "Son"}}},
        {"per row", "", " newPage=\"true\"",
         {{"Liste", "Sınıf A", "Ali"}, {"Liste", "Ayşe"}, {"Liste", "Can"}, {"Liste", "Sınıf B", "Cem"},
          {"Liste", "Çağla", "Son"}}},
    };
    for (const PageBreakCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString xml = QStringLiteral(R"(<report><page size="100x200" margins="10"/>
          <band type="pageheader" height="5"><text w="50" h="5">Liste</text></band>
          <band type="groupheader" group="k.SINIF" height="5"%1><text w="50" h="5">Sınıf [k."SINIF"]</text></band>
          <band type="master" dataset="k" height="5"%2><text w="50" h="5">[k."AD"]</text></band>
          <band type="summary" height="5"><text w="50" h="5">Son</text></band>
          <band type="pagefooter" height="5"><text w="50" h="5">[PAGE]</text></band>
        </report>)").arg(QLatin1String(c.groupHeader), QLatin1String(c.master));
        auto doc = documentFrom(xml, {{"k", students()}});
        // In a loop this ends the whole test, so later cases do not run after a document that
        // fails; SCOPED_TRACE tells which case it was.
        ASSERT_EQ(doc->status(), Document::Status::Ready) << doc->errorString().toStdString();
        EXPECT_EQ(pageLines(*doc), c.pages);
    }
}

// The names in printed are in dataset order, since a condition drops rows but never moves them.
struct ConditionCase {
    const char *condition;
    QStringList printed;
};

// Each condition runs twice, once on the band and once on a single text, and must pick the same
// students both times.
TEST(Bands, PrintConditionsPickRowsAndObjects)
{
    // The number 20,5 has a decimal comma, and Ayşe's 20.5 shows that <= includes the limit. The
    // date literal is day.month.year and must compare as a date: as text, Cem's 01.02.2019 would
    // sort after 01.01.2021 and wrongly be printed. Strings may stand in single or double quotes.
    const QList<ConditionCase> cases = {
        {R"([k."TUTAR"] > 20)", {"Ayşe", "Can", "Cem", "Çağla"}},
        {R"([k."TUTAR"] <= 20,5)", {"Ali", "Ayşe"}},
        {R"([k."SINIF"] = 'A')", {"Ali", "Ayşe", "Can"}},
        {R"([k."SINIF"] <> "A")", {"Cem", "Çağla"}},
        {R"([k."NOT"])", {"Ayşe", "Çağla"}},  // empty, null and "0" do not count
        {R"(not [k."NOT"])", {"Ali", "Can", "Cem"}},
        {R"([k."TARIH"] >= '01.01.2021')", {"Ayşe", "Can", "Çağla"}},
        {R"([LINE] = 1)", {"Ali"}},
    };
    for (const ConditionCase &c : cases) {
        SCOPED_TRACE(c.condition);
        // The condition goes into an XML attribute, where its own quotes and < signs would break
        // the template. Escaping turns [k."TUTAR"] <= 20,5 into [k.&quot;TUTAR&quot;] &lt;= 20,5,
        // and the XML reader turns it back.
        const QString band = QStringLiteral(R"(<report><page size="100x200" margins="10"/>
          <band type="master" dataset="k" height="5" printIf="%1"><text w="50" h="5">[k."AD"]</text></band>
        </report>)").arg(QString::fromUtf8(c.condition).toHtmlEscaped());
        auto doc = documentFrom(band, {{"k", students()}});
        ASSERT_EQ(doc->status(), Document::Status::Ready) << doc->errorString().toStdString();
        // value(0) yields an empty list when there is no page, so the comparison fails normally
        // instead of reading out of range.
        EXPECT_EQ(pageLines(*doc).value(0), c.printed);

        // The same condition on an object leaves the row and drops only that text.
        const QString object = QStringLiteral(R"(<report><page size="100x200" margins="10"/>
          <band type="master" dataset="k" height="5"><text w="20" h="5">[k."AD"]</text>
            <text x="30" w="20" h="5" printIf="%1">*</text></band>
        </report>)").arg(QString::fromUtf8(c.condition).toHtmlEscaped());
        auto rows = documentFrom(object, {{"k", students()}});
        QStringList marked;
        // A row whose star was printed reads "Ayşe|*", and cutting two characters leaves the name.
        // A row without it is just "Ali", with no bar, because texts() returns only what was
        // printed.
        for (const QString &line : pageLines(*rows).value(0))
            if (line.endsWith("|*"))
                marked << line.chopped(2);
        // Five lines prove that no row was lost; without this check, a condition that dropped the
        // band instead of the star would pass too.
        EXPECT_EQ(pageLines(*rows).value(0).size(), 5);
        EXPECT_EQ(marked, c.printed);
    }
}

TEST(Bands, AConditionThatCannotBeReadFailsWithItsReason)
{
    // In order: an unknown operator, a missing right side, an unknown function, a quote left open
    // and a surplus value after a complete comparison. Each has to be refused while the template
    // is parsed, with the attribute named in the error.
    for (const char *bad : {"[k.\"A\"] ~ 3", "[k.\"A\"] = ", "[YOK(1)] = 1", "[k.\"A\"] = 'açık", "[k.\"A\"] = 1 2"}) {
        SCOPED_TRACE(bad);
        QString error;
        const QString xml = QStringLiteral(R"(<report><band type="master" dataset="k" printIf="%1"/></report>)")
                                .arg(QString::fromUtf8(bad).toHtmlEscaped());
        EXPECT_FALSE(reports::parseTemplate(xml.toUtf8(), &error));
        EXPECT_TRUE(error.contains("printIf")) << error.toStdString();
    }
    // A field the dataset lacks is named when the report is laid out, as in texts.
    auto doc = documentFrom(R"(<report><band type="master" dataset="k" printIf="[k.&quot;YOK&quot;]"/></report>)",
                            {{"k", students()}});
    // The condition is well formed, so parsing succeeds, and only the layout, which has the
    // dataset's columns at hand, can fail.
    EXPECT_EQ(doc->status(), Document::Status::Failed);
    EXPECT_TRUE(doc->errorString().contains("YOK"));
}

// Students with their payments: a heading over each student's payments and their total under them.
const char *const StatementTemplate = R"(<report><page size="100x200" margins="10"/>
  <band type="master" dataset="k" height="6"><text w="50" h="6">[k."AD"]</text></band>
  <band type="detailheader" dataset="o" height="4"><text w="50" h="4">Ödemeler ([COUNT(o)])</text></band>
  <band type="detail" dataset="o" link="k.NO=o.KARTNO" height="4">
    <text w="10" h="4">[LINE]</text><text x="10" w="40" h="4" format="#.###,##">[o."TUTAR"]</text></band>
  <band type="detailfooter" dataset="o" height="4">
    <text w="50" h="4" format="#.###,##">Toplam [SUM(o."TUTAR")]</text></band>
  <band type="summary" height="4"><text w="50" h="4" format="#.###,##">Genel [SUM(o."TUTAR")]</text></band>
</report>)";

// Students 1 and 3 have payments and the others none, so sections with two rows, one row and no
// rows all occur.
reports::Dataset payments()
{
    return reports::Dataset({"KARTNO", "TUTAR"}, {{1, 100.0}, {1, 50.25}, {3, 70.0}});
}

// COUNT and SUM depend on where they stand. In the detail header and footer they cover the current
// student's rows, and the header knows its count before those rows are printed. In the summary SUM
// covers the whole dataset: 150,25 + 70,00 = 220,25. LINE starts again at 1 for each student.
TEST(Bands, DetailHeadersAndFootersFrameEachMastersRows)
{
    auto doc = documentFrom(QString::fromUtf8(StatementTemplate), {{"k", students()}, {"o", payments()}});
    ASSERT_EQ(doc->status(), Document::Status::Ready) << doc->errorString().toStdString();
    const QStringList expected = {
        "Ali", "Ödemeler (2)", "1|100,00", "2|50,25", "Toplam 150,25",
        "Ayşe",  // no payments: neither heading nor total
        "Can", "Ödemeler (1)", "1|70,00", "Toplam 70,00",
        "Cem", "Çağla", "Genel 220,25",
    };
    EXPECT_EQ(pageLines(*doc).value(0), expected);
}

// beside="true" pairs a detail section with the one before it. The texts of the second start at x
// = 90, clear of the 80 mm wide first, because the bands of a pair share the same top.
TEST(Bands, SectionsSideBySideShareTheirLines)
{
    const QString xml = R"(<report><page size="200x200" margins="10"/>
      <band type="master" dataset="k" height="6"><text w="80" h="6">[k."AD"]</text></band>
      <band type="detailheader" dataset="b" height="5"><text w="80" h="5">Borçlar</text></band>
      <band type="detail" dataset="b" link="k.NO=b.KARTNO" height="5"><text w="80" h="5">[b."TUTAR"]</text></band>
      <band type="detailfooter" dataset="b" height="5"><text w="80" h="5">[SUM(b."TUTAR")]</text></band>
      <band type="detailheader" dataset="o" height="5"><text x="90" w="80" h="5">Ödemeler</text></band>
      <band type="detail" dataset="o" link="k.NO=o.KARTNO" height="8" beside="true">
        <text x="90" w="80" h="8">[o."TUTAR"]</text></band>
      <band type="detailfooter" dataset="o" height="5"><text x="90" w="80" h="5">[SUM(o."TUTAR")]</text></band>
    </report>)";
    // Together with the payments this covers the combinations: Ali has more debits than payments,
    // Ayşe only a debit, Can only a payment, and the last two have neither.
    reports::Dataset debits({"KARTNO", "TUTAR"}, {{1, 10}, {1, 20}, {1, 30}, {2, 5}});
    auto doc = documentFrom(xml, {{"k", students()}, {"b", debits}, {"o", payments()}});
    ASSERT_EQ(doc->status(), Document::Status::Ready) << doc->errorString().toStdString();
    // Each line: (top, texts of the bands that start there, left to right).
    QList<std::pair<double, QString>> lines;
    for (const reports::PlacedBand &b : doc->page(0).bands) {
        const QString t = texts(*doc, b).join('|');
        // Only the last line is compared, so the bands of a pair must follow each other in the
        // page's list. qFuzzyCompare is relative and unreliable against zero, but tops start at
        // the 10 mm margin.
        if (!lines.isEmpty() && qFuzzyCompare(lines.last().first, b.rect.top()))
            lines.last().second += " / " + t;
        else
            lines << std::pair{b.rect.top(), t};
    }
    // Tops can be recomputed from the heights: 10 + 6 for the name, + 5 for the headings gives 21,
    // then each pair takes max(5, 8) = 8, giving 29 and 37. The third debit is alone and takes 5,
    // so both footers wait until 42. On Can's page part the payment is alone but keeps its own 8
    // mm, from 79 to 87.
    const QList<std::pair<double, QString>> expected = {
        {10, "Ali"},
        {16, "Borçlar / Ödemeler"},
        {21, "10 / 100"},   // a payment line is 8 mm: the pair takes the taller
        {29, "20 / 50,25"},
        {37, "30"},         // the payments have run out; the debits go on alone
        {42, "60 / 150,25"},
        {47, "Ayşe"},
        {53, "Borçlar"},    // a section without rows prints nothing, its partner prints alone
        {58, "5"},
        {63, "5"},
        {68, "Can"},
        {74, "Ödemeler"},
        {79, "70"},
        {87, "70"},
        {92, "Cem"},
        {98, "Çağla"},
    };
    EXPECT_EQ(lines, expected);
}

// A book prints each list's heading and total line on a day without entries, beside or alone.
TEST(Bands, APrintEmptySectionKeepsItsHeadingAndFooterWithoutRows)
{
    // Only the debit section has printEmpty, so the two sides can be compared under the same
    // conditions.
    const QString xml = R"(<report><page size="200x200" margins="10"/>
      <band type="master" dataset="k" height="6"><text w="80" h="6">[k."AD"]</text></band>
      <band type="detailheader" dataset="b" height="5"><text w="80" h="5">Borçlar</text></band>
      <band type="detail" dataset="b" link="k.NO=b.KARTNO" height="5" printEmpty="true"><text w="80" h="5">[b."TUTAR"]</text></band>
      <band type="detailfooter" dataset="b" height="5"><text w="80" h="5">Toplam</text></band>
      <band type="detailheader" dataset="o" height="5"><text x="90" w="80" h="5">Ödemeler</text></band>
      <band type="detail" dataset="o" link="k.NO=o.KARTNO" height="5" beside="true"><text x="90" w="80" h="5">[o."TUTAR"]</text></band>
      <band type="detailfooter" dataset="o" height="5"><text x="90" w="80" h="5">Son</text></band>
    </report>)";
    // One debit for Can and one credit for Ayşe leave Ali with nothing on either side.
    reports::Dataset debits({"KARTNO", "TUTAR"}, {{3, 5}});
    reports::Dataset credits({"KARTNO", "TUTAR"}, {{2, 7}});
    auto doc = documentFrom(xml, {{"k", reports::Dataset({"NO", "AD"}, {{1, "Ali"}, {2, "Ayşe"}, {3, "Can"}})},
                                  {"b", debits}, {"o", credits}});
    ASSERT_EQ(doc->status(), Document::Status::Ready) << doc->errorString().toStdString();
    QStringList lines;
    // Bands are listed one by one in placement order, not joined by top, so a pair shows as two
    // neighbouring entries.
    for (const reports::PlacedBand &b : doc->page(0).bands)
        lines << texts(*doc, b).join('|');
    const QStringList expected = {
        "Ali", "Borçlar", "Toplam",  // no rows on either side: only the printEmpty side shows
        "Ayşe", "Borçlar", "Ödemeler", "7", "Toplam", "Son",
        "Can", "Borçlar", "5", "Toplam",  // the side without printEmpty and without rows stays out
    };
    EXPECT_EQ(lines, expected);
    QString error;
    // printEmpty belongs to detail sections; on a master band the parser refuses it.
    EXPECT_FALSE(reports::parseTemplate(R"(<report><band type="master" dataset="k" printEmpty="true"/></report>)", &error));
    EXPECT_TRUE(error.contains("printEmpty")) << error.toStdString();
}

// Two ordering rules are checked while parsing: a beside section needs an earlier detail section
// to pair with, and a detail footer needs a detail band for its dataset.
TEST(Bands, ABesideSectionNeedsOneBeforeIt)
{
    QString error;
    EXPECT_FALSE(reports::parseTemplate(R"(<report><band type="master" dataset="k"/>
      <band type="detail" dataset="o" beside="true"/></report>)", &error));
    EXPECT_TRUE(error.contains("beside")) << error.toStdString();
    EXPECT_FALSE(reports::parseTemplate(R"(<report><band type="master" dataset="k"/>
      <band type="detailfooter" dataset="o"/></report>)", &error));
    EXPECT_TRUE(error.contains("detailfooter")) << error.toStdString();
}

// Both strings are either empty or a repeat attribute with its leading space.
struct RepeatCase {
    const char *groupHeader;
    const char *detailHeader;
    QStringList secondPage;  // the page after the break, without its page header
};

// With the headings set below, a page's 40 mm hold 4 + 5 + 6 + 4 = 19 mm of headings and five 4 mm
// rows, 39 in total. A sixth row would need 43.
TEST(Bands, AContinuingBlockRepeatsItsHeadings)
{
    // 40 mm of body a page: the first student's eight payments break after the fifth.
    const QList<RepeatCase> cases = {
        {"", "", {"6|50,00", "7|60,00", "8|70,00", "Toplam 280,00"}},
        {" repeat=\"true\"", "", {"Sınıf A", "6|50,00", "7|60,00", "8|70,00", "Toplam 280,00"}},
        {" repeat=\"true\"", " repeat=\"true\"",
         {"Sınıf A", "Ödemeler (8)", "6|50,00", "7|60,00", "8|70,00", "Toplam 280,00"}},
    };
    QList<QVariantList> rows;
    // The amounts run 0, 10, up to 70, so the sixth row prints 50,00 and the total is 280,00.
    for (int i = 0; i < 8; ++i)
        rows << QVariantList{1, 10.0 * (i + 1) - 10};
    for (const RepeatCase &c : cases) {
        SCOPED_TRACE(std::string(c.groupHeader) + c.detailHeader);
        QString xml = QString::fromUtf8(StatementTemplate).replace("100x200", "100x60");
        // This replaces an exact piece of StatementTemplate. If the template's wording changes,
        // nothing matches, no error appears and the header simply does not repeat.
        xml.replace(R"(<band type="detailheader" dataset="o" height="4">)",
                    QStringLiteral(R"(<band type="detailheader" dataset="o" height="4"%1>)").arg(QLatin1String(c.detailHeader)));
        // The group header is inserted ahead of the page header, yet "Ekstre" comes first on the
        // page: placement goes by band type and not by order in the template.
        xml.replace(R"(<band type="master")",
                    QStringLiteral(R"(<band type="groupheader" group="k.SINIF" height="5"%1><text w="50" h="5">Sınıf [k."SINIF"]</text></band>
                                      <band type="pageheader" height="4"><text w="50" h="4">Ekstre</text></band>
                                      <band type="master")").arg(QLatin1String(c.groupHeader)));
        auto doc = documentFrom(xml, {{"k", students()}, {"o", reports::Dataset({"KARTNO", "TUTAR"}, rows)}});
        ASSERT_EQ(doc->status(), Document::Status::Ready) << doc->errorString().toStdString();
        const QList<QStringList> pages = pageLines(*doc);
        // Guards the access to pages[1] below.
        ASSERT_GE(pages.size(), 2);
        EXPECT_EQ(pages[0].mid(0, 4), QStringList({"Ekstre", "Sınıf A", "Ali", "Ödemeler (8)"}));
        // Starts at 1 to pass over the page header and compares only as many lines as expected,
        // since other students follow on the same page.
        EXPECT_EQ(pages[1].mid(1, c.secondPage.size()), c.secondPage);
        // Repeated headings are marked, so tables leave them out.
        int repeated = 0;
        // Each expected list has four lines that are not repeats, three payments and the total, so
        // sizes 4, 5 and 6 mean 0, 1 and 2 repeated bands. The page header is not counted as one,
        // although it prints on both pages.
        for (const reports::PlacedBand &b : doc->page(1).bands)
            repeated += b.repeated ? 1 : 0;
        EXPECT_EQ(repeated, int(c.secondPage.size()) - 4);
    }
}

// Ali's name and heading take 10 mm and his eight rows 32, which exceeds the 40 mm between the
// margins, so his section needs a second page. The other four fit on one each, which makes six
// pages.
TEST(Bands, AStatementPerStudentNumbersItsOwnPages)
{
    QString xml = QString::fromUtf8(StatementTemplate).replace("100x200", "100x60");
    xml.replace(R"(<band type="master" dataset="k" height="6">)", R"(<band type="master" dataset="k" height="6" newPage="true">)");
    // The footer is added by replacing the closing tag, so the new text has to end with that tag
    // again.
    xml.replace("</report>", R"(<band type="pagefooter" height="5">
      <text w="80" h="5">Sayfa [SECTIONPAGE] / [SECTIONPAGES] ([PAGE] / [PAGES])</text></band></report>)");
    QList<QVariantList> rows;
    for (int i = 0; i < 8; ++i)
        rows << QVariantList{1, 10.0};
    auto doc = documentFrom(xml, {{"k", students()}, {"o", reports::Dataset({"KARTNO", "TUTAR"}, rows)}});
    ASSERT_EQ(doc->status(), Document::Status::Ready) << doc->errorString().toStdString();
    QStringList footers;
    for (int p = 0; doc->hasPage(p); ++p)
        footers << texts(*doc, *bandsOf(doc->page(p), BandKind::PageFooter).value(0)).value(0);
    // Ali's eight payments take two pages; every other student starts and ends on one.
    EXPECT_EQ(footers, QStringList({"Sayfa 1 / 2 (1 / 6)", "Sayfa 2 / 2 (2 / 6)", "Sayfa 1 / 1 (3 / 6)",
                                    "Sayfa 1 / 1 (4 / 6)", "Sayfa 1 / 1 (5 / 6)", "Sayfa 1 / 1 (6 / 6)"}));
    // A section's count is known before the rest of the report is laid out.
    auto lazy = documentFrom(xml, {{"k", students()}, {"o", reports::Dataset({"KARTNO", "TUTAR"}, rows)}});
    // A fresh document is needed because the loop above has already laid out each page of the
    // first one.
    const reports::PlacedBand *first = bandsOf(lazy->page(0), BandKind::PageFooter).value(0);
    const reports::PageItem &item = first->items[0];
    QString t = item.text;
    // item.text is the stored form, in which a mark stands for the section's count. The finished
    // number comes from itemText, as the footers above show, so this check reads the item directly
    // and not through texts().
    EXPECT_TRUE(t.contains(QChar(Document::SectionCountMark)));
    // Two pages are Ali's whole section, so the remaining four must not have been laid out for the
    // sake of page 0.
    EXPECT_LE(lazy->pagesLaidOut(), 2);
}

}  // namespace
