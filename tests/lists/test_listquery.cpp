// The student lists' query: every filter narrows by a bound parameter, a half-filled range is
// ignored, the class label is exact unless wildcards are typed, and the orders, on a real database.
#include "db/query.h"
#include "fixture.h"
#include "lists/studentlists.h"

#include <algorithm>
#include <functional>

using lists::ListFilters;

// Checks the query built for the student lists by running it and comparing the student numbers it
// returns. SetUp stores five cards whose values nearly collide, and listed() builds, binds and
// runs the query for a filter set and a list mode. Most checks compare whole lists, so an extra,
// absent or misplaced student fails them; a few look at the SQL text itself. A test that needs
// another card adds it for itself, which leaves the expected lists of the other tests alone.
class ListQueryTest : public ListsFixture {
protected:
    void SetUp() override
    {
        // Creates the database and the two schools that the cards below belong to, so it must run
        // first.
        ListsFixture::SetUp();
        // Cards 1 and 2 are built to be confused: the class label and group of 2 begin with those
        // of 1, and Kadıköy is the EVILCE of 1 but the ILCESI of 2. A prefix match or the wrong
        // district column would therefore list the wrong student.
        addStudent(1, {{"ADI", "İlker"}, {"SOYADI", "Yıldız"}, {"GRUBU", "1. Kat / Papatya"}, {"OZEL_KODU3", "Papatya"},
                       {"UNVANI", "Ayşe Öğretmen"}, {"TCKIMLIKNO", "10000000001"}, {"ANAADI", "Elif"}, {"BABAADI", "Mert"},
                       {"ILI", "İstanbul"}, {"ILCESI", "Üsküdar"}, {"EVILCE", "Kadıköy"}, {"EVIL", "İstanbul"},
                       {"ISIL", "Ankara"}, {"ISILCE", "Çankaya"}, {"EVEMAIL", "Ahmet Servis"}, {"KABULSAYI", "A Rh+"}});
        addStudent(2, {{"ADI", "Cem"}, {"SOYADI", "Acar"}, {"GRUBU", "1. Kat / Papatya 2"}, {"OZEL_KODU3", "Papatyalar"},
                       {"UNVANI", "Zeynep Öğretmen"}, {"TCKIMLIKNO", "10000000002"}, {"ANAADI", "Sevgi"}, {"BABAADI", "Ali"},
                       {"ILI", "İzmir"}, {"ILCESI", "Kadıköy"}, {"EVILCE", "Bornova"}, {"EVIL", "İzmir"},
                       {"ISIL", "İzmir"}, {"ISILCE", "Konak"}, {"EVEMAIL", "Veli Servis"}, {"KABULSAYI", "0 Rh-"}});
        // The only card of school 2. It shares its teacher, driver and blood group with card 1, so
        // those filters must find students across schools.
        addStudent(3, {{"ADI", "Deniz"}, {"SOYADI", "Çelik"}, {"GRUBU", "2. Kat / Lale"}, {"OZEL_KODU3", "Lale"},
                       {"UNVANI", "Ayşe Öğretmen"}, {"TCKIMLIKNO", "10000000003"}, {"KOOPID", "2"}, {"KABULSAYI", "A Rh+"},
                       {"EVEMAIL", "Ahmet Servis"}});
        // Has no teacher, which the ordering by teacher relies on.
        addStudent(4, {{"ADI", "Çağla"}, {"SOYADI", "Bulut"}, {"GRUBU", "2. Kat / Lale"}, {"KABULSAYI", "0 Rh-"}});
        addStudent(5, {{"ADI", "Irmak"}, {"SOYADI", "Er"}, {"GRUBU", "1. Kat / Papatya"}, {"ISLEM", "AYRILDI"}});
    }
    // Student numbers the list selects, in its order.
    QList<int> listed(const ListFilters &f, int mode = 6)
    {
        QString error;
        const auto q = lists::buildListQuery(mode, f, &error);
        EXPECT_TRUE(q) << error.toStdString();
        // The failed expectation above does not end the function, so an absent query has to be
        // caught before it is used.
        if (!q)
            return {};
        db::Query rows(conn(), q->sql);
        // The SQL holds only placeholders for the filter values; they have to be bound before
        // exec().
        rows.bindAll(q->parameters);
        rows.exec();
        QList<int> out;
        while (rows.next())
            out << rows.value("CARIKODU").toInt();
        return out;
    }
};

