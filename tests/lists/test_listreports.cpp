// The printed student lists: every mode lays out with its school, title, date, column heading,
// count and page footer; headers repeat where they should; the blood-group headings; the labels;
// an empty selection prints nothing.
#include "fixture.h"
#include "lists/studentlists.h"
#include "reports/document.h"
#include "reports/printfit.h"

#include <QDate>

namespace {

// The printed texts of one page, in order.
QStringList pageTexts(reports::Document &doc, int page)
{
    // Texts come out band by band and, within a band, item by item. Empty ones are left out, so
    // the tests can step through the list by index: in list 17 the text two places before a first
    // name is its line number. A blank field would shift such offsets, as it takes no place here.
    QStringList out;
    for (const reports::PlacedBand &band : doc.page(page).bands)
        for (const reports::PageItem &item : band.items)
            if (!doc.itemText(item).isEmpty())
                out << doc.itemText(item);
    return out;
}

}  // namespace

// Each test seeds its cards, has report() build one list and lays it out as a reports::Document,
// then checks the texts or positions on its pages. The connection, the session s, the settings and
// the prompt come from ListsFixture; whatever the logic tells the user is collected in
// prompt.shown.
class ListReportsTest : public ListsFixture {
protected:
    // Odd numbers get "A Rh+" and even ones "0 Rh-", which the blood-group test relies on. The
    // birth day i % 28 + 1 stays between 1 and 28, so the date is valid for any count: card 28 is
    // born on 1 March, card 90 on the 7th.
    void addStudents(int count)
    {
        for (int i = 1; i <= count; ++i)
            addStudent(i, {{"ADI", QString("Ad%1").arg(i)}, {"SOYADI", "Yılmaz"}, {"GRUBU", "1. Kat / Papatya"},
                           {"EVADRESI", "Çiçek Sok. 5"}, {"EVILCE", "Kadıköy"}, {"EVIL", "İstanbul"},
                           {"KABULSAYI", i % 2 ? "A Rh+" : "0 Rh-"}, {"DOGUMTARIHI", QDate(2021, 3, i % 28 + 1)}});
    }
    // Gives an empty optional when the logic refuses the filters, with the reason left in
    // prompt.shown. The logic is gone once this returns, so a test works on the report alone.
    std::optional<reports::Report> report(int mode, const lists::ListFilters &f = {})
    {
        // The mode reaches the logic through the session and not as an argument, so it has to be
        // set before the logic is made.
        s.ReportMode = mode;
        lists::StudentListsLogic logic(conn(), s, *settings, prompt);
        return logic.makeReport(f);
    }
};

