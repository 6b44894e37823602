// "Borç Listesi" and the promissory notes laid out from their templates.
#include "charges/debit/debitprint.h"
#include "charges/debit/debitreports.h"
#include "fixture.h"
#include "reports/document.h"
#include "reports/printfit.h"

namespace {

using debit_tests::DebitFixture;
namespace debit = charges::debit;

// Lays out the debt list and the promissory notes of student 5 from a seeded database and checks
// the texts that reach the page. SetUp stores four debits; the tests pass source() to a report
// builder, wrap the result in a reports::Document and read it back through texts(). The builder's
// result is asserted before it is dereferenced. The tests share these debits, so a changed amount,
// date or type shifts sums, note counts and page counts together.
class DebitPrintTest : public DebitFixture {
protected:
    void SetUp() override
    {
        // Must run before the lines below, which already use the database.
        DebitFixture::SetUp();
        addDebit(1, 5, QDate(2025, 3, 15), 300, "1");
        addDebit(2, 5, QDate(2025, 1, 15), 100, "2");
        addDebit(3, 5, QDate(2025, 2, 15), 200, "9");  // its type was deleted
        addDebit(4, 6, QDate(2025, 2, 1), 999, "1");   // another student
        // Gives debit 3 a description of its own, by which a test can tell whether the row was
        // printed.
        db->conn().execute("UPDATE BORC SET ACIKLAMA = 'Silinen türün borcu' WHERE SIRA = 3");
        db->conn().commit();
    }
    debit::DebitReportSource source() { return {db->conn(), 5, "1", db->dir()}; }
    // Every text printed, page by page.
    static QStringList texts(reports::Document &doc)
    {
        // Pages are walked in order; items without an object or of another kind are skipped. An
        // entry is the whole text of one item, so contains() and count() match complete texts:
        // "300" does not match "300,00".
        QStringList out;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const reports::PlacedBand &b : doc.page(p).bands)
                for (const reports::PageItem &item : b.items)
                    if (item.object && item.object->kind == reports::ReportObject::Kind::Text)
                        out << doc.itemText(item);
        return out;
    }
};

TEST_F(DebitPrintTest, DebtListShowsTheStudentAndOnlyRowsWithAKnownType)
{
    QString error;
    auto report = debit::debtListReport(source(), &error);
    ASSERT_TRUE(report) << error.toStdString();
    reports::Document doc(*report);
    ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
    EXPECT_EQ(doc.pageCount(), 1);
    const QStringList t = texts(doc);
    // "400,00" is the sum of debits 1 and 2 (300 + 100); with debit 3 it would be 600,00.
    for (const char *expected : {"Velmora Anaokulu", "BORÇ LİSTESİ", "Üye Bilgileri", "Borç Tablosu", ": Ece Yılmaz",
                                 ": Derya Hanım", "Aylık Eğitim Ücreti", "Yemek Ücreti", "400,00", "Selin Kaya",
                                 "Sayfa No : 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(t.contains("Silinen türün borcu"));
    EXPECT_FALSE(t.contains("999,00"));
}

TEST_F(DebitPrintTest, DebtListOfAStudentWithoutTypedDebitsPrintsNothing)
{
    // Leaves student 5 with debit 3 alone, whose type is unknown. The report is still built
    // without an error; that there is nothing to print shows in the document's status.
    db->conn().execute("DELETE FROM BORC WHERE ODEMETURU IN ('1', '2')");
    db->conn().commit();
    QString error;
    auto report = debit::debtListReport(source(), &error);
    ASSERT_TRUE(report) << error.toStdString();
    reports::Document doc(*report);
    EXPECT_EQ(doc.status(), reports::Document::Status::Empty);
}

struct NotesCase {
    const char *name;
    // A default QDate stands for a date left blank.
    QDate from, to;
    int notes;
    // Follows from notes at two to a page, rounded up: 3 notes take 2 pages.
    int pages;
};

class NotePrint : public DebitPrintTest, public ::testing::WithParamInterface<NotesCase> {};

TEST_P(NotePrint, OneNotePerDebitTwoToAPage)
{
    const NotesCase c = GetParam();
    QString error;
    auto report = debit::promissoryNoteReport(source(), c.from, c.to, QDate(2025, 4, 2), &error);
    ASSERT_TRUE(report) << error.toStdString();
    reports::Document doc(*report);
    ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
    EXPECT_EQ(doc.pageCount(), c.pages);
    const QStringList t = texts(doc);
    // These texts are expected once on a note, so counting them counts the notes.
    EXPECT_EQ(t.count("Borçlu İmza"), c.notes);
    EXPECT_EQ(t.count("Kefil İmza"), c.notes);
    EXPECT_EQ(t.count("Türk Lirası"), c.notes);
    EXPECT_EQ(t.count("Düzenleme Tarihi : 02.04.2025"), c.notes);
    EXPECT_EQ(t.count(": Murat Yılmaz"), c.notes);
}

// Applied alone, 1 March would leave just debit 1 (15 March), so three notes show that a range
// without its end is dropped. With 31 March as the end, the debits of 15 January and 15 February
// fall out.
INSTANTIATE_TEST_SUITE_P(Cases, NotePrint,
                         ::testing::Values(NotesCase{"AllDebits", {}, {}, 3, 2},
                                           NotesCase{"HalfFilledRangeIsIgnored", QDate(2025, 3, 1), {}, 3, 2},
                                           NotesCase{"OneInRange", QDate(2025, 3, 1), QDate(2025, 3, 31), 1, 1}),
                         [](const ::testing::TestParamInfo<NotesCase> &info) { return std::string(info.param.name); });

TEST_F(DebitPrintTest, NoteCarriesTheLegalTextAndTheSplitAmount)
{
    QString error;
    auto report = debit::promissoryNoteReport(source(), QDate(2025, 3, 1), QDate(2025, 3, 31), QDate(2025, 4, 2), &error);
    ASSERT_TRUE(report);
    reports::Document doc(*report);
    const QStringList t = texts(doc);
    // The range picks debit 1, whose 300 is printed as two separate items, lira and kuruş.
    EXPECT_TRUE(t.contains("300"));
    EXPECT_TRUE(t.contains("00"));
    EXPECT_TRUE(t.contains("15.03.2025"));
    // Compares with the helper's own output, so this tests the values handed over (due date,
    // address, amount, city) and not the wording.
    EXPECT_TRUE(t.contains(debit::promissoryNoteText(QDate(2025, 3, 15), "Çiçek Sok. 3 Ankara", 300, "Ankara")));
}

// The values a school really types: no caption or field is cut or runs into the next.
TEST_F(DebitPrintTest, DebtListHoldsRealValues)
{
    db->conn().execute("UPDATE KART SET GRUBU = 'Kat 1 / Papatya Sınıf', EVCEP = '0532 123 45 67', "
                       "ISTEL = '0212 987 65 43', E_MAIL = 'aysegul.karaca@hotmail.com', ARACPLAKASI = '34 ABC 1234' "
                       "WHERE SIRA = 5");
    db->conn().commit();
    // Id 7 is free after the 1 to 4 of SetUp, and the update below finds the row by it.
    addDebit(7, 5, QDate(2025, 9, 15), 15000, "1");
    db->conn().execute("UPDATE BORC SET ACIKLAMA = 'Eylül taksidi', ORAN = 2 WHERE SIRA = 7");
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