TEST_F(ListQueryTest, NoFilterListsEveryEnrolledStudentOfEverySchool)
{
    // The session's active school is 1, yet student 3 must appear: the lists do not narrow by
    // school on their own.
    EXPECT_EQ(listed({}), (QList<int>{1, 2, 3, 4}));  // 3 is of school 2; 5 has left
}

TEST_F(ListQueryTest, EachFilterNarrowsByItsColumn)
{
    // Ranges include both ends and need both boxes; a box with only blanks counts as empty. The
    // range 10 to 5 is neither swapped nor compared as text: as text, 2, 3 and 4 would lie between
    // "10" and "5" and be listed. In the name range Çağla falls between Cem and Deniz, which holds
    // only under Turkish collation. Asking for AYRILDI replaces the default of enrolled students,
    // so 5 comes alone.
    const struct {
        const char *what;
        std::function<void(ListFilters &)> set;
        QList<int> expected;
    } cases[] = {
        {"number range, inclusive", [](ListFilters &f) { f.number = {"2", "4"}; }, {2, 3, 4}},
        {"number 10 to 5 is empty", [](ListFilters &f) { f.number = {"10", "5"}; }, {}},
        {"number, only the first box: ignored", [](ListFilters &f) { f.number = {"2", ""}; }, {1, 2, 3, 4}},
        {"name, only the second box: ignored", [](ListFilters &f) { f.name = {" ", "Cem"}; }, {1, 2, 3, 4}},
        // Turkish order: Cem, Çağla, Deniz, Irmak, İlker.
        {"name range in Turkish order", [](ListFilters &f) { f.name = {"Cem", "Deniz"}; }, {2, 3, 4}},
        {"surname range", [](ListFilters &f) { f.surname = {"Acar", "Bulut"}; }, {2, 4}},
        {"teacher", [](ListFilters &f) { f.teacher = {"Ayşe Öğretmen", "Ayşe Öğretmen"}; }, {1, 3}},
        {"identity", [](ListFilters &f) { f.identity = {"10000000002", "10000000003"}; }, {2, 3}},
        {"mother", [](ListFilters &f) { f.mother = {"Elif", "Elif"}; }, {1}},
        {"father", [](ListFilters &f) { f.father = {"Ali", "Ali"}; }, {2}},
        {"home city is ILI", [](ListFilters &f) { f.homeCity = {"İzmir", "İzmir"}; }, {2}},
        // The home district the lists print, not the identity register's ILCESI.
        {"home district is EVILCE", [](ListFilters &f) { f.homeDistrict = {"Kadıköy", "Kadıköy"}; }, {1}},
        {"work city", [](ListFilters &f) { f.workCity = {"Ankara", "Ankara"}; }, {1}},
        {"work district", [](ListFilters &f) { f.workDistrict = {"Konak", "Konak"}; }, {2}},
        {"class label chosen from the tree is exact", [](ListFilters &f) { f.classLabel = "1. Kat / Papatya"; }, {1}},
        {"class label with % added", [](ListFilters &f) { f.classLabel = "1. Kat / Papatya%"; }, {1, 2}},
        {"group is equal, not a prefix", [](ListFilters &f) { f.group = "Papatya"; }, {1}},
        {"driver LIKE", [](ListFilters &f) { f.driver = "Ahmet%"; }, {1, 3}},
        {"state NORMAL", [](ListFilters &f) { f.state = "NORMAL"; }, {1, 2, 3, 4}},
        {"state AYRILDI lists the withdrawn", [](ListFilters &f) { f.state = "AYRILDI"; }, {5}},
        {"filters combine", [](ListFilters &f) { f.teacher = {"Ayşe Öğretmen", "Ayşe Öğretmen"}; f.number = {"2", "9"}; }, {3}},
    };
    for (const auto &c : cases) {
        // Some failures are raised inside listed(), where the case is not known; the trace adds
        // its name to them.
        SCOPED_TRACE(c.what);
        ListFilters f;
        c.set(f);
        EXPECT_EQ(listed(f), c.expected);
    }
}

