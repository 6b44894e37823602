// "Hızlı Aidat Ödeme İşlemi" on real databases: the opening line, students and types picked or
// typed, receipt numbers refused when saved, the posting, lines kept across closings and apart
// from other workstations, and the collection receipts printed from the staged lines.
#include "charges/bulk/quickfee.h"
#include "charges/bulk/quickfeereceipt.h"
#include "fixture.h"
#include "reports/catalogue.h"
#include "reports/document.h"
#include "reports/export.h"

namespace {

using bulk_tests::BulkFixture;
using charges::bulk::QuickFeeLogic;
using charges::bulk::SendResult;

// The same table as for bulk payments, so these lines are also recognised by their screen tag.
const QString Table = QStringLiteral("TEMPALACAK");

// Lines are entered through the screen with fill() when the entry itself is being tested, and
// written directly with stage() when the test needs rows that save() would refuse or that belong
// to somebody else.
class QuickFeeTest : public BulkFixture {
protected:
    // GoogleTest calls only this override, so the base class's preparation has to be called by
    // hand, and before the students are added.
    void SetUp() override
    {
        BulkFixture::SetUp();
        student(5, 105, {{"ADI", "Ece"}, {"SOYADI", "Yılmaz"}, {"GRUBU", "Papatyalar"}, {"OZEL_KODU3", "Tam Gün"}});
        student(6, 106, {{"ADI", "Can"}, {"SOYADI", "Demir"}});
        student(5, 205, {{"KOOPID", "2"}, {"ADI", "Başka"}, {"SOYADI", "Okul"}});  // the same id in the other school
        db->conn().commit();
    }
    ledger::StagingOwner here = bulk_tests::workstation("OFIS-1", QuickFeeLogic::screenTag());

