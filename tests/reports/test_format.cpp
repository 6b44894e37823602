// Number and date patterns, text expressions and template errors, as tables of cases.
#include "reports/format.h"
#include "reports/templateparser.h"

#include "support/testdb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// A row of the number table. Pattern and expected text are UTF-8 bytes and become QStrings inside
// the test body, so a new row can hold Turkish letters as plain literals.
struct NumberCase {
    double value;
    const char *pattern;
    const char *expected;
};

class NumberPatterns : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberPatterns, PrintTheTurkishWay)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(reports::formatNumber(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
        << c.value << " with " << c.pattern;
}

// The places after the comma set the decimals, a "." switches on grouping by thousands, and zeros
// give a minimum width, so 7 with "000" prints 007. Text around the digits is copied: "%#,#" turns
// 99.5 into %99,5 without multiplying by 100. The doubles nearest to 1.005 and 2.675 are slightly
// smaller than written, so rounding their exact binary value would give 1,00 and 2,67; the
// expected 1,01 and 2,68 need rounding of the decimal value as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberPatterns,
    ::testing::Values(
        NumberCase{1234.5, "#.###,##", "1.234,50"},
        NumberCase{1234567.891, "#.###,##", "1.234.567,89"},
        NumberCase{0, "#.###,##", "0,00"},
        NumberCase{-1234.5, "#.###,##", "-1.234,50"},
        NumberCase{999.999, "#.###,##", "1.000,00"},        // rounding carries into the thousands
        NumberCase{1.005, "#.###,##", "1,01"},              // the double lies just below 1,005
        NumberCase{2.675, "#,##", "2,68"},
        NumberCase{-0.004, "#,##", "0,00"},                 // no "-0,00"
        NumberCase{1234.5, "#,##", "1234,50"},              // no grouping without "."
        NumberCase{1234.5, "#.###", "1.235"},
        NumberCase{0.5, "#", "1"},                          // half away from zero
        NumberCase{-2.5, "#", "-3"},
        NumberCase{7, "000", "007"},
        NumberCase{123456789012.0, "#.###,##", "123.456.789.012,00"},
        NumberCase{1234.5, "#.###,## TL", "1.234,50 TL"},
        NumberCase{99.5, "%#,#", "%99,5"}));

// A row for formatValue. The QVariant carries the type as well as the value, and that type decides
// whether the pattern applies at all.
struct ValueCase {
    QVariant value;
    const char *pattern;
    const char *expected;
};

