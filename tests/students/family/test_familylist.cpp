// The family list's filter: equality on each filled field, all of them together, as bound values.
#include "fixture.h"

#include "students/family/familylist.h"

using students::family::FamilyFilter;
using students::family::FamilyListLogic;

namespace {

// Checks FamilyListLogic, which lists family members together with their student's card and keeps
// the result in rows(). showAll() fills it without conditions, filter() replaces it with the rows
// that match every filled field, and reportRows() writes the same selection to a list of the
// caller's. names() shortens each row to number and name, so the expected lists fix the order as
// well as the content. Members are joined by student id alone, so those of student 1 appear under
// both cards with that id, 102 and 300.
class FamilyListTest : public FamilyFixture {
protected:
    void SetUp() override
    {
        FamilyFixture::SetUp();
        addStudent(1, "1", 102, "Ela", "Kaya");
        addStudent(2, "1", 101, "Can", "Demir", "AYRILDI");
        addStudent(1, "2", 300, "Deniz", "Aksoy");  // another school; its id joins too
        addMember(1, 1, "Zeynep", "Annesi");
        addMember(2, 1, "Ali", "Babası", QDate(1980, 1, 2), "BEKAR");
        addMember(3, 2, "Fatma", "Ananesi", QDate(1955, 6, 7));
        addMember(4, 2, "Mehmet", "Babası");
    }
    QStringList names(const QList<QVariantMap> &rows)
    {
        QStringList out;
        for (const auto &r : rows)
            out << QString("%1:%2").arg(r.value("CARIKODU").toInt()).arg(r.value("ADI").toString());
        return out;
    }
};

}  // namespace

// Four members give six rows: the two of student 1 count under two cards, 2 x 2 = 4, and the two
// of student 2 under one card, 2.
TEST_F(FamilyListTest, EmptyFilterListsTheSameRowsAsAll)
{
    FamilyListLogic list(conn(), prompt);
    list.showAll();
    const QStringList all = names(list.rows());
    // Every student of the database, withdrawn ones and other schools included, by number then name.
    EXPECT_EQ(all, QStringList({"101:Fatma", "101:Mehmet", "102:Ali", "102:Zeynep", "300:Ali", "300:Zeynep"}));
    ASSERT_TRUE(list.filter(FamilyFilter{}));
    EXPECT_EQ(names(list.rows()), all);
    // A field of blanks counts as not filled; compared as a value it would match no name and empty
    // the list.
    FamilyFilter blanks;
    blanks.name = "  ";
    ASSERT_TRUE(list.filter(blanks));
    EXPECT_EQ(names(list.rows()), all);
}

TEST_F(FamilyListTest, EachFilledFieldNarrowsByEquality)
{
    struct Case {
        const char *what;
        FamilyFilter filter;
        QStringList expected;
    };
    // Builds a filter in which only the fields of one case are set; the others keep their defaults
    // and so add no condition.
    auto f = [](auto set) {
        FamilyFilter x;
        set(x);
        return x;
    };
    // In the case with all conditions, 102 and "Annesi" leave Zeynep, who is "EVLİ", so "BEKAR"
    // empties the list; joined by OR the conditions would return rows. The case with quotes would
    // list every row if the text became part of the SQL.
    const QList<Case> cases = {
        {"student number", f([](FamilyFilter &x) { x.studentNo = "101"; }), {"101:Fatma", "101:Mehmet"}},
        {"first name", f([](FamilyFilter &x) { x.name = "Ali"; }), {"102:Ali", "300:Ali"}},
        {"name is not a prefix match", f([](FamilyFilter &x) { x.name = "Al"; }), {}},
        {"relation", f([](FamilyFilter &x) { x.relation = "Babası"; }), {"101:Mehmet", "102:Ali", "300:Ali"}},
        {"the screen's spelling is not the list's", f([](FamilyFilter &x) { x.relation = "Anneannesi"; }), {}},
        {"marital", f([](FamilyFilter &x) { x.marital = "BEKAR"; }), {"102:Ali", "300:Ali"}},
        {"birth date", f([](FamilyFilter &x) { x.birthDate = QDate(1955, 6, 7); }), {"101:Fatma"}},
        {"identity number", f([](FamilyFilter &x) { x.identityNo = "10000000004"; }), {"101:Mehmet"}},
        {"plate and place", f([](FamilyFilter &x) { x.plate = "35 ABC 12"; x.birthPlace = "İzmir"; x.studentNo = "102"; }),
         {"102:Ali", "102:Zeynep"}},
        {"all conditions together", f([](FamilyFilter &x) { x.studentNo = "102"; x.relation = "Annesi"; x.marital = "BEKAR"; }),
         {}},
        {"typed quotes stay a value", f([](FamilyFilter &x) { x.name = "x' OR '1'='1"; }), {}},
    };
    FamilyListLogic list(conn(), prompt);
    for (const Case &c : cases) {
        // One logic serves all cases, so each call must drop the conditions and rows of the one
        // before.
        ASSERT_TRUE(list.filter(c.filter)) << c.what;
        EXPECT_EQ(names(list.rows()), c.expected) << c.what;
        // A separate list for the report, which must select the same rows in the same order as the
        // grid.
        QList<QVariantMap> printed;
        ASSERT_TRUE(list.reportRows(c.filter, printed)) << c.what;
        EXPECT_EQ(names(printed), c.expected) << c.what << " (report)";
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// "10a" must be refused as a whole and not read as 10. The refusal has to leave rows() alone, so
// the six rows from showAll() remain.
TEST_F(FamilyListTest, StudentNumberThatIsNotANumberIsRefusedWithAMessage)
{
    FamilyListLogic list(conn(), prompt);
    list.showAll();
    FamilyFilter x;
    x.studentNo = "10a";
    EXPECT_FALSE(list.filter(x));
    EXPECT_EQ(prompt.shown, QStringList({"message: " + students::family::studentNoMessage()}));
    EXPECT_EQ(list.rows().size(), 6);  // the grid keeps what it showed
}

// Student and member both have ADI and SOYADI. The student's come under OGRENCIADI and
// OGRENCISOYADI, the member's keep the plain names, so neither overwrites the other in the map.
TEST_F(FamilyListTest, RowsCarryBothTheStudentsAndTheMembersNames)
{
    FamilyListLogic list(conn(), prompt);
    FamilyFilter x;
    x.name = "Fatma";
    ASSERT_TRUE(list.filter(x));
    // Fatma's student has a single card, so the join yields one row.
    ASSERT_EQ(list.rows().size(), 1);
    const QVariantMap r = list.rows().first();
    EXPECT_EQ(r.value("OGRENCIADI").toString(), "Can");
    EXPECT_EQ(r.value("OGRENCISOYADI").toString(), "Demir");
    EXPECT_EQ(r.value("SOYADI").toString(), "Yılmaz");
    EXPECT_EQ(r.value("GRUBU").toString(), "Papatya");
    EXPECT_EQ(r.value("OZEL_KODU3").toString(), "Kelebekler");
    EXPECT_EQ(r.value("DOGTAR").toDate(), QDate(1955, 6, 7));
}