TEST_F(ListReportsTest, EveryModePrintsItsHeadingCountAndFooter)
{
    addStudents(3);
    // Day and month are padded to two digits, so 5 March reads 05.03 and then the year.
    const QString today = "Tarih : " + QDate::currentDate().toString("dd.MM.yyyy");
    // The footer wording differs from list to list ("Sayfa", "Sayfa No", "Sayfa Sonu"), so each
    // row names the exact text expected on page 1.
    const struct {
        int mode;
        const char *column;  // one of its column captions
        const char *footer;
    } cases[] = {
        {1, "Ev Adresi-İlçe-İl", "Sayfa : 1"},   {2, "Vekaleten", "Sayfa No : 1"},     {3, "Cep Tel", "Sayfa No : 1"},
        {4, "Ev Adres", "Sayfa No : 1"},          {5, "Veli Ad Soyad", "Sayfa Sonu : 1"}, {6, "E Mail", "Sayfa : 1"},
        {7, "Mektup No", "Sayfa : 1"},            {8, "Adresi -İlçe-İl", "Sayfa : 1"},  {12, "Doğum Tarihi", "Sayfa No : 1"},
        {13, "Yıl Dönümü", "Sayfa No : 1"},       {16, "T.C. Kimlik No", "Sayfa No : 1"}, {17, "TC Kimlik", "Sayfa No : 1"},
        {18, "Şöför Adı Soyadı", "Sayfa No : 1"},
    };
    // Thirteen rows here and the labels make fourteen. A mode added to listModes() without a row
    // in this table stops the test here instead of going unchecked.
    ASSERT_EQ(std::size(cases) + 1, size_t(lists::listModes().size()));  // and list 10, below
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        auto r = report(c.mode);
        ASSERT_TRUE(r) << prompt.shown.join("; ").toStdString();
        reports::Document doc(*r);
        ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
        // Three students are few enough that the count and the foot are expected on the first page
        // with everything else.
        const QStringList texts = pageTexts(doc, 0);
        EXPECT_TRUE(texts.contains("Papatya Anaokulu"));  // the active school's title
        EXPECT_TRUE(texts.contains(lists::reportTitle(c.mode)));
        EXPECT_TRUE(texts.contains(today));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.column)));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.footer)));
        // Comparing the two truth values checks both ways: the count must be printed in every mode
        // of the table but 16, and must be absent in 16.
        EXPECT_EQ(texts.contains("3 Adet İşlem"), c.mode != 16);
    }
    // A list that prints must not also have put a message before the user.
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Real values of a Turkish school: spaced telephone numbers, an e-mail address, a class with
// its floor, a long district name. No column of any list may cut them or run them into the next.
TEST_F(ListReportsTest, ColumnsHoldRealValues)
{
    addStudent(1, {{"ADI", "Ayşegül"}, {"SOYADI", "Karaca"}, {"UNVANI", "Derya Öztürk"},
                   {"GRUBU", "Kat 1 / Papatya Sınıf"}, {"OZEL_KODU3", "Tam Gün"}, {"KIRACIADSOYAD", "Mehmet Karaca"},
                   {"EVTEL", "0216 123 45 67"}, {"ISTEL", "0212 987 65 43"}, {"EVCEP", "0532 123 45 67"},
                   {"E_MAIL", "aysegul.karaca@hotmail.com"}, {"TCKIMLIKNO", "12345678901"}, {"KABULSAYI", "AB Rh+"},
                   {"EVEMAIL", "Hüseyin Çelikkaya"}, {"EVILCE", "Küçükçekmece"}, {"EVIL", "İstanbul"},
                   {"DOGUMTARIHI", QDate(2021, 3, 15)}, {"KABULTARIHI", QDate(2015, 6, 20)}});
    // Runs over listModes() itself and not over a table, so the labels and any list added later
    // are measured as well.
    for (int mode : lists::listModes()) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        auto r = report(mode);
        ASSERT_TRUE(r) << prompt.shown.join("; ").toStdString();
        reports::Document doc(*r);
        ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
        // The texts that do not fit are joined into the failure message, so a failing run names
        // the values to make room for.
        const QStringList cut = report_test::overflowingTexts(doc);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
    }
}

TEST_F(ListReportsTest, ListsOneAndTwoRepeatTheSchoolHeaderOnEveryPage)
{
    // Ninety rows are meant to run past one page in each of these lists; the page count is
    // asserted before the second page is read.
    addStudents(90);
    for (int mode : {1, 2, 6, 17}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        auto r = report(mode);
        ASSERT_TRUE(r);
        reports::Document doc(*r);
        ASSERT_GE(doc.pageCount(), 2);
        const QStringList second = pageTexts(doc, 1);
        // Lists 1 and 2 must repeat the title on page two, while 6 and 17 must not.
        EXPECT_EQ(second.contains(lists::reportTitle(mode)), mode == 1 || mode == 2);
        EXPECT_TRUE(second.contains("Öğrenci No"));  // the column heading repeats on every page
        const QStringList last = pageTexts(doc, doc.pageCount() - 1);
        EXPECT_TRUE(last.contains("90 Adet İşlem"));
        // Only the common end of the footer is looked for, so with three pages " : 3" matches both
        // "Sayfa : 3" and "Sayfa No : 3".
        EXPECT_FALSE(last.filter(" : " + QString::number(doc.pageCount())).isEmpty());  // page number at the foot
    }
}

TEST_F(ListReportsTest, RowsFollowTheQueryWithRunningLineNumbers)
{
    addStudents(3);
    lists::ListFilters f;
    f.order = 1;  // by name, which here is by number too
    auto r = report(17, f);
    ASSERT_TRUE(r);
    reports::Document doc(*r);
    const QStringList t = pageTexts(doc, 0);
    const int first = t.indexOf("Ad1");
    // Two texts must stand before the name, or the two look-backs below would leave the list.
    ASSERT_GE(first, 2);
    EXPECT_EQ(t[first - 2], "1");  // Sıra No
    EXPECT_EQ(t[first - 1], "1");  // Öğrenci No
    // The distance from one name to the next is the number of texts printed per row. Equal
    // distances show that the rows have the same filled columns, which the look-back from "Ad3"
    // depends on.
    EXPECT_EQ(t.indexOf("Ad2") - first, t.indexOf("Ad3") - t.indexOf("Ad2"));
    EXPECT_EQ(t[t.indexOf("Ad3") - 2], "3");
}

