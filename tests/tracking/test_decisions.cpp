// The decision book: the subject's own column and the checks of its texts.
#include "fixture.h"
#include "tracking/decisionlogic.h"

using namespace tracking;

TEST_F(TrackingTest, SubjectAndMembersAreKeptApart)
{
    addRow(DecisionBook, 1, QDate(2026, 1, 5), {{"KARGOAD", "Eski ortak metin"}});  // stored before the subject had a column
    DecisionLogic book(conn(), prompt);
    book.open();
    ASSERT_EQ(book.rowCount(), 1);
    // The stored row has no subject of its own, so the logic offers the members' column in its
    // place; both values read the same.
    EXPECT_EQ(book.value(SubjectColumn).toString(), "Eski ortak metin");
    EXPECT_EQ(book.value(MembersColumn).toString(), "Eski ortak metin");

    book.newRecord();
    EXPECT_TRUE(book.value(SubjectColumn).toString().isEmpty());  // a new decision does not borrow the members
    book.setValue(MembersColumn, "Ali Veli, Ayşe Kaya");
    book.setValue(SubjectColumn, "Bahçe düzenlemesi");
    book.setValue("KONU", "<p><b>Karar</b> verildi.</p>");
    ASSERT_TRUE(book.save());
    EXPECT_EQ(prompt.shown.last(), "information: Karar Defteri Bilgileri Kayıt Edildi");
    // The seeded row took number 1, so the new one is 2. The table is read directly, past the
    // fallback of value(), so swapped columns would show.
    EXPECT_EQ(conn().scalar("SELECT KARGOAD FROM ISLEM WHERE SIRAKOD = 2").toString(), "Ali Veli, Ayşe Kaya");
    EXPECT_EQ(conn().scalar("SELECT ICINDEKILER FROM ISLEM WHERE SIRAKOD = 2").toString(), "Bahçe düzenlemesi");
    EXPECT_EQ(conn().scalar("SELECT ISLEMTIPI FROM ISLEM WHERE SIRAKOD = 2").toString(), Incoming);
}

TEST_F(TrackingTest, OverlongDecisionFieldIsRefused)
{
    DecisionLogic book(conn(), prompt);
    book.open();
    // One letter above the limit of 80, the smallest length that is refused.
    book.setValue(MembersColumn, QString(81, QChar('a')));
    EXPECT_FALSE(book.save());
    // The logic names the column at fault, and the row stays unstored.
    EXPECT_EQ(book.refusedColumn(), MembersColumn);
    EXPECT_TRUE(prompt.shown.last().contains("\"Azaların Adı ve Soyadı\" en fazla 80")) << prompt.shown.last().toStdString();
    EXPECT_EQ(rowsOf(DecisionBook), 0);
}
