// The family prints laid out from the screens' rows: what each form and the list print, the
// card's blood group and branch on the detail form, and nothing for an empty list.
#include "fixture.h"

#include "students/family/familylist.h"
#include "students/family/familylogic.h"
#include "students/family/familyprints.h"

#include "reports/document.h"
#include "reports/printfit.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace students::family;

namespace {

// Every text printed on every page, in order.
QStringList printed(reports::Document &doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const reports::PlacedBand &band : doc.page(p).bands)
            for (const reports::PageItem &item : band.items)
                if (item.object->kind == reports::ReportObject::Kind::Text)
                    out << doc.itemText(item).trimmed();
    return out;
}

class FamilyPrintTest : public FamilyFixture {
protected:
    void SetUp() override
    {
        FamilyFixture::SetUp();
        seed::school(conn(), 1, "Papatya Anaokulu");
        addStudent(3, "1", 103, "Ela", "Kaya");
        conn().execute("UPDATE KART SET BANKA = 'Ziraat', HESAPNO = 'TR12', BELGE2 = 'eski', EVUNVAN = 'eski' WHERE SIRA = 3");
        conn().commit();
        addMember(1, 3, "Ali", "Babası");
        addMember(2, 3, "Zeynep", "Annesi");
        conn().execute("UPDATE AILE SET ACIKLAMA = 'Sabah gelir', CEPTEL = '0555 111 22 33' WHERE SIRA = 2");
        conn().commit();
    }
    std::unique_ptr<reports::Document> document(const QString &title, const FamilyFormData &data)
    {
        QString error;
        auto report = familyReport(title, data, folder.path(), &error);
        EXPECT_TRUE(report.has_value()) << error.toStdString();
        if (!report)
            return nullptr;
        report->setPrintTime(QDateTime(QDate(2026, 9, 1), QTime(8, 30)));
        keep = std::make_unique<reports::Report>(*report);
        auto doc = std::make_unique<reports::Document>(*keep);
        EXPECT_NE(doc->status(), reports::Document::Status::Failed) << doc->errorString().toStdString();
        return doc;
    }
    // "Aile Detay Formu" of the student on the screen, as it stands in the database now.
    std::unique_ptr<reports::Document> detailDocument()
    {
        FamilyLogic family(conn(), prompt, 3);
        family.open();
        return document(detailFormTitle(), family.detailForm("1"));
    }
    QTemporaryDir folder;
    std::unique_ptr<reports::Report> keep;
};

}  // namespace

TEST_F(FamilyPrintTest, MemberFormPrintsTheShownMemberWithTheSchool)
{
    FamilyLogic family(conn(), prompt, 3);
    family.open();  // the last member is shown
    auto doc = document(memberFormTitle(), family.memberForm("1"));
    ASSERT_TRUE(doc);
    const QStringList t = printed(*doc);
    EXPECT_TRUE(t.contains("AİLE BİLGİ FORMU"));
    EXPECT_TRUE(t.contains("Papatya Anaokulu"));
    EXPECT_TRUE(t.contains(": Zeynep"));
    EXPECT_TRUE(t.contains(": Annesi"));
    EXPECT_TRUE(t.contains(": 04.03.1985"));
    EXPECT_TRUE(t.contains(": 0555 111 22 33"));
    EXPECT_TRUE(t.contains(": Sabah gelir"));
    EXPECT_FALSE(t.contains(": Ali"));
}

TEST_F(FamilyPrintTest, DetailFormPrintsTheCardsBloodGroupAndBranchAndEveryMember)
{
    auto doc = detailDocument();
    ASSERT_TRUE(doc);
    const QStringList t = printed(*doc);
    EXPECT_TRUE(t.contains("AİLE DETAY FORMU"));
    EXPECT_TRUE(t.contains("Genel Bilgiler"));
    EXPECT_TRUE(t.filter(QRegularExpression("^: +103$")).size() == 1);  // UYENO (empty here), CARIKODU
    // The card keeps the blood group in KABULSAYI and the branch in BELGE3.
    EXPECT_TRUE(t.contains(": Arh+"));
    EXPECT_TRUE(t.contains(": Merkez"));
    EXPECT_FALSE(t.contains(": eski"));
    EXPECT_TRUE(t.contains(": Ziraat"));
    // One numbered line per member.
    const int ali = t.indexOf("Ali"), zeynep = t.indexOf("Zeynep");
    ASSERT_GE(ali, 1);
    ASSERT_GT(zeynep, ali);
    EXPECT_EQ(t[ali - 1], "1");
    EXPECT_EQ(t[zeynep - 1], "2");
    // The member lines stand under their heading and captions.
    const int heading = t.indexOf("Aile Bilgileri");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(t.mid(heading + 1, 8), (QStringList{"Sıra", "Adı", "Soyadı", "Yakınlık", "TC Kimlik No", "Plaka", "Cep Tel", "İş Tel"}));
    EXPECT_GT(ali, heading + 8);
}

