// Writing templates back: parse, write and parse again gives the same report, for every template
// of the program and for one that uses every feature.
#include "reporthelpers.h"

#include "reports/templatewriter.h"

#include <QDirIterator>
#include <QFile>

namespace {

// Every report template in the source tree, wherever its screen keeps it.
QStringList allTemplates()
{
    // The file name alone does not tell a report from other XML, so the content is searched for
    // the opening of a report element. A file that cannot be opened is left out without a word;
    // the minimum count in the test below guards against a list that comes back short.
    QStringList files;
    QDirIterator it(QStringLiteral(VELMORA_SOURCE_DIR "/src"), {QStringLiteral("*.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("<report"))
            files << path;
    }
    return files;
}

// Hands the written bytes back through the pointer, so that a caller can print them on failure and
// compare them with a second writing. It uses EXPECT because the ASSERT macros return without a
// value and do not compile in a function that returns one. Callers must therefore test the result
// before they dereference it.
std::optional<reports::ReportTemplate> roundTrip(const reports::ReportTemplate &t, QByteArray *written)
{
    *written = reports::writeTemplate(t);
    QString error;
    auto again = reports::parseTemplate(*written, &error);
    EXPECT_TRUE(again) << error.toStdString() << "\n" << written->toStdString();
    return again;
}

TEST(TemplateWriter, EveryTemplateOfTheProgramRoundTrips)
{
    const QStringList files = allTemplates();
    // Without a lower bound, a wrong source folder would give an empty list and the loop below
    // would pass without testing a template.
    ASSERT_GE(files.size(), 30) << "the templates were not found under " VELMORA_SOURCE_DIR;
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString error;
        const auto original = reports::parseTemplate(f.readAll(), &error);
        ASSERT_TRUE(original) << error.toStdString();
        QByteArray written;
        const auto again = roundTrip(*original, &written);
        ASSERT_TRUE(again);
        // The parsed reports are compared, not the file texts, so a template may differ from the
        // written form in spacing or attribute order and still pass.
        EXPECT_TRUE(*again == *original) << written.toStdString();
        // Writing is stable: what was written once is written the same way again.
        EXPECT_EQ(reports::writeTemplate(*again), written);
    }
}

// The order of the bands matters, as the test below reaches them by index: 0 is the page header, 1
// the title, 2 the column header, 3 the group header, 4 the master and 5 the detail header. The
// title text breaks over two lines and the second must stay unindented, since leading spaces would
// become part of the text. Quotes, ampersands and angle brackets inside attributes and text make
// the writer escape them again.
const char *const EveryFeature = R"(<report name="ekstre" title="Ekstre &amp; &lt;özet&gt;">
  <page size="150x120" orientation="landscape" margins="5 6 7 8"/>
  <font family="DejaVu Serif" size="8.5"/>
  <dataset name="k">SELECT NO, AD FROM KART WHERE NO &lt; :UST</dataset>
  <dataset name="o"/>
  <dataset name="b"/>
  <band type="pageheader" height="10" firstPageOnly="true">
    <text x="0" y="0" w="60" h="5" size="12" bold="true" italic="true" underline="true" name="Baslik">[[Kopya] [PAGE]/[PAGES] [DATE] [TIME]</text>
    <picture x="70" y="0" w="10" h="10" field="k.RESIM" keepAspect="false"/>
  </band>
  <band type="title" height="8" stretch="true"><text x="0" y="0" w="80" h="8" wrap="true" valign="top" align="center">Uzun
iki satır</text></band>
  <band type="columnheader" height="5"><text x="0" y="0" w="20" h="5" family="DejaVu Sans" border="lb" borderWidth="0.35" fill="#80ff0000" color="#123456">Ad</text></band>
  <band type="groupheader" group="k.&quot;SINIF ADI&quot;" height="6" newPage="true" repeat="true" printIf="not [k.&quot;SINIF ADI&quot;] = 'Yok'">
    <text x="0" y="0" w="80" h="6" valign="bottom">[k."SINIF ADI"] [COUNT()] [COUNT(o)]</text></band>
  <band type="master" dataset="k" height="5" copies="2" copyGap="1.5" newPage="true">
    <text x="0" y="0" w="20" h="5" align="right" format="#.###,## TL" printIf="[k.&quot;TUTAR&quot;] &gt;= 10,5">[SUM(k."TUTAR")] [AVG(k."TUTAR")] [MIN(k."TUTAR")] [MAX(k."TUTAR")] [LINE] [RECNO] [COPY]</text>
    <line x1="0" y1="5" x2="80" y2="4.5" width="0.4" printIf="[LINE] &lt;&gt; 1"/>
    <frame x="0" y="0" w="80" h="5" width="0.1"/>
  </band>
  <band type="detailheader" dataset="o" height="4" repeat="true"><text x="0" y="0" w="40" h="4" border="all">Ödemeler</text></band>
  <band type="detail" dataset="o" link="k.NO=o.KARTNO" height="4"><text x="0" y="0" w="40" h="4">[o."TUTAR"] [param."UST"]</text></band>
  <band type="detailfooter" dataset="o" height="4"><text x="0" y="0" w="40" h="4">[SUM(o."TUTAR")]</text></band>
  <band type="detail" dataset="b" link="k.NO=b.KARTNO" height="4" beside="true" printIf="'a' &lt;&gt; &quot;it's&quot;"><text x="50" y="0" w="30" h="4">[b."TUTAR"]</text></band>
  <band type="groupfooter" group="k.&quot;SINIF ADI&quot;" height="5"><text x="0" y="0" w="80" h="5">[COUNT(k."AD")]</text></band>
  <band type="summary" height="5" stretch="true"><text x="0" y="0" w="80" h="5" richText="true">[k."NOT"]</text></band>
  <band type="pagefooter" height="5"><text x="0" y="0" w="80" h="5">Sayfa [PAGE]</text></band>
</report>)";

TEST(TemplateWriter, EveryFeatureSurvivesAndAChangeIsSeen)
{
    QString error;
    const auto original = reports::parseTemplate(EveryFeature, &error);
    ASSERT_TRUE(original) << error.toStdString();
    QByteArray written;
    const auto again = roundTrip(*original, &written);
    ASSERT_TRUE(again);
    EXPECT_TRUE(*again == *original) << written.toStdString();
    EXPECT_EQ(again->name, "ekstre");
    // value(0) gives a default segment when the list is empty, so a lost text shows up as a failed
    // comparison and not as an access out of range.
    EXPECT_EQ(again->bands[1].objects[0].segments.value(0).text, "Uzun\niki satır");
    EXPECT_TRUE(again->band(reports::BandKind::Summary)->objects[0].richText);

    // The comparison sees a difference anywhere: each change below must make the report differ.
    const QList<std::pair<const char *, std::function<void(reports::ReportTemplate &)>>> changes = {
        {"margin", [](auto &t) { t.page.marginTop = 6.5; }},
        {"sql", [](auto &t) { t.datasets[0].sql.replace(":UST", ":ALT"); }},
        {"band flag", [](auto &t) { t.bands[4].newPage = false; }},
        {"condition", [](auto &t) { t.bands[3].printIf.negate = false; }},
        {"object box", [](auto &t) { t.bands[2].objects[0].rect.setWidth(21); }},
        {"font", [](auto &t) { t.bands[0].objects[0].font.setItalic(false); }},
        {"segment", [](auto &t) { t.bands[5].objects[0].segments[0].text = "Ödeme"; }},
        {"formatted text", [](auto &t) { t.bands[0].objects[0].richText = true; }},
    };
    // Each change is made to a fresh copy of the original, so the changes do not add up and a
    // failure points to one field.
    for (const auto &[what, change] : changes) {
        reports::ReportTemplate changed = *original;
        change(changed);
        // A round trip proves nothing about a field that the comparison ignores: the writer could
        // drop it and both reports would still count as equal. So the change must first make the
        // reports differ, and only then is it written and read back.
        EXPECT_FALSE(changed == *original) << what;
        const auto reread = reports::parseTemplate(reports::writeTemplate(changed), &error);
        ASSERT_TRUE(reread) << what << ": " << error.toStdString();
        // Here the writer has to carry the changed value, for example a top margin of 6.5 or a
        // cell width of 21, and not just what the original held.
        EXPECT_TRUE(*reread == changed) << what;
    }
}

}  // namespace