// Puts a quote-breaking text in filters of several kinds and checks three things: the SQL does not
// contain it, the parameters carry it unchanged, and the query still runs and finds nobody.
TEST_F(ListQueryTest, FilterValuesAreBoundNeverPasted)
{
    const QString hostile = "x' OR '1'='1";
    ListFilters f;
    f.name = {hostile, hostile};
    f.classLabel = hostile;
    f.driver = hostile;
    f.group = hostile;
    // The added % sends the state through as a pattern, so that form is covered as well as the
    // plain value.
    f.state = hostile + "%";
    QString error;
    const auto q = lists::buildListQuery(6, f, &error);
    ASSERT_TRUE(q);
    EXPECT_FALSE(q->sql.contains("OR '1'")) << q->sql.toStdString();
    EXPECT_FALSE(q->sql.contains("x'"));
    // Looks for the exact text among the values, so escaping or trimming it on the way would fail
    // here.
    EXPECT_TRUE(q->parameters.values().contains(hostile));
    EXPECT_EQ(listed(f), QList<int>{});
    // A class label is bound as typed, quotes and all, and still finds its cards.
    addStudent(9, {{"ADI", "Ece"}, {"GRUBU", "O'Neil Sınıfı"}});
    // The apostrophe is part of a real label here; it must match the card as it stands, without
    // doubling or removal.
    ListFilters quoted;
    quoted.classLabel = "O'Neil Sınıfı";
    EXPECT_EQ(listed(quoted), QList<int>{9});
}

TEST_F(ListQueryTest, StudentNumberMustBeAWholeNumber)
{
    ListFilters f;
    // Both boxes are filled because a half-filled range would be ignored and never reach the
    // number check; the first is valid, so the second must be what is refused.
    f.number = {"1", "iki"};
    QString error;
    EXPECT_FALSE(lists::buildListQuery(6, f, &error));
    EXPECT_EQ(error, "Öğrenci No bir tam sayı olmalıdır.");
}

TEST_F(ListQueryTest, Orders)
{
    // Ada is first by name and last by surname and number, so these three orders give clearly
    // different lists. She also adds a third card to the teacher tie and to the A Rh+ group.
    addStudent(6, {{"ADI", "Ada"}, {"SOYADI", "Zorlu"}, {"GRUBU", "1. Kat / Papatya"}, {"UNVANI", "Ayşe Öğretmen"},
                   {"KABULSAYI", "A Rh+"}});
    // Under order 5 the label "1. Kat / Papatya" comes before "1. Kat / Papatya 2", and equal
    // labels fall back to the number: 1, 6, then 2. In mode 16 the group 0 Rh- gives 2, 4 and A
    // Rh+ gives 1, 3, 6; the choice of 1 or -1 makes no difference.
    const struct {
        int mode;
        int order;
        QList<int> expected;
    } cases[] = {
        {6, 0, {1, 2, 3, 4, 6}},  // Öğrenci No
        {6, 1, {6, 2, 4, 3, 1}},  // Adı: Ada, Cem, Çağla, Deniz, İlker
        {6, 2, {2, 4, 3, 1, 6}},  // Soyadı: Acar, Bulut, Çelik, Yıldız, Zorlu
        {6, 5, {1, 6, 2, 3, 4}},  // Kat-Sınıf, then number
        {6, 4, {4, 1, 3, 6, 2}},  // teacher: none first (the server's rule), Ayşe ×3 in any order, Zeynep
        // The blood-group list is always by blood group, then number, whatever is chosen.
        {16, 1, {2, 4, 1, 3, 6}},
        {16, -1, {2, 4, 1, 3, 6}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " order " << c.order);
        ListFilters f;
        f.order = c.order;
        QList<int> got = listed(f, c.mode);
        if (c.mode == 6 && c.order == 4) {  // ties within a teacher are in no given order
            ASSERT_EQ(got.size(), 5);
            // Positions 1 to 3 hold the tied students 1, 3 and 6, and the end iterator is
            // exclusive. Sorting only these makes the comparison stable, while the student without
            // a teacher and Zeynep's student must still stand at the two ends. The size check
            // above keeps the iterators in range.
            std::sort(got.begin() + 1, got.begin() + 4);
        }
        EXPECT_EQ(got, c.expected);
    }
    QString error;
    ListFilters none;
    // In mode 6 an order of -1 means no ORDER BY at all, unlike mode 16 above, which sorts
    // regardless.
    none.order = -1;
    EXPECT_FALSE(lists::buildListQuery(6, none, &error)->sql.contains("ORDER BY"));
    none.order = 3;  // "Grubuna Göre Sırala " orders by the class column
    // endsWith also shows that no second key follows the class column, whereas order 5 goes on to
    // the number.
    EXPECT_TRUE(lists::buildListQuery(6, none, &error)->sql.endsWith("ORDER BY GRUBU"));
}