// Only the filled parts of an address print: no stray " / " for an empty one.
TEST_F(FamilyPrintTest, DetailFormPrintsTheFilledAddressParts)
{
    const struct {
        const char *address, *district, *city, *work, *home;
    } cases[] = {
        {"", "", "", ":", ":"},
        {"Atatürk Cad. 5", "Şişli", "İstanbul", ": Atatürk Cad. 5 Şişli / İstanbul", ": Şişli / İstanbul"},
        {"", "", "İstanbul", ": İstanbul", ": İstanbul"},
        {"Atatürk Cad. 5", "", "", ": Atatürk Cad. 5", ":"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.work);
        conn().execute("UPDATE KART SET ISADRES = :A, ISILCE = :D, ISIL = :C, EVILCE = :D, EVIL = :C WHERE SIRA = 3",
                       {{"A", QString::fromUtf8(c.address)}, {"D", QString::fromUtf8(c.district)}, {"C", QString::fromUtf8(c.city)}});
        conn().commit();
        auto doc = detailDocument();
        ASSERT_TRUE(doc);
        const QStringList t = printed(*doc);
        ASSERT_GE(t.indexOf("İş Adresi"), 0);
        EXPECT_EQ(t[t.indexOf("İş Adresi") + 1], QString::fromUtf8(c.work));
        EXPECT_EQ(t[t.indexOf("İlçe") + 1], QString::fromUtf8(c.home));
    }
}

// Spaced telephone numbers, a long e-mail, a class with its floor, a bank's name, a long
// surname: nothing is cut or runs into the next column.
TEST_F(FamilyPrintTest, DetailFormFieldsHoldRealValues)
{
    conn().execute("UPDATE KART SET GRUBU = 'Kat 1 / Papatya Sınıf', EVTEL = '0216 123 45 67', EVCEP = '0532 123 45 67', "
                   "ISTEL = '0212 987 65 43', ISCEP = '0533 765 43 21', E_MAIL = 'aysegul.karaca@hotmail.com', "
                   "BANKA = 'Türkiye Garanti Bankası', BELGE3 = 'Kadıköy' WHERE SIRA = 3");
    conn().execute("UPDATE AILE SET ADI = 'Mehmet Ali', SOYADI = 'Karaosmanoğlu', AILEDURUM = 'Anneannesi', "
                   "TCKIMLIK = '12345678901', PLAKA = '34 ABC 1234', CEPTEL = '0532 123 45 67', ISTEL = '0212 987 65 43'");
    conn().commit();
    auto doc = detailDocument();
    ASSERT_TRUE(doc);
    const QStringList cut = report_test::overflowingTexts(*doc);
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

TEST_F(FamilyPrintTest, ListPrintsTheFilteredRowsWithDateAndPageInTheFooter)
{
    FamilyListLogic list(conn(), prompt);
    FamilyFilter f;
    f.relation = "Annesi";
    FamilyFormData data;
    ASSERT_TRUE(list.reportRows(f, data.members));
    auto doc = document(familyListTitle(), data);
    ASSERT_TRUE(doc);
    const QStringList t = printed(*doc);
    EXPECT_TRUE(t.contains("ÖĞRENCİ AİLE BİLGİLERİ LİSTESİ"));
    EXPECT_TRUE(t.contains("Zeynep Yılmaz"));
    EXPECT_TRUE(t.contains("Ela Kaya"));
    EXPECT_FALSE(t.contains("Ali Yılmaz"));
    EXPECT_TRUE(t.contains("Tarih : 01.09.2026"));
    EXPECT_TRUE(t.contains("Sayfa : 1"));

    f.relation = "Anneannesi";
    ASSERT_TRUE(list.reportRows(f, data.members));
    auto empty = document(familyListTitle(), data);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status(), reports::Document::Status::Empty);  // an empty result prints nothing
}