class ValuePatterns : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValuePatterns, FollowTheValuesType)
{
    const ValueCase &c = GetParam();
    EXPECT_EQ(reports::formatValue(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
        << c.value.toString().toStdString() << " with " << c.pattern;
}

// A pattern that does not suit the type is dropped and the type's default is used: the date with
// "#.###,##" prints 01.09.2026, exactly as with an empty pattern, and 1234.5 with a date pattern
// prints 1234,5. Text passes through unchanged. An invalid variant and a null double both print
// nothing, so an SQL null must not turn into 0,00, and raw bytes print nothing either.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValuePatterns,
    ::testing::Values(ValueCase{QDate(2026, 9, 1), "dd.MM.yyyy", "01.09.2026"},
                      ValueCase{QDate(2026, 9, 1), "d MMMM yyyy dddd", "1 Eylül 2026 Salı"},
                      ValueCase{QDate(2026, 9, 1), "", "01.09.2026"},
                      ValueCase{QDate(2026, 9, 1), "#.###,##", "01.09.2026"},  // a number pattern on a date
                      ValueCase{QDateTime(QDate(2026, 2, 3), QTime(14, 5)), "dd.MM.yyyy HH:mm", "03.02.2026 14:05"},
                      ValueCase{QTime(9, 7), "", "09:07"},
                      ValueCase{QVariant(1234.5), "", "1234,5"},
                      ValueCase{QVariant(42), "", "42"},
                      ValueCase{QVariant(qint64(42)), "#.###,##", "42,00"},
                      ValueCase{QVariant(1234.5), "dd.MM.yyyy", "1234,5"},     // a date pattern on a number
                      ValueCase{QVariant(QStringLiteral("Çağla")), "#.###,##", "Çağla"},
                      ValueCase{QVariant(), "#.###,##", ""},
                      ValueCase{QVariant(QMetaType(QMetaType::Double)), "#.###,##", ""},  // SQL null
                      ValueCase{QVariant(QByteArray("\x89PNG")), "", ""}));

TEST(TextSegments, SplitLiteralsAndExpressions)
{
    using K = reports::TextSegment::Kind;
    QString error;
    // Doubling the bracket gives a literal one, so "[[1]" reads as "[1]", and a "]" outside an
    // expression is plain text. The mixed spellings [Page], [PAGES], [COUNT()] and [count(borc)]
    // show that keywords ignore case.
    const auto segs = reports::parseTextSegments(
        QStringLiteral("No [[1]: [kart.\"ADI\"] [kart.SOYADI] - [Page]/[PAGES] [SUM(borc.\"TUTAR\")] [COUNT()] "
                       "[count(borc)] [kart.\"A]B\"]"),
        &error);
    ASSERT_TRUE(segs) << error.toStdString();
    QList<K> kinds;
    for (const auto &s : *segs)
        kinds << s.kind;
    // Literals and expressions alternate, even a single space between two expressions being a
    // segment of its own. Literals therefore sit at the even indexes and expressions at the odd
    // ones, which the checks below rely on: 1 is kart."ADI", 9 is the SUM and 15 the last field.
    const QList<K> expected = {K::Literal, K::Field, K::Literal, K::Field, K::Literal, K::Page, K::Literal, K::Pages,
                               K::Literal, K::Sum,   K::Literal, K::Count, K::Literal, K::Count, K::Literal, K::Field};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ((*segs)[0].text, "No [1]: ");
    EXPECT_EQ((*segs)[1].dataset, "kart");
    EXPECT_EQ((*segs)[1].field, "ADI");
    EXPECT_EQ((*segs)[3].field, "SOYADI");
    EXPECT_EQ((*segs)[9].dataset, "borc");
    EXPECT_EQ((*segs)[9].field, "TUTAR");
    // COUNT() without an argument leaves the dataset empty, while count(borc) at index 13 names
    // its dataset.
    EXPECT_TRUE((*segs)[11].dataset.isEmpty());
    EXPECT_EQ((*segs)[13].dataset, "borc");
    EXPECT_EQ((*segs)[15].field, "A]B");  // a bracket inside a quoted name does not close the expression
}

// The what text labels the row in a failure message. messagePart has to occur somewhere in the
// error, so the wording around it can change without breaking the row.
struct BadTemplate {
    const char *what;
    const char *xml;
    const char *messagePart;
};

class TemplateErrors : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(TemplateErrors, AreReportedWithTheirLine)
{
    const BadTemplate &c = GetParam();
    QString error;
    EXPECT_FALSE(reports::parseTemplate(QByteArray(c.xml), &error)) << c.what;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.messagePart))) << c.what << ": " << error.toStdString();
}

// Line numbers follow the newlines written into the XML: one before the band gives Satır 2, two
// give Satır 3, and the badly nested document, written on one line, gives Satır 1. The link row
// fails because its right side names c while the detail band reads b.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrors,
    ::testing::Values(
        BadTemplate{"root", "<rapor/>", "<report>"},
        BadTemplate{"band type", "<report>\n<band type=\"middle\"/></report>", "Satır 2: Bilinmeyen bant türü"},
        BadTemplate{"master without dataset", "<report><band type=\"master\"/></report>", "dataset gerekli"},
        BadTemplate{"expression", "<report>\n\n<band type=\"title\"><text w=\"5\" h=\"5\">[kart.]</text></band></report>",
                    "Satır 3: Anlaşılmayan ifade: [kart.]"},
        BadTemplate{"unclosed", "<report><band type=\"title\"><text w=\"5\" h=\"5\">Sayfa [PAGE</text></band></report>",
                    "Kapanmayan ifade"},
        BadTemplate{"group without master",
                    "<report><band type=\"groupheader\" group=\"k.A\"/><band type=\"summary\"/></report>",
                    "master bandı ister"},
        BadTemplate{"group field", "<report><band type=\"groupheader\" group=\"A\"/></report>", "group=\"veri.ALAN\""},
        BadTemplate{"margins", "<report><page margins=\"1 2\"/></report>", "margins bir ya da dört"},
        BadTemplate{"paper", "<report><page size=\"B9\"/></report>", "kağıt boyu"},
        BadTemplate{"two masters",
                    "<report><band type=\"master\" dataset=\"a\"/><band type=\"master\" dataset=\"b\"/></report>",
                    "yalnız bir tane"},
        BadTemplate{"link", "<report><band type=\"master\" dataset=\"a\"/>"
                            "<band type=\"detail\" dataset=\"b\" link=\"a.X=c.Y\"/></report>",
                    "link"},
        BadTemplate{"size", "<report><band type=\"title\"><text w=\"0\" h=\"5\">x</text></band></report>",
                    "w ve h"},
        BadTemplate{"xml", "<report><band type=\"title\"></report>", "Satır 1"}));