    // Taking the owner as a parameter lets a test open the screen for any workstation; the
    // overload below uses this one. Today is fixed to 3 September 2025 for the default dates.
    std::unique_ptr<QuickFeeLogic> openScreen(const ledger::StagingOwner &owner)
    {
        auto logic = std::make_unique<QuickFeeLogic>(db->conn(), s, prompt, owner);
        logic->setToday(QDate(2025, 9, 3));
        logic->load();
        return logic;
    }
    std::unique_ptr<QuickFeeLogic> openScreen() { return openScreen(here); }
    // Fills the current line as the user does and saves it.
    void fill(QuickFeeLogic &logic, const QVariant &student, const QString &type, double amount, const QVariant &bank,
              const QString &receipt)
    {
        // A null student leaves the card alone, for a line whose student was already found through
        // the typed number.
        if (!student.isNull())
            logic.setCell("KARTID", student);
        // Choosing the type also fills the description, so a test that wants its own text has to
        // set ACIKLAMA afterwards.
        logic.choosePaymentType(type);
        logic.setCell("TUTAR", amount);
        logic.setCell("BANKNO", bank);
        logic.setCell("MAKBUZNO", receipt);
        // A failing ASSERT returns from this helper only; the calling test carries on, with the
        // messages shown so far printed as the reason.
        ASSERT_TRUE(logic.save()) << prompt.shown.join(" | ").toStdString();
    }
};

// With nothing staged, load() starts a new line by itself, so the user can type at once.
TEST_F(QuickFeeTest, AnEmptyStagingOpensOnANewLineOfToday)
{
    auto logic = openScreen();
    EXPECT_EQ(logic->state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(logic->value("ISLEMTAR").toDate(), QDate(2025, 9, 3));
    EXPECT_EQ(logic->value("VADETAR").toDate(), QDate(2025, 9, 3));
    EXPECT_EQ(logic->value("OZELKOD").toString(), "Nakit");
    EXPECT_EQ(logic->value("PARABIRIMI").toString(), "TL");
    // The new line exists only on the screen until it is saved.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPALACAK"), 0);
}

// Each line is posted for its own student, so three lines make three payments, and the single line
// with a bank adds one deposit.
TEST_F(QuickFeeTest, ThreeLinesTwoStudentsOneBankPostThreePaymentsAndOneDeposit)
{
    auto logic = openScreen();
    fill(*logic, 5, "1", 1500, QVariant(), "118");
    logic->newRecord();
    fill(*logic, 5, "2", 250.5, "3", "119");
    logic->newRecord();
    logic->setCell("ORTAKNO", "106");  // typed student number: the card is found
    // The typed number 106 brings in card 6 and the name, which the staged line keeps in EVRAKNO.
    EXPECT_EQ(logic->value("KARTID").toInt(), 6);
    EXPECT_EQ(logic->value("EVRAKNO").toString(), "Can Demir");
    // The student stays as found above. The empty receipt number must reach the payment as NULL,
    // not as 0.
    fill(*logic, QVariant(), "1", 1500, QVariant(), "");
    EXPECT_EQ(prompt.count("information: " + QuickFeeLogic::savedMessage()), 3);

    EXPECT_EQ(logic->sendFees(), SendResult::Sent);
    // Two different students, and 3 payments + 1 deposit = 4 rows.
    EXPECT_EQ(prompt.count("confirm: " + charges::bulk::sendQuestion(2, 4)), 1);
    // ODEDI is 1 only on the payment with a bank and NULL on the other two. Receipt numbers typed
    // as text arrive as whole numbers.
    EXPECT_EQ(rows("SELECT KARTID, TUTAR, GENELTOPLAM, ODEMETURU, ACIKLAMA, MAKBUZNO, ODEDI, BANKNO, DEKONTNO, ISLEMTUR, "
                   "PARABIRIMI, TUR, ODEMETARIHI, ORAN FROM ODEME ORDER BY SIRA"),
              (QList<QVariantList>{
                  {5, 1500.0, 1500.0, "1", "Aylık Eğitim Ücreti", 118, QVariant(), QVariant(), "Nakit", "Nakit", "TL",
                   "Alacak", QDate(2025, 9, 3), 2.0},
                  {5, 250.5, 250.5, "2", "Yemek Ücreti", 119, 1, "3", "Nakit", "Nakit", "TL", "Alacak", QDate(2025, 9, 3), 2.0},
                  {6, 1500.0, 1500.0, "1", "Aylık Eğitim Ücreti", QVariant(), QVariant(), QVariant(), "Nakit", "Nakit", "TL",
                   "Alacak", QDate(2025, 9, 3), 2.0}}));
    // The deposit takes its amount, name, description and date from the second line, the only one
    // with bank 3.
    EXPECT_EQ(rows("SELECT KARTID, BANKANO, ISLEMTIPI, BORCTUTAR, ADSOYAD, DEKONT, ODETAR FROM BANKAHAREKET"),
              (QList<QVariantList>{{5, "3", "Giriş", 250.5, "Ece Yılmaz", "Yemek Ücreti", QDate(2025, 9, 3)}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPALACAK"), 0);
}

TEST_F(QuickFeeTest, LinesSurviveClosingAndStayApartFromOtherWorkstationsAndAnOlderProgramsLines)
{
    // A line staged by an older program (no owner) and one of another workstation.
    seed::row(db->conn(), "TEMPALACAK", {{"SIRA", 1}, {"KARTID", 6}, {"TUTAR", 40.0}});
    // This line has the same screen tag but another workstation, so it must neither appear on the
    // screen nor be posted.
    stage(Table, bulk_tests::workstation("OFIS-2", QuickFeeLogic::screenTag()), 2, {{"KARTID", 5}, {"TUTAR", 99.0}});
    db->conn().commit();
    {
        // The inner block destroys the first screen before the second is opened, so whatever the
        // second one shows was read back from the table.
        auto logic = openScreen();
        ASSERT_EQ(logic->rowCount(), 1);  // the older line, now this workstation's
        EXPECT_DOUBLE_EQ(logic->row(0).value("TUTAR").toDouble(), 40.0);
        logic->newRecord();
        fill(*logic, 5, "1", 75, QVariant(), "");
        // Leaving the screen drops only unsaved input; the line of 75 was saved by fill() and
        // stays staged.
        logic->discard();  // "Çıkış"
    }
    auto again = openScreen();
    // The adopted line of 40 and the new one of 75 are both back, and the send below posts exactly
    // these two.
    EXPECT_EQ(again->rowCount(), 2);
    EXPECT_EQ(again->sendFees(), SendResult::Sent);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME WHERE TUTAR = 99"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPALACAK WHERE ISLEMTUR = 'OFIS-2'"), 1);
}

// A wrong value has to be stopped at save() with a message that quotes it, so the line never
// reaches the staging table.
TEST_F(QuickFeeTest, WhatALineRefusesWhenSaved)
{
    // Some values look right and still fail: 3000000000 is all digits but above 2147483647, the
    // largest 32-bit integer, and number 205 exists, but in the other school. The double 5.5 is
    // quoted with a decimal comma, as "5,5".
    const struct {
        const char *column;
        QVariant value;
        const char *message;
    } cases[] = {
        {"MAKBUZNO", QString("12A"), "Makbuz No tam sayı olmalıdır: \"12A\" bir makbuz numarası değil."},
        {"MAKBUZNO", QString("3000000000"), "Makbuz No tam sayı olmalıdır: \"3000000000\" bir makbuz numarası değil."},
        {"KARTID", 77, "Kart ID 77 olan bir öğrenci bu okulda yok. Öğrenciyi listeden seçiniz."},
        // Typed "5,5": it once rounded to card 6 and took that student without a word.
        {"KARTID", 5.5, "Kart ID tam sayı olmalıdır: \"5,5\" bir kart numarası değil."},
        {"ORTAKNO", QString("205"), "Öğrenci No \"205\" olan bir öğrenci bu okulda yok. Öğrenciyi listeden seçiniz."},
        {"ORTAKNO", QString("on"), "Öğrenci No \"on\" olan bir öğrenci bu okulda yok. Öğrenciyi listeden seçiniz."},
        // Too long for the INTEGER column: the lookup's error escaped the cell and ended the program.
        {"ORTAKNO", QString("99999999999999"),
         "Öğrenci No \"99999999999999\" olan bir öğrenci bu okulda yok. Öğrenciyi listeden seçiniz."},
        {"ODEMETURU", QString("42"), "\"42\" kodlu bir ödeme türü tanımlı değil. Ödeme Türü'nü listeden seçiniz."},
        {"BANKNO", QString("8"), "\"8\" numaralı banka tanımlı değil."},
        // Longer than BANKANO: the check's query failed, and leaving the line ended the program.
        {"BANKNO", QString("1234567890123456789012345"), "\"1234567890123456789012345\" numaralı banka tanımlı değil."},
    };
    auto logic = openScreen();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        prompt.shown.clear();
        logic->setCell(c.column, c.value);
        EXPECT_FALSE(logic->save());
        // The whole list is compared after both setCell() and save(), so a second message from
        // either of them would fail the case.
        EXPECT_EQ(prompt.shown, QStringList{QString("message: ") + QString::fromUtf8(c.message)});
        // The refused value is thrown away and the next case starts on a new line; otherwise it
        // would be reported again there.
        logic->discard();
        logic->newRecord();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPALACAK"), 0);
    // A whole number and the school's own student are taken.
    logic->setCell("KARTID", 5);
    // The lookup works in this direction too: the card id fills in the number and the name. Card 5
    // exists in both schools, and 105 shows that the active school's student was taken.
    EXPECT_EQ(logic->value("ORTAKNO").toInt(), 105);
    EXPECT_EQ(logic->value("EVRAKNO").toString(), "Ece Yılmaz");
    // Blanks around a receipt number are tolerated.
    logic->setCell("MAKBUZNO", " 120 ");
    EXPECT_TRUE(logic->save());
}

// The description is copied from the type into the line. Editing the copy must change the staged
// row and leave the definition in TURTANIM as it was, since other lines use it as well.
TEST_F(QuickFeeTest, ATypesNameFillsTheDescriptionWhichStaysTheLinesOwn)
{
    auto logic = openScreen();
    logic->setCell("KARTID", 6);
    logic->choosePaymentType("2");
    EXPECT_EQ(logic->value("ACIKLAMA").toString(), "Yemek Ücreti");
    logic->setCell("ACIKLAMA", "Eylül yemeği");
    ASSERT_TRUE(logic->save());
    EXPECT_EQ(db->conn().scalar("SELECT ACIKLAMA FROM TEMPALACAK").toString(), "Eylül yemeği");
    EXPECT_EQ(db->conn().scalar("SELECT ACIKLAMA FROM TURTANIM WHERE TURAD = '2'").toString(), "Yemek Ücreti");
}

TEST_F(QuickFeeTest, AReceiptNumberStagedBeforeTheCheckStopsThePostingAndNamesItsLine)
{
    stage(Table, here, 1, {{"KARTID", 5}, {"TUTAR", 10.0}, {"BANKNO", "3"}, {"MAKBUZNO", "7"}});
    stage(Table, here, 2, {{"KARTID", 6}, {"TUTAR", 20.0}, {"MAKBUZNO", "7/B"}});
    auto logic = openScreen();
    EXPECT_EQ(logic->sendFees(), SendResult::Failed);
    EXPECT_TRUE(prompt.shown.last().startsWith("error: Sıra 2 numaralı satır yazılamadı")) << prompt.shown.last().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ODEME"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET"), 0);
    // Both lines stay staged, the valid one too, so nothing has to be typed again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPALACAK"), 2);
}

// Four lines are staged and only the first may be printed; each of the others fails on one point:
// its type, its student or its workstation.
TEST_F(QuickFeeTest, TheReceiptPrintsEachTypedLineOfTheStudentTwiceBeforePosting)
{
    stage(Table, here, 1, {{"KARTID", 5}, {"TUTAR", 1234.5}, {"ODEMETURU", "1"}, {"MAKBUZNO", "118"},
                           {"ACIKLAMA", "Eylül taksidi"}, {"ISLEMTAR", QDate(2025, 9, 3)}});
    stage(Table, here, 2, {{"KARTID", 5}, {"TUTAR", 10.0}, {"ODEMETURU", "99"}});  // no such type: no receipt
    stage(Table, here, 3, {{"KARTID", 6}, {"TUTAR", 20.0}, {"ODEMETURU", "1"}});   // another student
    stage(Table, bulk_tests::workstation("OFIS-2", QuickFeeLogic::screenTag()), 4,
          {{"KARTID", 5}, {"TUTAR", 30.0}, {"ODEMETURU", "2"}});  // another workstation

    // The reports have to be registered before buildReport() can find one by its name.
    reports::registerProgramReports();
    reports::Filters filters;
    filters.set(charges::bulk::ReceiptStudentFilter, "5");
    filters.set(charges::bulk::ReceiptWorkstationFilter, "OFIS-1");
    // The report is built for 4 September while the line is dated the 3rd, so the 03.09.2025
    // expected below can only come from the line.
    const reports::BuildContext context{db->conn(), db->dir(), "1", "", QDateTime(QDate(2025, 9, 4), QTime(10, 0))};
    reports::BuildResult built = reports::buildReport(charges::bulk::QuickFeeReceiptReport, context, filters);
    // built.report is dereferenced right after this, so the test must stop here if no report was
    // built.
    ASSERT_EQ(built.status, reports::BuildResult::Status::Ready) << built.message.toStdString();
    reports::Document doc(*built.report);
    ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
    EXPECT_EQ(doc.pageCount(), 1);
    // The page is saved as a picture only when this variable names a folder; a normal run writes
    // no file.
    if (!qEnvironmentVariable("VELMORA_SCREENSHOTS").isEmpty())
        reports::exportDocument(doc, qEnvironmentVariable("VELMORA_SCREENSHOTS") + "/hizli_aidat_makbuz.png");
    QStringList texts;
    int copies = 0;
    for (const reports::PlacedBand &b : doc.page(0).bands) {
        // One master band is one copy of the receipt, so two bands on the single page mean that
        // one line was printed twice.
        copies += b.kind == reports::BandKind::Master ? 1 : 0;
        for (const reports::PageItem &item : b.items)
            if (item.object && item.object->kind == reports::ReportObject::Kind::Text)
                texts << doc.itemText(item);
    }
    EXPECT_EQ(copies, 2);
    for (const char *t : {"Velmora Anaokulu", "TAHSİLAT MAKBUZU", "Aylık Eğitim Ücreti", "1.234,50 TL", "Toplam : 1.234,50 TL",
                          "Makbuz No : 118", "Öğrenci Adı Soyadı", ": Ece Yılmaz", "Öğrenci No", ": 105", "Kat-Sınıf",
                          ": Papatyalar", "Grubu", ": Tam Gün", "Ödeme Tarihi", ": 03.09.2025", "Eylül taksidi",
                          "Yukarda Yazılı 1.234,50 TL tahsil edilmiştir.", "Yönetim Kurulu", "Selin Kaya",
                          "Adres : Çiçek Sok. 3 Ankara  E Mail : okul@velmora.test  Tel : 3124445566   Cep Tel : 5320001122"})
        EXPECT_EQ(texts.count(QString::fromUtf8(t)), 2) << t << "\n" << texts.join(" | ").toStdString();
    // 10,00 belongs to the line with the unknown type and 30,00 to the other workstation's line.
    EXPECT_FALSE(texts.join(" ").contains("10,00"));
    EXPECT_FALSE(texts.join(" ").contains("30,00"));

    // A student without a typed line has nothing to print.
    filters.set(charges::bulk::ReceiptStudentFilter, "77");
    // The workstation filter is still set, so the result changes only because of the student.
    EXPECT_EQ(reports::buildReport(charges::bulk::QuickFeeReceiptReport, context, filters).status,
              reports::BuildResult::Status::Nothing);
}

}  // namespace
