// The tracking printouts from the report catalogue: the phone list and a decision's page.
#include "fixture.h"
#include "tracking/trackingprint.h"

#include "reports/document.h"
#include "reports/export.h"
#include "reports/textfit.h"

#include <QDir>
#include <QTextBlock>
#include <QTextDocument>

using namespace tracking;

namespace {

// Every printed text of the document, in page and band order, joined by "|".
QString printed(const reports::Report &report)
{
    reports::Document doc(report);
    // All texts go into one string, without line or page ends, so the tests look for fragments in
    // it and not for whole lines.
    QStringList texts;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const reports::PlacedBand &b : doc.page(p).bands)
            for (const reports::PageItem &i : b.items)
                if (!i.text.isEmpty())
                    texts << doc.itemText(i);
    return texts.join("|");
}

}  // namespace

TEST_F(PhoneListTest, PrintedListHasTheCallsButNotTheirKind)
{
    seed::school(conn(), 1, "Papatya Anaokulu");
    conn().commit();
    registerReports();
    const reports::BuildContext ctx{conn(), db->dir(), "1", "admin", QDateTime(QDate(2026, 4, 1), QTime(9, 0))};
    // Two unset dates mean no period, so the kind alone selects the calls.
    auto built = reports::buildReport(PhoneListReport, ctx, phoneListFilters({{}, {}, IncomingCalls, 0}));
    // ASSERT stops the test here, as the next lines dereference the report.
    ASSERT_EQ(built.status, reports::BuildResult::Status::Ready) << built.message.toStdString();
    const QString all = printed(*built.report);
    for (const char *expected : {"Papatya Anaokulu", "TELEFON GÖRÜŞME LİSTESİ", "Tarih : 01.04.2026", "01.03.2026",
                                 "Zeynep Ak", "aidat", "Sayfa No : 1"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(IncomingCalls));

    // A kind nobody stored: the builder answers Nothing with its message, which is a different
    // outcome from a ready but empty report.
    auto none = reports::buildReport(PhoneListReport, ctx, phoneListFilters({{}, {}, "Yok böyle bir görüşme", 0}));
    EXPECT_EQ(none.status, reports::BuildResult::Status::Nothing);
    EXPECT_EQ(none.message, NoCallMessage);
}

TEST_F(TrackingTest, DecisionPageCarriesThePrintingDateAndTheFormattedText)
{
    seed::school(conn(), 1, "Papatya Anaokulu", {{"ADI_SOYADI", "Hülya Başkan"}});
    conn().commit();
    // The decision screen stores Markdown; decisions typed before were kept as HTML.
    const struct {
        // The same decision in two notations. Both run through the same expectations below, so
        // neither may lose the paragraphs or the bold word.
        int number;
        const char *stored;
    } cases[] = {
        {1, "<html><body><p>Birinci <b>madde</b> kabul edildi.</p><p>İkinci madde ertelendi.</p></body></html>"},
        {2, "Birinci **madde** kabul edildi.\n\nİkinci madde ertelendi."},
    };
    for (const auto &c : cases)
        addRow(DecisionBook, c.number, QDate(2026, 1, 5),
               {{"ACIKLAMA", "2026/1"}, {"KURUMAD", "Milli Eğitim Müdürlüğü"}, {"KARGOAD", "Ali Veli, Ayşe Kaya"},
                {"KONU", QString::fromUtf8(c.stored)}});
    addRow(IncomingCalls, 1, QDate(2026, 1, 5), {{"ACIKLAMA", "başka kayıt"}});

    registerReports();
    // The printing date, 15 June, differs from the decision's 5 January; the page must carry both,
    // and the test can tell them apart.
    const reports::BuildContext ctx{conn(), db->dir(), "1", "admin", QDateTime(QDate(2026, 6, 15), QTime(10, 0))};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        auto built = reports::buildReport(DecisionReport, ctx, decisionFilters(DecisionBook, c.number));
        ASSERT_EQ(built.status, reports::BuildResult::Status::Ready) << built.message.toStdString();
        reports::Document doc(*built.report);
        // One page is expected, so the search on page 0 below covers the whole document.
        EXPECT_EQ(doc.pageCount(), 1);
        // Looked at by hand: VELMORA_SCREENSHOTS names a folder for the page's picture.
        if (const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !folder.isEmpty())
            reports::exportDocument(doc, QDir(folder).filePath(QString("karar_sayfasi_%1.png").arg(c.number)));
        const QString all = printed(*built.report);
        // The last text has a line break between the paragraphs: both notations reach the page as
        // two plain lines.
        for (const char *expected : {"TOPLANTI KARAR DEFTERİ", "Sıra No.", "Nereden Gönderildiği", "2026/1", "05.01.2026",
                                     "Milli Eğitim Müdürlüğü", ": 15.06.2026 günü", ": Hülya Başkan",
                                     ": Ali Veli, Ayşe Kaya", "KARARIN METNİ",
                                     "Birinci madde kabul edildi.\nİkinci madde ertelendi."})
            EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
        // Neither HTML tags nor Markdown stars may be printed as characters.
        EXPECT_FALSE(all.contains("<b>"));
        EXPECT_FALSE(all.contains("**"));
        EXPECT_FALSE(all.contains("başka kayıt"));  // the call of the same number is another kind

        // Under "KARARIN METNİ" the decision prints as formatted text: "madde" in bold.
        const reports::PageItem *decision = nullptr;
        // Finds the item that carries formatted text; if there were several, the last would be
        // kept.
        for (const reports::PlacedBand &b : doc.page(0).bands)
            for (const reports::PageItem &i : b.items)
                if (!i.richText.isEmpty())
                    decision = &i;
        ASSERT_NE(decision, nullptr);
        // Sets the text up again with the font and width of the placed item. The width is scaled
        // by UnitsPerMm from the page's millimetres to layout units.
        const auto rich = reports::textfit::richDocument(
            decision->richText, reports::textfit::layoutFont(decision->object->font),
            decision->rect.width() * reports::textfit::UnitsPerMm);
        QStringList bold;
        // A fragment is a run of one character format, so the bold word stands apart from the text
        // before and after it, and the list comes out as exactly "madde".
        for (QTextBlock block = rich->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().fontWeight() >= QFont::Bold)
                    bold << it.fragment().text();
        EXPECT_EQ(bold, QStringList{"madde"});
    }

    // Decisions 1 and 2 are stored, so number 3 finds nothing.
    auto missing = reports::buildReport(DecisionReport, ctx, decisionFilters(DecisionBook, 3));
    EXPECT_EQ(missing.status, reports::BuildResult::Status::Nothing);
}