TEST(TemplateFormat, PageSetupAndObjectAttributesAreRead)
{
    QString error;
    const auto t = reports::parseTemplate(QByteArrayLiteral(R"(<report title="Makbuz">
  <page size="A5" orientation="landscape" margins="5 6 7 8"/>
  <font family="DejaVu Serif" size="11"/>
  <dataset name="odeme">SELECT * FROM ODEME WHERE SIRA = :SIRA</dataset>
  <band type="pageheader" height="12" firstPageOnly="true">
    <text x="1" y="2" w="30" h="6" size="14" bold="true" align="right" valign="top" border="lb" fill="#eeeeee" name="Baslik">Başlık</text>
    <line x1="0" y1="11" x2="100" y2="11" width="0.5"/>
  </band>
  <band type="master" dataset="odeme" height="60" copies="2" copyGap="5">
    <picture x="0" y="0" w="20" h="20" field="okul.LOGO" keepAspect="false"/>
    <frame x="0" y="0" w="190" h="60"/>
  </band>
</report>)"),
                                          &error);
    ASSERT_TRUE(t) << error.toStdString();
    // A5 upright is 148 x 210 mm; landscape swaps the sides.
    EXPECT_EQ(t->page.paperSize(), QSizeF(210, 148));
    // The margins are given as 5 6 7 8; the first goes to the left and the last to the bottom.
    EXPECT_DOUBLE_EQ(t->page.marginLeft, 5);
    EXPECT_DOUBLE_EQ(t->page.marginBottom, 8);
    EXPECT_EQ(t->datasets.value(0).sql, "SELECT * FROM ODEME WHERE SIRA = :SIRA");
    const reports::Band *header = t->band(reports::BandKind::PageHeader);
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->firstPageOnly);
    const reports::ReportObject &text = header->objects[0];
    EXPECT_EQ(text.name, "Baslik");
    // The text gives a size but no family, so the family comes from the font element while its own
    // 14 replaces the 11 there.
    EXPECT_EQ(text.font.family(), "DejaVu Serif");
    EXPECT_DOUBLE_EQ(text.font.pointSizeF(), 14);
    EXPECT_TRUE(text.font.bold());
    EXPECT_EQ(text.align, Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(text.borders, Qt::LeftEdge | Qt::BottomEdge);
    EXPECT_EQ(text.fill, QColor(0xee, 0xee, 0xee));
    // A line is stored as the rectangle between its two end points, so a horizontal one has zero
    // height.
    EXPECT_EQ(header->objects[1].rect, QRectF(QPointF(0, 11), QPointF(100, 11)));
    const reports::Band *master = t->masterBand();
    ASSERT_TRUE(master);
    EXPECT_EQ(master->copies, 2);
    EXPECT_DOUBLE_EQ(master->copyGap, 5);
    // The dataset part of the field attribute is split off. okul is not declared in this template,
    // and the parser accepts that.
    EXPECT_EQ(master->objects[0].pictureDataset, "okul");
    EXPECT_FALSE(master->objects[0].keepAspect);
    // The frame has no width attribute, so this is the default line width.
    EXPECT_DOUBLE_EQ(master->objects[1].lineWidth, 0.2);
}

TEST(TemplateFormat, EveryBuiltInTemplateParses)
{
    const QStringList names = reports::builtInTemplates();
    // An empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        QString error;
        EXPECT_TRUE(reports::loadTemplate(name, {}, &error)) << error.toStdString();
    }
}

}  // namespace
