// "Kayıt Arama İşlemleri": every student of the database, the live filter, the result.
#include "fixture.h"
#include "studentcard/searchlogic.h"

using studentcard::StudentSearchLogic;

using SearchTest = CardFixture;

TEST_F(SearchTest, ListsEveryStudentAndFiltersByNamePartInAnyCase)
{
    addStudent(1, 3, "Ayşe", "Kaya");
    addStudent(2, 1, "Cem", "YAYLA", "2", "AYRILDI");
    addStudent(3, 2, "Deniz", "Ak");
    StudentSearchLogic search(conn());
    search.open();
    ASSERT_EQ(search.rows().size(), 3);
    EXPECT_EQ(search.rows()[0].surname, "YAYLA");  // ordered by CARIKODU, withdrawn and other school included
    EXPECT_EQ(search.rows()[0].number.toInt(), 1);

    search.setFilter("ay");
    EXPECT_EQ(search.rows().size(), 2);
    search.setFilter("yla");  // a part of a surname in lower case finds it in upper case
    ASSERT_EQ(search.rows().size(), 1);
    EXPECT_EQ(search.rows()[0].id, 2);
    search.setFilter("");
    EXPECT_EQ(search.rows().size(), 3);
    // Typing on past the name columns' 25 letters said "does not fit" at every key.
    search.setFilter(QString(26, QChar('a')));
    EXPECT_TRUE(search.rows().isEmpty());
    search.setFilter("Ayşe Kaya ve kardeşi Çağrı Yılmazoğlu");
    EXPECT_TRUE(search.rows().isEmpty());
}

TEST_F(SearchTest, ResultIsTheChosenIdOrZero)
{
    addStudent(4, 1, "Cem", "Ay");
    StudentSearchLogic search(conn());
    search.open();
    EXPECT_EQ(search.result(), 0);  // closed without a choice
    EXPECT_EQ(search.choose(5), 0);
    EXPECT_EQ(search.result(), 0);
    EXPECT_EQ(search.choose(0), 4);
    EXPECT_EQ(search.result(), 4);
}
