// The bank reports and papers laid out from their templates: what each prints.
#include "banks/bankprint.h"
#include "fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include "reports/document.h"
#include "reports/printfit.h"

using banks::BankReport;

namespace {

// Every printed text, page by page, in band order.
QStringList texts(const reports::Report &report)
{
    reports::Document doc(report);
    // EXPECT only records a failure, so a report that is not ready is reported with its error text
    // and the caller's checks still run.
    EXPECT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
    QStringList out;
    // The order is page, band, item, and empty texts are dropped, so a label is followed directly
    // by the next printed value. The tests that cut six entries from a label onward rely on this.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const reports::PlacedBand &b : doc.page(p).bands)
            for (const reports::PageItem &i : b.items)
                if (!i.text.isEmpty())
                    out << doc.itemText(i);
    return out;
}

// Lays the report out once more just to count its pages; texts() is the helper that checks the
// layout's status.
int pages(const reports::Report &report)
{
    reports::Document doc(report);
    return doc.pageCount();
}

}  // namespace

// Two banks with three movements: B1 takes in 1000 and pays out 30.5, B2 takes in 200. The
// expected totals of the tests below follow from these: 1200 in, 30.5 out, 1169.5 left.
class BankPrintTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        seed::school(conn(), 1, "Papatya Anaokulu", {{"DOGYER", "Kadıköy"}});
        addBank(1, "B1", "Akbank", "Kadıköy");
        addBank(2, "B2", "Ziraat", "Moda");
        addMovement(1, "B1", QDate(2026, 1, 10), 1000, 7, "Cem Ak");
        addMovement(2, "B2", QDate(2026, 2, 10), 200, 5, "Deniz Su");
        addMovement(3, "B1", QDate(2026, 3, 10), -30.5);
    }
    reports::Report report(BankReport r)
    {
        QString error;
        // The empty filter selects all three seeded movements, and "1" is the code of the school
        // seeded above, whose name heads the report.
        auto rep = banks::bankReport(conn(), dir.path(), "1", r, banks::runReportQuery(conn(), r, {}), &error);
        EXPECT_TRUE(rep.has_value()) << error.toStdString();
        // A value has to be returned even after the failed check, so an empty template stands in
        // and the test goes on to fail on its missing texts.
        return rep ? *rep : reports::Report(reports::ReportTemplate{});
    }
    // Handed over as the data folder. It starts empty in each test, so the ordinary layouts are
    // printed unless a test writes a template into it.
    QTemporaryDir dir;
};

TEST_F(BankPrintTest, MovementListEndsWithTotalsAndBalance)
{
    const QStringList t = texts(report(BankReport::Movements));
    EXPECT_TRUE(t.contains("Papatya Anaokulu"));
    EXPECT_TRUE(t.contains("HAREKET LİSTESİ"));
    EXPECT_TRUE(t.contains("Tarih : " + QDate::currentDate().toString("dd.MM.yyyy")));
    EXPECT_TRUE(t.contains("Cem Ak"));
    // The search starts at the first total's label, because the amounts alone could also match a
    // movement line.
    const int at = t.indexOf("Toplam Borç");
    ASSERT_GE(at, 0);
    // Deposits 1000 + 200, the withdrawal 30.5 as a positive figure, and their difference 1169.5,
    // with a dot for thousands and a comma for decimals.
    EXPECT_EQ(t.mid(at, 6), QStringList({"Toplam Borç", "1.200,00", "Toplam Alacak", "30,50", "Bakiye", "1.169,50"}));
}

TEST_F(BankPrintTest, DetailPrintsABlockPerBankWithItsOwnTotals)
{
    const QStringList t = texts(report(BankReport::Detail));
    QStringList totals;
    // Each block's totals are joined into one string from their first label, so the number of
    // strings is also the number of blocks.
    for (int i = 0; i < t.size(); ++i)
        if (t[i] == "Toplam Giriş")
            totals << t.mid(i, 6).join('|');
    ASSERT_EQ(totals.size(), 2);
    // B1 alone: 1000 - 30.5 = 969.5. The 200 of B2 must not leak into this block.
    EXPECT_EQ(totals[0], "Toplam Giriş|1.000,00|Toplam Çıkış|30,50|Kalan|969,50");
    // A bank without withdrawals prints 0,00 and not an empty place.
    EXPECT_EQ(totals[1], "Toplam Giriş|200,00|Toplam Çıkış|0,00|Kalan|200,00");
}

TEST_F(BankPrintTest, BankListAndAccountStatus)
{
    QStringList t = texts(report(BankReport::Banks));
    // B1 has two movements but must be listed once; count() compares whole texts, so a longer text
    // holding the name is not counted.
    EXPECT_EQ(t.count("Akbank"), 1);
    EXPECT_EQ(t.count("Ziraat"), 1);
    t = texts(report(BankReport::AccountStatus));
    const int at = t.indexOf("Akbank");
    ASSERT_GE(at, 0);
    EXPECT_EQ(t.mid(at, 6), QStringList({"Akbank", "Kadıköy", "H-B1", "1.000,00", "30,50", "969,50"}));
    EXPECT_TRUE(t.contains("1.169,50"));  // the grand "Kalan"
}

