// The family prints with the values a school really types: nothing cut or run together.
// Measuring printed text needs the fonts of a GUI application, hence this binary.
#include "fixture.h"

#include "students/family/familylogic.h"
#include "students/family/familyprints.h"

#include "reports/document.h"
#include "reports/textfit.h"

#include <QTemporaryDir>

using namespace students::family;

namespace {

using FamilyPrintFitTest = FamilyFixture;

// Spaced telephone numbers, a long e-mail, a class with its floor, a bank's name.
TEST_F(FamilyPrintFitTest, DetailFormFieldsHoldRealValues)
{
    conn().execute("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'Papatya Anaokulu')");
    conn().commit();
    addStudent(3, "1", 103, "Ayşegül", "Karaca");
    addMember(1, 3, "Mehmet Ali", "Anneannesi");
    conn().execute("UPDATE KART SET GRUBU = 'Kat 1 / Papatya Sınıf', EVTEL = '0216 123 45 67', EVCEP = '0532 123 45 67', "
                   "ISTEL = '0212 987 65 43', ISCEP = '0533 765 43 21', E_MAIL = 'aysegul.karaca@hotmail.com', "
                   "BANKA = 'Türkiye Garanti Bankası', BELGE3 = 'Kadıköy' WHERE SIRA = 3");
    conn().execute("UPDATE AILE SET SOYADI = 'Karaosmanoğlu', TCKIMLIK = '12345678901', PLAKA = '34 ABC 1234', "
                   "CEPTEL = '0532 123 45 67', ISTEL = '0212 987 65 43'");
    conn().commit();
    FamilyLogic family(conn(), prompt, 3);
    family.open();
    QTemporaryDir folder;
    QString error;
    auto report = familyReport(detailFormTitle(), family.detailForm("1"), folder.path(), &error);
    ASSERT_TRUE(report) << error.toStdString();
    reports::Document doc(*report);
    ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
    const QStringList cut = report_test::overflowingTexts(doc);
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

}  // namespace
