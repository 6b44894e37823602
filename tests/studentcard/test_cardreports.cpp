// The card's prints through the report layer: every template lays out for a student, the
// statement and payment report print their totals, a list without rows prints nothing.
#include "db/connection.h"
#include "reports/document.h"
#include "reports/export.h"
#include "reports/printfit.h"
#include "studentcard/cardreports.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using studentcard::CardReport;

// Prints the card's reports from a small seeded database and checks the resulting text. gtest
// builds a new fixture for each test, so the database and the temporary folder start fresh: one
// school, one student with id 1, and accruals of 1000 owed, 400 paid and 25 interest, which leave
// 625. A test adds or changes rows, commits, and calls printed(), which loads the report through
// the same connection, lays it out, exports it to a text file and hands back the contents. The
// expected amounts in the tests are sums over the seeded rows, so a changed seed changes them too.
class CardReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        auto &c = db->conn();
        // TEL1 of the first school row holds the login's connection choice, not a telephone.
        seed::school(c, 1, "Papatya Anaokulu", {{"ADI_SOYADI", "Elif Demir"}, {"TEL", "0212 555 00 00"}, {"TEL1", "ONLİNE"}});
        // BANKA, BELGE3 and HESAPNO are what the statement joins with slashes into "Ziraat /
        // Kadıköy / TR001".
        seed::student(c, 1, {{"CARIKODU", 12}, {"ADI", "Çağla"}, {"SOYADI", "Yılmaz"}, {"TCKIMLIKNO", "12345678901"},
                             {"KOOPID", "1"}, {"ISLEM", "NORMAL"}, {"GRUBU", "1. Kat / Papatya"}, {"BANKA", "Ziraat"},
                             {"BELGE3", "Kadıköy"}, {"HESAPNO", "TR001"}, {"KIRACIADSOYAD", "Ayşe Yılmaz"}});
        seed::paymentType(c, 1, "1", "Aidat");
        seed::paymentType(c, 2, "25", "Gecikme Faizi");
        // The amount stands in TUTAR and again in the column of its kind: BORC, ODENEN or FAIZ.
        // The three rows run to 1000 - 400 + 25 = 625, the balance the tests look for.
        seed::accrual(c, 1, 1, {{"ISLEMTUR", "Borç"}, {"ODEMETURU", "1"}, {"TUTAR", 1000}, {"BORC", 1000},
                                {"ISLEMTARIHI", QDate(2026, 1, 1)}});
        seed::accrual(c, 2, 1, {{"ISLEMTUR", "Ödenen"}, {"ODEMETURU", "1"}, {"TUTAR", 400}, {"ODENEN", 400},
                                {"ISLEMTARIHI", QDate(2026, 1, 10)}});
        seed::accrual(c, 3, 1, {{"ISLEMTUR", "Gecikme Faizi"}, {"ODEMETURU", "25"}, {"TUTAR", 25}, {"FAIZ", 25},
                                {"ISLEMTARIHI", QDate(2026, 2, 1)}});
        // The debit and the payment repeat the accruals' 1000 and 400 in their own tables. The
        // payment report takes its paid total from the payment rows, so these have to agree with
        // the accruals for both reports to end at 625.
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
        // EXPECT_TRUE lets the function go on after a failure, and gtest's ASSERT macros can't be
        // used in a function that returns a value, so this return guards the dereference below.
        if (!report)
            return {};
        reports::Document doc(*report);
        // Handed out before the check for Ready, so a caller can tell an Empty report from a
        // printed one though the text comes back empty.
        if (status)
            *status = doc.status();
        if (doc.status() != reports::Document::Status::Ready)
            return {};
        // Every call writes the same out.txt, so the text is read back before the next report is
        // printed.
        const QString file = dir.filePath("out.txt");
        const auto result = reports::exportDocument(doc, file);
        EXPECT_EQ(result.status, reports::ExportResult::Status::Written);
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    std::unique_ptr<testing_support::TestDatabase> db;
    // Serves as the folder handed to cardReport and as the place of the exported file;
    // QTemporaryDir removes it with the fixture.
    QTemporaryDir dir;
};

