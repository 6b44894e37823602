// The card's prints through the report layer: every template lays out for a student, the
// statement and payment report print their totals, a list without rows prints nothing.
#include "db/connection.h"
#include "reports/document.h"
#include "reports/export.h"
#include "reports/textfit.h"
#include "studentcard/cardreports.h"
#include "support/testdb.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using studentcard::CardReport;

class CardReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        auto &c = db->conn();
        // TEL1 of the first school row holds the login's connection choice, not a telephone.
        c.execute("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI, TEL, TEL1) VALUES (1, 'Papatya Anaokulu', 'Elif Demir', "
                  "'0212 555 00 00', 'ONLİNE')");
        c.execute("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, TCKIMLIKNO, KOOPID, ISLEM, GRUBU, BANKA, BELGE3, HESAPNO, KIRACIADSOYAD) "
                  "VALUES (1, 12, 'Çağla', 'Yılmaz', '12345678901', '1', 'NORMAL', '1. Kat / Papatya', 'Ziraat', 'Kadıköy', 'TR001', 'Ayşe Yılmaz')");
        c.execute("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, '1', 'Aidat')");
        c.execute("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '25', 'Gecikme Faizi')");
        c.execute("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTUR, ODEMETURU, TUTAR, BORC, ISLEMTARIHI) VALUES (1, 1, 'Borç', '1', 1000, 1000, '2026-01-01')");
        c.execute("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTUR, ODEMETURU, TUTAR, ODENEN, ISLEMTARIHI) VALUES (2, 1, 'Ödenen', '1', 400, 400, '2026-01-10')");
        c.execute("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTUR, ODEMETURU, TUTAR, FAIZ, ISLEMTARIHI) VALUES (3, 1, 'Gecikme Faizi', '25', 25, 25, '2026-02-01')");
        c.execute("INSERT INTO BORC (SIRA, KARTID, ODEMETURU, TUTAR, ISLEMTAR, PARABIRIMI) VALUES (1, 1, '1', 1000, '2026-01-01', 'TL')");
        c.execute("INSERT INTO ODEME (SIRA, KARTID, ODEMETURU, TUTAR, ODEMETARIHI, DEKONTNO, PARABIRIMI) VALUES (1, 1, '1', 400, '2026-01-10', 'Nakit', 'TL')");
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
    db->conn().execute("INSERT INTO KAZA (SIRAKODU, SIRA, OLAY) VALUES (1, 1, 'Bahçede düştü')");
    db->conn().execute("INSERT INTO ILAC (SIRA, ILACADI) VALUES (1, 'Şurup')");
    db->conn().execute("INSERT INTO GELISIM (SIRA, BOY) VALUES (1, '104')");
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
    EXPECT_TRUE(text.contains("Tel: 0212 555 00 00"));
    EXPECT_FALSE(text.contains("ONLİNE"));
}

// A month-walk interest row carries earlier interest in TUTAR (27) but only its own in FAIZ (2);
// the stored KALAN is the engine's per-row value. The printed lines run the balance, and the
// totals close the columns: interest 27 and remaining 627, the last line's balance.
TEST_F(CardReportsTest, StatementTotalsCloseTheLinesAbove)
{
    db->conn().execute("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTUR, ODEMETURU, TUTAR, FAIZ, KALAN, ISLEMTARIHI) "
                       "VALUES (4, 1, 'Gecikme Faizi', '25', 27, 2, 9999, '2026-03-01')");
    db->conn().execute("UPDATE TAHAKKUK SET KALAN = 9999");
    db->conn().commit();
    const QString text = printed(CardReport::Statement);
    const QStringList lines = text.split('\n');
    auto lineWith = [&](const QString &part) {
        for (const QString &l : lines)
            if (l.contains(part))
                return l.simplified();
        return QString();
    };
    EXPECT_TRUE(lineWith("01.01.2026").endsWith("1.000,00 1.000,00")) << lineWith("01.01.2026").toStdString();
    EXPECT_TRUE(lineWith("10.01.2026").endsWith("400,00 600,00")) << lineWith("10.01.2026").toStdString();
    EXPECT_TRUE(lineWith("01.02.2026").endsWith("25,00 625,00")) << lineWith("01.02.2026").toStdString();
    EXPECT_TRUE(lineWith("01.03.2026").endsWith("2,00 627,00")) << lineWith("01.03.2026").toStdString();
    EXPECT_TRUE(lineWith("Toplam Gecikme Faizi").endsWith(" 27,00")) << lineWith("Toplam Gecikme Faizi").toStdString();
    EXPECT_TRUE(lineWith("Toplam Ödenen").endsWith(" 400,00"));
    EXPECT_TRUE(text.contains(QRegularExpression("\\n\\s*Kalan\\s+627,00\\s*\\n"))) << text.toStdString();
}

