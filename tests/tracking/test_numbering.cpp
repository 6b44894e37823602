// SIRAKOD runs per record kind, and stays unique when two workstations add rows of one kind.
#include "fixture.h"
#include "tracking/decisionlogic.h"
#include "tracking/phonelogic.h"

using namespace tracking;

TEST_F(TrackingTest, EachKindStartsAtOneWhileOtherKindsHaveRows)
{
    for (int i = 1; i <= 4; ++i)
        addRow(IncomingCalls, i);
    // A number counted over the whole table would come out as 10 because of this row; the kinds
    // below must ignore it.
    addRow("Öğrenci Devamsızlık Hareketleri", 9);

    struct Case {
        QString kind;
        QString direction;
    };
    // The kind and direction handed to the logic decide the numbering: the two kinds without rows
    // start at 1, the last one has 1 to 4 and continues at 5.
    for (const Case &c : {Case{OutgoingCalls, Outgoing}, Case{DecisionBook, Incoming}, Case{IncomingCalls, Incoming}}) {
        PhoneCallLogic calls(conn(), prompt, c.kind, c.direction);
        calls.open();
        calls.newRecord();
        calls.setValue("ACIKLAMA", "deneme");
        ASSERT_TRUE(calls.save()) << prompt.shown.join("\n").toStdString();
        const int expected = c.kind == IncomingCalls ? 5 : 1;
        EXPECT_EQ(calls.value("SIRAKOD").toInt(), expected) << c.kind.toStdString();
        EXPECT_EQ(calls.value("ISLEMAD").toString(), c.kind);
        EXPECT_EQ(calls.value("ISLEMTIPI").toString(), c.direction);
    }
    // The other kinds' rows were left as they were.
    EXPECT_EQ(count("SELECT MAX(SIRAKOD) FROM ISLEM WHERE ISLEMAD = 'Öğrenci Devamsızlık Hareketleri'"), 9);
}

TEST_F(TrackingTest, AfterDeletingTheHighestTheNextRowTakesItsNumberAgain)
{
    addRow(DecisionBook, 1);
    addRow(DecisionBook, 2);
    // A row of another kind with a higher number: counted together, the next would be 8, not 2.
    addRow(OutgoingCalls, 7);
    DecisionLogic book(conn(), prompt);
    book.open();
    ASSERT_EQ(book.rowCount(), 2);
    // Moves to number 2 first, as deleteRecord() removes the row being shown.
    book.last();
    ASSERT_EQ(book.value("SIRAKOD").toInt(), 2);
    ASSERT_TRUE(book.deleteRecord());
    book.newRecord();
    EXPECT_EQ(book.value("SIRAKOD").toInt(), 2);  // shown before saving
    book.setValue("ACIKLAMA", "K-2");
    ASSERT_TRUE(book.save());
    EXPECT_EQ(count("SELECT SIRAKOD FROM ISLEM WHERE ACIKLAMA = 'K-2'"), 2);
}

TEST_F(TrackingTest, TwoWorkstationsStartingACallAtOnceStoreDifferentNumbers)
{
    addRow(OutgoingCalls, 1);
    // A second connection to the same database, with its own prompt, plays the other workstation.
    db::Connection other;
    other.open(db->params());
    testing_support::FakePrompt otherPrompt;

    PhoneCallLogic here(conn(), prompt, OutgoingCalls, Outgoing);
    PhoneCallLogic there(other, otherPrompt, OutgoingCalls, Outgoing);
    here.open();
    there.open();
    here.newRecord();
    there.newRecord();
    // Both show the same number before either is saved...
    EXPECT_EQ(here.value("SIRAKOD").toInt(), 2);
    EXPECT_EQ(there.value("SIRAKOD").toInt(), 2);
    here.setValue("ACIKLAMA", "burada");
    there.setValue("ACIKLAMA", "orada");
    ASSERT_TRUE(here.save());
    // The number shown earlier, 2, is taken by now; the save must succeed with the next free one,
    // 3, rather than fail on the duplicate.
    ASSERT_TRUE(there.save()) << otherPrompt.shown.join("\n").toStdString();
    // Both transactions end before the counting, since rows the other connection has not committed
    // would not be seen from this one.
    other.commit();
    conn().commit();
    // ...and store different ones.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT SIRAKOD) FROM ISLEM WHERE ISLEMAD = :K", {{"K", OutgoingCalls}}), 3);
    EXPECT_EQ(count("SELECT SIRAKOD FROM ISLEM WHERE ACIKLAMA = 'orada'"), 3);
}

TEST_F(TrackingTest, AScreenShowsOnlyItsOwnKind)
{
    addRow(IncomingCalls, 1);
    addRow(IncomingCalls, 2);
    addRow(OutgoingCalls, 1);
    // Number 1 occurs in three kinds, so the screen has to select by kind and not by number alone.
    addRow(DecisionBook, 1);
    PhoneCallLogic calls(conn(), prompt, IncomingCalls, Incoming);
    calls.open();
    EXPECT_EQ(calls.rowCount(), 2);
    EXPECT_EQ(calls.value("SIRAKOD").toInt(), 2);  // opens on the last call
    EXPECT_EQ(calls.state(), shell::RecordLogic::State::Browse);
}