TEST_F(BankPrintTest, OnePaperPerPageWithTheStudentsData)
{
    QVariantMap note{{"ADSOYAD", "Ayşe Çınar"}, {"TARIHI", QDate(2026, 4, 2)},     {"DUZENLENMETARIHI", QDate(2026, 3, 2)},
                     {"TUTAR", 2500.0},        {"CEKSENETNO", "S-12"},           {"OGRENCIADRESI", "Gül Sok. 3"},
                     {"OGRENCITCKIMLIKNO", "12345678901"}, {"DOGYER", "Kadıköy"}, {"KEFILADSOYAD", "Ali Çınar"},
                     {"KEFILTCKIMLIK", "1"}, {"VERGIDAIRESI", "Moda"}, {"VERGINO", "99"}, {"BIRIMI", "TL"}};
    // QVariantMap copies by value, so changing the number here leaves the first note at S-12.
    QVariantMap second = note;
    second["CEKSENETNO"] = "S-13";
    QString error;
    auto r = banks::paperReport(dir.path(), banks::PaperKind::Note, {note, second}, &error);
    ASSERT_TRUE(r) << error.toStdString();
    // Two notes give two pages; the S-13 looked for below can come only from the second.
    EXPECT_EQ(pages(*r), 2);
    const QStringList t = texts(*r);
    EXPECT_TRUE(t.contains("Ödeme günü 02.04.2026"));
    EXPECT_TRUE(t.contains("Türk Lirası 2.500,00"));
    EXPECT_TRUE(t.contains("No. S-13"));
    EXPECT_TRUE(t.contains(": Gül Sok. 3"));
    EXPECT_TRUE(t.contains("Düz. Tarihi : 02.03.2026"));
    // The sentence is long, so it is found by a fragment. value(0) gives an empty string when
    // nothing matches, and the checks below then fail instead of reading past the list.
    const QString text = t.filter("İşbu emre muharrer senedim").value(0);
    EXPECT_TRUE(text.contains("senedim Ayşe Çınar mukabilinde 02.04.2026 tarihinde")) << text.toStdString();
    EXPECT_TRUE(text.contains("ihtilaf vukuunda Kadıköy mahkemelerinin")) << text.toStdString();

    QVariantMap cheque{{"YERI", "İstanbul"}, {"TARIHI", QDate(2026, 3, 2)}, {"BANKANO", "Akbank T.A.Ş. "},
                       {"SUBE", "Moda"},     {"ADSOYAD", "Ayşe Çınar"},    {"TUTAR", 1500.0},
                       {"BIRIMI", "TL"},     {"HESAPNO", "H-1"},           {"CEKSENETNO", "C-1"}};
    auto c = banks::paperReport(dir.path(), banks::PaperKind::Cheque, {cheque}, &error);
    ASSERT_TRUE(c) << error.toStdString();
    const QStringList ct = texts(*c);
    EXPECT_TRUE(ct.contains("Bu Çek Karşılığında Ayşe Çınar emrine"));
    EXPECT_TRUE(ct.contains("1.500,00 TL yalnız"));
    // The cheque prints TARIHI as its drawing date, while the note above prints the same key as
    // the payment day.
    EXPECT_TRUE(ct.contains("Keşide Tarihi : 02.03.2026"));
    EXPECT_TRUE(ct.contains("ödeyiniz."));
}

// Bank names as banks write them, a long branch, a student's parent: no column cuts them.
TEST_F(BankPrintTest, ReportsHoldRealBankNames)
{
    addBank(3, "B3", "Türkiye Garanti Bankası", "Kadıköy Çarşı Şubesi");
    addBank(4, "B4", "Türkiye Vakıflar Bankası", "Ankara Kızılay Şubesi");
    // Six-figure amounts such as 152.500,75 make the number columns as demanding as the long names
    // beside them.
    addMovement(4, "B3", QDate(2026, 3, 12), 152500.75, 7, "Mehmet Karaca");
    addMovement(5, "B4", QDate(2026, 3, 13), -95228.57, 0, "GENEL ÖDEME");
    for (BankReport kind : {BankReport::Movements, BankReport::Banks, BankReport::AccountStatus, BankReport::Detail}) {
        // Adds the report's title to a failure inside the loop, which otherwise would not tell
        // which of the four layouts is too narrow.
        SCOPED_TRACE(banks::reportTitle(kind).toStdString());
        reports::Document doc(report(kind));
        ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
        const QStringList cut = report_test::overflowingTexts(doc);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
    }
}

TEST_F(BankPrintTest, ATemplateInTheDataFolderIsUsedInstead)
{
    // The file name is what ties the template to the bank list, so it has to match exactly.
    QFile f(dir.filePath("frmbankarapor_bankalarin_listesi.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<report><dataset name=\"banka\"/><band type=\"master\" dataset=\"banka\" height=\"5\">"
            "<text x=\"0\" y=\"0\" w=\"50\" h=\"5\">Hesap [banka.\"BANKANO\"]</text></band></report>");
    // Closing flushes the text to disk before the report looks for the file.
    f.close();
    const QStringList t = texts(report(BankReport::Banks));
    // Comparing the whole list shows that nothing of the ordinary layout, such as its heading, is
    // mixed in. B1 still gives one line for its two movements.
    EXPECT_EQ(t, QStringList({"Hesap B1", "Hesap B2"}));
}
