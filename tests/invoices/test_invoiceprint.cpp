// The printed invoice: built from the catalogue with its lines, totals and amount in words, on
// the school's design file or the built-in layout over the picture of the pre-printed form.
#include "invoices/invoiceprint.h"

#include "reports/document.h"
#include "reports/export.h"
#include "reports/renderer.h"
#include "reports/report.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the invoice report from a seeded database and reads the result back as exported text, as
// a rendered page or directly from its datasets. Every test gets its own temporary folder, which
// plays the part of the school's folder: build() passes it on, and a design file or background
// picture placed there changes the layout. With the folder empty the built-in layout is used.
// Invoice 1 is a sales invoice with two lines at different VAT rates, invoice 2 a purchase invoice
// worth nothing.
class InvoicePrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        invoices::registerReports();
        seed::row(conn(), "FATURA", {{"SIRA", 1}, {"TIPI", "Satış Faturası"}, {"TESLIMNO", "7"}, {"FATURANO", "A-123"},
                                     {"FATURATAR", QDate(2026, 12, 1)}, {"UNVANI", "Şule Öztürk"}, {"AD", "İlker"},
                                     {"SOYAD", "Öztürk"}, {"VERGI_NO", "1234567890"}});
        seed::row(conn(), "FATURADETAY", {{"SIRA", 1}, {"STOKADI", "Eylül Aidatı"}, {"MIKTARI", 1}, {"FIYATI", 1000.0},
                                          {"KDV", 18}, {"TUTARI", 1180.0}});
        seed::row(conn(), "FATURADETAY", {{"SIRA", 1}, {"STOKADI", "Kırtasiye"}, {"MIKTARI", 3}, {"FIYATI", 18.5},
                                          {"KDV", 8}, {"TUTARI", 59.94}});
        seed::row(conn(), "FATURA", {{"SIRA", 2}, {"TIPI", "Alış Faturası"}, {"TESLIMNO", "8"}});
        // No price and no rate, and an amount of 0: the totals must cope with the empty cells, and
        // the words must read "Sıfır TL" rather than stay blank.
        seed::row(conn(), "FATURADETAY", {{"SIRA", 2}, {"STOKADI", "Bedelsiz"}, {"MIKTARI", 1}, {"TUTARI", 0.0}});
        conn().commit();
    }
    db::Connection &conn() { return db->conn(); }

    reports::BuildResult build(qint64 invoice, const QString &book)
    {
        // The date and time are fixed, so a printed page does not depend on when the test runs.
        // The folder is the one writeDesignFile writes to.
        return reports::buildReport(invoices::invoiceReportName(),
                                    {conn(), folder.path(), QStringLiteral("1"), QString(), QDateTime(QDate(2026, 12, 21), QTime(9, 0))},
                                    invoices::invoiceFilters(invoice, book));
    }
    QString printedText(const reports::Report &report)
    {
        reports::Document doc(report);
        const QString file = folder.filePath("fatura.txt");
        // The file name's ending decides the format: .txt gives text that can be searched, while
        // .png further down gives a picture.
        EXPECT_EQ(reports::exportDocument(doc, file).status, reports::ExportResult::Status::Written);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
    void writeDesignFile(const QByteArray &text)
    {
        // Opening for writing empties an existing file, so a second call replaces the earlier
        // design.
        QFile f(invoices::designFilePath(folder.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    std::unique_ptr<testing_support::TestDatabase> db;
    QTemporaryDir folder;
};

TEST_F(InvoicePrintTest, PrintsTheLinesTotalsAndTheAmountInWords)
{
    const reports::BuildResult built = build(1, "Satış Faturası");
    ASSERT_EQ(built.status, reports::BuildResult::Status::Ready) << built.message.toStdString();
    const reports::Report &r = *built.report;
    ASSERT_EQ(r.dataset("fatura")->rowCount(), 2);
    const reports::Dataset *totals = r.dataset("toplam");
    ASSERT_NE(totals, nullptr);
    // Net sum 1000 + 3 x 18,50 = 1055,50. VAT is 180 + 4,44 = 184,44, and together they make
    // 1239,94, which is also the sum of the stored line amounts 1180 and 59,94.
    EXPECT_DOUBLE_EQ(totals->value(0, totals->columnIndex("ARATOPLAM")).toDouble(), 1055.5);
    EXPECT_NEAR(totals->value(0, totals->columnIndex("KDVTUTAR")).toDouble(), 184.44, 1e-9);
    EXPECT_DOUBLE_EQ(totals->value(0, totals->columnIndex("TUTAR")).toDouble(), 1239.94);
    // The rates in use are listed in rising order, although the 18 % line was stored first.
    EXPECT_EQ(totals->value(0, totals->columnIndex("KDV1")).toString(), "% 8, % 18");
    // The built-in layout lies on the picture of the pre-printed form.
    EXPECT_FALSE(r.reportTemplate().background.image.isNull());

    const QString text = printedText(r);
    EXPECT_TRUE(text.contains("Yalnız BinİkiYüzOtuzDokuz TL DoksanDört KR")) << text.toStdString();
    // Only when this variable names a folder is the page also saved there as a picture, for
    // looking at; no check depends on it.
    if (const QString shots = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !shots.isEmpty()) {
        reports::Document doc(r);
        reports::exportDocument(doc, shots + "/fatura_basim.png");
    }
    EXPECT_TRUE(text.contains("Şule Öztürk"));
    EXPECT_TRUE(text.contains("A-123"));
    EXPECT_TRUE(text.contains("01.12.2026"));
    // Quantity, unit price and the line's net amount.
    EXPECT_TRUE(text.contains("Kırtasiye")) << text.toStdString();
    EXPECT_TRUE(text.contains("55,50"));
    EXPECT_TRUE(text.contains("1.239,94"));
}

TEST_F(InvoicePrintTest, EachBookPrintsOnlyItsOwnInvoice)
{
    // The invoice exists but in the other book; number 3 in the next check does not exist at all.
    // Both end in the same status, Nothing.
    EXPECT_EQ(build(1, "Alış Faturası").status, reports::BuildResult::Status::Nothing);
    EXPECT_EQ(build(3, "Satış Faturası").status, reports::BuildResult::Status::Nothing);
    const reports::BuildResult zero = build(2, "Alış Faturası");
    ASSERT_EQ(zero.status, reports::BuildResult::Status::Ready);
    EXPECT_TRUE(printedText(*zero.report).contains("Yalnız Sıfır TL"));
}

TEST_F(InvoicePrintTest, TheSchoolsDesignFileAndPictureWin)
{
    // A small picture in a single colour: its size shows that it was loaded instead of the
    // built-in one, and its colour can be looked for on the page.
    QImage own(20, 30, QImage::Format_RGB32);
    own.fill(Qt::red);
    ASSERT_TRUE(own.save(folder.filePath("fatura_zemin.png")));
    EXPECT_EQ(invoices::loadInvoiceLayout(folder.path()).layout.background.image.size(), QSize(20, 30));
    // The page is printed on it, corner to corner.
    {
        const reports::BuildResult built = build(1, "Satış Faturası");
        ASSERT_EQ(built.status, reports::BuildResult::Status::Ready);
        reports::Document doc(*built.report);
        const QImage page = reports::renderPageImage(doc, 0, 30);
        // One pixel in from two opposite corners: a picture that is not stretched over the whole
        // page would leave at least one of them in another colour.
        EXPECT_EQ(page.pixelColor(1, 1), QColor(Qt::red));
        EXPECT_EQ(page.pixelColor(page.width() - 2, page.height() - 2), QColor(Qt::red));
    }

    // Memo14 is empty in the file, yet the amount in words is expected in the print. The report
    // fills the field by that name, so a design has to keep the name to show the words.
    writeDesignFile(R"(<report title="Fatura"><dataset name="fatura"/><dataset name="toplam"/>
        <band type="master" dataset="fatura" height="6"><text x="0" y="0" w="100" h="6">Satır: [fatura."STOKADI"]</text></band>
        <band type="summary" height="6"><text x="0" y="0" w="180" h="6" name="Memo14"></text></band></report>)");
    const invoices::InvoiceLayout layout = invoices::loadInvoiceLayout(folder.path());
    EXPECT_TRUE(layout.fromDesignFile);
    EXPECT_TRUE(layout.problem.isEmpty());
    const reports::BuildResult built = build(1, "Satış Faturası");
    ASSERT_EQ(built.status, reports::BuildResult::Status::Ready);
    const QString text = printedText(*built.report);
    EXPECT_TRUE(text.contains("Satır: Eylül Aidatı"));
    EXPECT_TRUE(text.contains("Yalnız BinİkiYüzOtuzDokuz TL DoksanDört KR"));
}

TEST_F(InvoicePrintTest, AnUnreadableDesignFileIsReportedAndLeftAsItIs)
{
    // The text breaks off inside a tag, so it cannot be read as XML.
    const QByteArray broken = "<report><band type=\"master\" height=\"x\"";
    writeDesignFile(broken);
    const invoices::InvoiceLayout layout = invoices::loadInvoiceLayout(folder.path());
    EXPECT_FALSE(layout.fromDesignFile);
    EXPECT_TRUE(layout.problem.contains(invoices::designFilePath(folder.path()))) << layout.problem.toStdString();
    EXPECT_TRUE(layout.problem.contains("okunamadı"));
    // The built-in layout prints instead, and the file keeps what the school wrote.
    const reports::BuildResult built = build(1, "Satış Faturası");
    ASSERT_EQ(built.status, reports::BuildResult::Status::Ready);
    EXPECT_TRUE(printedText(*built.report).contains("Şule Öztürk"));
    QFile f(invoices::designFilePath(folder.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Loading and printing must not rewrite or remove the file, so that whoever made the design
    // can still repair it.
    EXPECT_EQ(f.readAll(), broken);
}

TEST_F(InvoicePrintTest, SavingANewDesignKeepsAnUnreadableFileUnderAnotherName)
{
    QString kept, error;
    // Nothing there, or a file that reads: nothing to keep.
    EXPECT_TRUE(invoices::keepUnreadableDesignFile(folder.path(), &kept, &error));
    writeDesignFile("<report title=\"Fatura\"><dataset name=\"fatura\"/></report>");
    EXPECT_TRUE(invoices::keepUnreadableDesignFile(folder.path(), &kept, &error));
    // An empty name tells the caller that no file was moved; the return value is true in both
    // cases.
    EXPECT_TRUE(kept.isEmpty());
    EXPECT_TRUE(QFile::exists(invoices::designFilePath(folder.path())));

    const QByteArray broken = "<report><band";
    writeDesignFile(broken);
    ASSERT_TRUE(invoices::keepUnreadableDesignFile(folder.path(), &kept, &error)) << error.toStdString();
    // The file is renamed, not copied: the design path is free for the new design, and the old
    // content survives unchanged under the new name.
    EXPECT_EQ(kept, folder.filePath("FATURADIZAYN.okunamayan.xml"));
    EXPECT_FALSE(QFile::exists(invoices::designFilePath(folder.path())));
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), broken);
    // A second one does not take the first one's place.
    writeDesignFile(broken);
    ASSERT_TRUE(invoices::keepUnreadableDesignFile(folder.path(), &kept, &error));
    // The first free name is taken by counting up from 2, so the design kept earlier is not
    // overwritten.
    EXPECT_EQ(kept, folder.filePath("FATURADIZAYN.okunamayan2.xml"));
}

}  // namespace