TEST_F(CardReportsTest, EveryTemplateLaysOutForAStudent)
{
    // The accident, medicine and development lists need a row of their own to become Ready; SetUp
    // stores none for them.
    seed::row(db->conn(), "KAZA", {{"SIRAKODU", 1}, {"SIRA", 1}, {"OLAY", "Bahçede düştü"}});
    seed::row(db->conn(), "ILAC", {{"SIRA", 1}, {"ILACADI", "Şurup"}});
    seed::row(db->conn(), "GELISIM", {{"SIRA", 1}, {"BOY", "104"}});
    db->conn().commit();
    for (CardReport kind : studentcard::allCardReports()) {
        // Puts the template's name into a failure, including one raised inside printed().
        SCOPED_TRACE(studentcard::templateName(kind).toStdString());
        reports::Document::Status status;
        const QString text = printed(kind, &status);
        EXPECT_EQ(status, reports::Document::Status::Ready);
        // One of the two names is enough, so a template may leave out the school or the student.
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
    // 1000 owed - 400 paid + 25 interest.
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
    // Interest summed from FAIZ is 25 + 2 = 27; summed from TUTAR it would be 25 + 27 = 52.
    seed::accrual(db->conn(), 4, 1, {{"ISLEMTUR", "Gecikme Faizi"}, {"ODEMETURU", "25"}, {"TUTAR", 27}, {"FAIZ", 2},
                                     {"ISLEMTARIHI", QDate(2026, 3, 1)}});
    // A value no line should show: a report that printed the stored KALAN instead of running the
    // balance itself would fail each line check below.
    db->conn().execute("UPDATE TAHAKKUK SET KALAN = 9999");
    db->conn().commit();
    const QString text = printed(CardReport::Statement);
    const QStringList lines = text.split('\n');
    // Finds the first line holding the part and squeezes its column gaps to single spaces, so
    // amounts can be compared without regard to the layout. Without a match it returns an empty
    // string, which fails the endsWith checks.
    auto lineWith = [&](const QString &part) {
        for (const QString &l : lines)
            if (l.contains(part))
                return l.simplified();
        return QString();
    };
    // Each line ends with its own amount and then the balance so far: 1000, 1000 - 400 = 600, 600
    // + 25 = 625, 625 + 2 = 627.
    EXPECT_TRUE(lineWith("01.01.2026").endsWith("1.000,00 1.000,00")) << lineWith("01.01.2026").toStdString();
    EXPECT_TRUE(lineWith("10.01.2026").endsWith("400,00 600,00")) << lineWith("10.01.2026").toStdString();
    EXPECT_TRUE(lineWith("01.02.2026").endsWith("25,00 625,00")) << lineWith("01.02.2026").toStdString();
    EXPECT_TRUE(lineWith("01.03.2026").endsWith("2,00 627,00")) << lineWith("01.03.2026").toStdString();
    // The leading space keeps a longer number, such as 127,00, from passing as 27,00.
    EXPECT_TRUE(lineWith("Toplam Gecikme Faizi").endsWith(" 27,00")) << lineWith("Toplam Gecikme Faizi").toStdString();
    EXPECT_TRUE(lineWith("Toplam Ödenen").endsWith(" 400,00"));
    // "Kalan" has to stand with its amount between line breaks, so the word or the number
    // elsewhere in the statement does not satisfy this.
    EXPECT_TRUE(text.contains(QRegularExpression("\\n\\s*Kalan\\s+627,00\\s*\\n"))) << text.toStdString();
}

// The payment report's interest is what the status row counts: FAIZ of every statement row (a
// month-walk row's 27 in TUTAR is 2 of interest), also of a row whose type is not defined.
TEST_F(CardReportsTest, PaymentReportInterestIsTheStatementsFaiz)
{
    seed::accrual(db->conn(), 4, 1, {{"ISLEMTUR", "Gecikme Faizi"}, {"ODEMETURU", "25"}, {"TUTAR", 27}, {"FAIZ", 2},
                                     {"ISLEMTARIHI", QDate(2026, 3, 1)}});
    // Type 77 has no paymentType row; SetUp defines 1 and 25. Dropping the row for that would give
    // 27 instead of 25 + 2 + 3 = 30, and adding up TUTAR would give 55.
    seed::accrual(db->conn(), 5, 1, {{"ISLEMTUR", "Gecikme Faizi"}, {"ODEMETURU", "77"}, {"TUTAR", 3}, {"FAIZ", 3},
                                     {"ISLEMTARIHI", QDate(2026, 3, 2)}});
    db->conn().commit();
    const QString text = printed(CardReport::PaymentReport).simplified();
    EXPECT_TRUE(text.contains("Toplam Gecikme Faizi 30,00")) << text.toStdString();
}

// A payment entered since the last accrual is in "YAPILAN ÖDEMELER", and so in "Toplam Ödenen".
TEST_F(CardReportsTest, PaymentReportPaidTotalIsThePaymentsItLists)
{
    // No accrual goes with this payment. The paid total becomes 400 + 3000 = 3400 and the
    // remaining 1000 + 25 - 3400 = -2375, so an overpaid card prints a negative amount.
    seed::payment(db->conn(), 2, 1, 3000, {{"ODEMETURU", "1"}, {"ODEMETARIHI", QDate(2026, 3, 10)}, {"DEKONTNO", "Banka"},
                                           {"PARABIRIMI", "TL"}});
    db->conn().commit();
    const QString text = printed(CardReport::PaymentReport);
    for (const char *part : {"Toplam 3.400,00", "Toplam Ödenen 3.400,00", "Kalan -2.375,00"})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

// "Aidat" is the name of payment type 1 and "Nakit" the DEKONTNO of the seeded payment, so both
// sections must have printed their rows and not just their headings.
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
    // The questions are regular expressions, hence the escaped question mark.
    const struct {
        const char *question;
        const char *box;
    } cases[] = {
        {"Davranış Bozukluğu Var mı\\?", "☑"},
        {"Alerjisi Var mı\\?", "☑"},
        {"Görme Bozukluğu Var mı\\?", "☐"},       // "False"
        {"Konuşma Bozukluğu Var mı\\?", "☐"},     // never answered
    };
    // The box has to come directly before its own question, with white space between them; a tick
    // beside another question does not count.
    for (const auto &c : cases)
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(c.box) + "\\s+" + QString::fromUtf8(c.question))))
            << c.question << "\n" << text.toStdString();
    // The stored words themselves must not reach the paper.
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
        // This test stores no accident, medicine or development row, so a list without rows has no
        // fields to measure and is passed over.
        if (doc.status() == reports::Document::Status::Empty)
            continue;
        ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
        // Collects the texts that do not fit their fields; the list is joined into the failure so
        // that it shows which values were cut.
        const QStringList cut = report_test::overflowingTexts(doc);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
    }
}

// GELISIM gets no row from SetUp. The status must be Empty, not an error, and printed() returns
// before it exports a file.
TEST_F(CardReportsTest, AListWithoutRowsPrintsNothing)
{
    reports::Document::Status status;
    printed(CardReport::Development, &status);
    EXPECT_EQ(status, reports::Document::Status::Empty);
}