TEST_F(ListReportsTest, BloodGroupListHeadsEachGroupAndCountsNothing)
{
    addStudents(4);
    auto r = report(16);
    ASSERT_TRUE(r);
    reports::Document doc(*r);
    const QStringList t = pageTexts(doc, 0);
    const int zero = t.indexOf("Kan Grubu : 0 Rh-");
    const int a = t.indexOf("Kan Grubu : A Rh+");
    // indexOf() gives -1 for a missing heading. Once zero is known to be found, a > zero proves
    // both that the second heading exists and that it comes later.
    ASSERT_GE(zero, 0);
    ASSERT_GT(a, zero);
    // Under "0 Rh-" the even numbers, under "A Rh+" the odd ones, each heading once.
    EXPECT_GT(t.indexOf("Ad2 Yılmaz"), zero);
    EXPECT_LT(t.indexOf("Ad4 Yılmaz"), a);
    EXPECT_GT(t.indexOf("Ad1 Yılmaz"), a);
    // Four students in two groups give two headings; a heading repeated for each student would
    // give four.
    EXPECT_EQ(t.filter("Kan Grubu : ").size(), 2);
    EXPECT_TRUE(t.filter("Adet İşlem").isEmpty());
}

TEST_F(ListReportsTest, AddressLabelsThreeToARow)
{
    addStudents(4);
    auto r = report(10);
    ASSERT_TRUE(r);
    // The dataset holds rows of labels, not students: four labels at three to a row need two rows.
    ASSERT_EQ(r->dataset("etiket")->rowCount(), 2);
    reports::Document doc(*r);
    ASSERT_EQ(doc.status(), reports::Document::Status::Ready);
    const QStringList t = pageTexts(doc, 0);
    // The lines of one label follow each other on the page, and district and city share the third.
    EXPECT_EQ(t.mid(0, 3), (QStringList{"Ad1 Yılmaz", "Çiçek Sok. 5", "Kadıköy İstanbul"}));
    EXPECT_TRUE(t.contains("Ad4 Yılmaz"));
    EXPECT_TRUE(t.filter("Adet İşlem").isEmpty());
    EXPECT_TRUE(t.filter("Sayfa").isEmpty());
    // The fourth label starts the second row, under the first.
    QList<QPointF> at;
    // Positions are collected in page order, so at[0] to at[2] are the first row and at[3] opens
    // the second. Only the name lines start with "Ad", which gives one point per label.
    for (const auto &band : doc.page(0).bands)
        for (const auto &item : band.items)
            if (item.text.startsWith("Ad"))
                at << item.rect.topLeft();
    ASSERT_EQ(at.size(), 4);
    EXPECT_DOUBLE_EQ(at[3].x(), at[0].x());
    EXPECT_GT(at[3].y(), at[0].y());
    EXPECT_GT(at[1].x(), at[0].x());
}

TEST_F(ListReportsTest, NothingSelectedPrintsNothing)
{
    addStudents(2);
    lists::ListFilters f;
    // A range from 10 down to 5 is valid input that no number can meet, so the query runs and
    // finds nothing.
    f.number = {"10", "5"};
    auto r = report(6, f);
    // The report is still made; that there is nothing to print shows only in the status of the
    // document.
    ASSERT_TRUE(r);
    reports::Document doc(*r);
    EXPECT_EQ(doc.status(), reports::Document::Status::Empty);
}

TEST_F(ListReportsTest, BadInputIsToldAndNothingRuns)
{
    lists::ListFilters f;
    // "a" is not a whole number, so the logic refuses before there is a report. The exact
    // comparison below also proves that the user is told once and not twice.
    f.number = {"a", "5"};
    EXPECT_FALSE(report(6, f));
    EXPECT_EQ(prompt.shown, QStringList{"error: Öğrenci No bir tam sayı olmalıdır."});
}

TEST_F(ListReportsTest, UnknownModeFallsBackToTheStudentList)
{
    // 9 is neither in the table of the first test nor the labels' mode. The logic is made directly
    // because the mode it settled on is wanted here, not a report.
    s.ReportMode = 9;
    lists::StudentListsLogic logic(conn(), s, *settings, prompt);
    EXPECT_EQ(logic.reportMode(), 6);
}
