// "Borç Listesi" with the values a school really types: no caption or field cut or run into
// the next. Measuring printed text needs the fonts of a GUI application, hence this binary.
#include "charges/debit/debitprint.h"
#include "fixture.h"
#include "reports/document.h"
#include "reports/textfit.h"

namespace {

using DebitPrintFitTest = debit_tests::DebitFixture;

TEST_F(DebitPrintFitTest, DebtListHoldsRealValues)
{
    db->conn().execute("UPDATE KART SET GRUBU = 'Kat 1 / Papatya Sınıf', EVCEP = '0532 123 45 67', "
                       "ISTEL = '0212 987 65 43', E_MAIL = 'aysegul.karaca@hotmail.com', ARACPLAKASI = '34 ABC 1234' "
                       "WHERE SIRA = 5");
    db->conn().commit();
    addDebit(1, 5, QDate(2025, 9, 15), 15000, "1");
    db->conn().execute("UPDATE BORC SET ACIKLAMA = 'Eylül taksidi', ORAN = 2 WHERE SIRA = 1");
    db->conn().commit();
    QString error;
    auto report = charges::debit::debtListReport({db->conn(), 5, "1", db->dir()}, &error);
    ASSERT_TRUE(report) << error.toStdString();
    reports::Document doc(*report);
    ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
    const QStringList cut = report_test::overflowingTexts(doc);
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

}  // namespace
