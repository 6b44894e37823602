// The six receipt forms printed from payment entry, laid out from their templates.
#include "charges/payment/paymentreceipts.h"
#include "fixture.h"
#include "reports/document.h"
#include "reports/printfit.h"

namespace {

using payment_tests::PaymentFixture;
namespace payment = charges::payment;

// Most tests print one stored payment, SIRA 9 with receipt number 118, and change it by SQL when
// they need other values. source says what to print, print lays it out and collects the texts.
class ReceiptTest : public PaymentFixture {
protected:
    // The base has to run first, as it provides the database that the payment is written to.
    void SetUp() override
    {
        PaymentFixture::SetUp();
        addPayment(9, 5, QDate(2025, 2, 28), 1234.5, "1", 118);
    }
    // The print date, 3 March 2025, differs from the payment date, 28 February, so a printed date
    // or month shows which of the two was used. Without a login the collector's place goes to the
    // manager.
    payment::ReceiptSource source(const QString &login = QString(), qint64 payment = 9)
    {
        return {db->conn(), payment, "1", login, db->dir(), QDate(2025, 3, 3)};
    }
    // Every text printed on the first page, and how many copies of the receipt it holds.
    struct Printed {
        QStringList texts;
        int copies = 0;
    };
    static Printed print(reports::Report &report)
    {
        reports::Document doc(report);
        Printed out;
        EXPECT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
        // A layout that failed may have no page to read. The empty result lets the caller's checks
        // fail instead of reaching for page 0.
        if (doc.status() != reports::Document::Status::Ready)
            return out;
        // The copies of a form share one sheet, so the first page holds all there is to read.
        EXPECT_EQ(doc.pageCount(), 1);
        for (const reports::PlacedBand &b : doc.page(0).bands) {
            // Each copy is laid out as one master band, so counting these bands counts the copies.
            if (b.kind == reports::BandKind::Master)
                ++out.copies;
            // An item can come without an object, hence the test before its kind is read.
            for (const reports::PageItem &item : b.items)
                if (item.object && item.object->kind == reports::ReportObject::Kind::Text)
                    out.texts << doc.itemText(item);
        }
        return out;
    }
};

TEST_F(ReceiptTest, EachFormPrintsItsCopiesAndWording)
{
    // The field counts are for the whole page, one field per copy: 3 on form B, 2 on the others.
    // Form E is the exception, with no collector at all.
    const struct {
        payment::ReceiptForm form;
        int copies;
        int monthFields;
        int collectorFields;
        // Compared with whole printed fields, not parts of them, so spelling and double spaces
        // must match the template exactly.
        std::vector<const char *> texts;
        // Wording that other forms use. It shows up when a form is laid out from the wrong
        // template.
        std::vector<const char *> absent;
    } forms[] = {
        {payment::ReceiptForm::A, 2, 2, 2,
         {"TAHSİLAT MAKBUZU", "Yönetici", "Yukarda Yazılı 1.234,50 TL , Aylık Eğitim Ücreti   borcuna mahsuben aldım.",
          "Aylık Eğitim Ücreti", "Toplam : 1.234,50 TL", "Makbuz No : 118", ": Ece Yılmaz / Murat Yılmaz", ": 105",
          ": Papatyalar", ": Tam Gün", ": 28.02.2025", ": Mart taksidi",
          "Adres : Çiçek Sok. 3 Ankara  E Mail : okul@velmora.test  Tel : 3124445566   Cep Tel : 5320001122"},
         {"ÖDEME MAKBUZU", "Yönetim Kurulu"}},
        {payment::ReceiptForm::B, 3, 3, 3,
         {"ÖDEME MAKBUZU", "Yönetim Kurulu",
          "Yukarda Yazılı 1.234,50 TL , Aylık Eğitim Ücreti  ' na borcuma mahsuben aldım.  Ece Yılmaz",
          "Makbuz No : 118"},
         {"TAHSİLAT MAKBUZU", "Yönetici"}},
        {payment::ReceiptForm::C, 2, 2, 2,
         {"ÖDEME MAKBUZU", "Yukarda Yazılı 1.234,50 TL tahsil edilmiştir.", "Yönetim Kurulu", "Toplam : 1.234,50 TL"},
         {"TAHSİLAT MAKBUZU"}},
        {payment::ReceiptForm::D, 2, 2, 2,
         {"PAYMENT RECİPT", "NAME", "HOUSE", "NUMBER", "PAYMENT DUE DATE", "Receipt No: 118", "Total : 1.234,50 TL",
          "SİTE MANAGMENT", "PAYMENT FOR THE ABOVE PAİD BY Ece Yılmaz"},
         {"Makbuz No : 118"}},
        {payment::ReceiptForm::E, 2, 2, 0,
         {"Number : 118", "MANAGMENT", "Papatyalar / 105 Öğrenci", "Date of Payment : 03.03.2025",
          "I HAVE RECİEVED AMOUNT FROM MR  1.234,50 TL  HİS/HER MAİNTENENCE FEE FOR MONTH ON DATE",
          "Aylık Eğitim Ücreti RECEIVED"},
         {"Makbuz No : 118"}},
        {payment::ReceiptForm::F, 2, 2, 2,
         {"Aylık Eğitim Ücreti MAKBUZU", "Makbuz No : 118", "Yönetim Kurulu", "Papatyalar / 105 Öğrenci",
          "Ödeme Tarihi : 03.03.2025",
          "Sayın Murat Yılmaz  ' dan 28.02.2025 Tarihinde Aylık Eğitim Ücreti bedeli olarak 1.234,50 TL alınmıştır.",
          "Adres : Çiçek Sok. 3 Ankara  E Mail : okul@velmora.test  Tel : 3124445566   Cep Tel : 5320001122"},
         {"TAHSİLAT MAKBUZU"}},
    };
    for (const auto &f : forms) {
        const payment::ReceiptFormInfo &info = payment::receiptFormInfo(f.form);
        SCOPED_TRACE(info.command.toStdString());
        // The copies are checked twice, here as the form table states them and below as the
        // template really prints them, so the two cannot drift apart.
        EXPECT_EQ(info.copiesPerPage, f.copies);
        QString error;
        auto report = payment::receiptReport(source(), f.form, &error);
        ASSERT_TRUE(report) << error.toStdString();
        const Printed p = print(*report);
        EXPECT_EQ(p.copies, f.copies);
        // The month comes from the payment date in February, even on form A, which also prints a
        // description about March.
        EXPECT_EQ(p.texts.count("Şubat Ayı"), f.monthFields);
        // source() passes no login, so this is the manager's name.
        EXPECT_EQ(p.texts.count("Selin Kaya"), f.collectorFields);
        EXPECT_EQ(p.texts.count("Velmora Anaokulu"), f.copies);
        for (const char *t : f.texts)
            EXPECT_TRUE(p.texts.contains(QString::fromUtf8(t))) << t;
        for (const char *t : f.absent)
            EXPECT_FALSE(p.texts.contains(QString::fromUtf8(t))) << t;
    }
}

// $100 at 32.5 came to 3.250 TL: an amount printed beside the row's currency is the price in
// that currency, an amount printed with "TL" is the TL amount.
TEST_F(ReceiptTest, AmountsPrintInTheCurrencyTheyName)
{
    // In the rows with a currency, tl is price × rate: 100 × 32.5 = 3250 and 50 × 35 = 1750. In
    // the texts checked here, A and B show the price with a total in TL, C and D show TL
    // throughout, and E and F show the price throughout.
    const struct {
        const char *currency;
        double price, rate, tl;
        payment::ReceiptForm form;
        std::vector<const char *> texts;
    } cases[] = {
        {"$", 100, 32.5, 3250, payment::ReceiptForm::A,
         {": 100,00 $", "Yukarda Yazılı 100,00 $ , Aylık Eğitim Ücreti   borcuna mahsuben aldım.", "Toplam : 3.250,00 TL"}},
        {"$", 100, 32.5, 3250, payment::ReceiptForm::B, {": 100,00 $", "Toplam : 3.250,00 TL"}},
        {"$", 100, 32.5, 3250, payment::ReceiptForm::C,
         {": 3.250,00 TL", "Yukarda Yazılı 3.250,00 TL tahsil edilmiştir.", "Toplam : 3.250,00 TL"}},
        {"€", 50, 35, 1750, payment::ReceiptForm::D, {": 1.750,00 TL", "Total : 1.750,00 TL"}},
        {"€", 50, 35, 1750, payment::ReceiptForm::E,
         {"I HAVE RECİEVED AMOUNT FROM MR  50,00 €  HİS/HER MAİNTENENCE FEE FOR MONTH ON DATE", "Total : 50,00 €"}},
        {"€", 50, 35, 1750, payment::ReceiptForm::F,
         {"Sayın Murat Yılmaz  ' dan 28.02.2025 Tarihinde Aylık Eğitim Ücreti bedeli olarak 50,00 € alınmıştır.",
          "Toplam : 50,00 €"}},
        // A row without a currency has only its TL amount to show.
        {"", 0, 0, 800, payment::ReceiptForm::A,
         {"Yukarda Yazılı 800,00  , Aylık Eğitim Ücreti   borcuna mahsuben aldım.", "Toplam : 800,00 TL"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + payment::receiptFormInfo(c.form).command.toStdString());
        // All four columns are set on each pass, so no price or rate of the case before is left in
        // the row.
        db->conn().execute("UPDATE ODEME SET PARABIRIMI = :C, FIYATI = :P, KUR = :K, TUTAR = :T WHERE SIRA = 9",
                           {{"C", QString::fromUtf8(c.currency)}, {"P", c.price}, {"K", c.rate}, {"T", c.tl}});
        db->conn().commit();
        QString error;
        auto report = payment::receiptReport(source(), c.form, &error);
        ASSERT_TRUE(report) << error.toStdString();
        const Printed p = print(*report);
        for (const char *t : c.texts)
            EXPECT_TRUE(p.texts.contains(QString::fromUtf8(t))) << t << "\n" << p.texts.join(" | ").toStdString();
    }
}

TEST_F(ReceiptTest, MonthFollowsThePaymentDateNotThePrintDate)
{
    // The print date stays in March for all cases, so none of these months could come from it. The
    // first and last days of a month are included.
    const struct {
        QDate date;
        const char *month;
    } cases[] = {{QDate(2025, 2, 28), "Şubat Ayı"}, {QDate(2025, 9, 1), "Eylül Ayı"}, {QDate(2025, 12, 31), "Aralık Ayı"}};
    for (const auto &c : cases) {
        // Only the payment date changes; the other dates of the row keep the value they were
        // stored with.
        db->conn().execute("UPDATE ODEME SET ODEMETARIHI = :D WHERE SIRA = 9", {{"D", c.date}});
        db->conn().commit();
        QString error;
        auto report = payment::receiptReport(source(), payment::ReceiptForm::A, &error);
        ASSERT_TRUE(report) << error.toStdString();
        // Form A holds two copies, each with its own month field.
        EXPECT_EQ(print(*report).texts.count(QString::fromUtf8(c.month)), 2) << c.month;
    }
    // An invalid date gives an empty text, not the name of some month.
    EXPECT_EQ(payment::receiptMonthText(QDate()), QString());
}

TEST_F(ReceiptTest, CollectorIsTheLoggedInUserOrElseTheManager)
{
    // A login of nothing but spaces counts as no login. The name is expected twice, once on each
    // of form C's two copies.
    const struct {
        const char *login;
        const char *collector;
    } cases[] = {{"", "Selin Kaya"}, {"  ", "Selin Kaya"}, {"ayse", "ayse"}};
    for (const auto &c : cases) {
        QString error;
        auto report = payment::receiptReport(source(c.login), payment::ReceiptForm::C, &error);
        ASSERT_TRUE(report) << error.toStdString();
        const Printed p = print(*report);
        EXPECT_EQ(p.texts.count(QString::fromUtf8(c.collector)), 2) << c.login;
    }
}

TEST_F(ReceiptTest, PaymentWithoutAKnownTypeHasNoReceipt)
{
    addPayment(10, 5, QDate(2025, 2, 1), 50, "9");      // its type was deleted
    addPayment(11, 5, QDate(2025, 2, 1), 50, QVariant());  // never had one
    // 99 is a payment that was never stored. It ends like the two without a usable type: no
    // report, and the same message.
    for (const qint64 id : {10, 11, 99}) {
        QString error;
        EXPECT_FALSE(payment::receiptReport(source({}, id), payment::ReceiptForm::A, &error)) << id;
        EXPECT_EQ(error, payment::NoReceiptMessage);
    }
}

// The values a school really types: no label or field is cut or runs into the next.
TEST_F(ReceiptTest, EveryFormHoldsRealValues)
{
    db->conn().execute("UPDATE KART SET GRUBU = 'Kat 1 / Papatya Sınıf', OZEL_KODU3 = 'Tam Gün' WHERE SIRA = 5");
    db->conn().execute("UPDATE KOOPERATIF SET TEL = '0312 444 55 66', CEP = '0532 000 11 22'");
    db->conn().commit();
    // The price is raised together with the amount, because some forms print the one and some the
    // other. Both then take the width of 15.000,00.
    db->conn().execute("UPDATE ODEME SET TUTAR = 15000, FIYATI = 15000, MAKBUZNO = 1180 WHERE SIRA = 9");
    db->conn().commit();
    // Runs over the program's own list of forms, so a form added there is measured too.
    for (const charges::payment::ReceiptFormInfo &info : charges::payment::receiptForms()) {
        SCOPED_TRACE(info.command.toStdString());
        QString error;
        auto report = charges::payment::receiptReport({db->conn(), 9, "1", "ayse", db->dir(), QDate(2025, 3, 3)}, info.form, &error);
        ASSERT_TRUE(report) << error.toStdString();
        reports::Document doc(*report);
        // Texts can only be measured once the layout is ready, so a failed one ends the test here.
        ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
        const QStringList cut = report_test::overflowingTexts(doc);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
    }
}

}  // namespace