// A payment entered since the last accrual is in "YAPILAN ÖDEMELER", and so in "Toplam Ödenen".
TEST_F(CardReportsTest, PaymentReportPaidTotalIsThePaymentsItLists)
{
    db->conn().execute("INSERT INTO ODEME (SIRA, KARTID, ODEMETURU, TUTAR, ODEMETARIHI, DEKONTNO, PARABIRIMI) "
                       "VALUES (2, 1, '1', 3000, '2026-03-10', 'Banka', 'TL')");
    db->conn().commit();
    const QString text = printed(CardReport::PaymentReport);
    for (const char *part : {"Toplam 3.400,00", "Toplam Ödenen 3.400,00", "Kalan -2.375,00"})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

TEST_F(CardReportsTest, PaymentReportPrintsBothSectionsAndTheRemaining)
{
    const QString text = printed(CardReport::PaymentReport);
    for (const char *part : {"ÖDEME PLANI", "YAPILAN ÖDEMELER", "Aidat", "Nakit", "Toplam Gecikme Faizi", "625,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

// The card stores its survey check boxes as "True" and "False"; the form prints the boxes.
TEST_F(CardReportsTest, PersonalFormPrintsTheSurveyAsTickedBoxes)
{
    db->conn().execute("UPDATE KART SET DAVRANISBOZUKLUGU = 'True', ALERJISI = 'True', GORME = 'False' WHERE SIRA = 1");
    db->conn().commit();
    const QString text = printed(CardReport::PersonalForm);
    const struct {
        const char *question;
        const char *box;
    } cases[] = {
        {"Davranış Bozukluğu Var mı\\?", "☑"},
        {"Alerjisi Var mı\\?", "☑"},
        {"Görme Bozukluğu Var mı\\?", "☐"},       // "False"
        {"Konuşma Bozukluğu Var mı\\?", "☐"},     // never answered
    };
    for (const auto &c : cases)
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(c.box) + "\\s+" + QString::fromUtf8(c.question))))
            << c.question << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("True"));
    EXPECT_FALSE(text.contains("False"));
}

// The values a school really types: spaced telephone numbers, an e-mail address, a class with
// its floor, a bank's name. No printed field cuts them or runs them into the next.
TEST_F(CardReportsTest, PrintedFieldsHoldRealValues)
{
    db->conn().execute("UPDATE KART SET GRUBU = 'Kat 1 / Papatya Sınıf', OZEL_KODU3 = 'Tam Gün', NOT1 = 'Tam Gün', "
                       "EVTEL = '0216 123 45 67', EVCEP = '0532 123 45 67', ISTEL = '0212 987 65 43', "
                       "E_MAIL = 'aysegul.karaca@hotmail.com', BANKA = 'Türkiye Garanti Bankası', UNVANI = 'Derya Öztürk', "
                       "KIRACIADSOYAD = 'Mehmet Karaca' WHERE SIRA = 1");
    db->conn().execute("UPDATE TURTANIM SET ACIKLAMA = 'Aylık Eğitim Ücreti' WHERE TURAD = '1'");
    db->conn().execute("UPDATE TAHAKKUK SET ODEMEAD = 'Aylık Eğitim Ücreti', PARABIRIMI = 'TL', TAHAKKUKTARIH = '2026-03-31'");
    db->conn().commit();
    for (CardReport kind : studentcard::allCardReports()) {
        SCOPED_TRACE(studentcard::templateName(kind).toStdString());
        QString error;
        auto report = studentcard::cardReport(db->conn(), dir.path(), kind, 1, "1", &error);
        ASSERT_TRUE(report) << error.toStdString();
        reports::Document doc(*report);
        if (doc.status() == reports::Document::Status::Empty)
            continue;
        ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
        const QStringList cut = report_test::overflowingTexts(doc);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
    }
}

TEST_F(CardReportsTest, AListWithoutRowsPrintsNothing)
{
    reports::Document::Status status;
    printed(CardReport::Development, &status);
    EXPECT_EQ(status, reports::Document::Status::Empty);
}
