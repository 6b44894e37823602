// The receipt forms with the values a school really types: no label or field cut or run into
// the next. Measuring printed text needs the fonts of a GUI application, hence this binary.
#include "charges/payment/paymentreceipts.h"
#include "fixture.h"
#include "reports/document.h"
#include "reports/textfit.h"

namespace {

using ReceiptFitTest = payment_tests::PaymentFixture;

TEST_F(ReceiptFitTest, EveryFormHoldsRealValues)
{
    db->conn().execute("UPDATE KART SET GRUBU = 'Kat 1 / Papatya Sınıf', OZEL_KODU3 = 'Tam Gün' WHERE SIRA = 5");
    db->conn().execute("UPDATE KOOPERATIF SET TEL = '0312 444 55 66', CEP = '0532 000 11 22'");
    db->conn().commit();
    addPayment(9, 5, QDate(2025, 2, 28), 15000, "1", 1180);
    for (const charges::payment::ReceiptFormInfo &info : charges::payment::receiptForms()) {
        SCOPED_TRACE(info.command.toStdString());
        QString error;
        auto report = charges::payment::receiptReport({db->conn(), 9, "1", "ayse", db->dir(), QDate(2025, 3, 3)}, info.form, &error);
        ASSERT_TRUE(report) << error.toStdString();
        reports::Document doc(*report);
        ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
        const QStringList cut = report_test::overflowingTexts(doc);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
    }
}

}  // namespace
