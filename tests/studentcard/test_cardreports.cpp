// The card's prints through the report layer: every template lays out for a student, the
// statement and payment report print their totals, a list without rows prints nothing.
#include "db/connection.h"
#include "reports/document.h"
#include "reports/export.h"
#include "studentcard/cardreports.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using studentcard::CardReport;

class CardReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        auto &c = db->conn();
        seed::school(c, 1, "Papatya Anaokulu", {{"ADI_SOYADI", "Elif Demir"}, {"TEL1", "2125550000"}});
        seed::student(c, 1, {{"CARIKODU", 12}, {"ADI", "Çağla"}, {"SOYADI", "Yılmaz"}, {"TCKIMLIKNO", "12345678901"},
                             {"KOOPID", "1"}, {"ISLEM", "NORMAL"}, {"GRUBU", "1. Kat / Papatya"}, {"BANKA", "Ziraat"},
                             {"BELGE3", "Kadıköy"}, {"HESAPNO", "TR001"}, {"KIRACIADSOYAD", "Ayşe Yılmaz"}});
        seed::paymentType(c, 1, "1", "Aidat");
        seed::paymentType(c, 2, "25", "Gecikme Faizi");
        seed::accrual(c, 1, 1, {{"ISLEMTUR", "Borç"}, {"ODEMETURU", "1"}, {"TUTAR", 1000}, {"BORC", 1000},
                                {"ISLEMTARIHI", QDate(2026, 1, 1)}});
        seed::accrual(c, 2, 1, {{"ISLEMTUR", "Ödenen"}, {"ODEMETURU", "1"}, {"TUTAR", 400}, {"ODENEN", 400},
                                {"ISLEMTARIHI", QDate(2026, 1, 10)}});
        seed::accrual(c, 3, 1, {{"ISLEMTUR", "Gecikme Faizi"}, {"ODEMETURU", "25"}, {"TUTAR", 25}, {"FAIZ", 25},
                                {"ISLEMTARIHI", QDate(2026, 2, 1)}});
        seed::debit(c, 1, 1, 1000, {{"ODEMETURU", "1"}, {"ISLEMTAR", QDate(2026, 1, 1)}, {"PARABIRIMI", "TL"}});
        seed::payment(c, 1, 1, 400, {{"ODEMETURU", "1"}, {"ODEMETARIHI", QDate(2026, 1, 10)}, {"DEKONTNO", "Nakit"},
                                     {"PARABIRIMI", "TL"}});
        c.commit();
    }
    // The printed report as plain text.
    QString printed(CardReport kind, reports::Document::Status *status = nullptr)
    {
        QString error;
        auto report = studentcard::cardReport(db->conn(), dir.path(), kind, 1, "1", &error);
        EXPECT_TRUE(report) << error.toStdString();
        if (!report)
            return {};
        reports::Document doc(*report);
        if (status)
            *status = doc.status();
        if (doc.status() != reports::Document::Status::Ready)
            return {};
        const QString file = dir.filePath("out.txt");
        const auto result = reports::exportDocument(doc, file);
        EXPECT_EQ(result.status, reports::ExportResult::Status::Written);
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    std::unique_ptr<testing_support::TestDatabase> db;
    QTemporaryDir dir;
};

TEST_F(CardReportsTest, EveryTemplateLaysOutForAStudent)
{
    seed::row(db->conn(), "KAZA", {{"SIRAKODU", 1}, {"SIRA", 1}, {"OLAY", "Bahçede düştü"}});
    seed::row(db->conn(), "ILAC", {{"SIRA", 1}, {"ILACADI", "Şurup"}});
    seed::row(db->conn(), "GELISIM", {{"SIRA", 1}, {"BOY", "104"}});
    db->conn().commit();
    for (CardReport kind : studentcard::allCardReports()) {
        SCOPED_TRACE(studentcard::templateName(kind).toStdString());
        reports::Document::Status status;
        const QString text = printed(kind, &status);
        EXPECT_EQ(status, reports::Document::Status::Ready);
        EXPECT_TRUE(text.contains("Papatya Anaokulu") || text.contains("Çağla")) << text.left(400).toStdString();
    }
    EXPECT_TRUE(printed(CardReport::Accidents).contains("Bahçede düştü"));
    EXPECT_TRUE(printed(CardReport::Medicines).contains("Şurup"));
    db->conn().execute("UPDATE KART SET OZELNOT = '**Fıstık** alerjisi var' WHERE SIRA = 1");
    db->conn().commit();
    const QString card = printed(CardReport::InfoCard);
    EXPECT_TRUE(card.contains("12345678901"));
    EXPECT_TRUE(card.contains("Fıstık alerjisi var")) << card.toStdString();  // the note's text, not its markup
}

TEST_F(CardReportsTest, StatementPrintsItsTotalsAndTheBranchTheCardEdits)
{
    const QString text = printed(CardReport::Statement);
    EXPECT_TRUE(text.contains("1.000,00"));
    EXPECT_TRUE(text.contains("400,00"));
    EXPECT_TRUE(text.contains("25,00"));
    EXPECT_TRUE(text.contains("625,00")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ziraat / Kadıköy / TR001"));
    EXPECT_TRUE(text.contains("Elif Demir"));
}

TEST_F(CardReportsTest, PaymentReportPrintsBothSectionsAndTheRemaining)
{
    const QString text = printed(CardReport::PaymentReport);
    for (const char *part : {"ÖDEME PLANI", "YAPILAN ÖDEMELER", "Aidat", "Nakit", "Toplam Gecikme Faizi", "625,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

TEST_F(CardReportsTest, AListWithoutRowsPrintsNothing)
{
    reports::Document::Status status;
    printed(CardReport::Development, &status);
    EXPECT_EQ(status, reports::Document::Status::Empty);
}
