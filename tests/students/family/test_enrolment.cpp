// Withdrawal and re-admission: exactly the three columns of the one picked card change.
#include "fixture.h"

#include "students/family/enrolment.h"
#include "ledger/rows.h"

using students::family::EnrolmentLogic;
using Outcome = students::family::EnrolmentLogic::Outcome;

namespace {

// Runs EnrolmentLogic on four cards in two schools and checks that withdraw and readmit change the
// picked card alone. The order is load, then pick with an index into students(), then one of the
// two actions, whose Outcome tells Done, Refused and StayOpen apart. Tests that look for unwanted
// changes copy the whole KART table with cards() first and compare it afterwards. enrolled() reads
// the effect from the other side, as the names still in state NORMAL in one school.
class EnrolmentTest : public FamilyFixture {
protected:
    void SetUp() override
    {
        FamilyFixture::SetUp();
        addStudent(11, "1", 111, "Ela", "Kaya");
        addStudent(12, "1", 112, "Can", "Demir");
        addStudent(12, "2", 212, "Deniz", "Aksoy");  // the same id in the second school
        addStudent(5, "2", 105, "Mert", "Şahin", "AYRILDI");
    }
    QList<QVariantMap> cards()
    {
        // School and id together identify a card, so this order lets two copies of the table be
        // compared row by row.
        return ledger::readRows(conn(), "SELECT * FROM KART ORDER BY KOOPID, SIRA");
    }
    // Needs id and school, since id 12 exists in both schools and the id alone would find
    // whichever comes first. Returns -1 when no card matches.
    int indexOf(EnrolmentLogic &logic, int id, const QString &school)
    {
        for (int i = 0; i < logic.students().size(); ++i)
            if (logic.students()[i].id == id && logic.students()[i].school.toString() == school)
                return i;
        return -1;
    }
    QStringList enrolled(const QString &school)
    {
        QStringList out;
        for (const auto &r : ledger::readRows(
                 conn(), "SELECT ADI FROM KART WHERE ISLEM = 'NORMAL' AND KOOPID = :K ORDER BY CARIKODU", {{"K", school}}))
            out << r.value("ADI").toString();
        return out;
    }
};

}  // namespace

// Mert has the lowest number, 105, is withdrawn and belongs to the second school, yet heads the
// list: neither state nor school filters it.
TEST_F(EnrolmentTest, PickListHasEveryStudentOfEverySchoolWithItsState)
{
    EnrolmentLogic logic(conn(), prompt);
    logic.load();
    ASSERT_EQ(logic.students().size(), 4);
    EXPECT_EQ(logic.students()[0].name, "Mert");
    EXPECT_EQ(logic.students()[0].state, "AYRILDI");
    logic.pick(indexOf(logic, 12, "2"));
    ASSERT_TRUE(logic.hasPick());
    EXPECT_EQ(logic.picked()->fullName(), "Deniz Aksoy");
    EXPECT_EQ(logic.picked()->teacher, "Ayşe Öğretmen");
}

// Compares every column of every card, so a write to a fourth column fails the test, and so does a
// write to card 12 of school 2.
TEST_F(EnrolmentTest, WithdrawalChangesOnlyStateDateAndDecisionOfThePickedCard)
{
    const QList<QVariantMap> before = cards();
    EnrolmentLogic logic(conn(), prompt);
    logic.load();
    logic.pick(indexOf(logic, 12, "1"));
    EXPECT_EQ(logic.withdraw(QDate(2024, 6, 15), "7"), Outcome::Done);
    EXPECT_TRUE(prompt.shown.isEmpty());
    conn().rollback();  // the change was committed as its own unit of work
    const QList<QVariantMap> after = cards();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        // The id alone would also mark Deniz's card as picked and hide a wrong write to it.
        const bool picked = after[i].value("SIRA").toInt() == 12 && after[i].value("KOOPID").toString() == "1";
        for (auto it = before[i].cbegin(); it != before[i].cend(); ++it) {
            const bool written = picked && (it.key() == "ISLEM" || it.key() == "IPTALTARIHI" || it.key() == "IPTALSAYI");
            // The three written columns are skipped here and checked by value below, for the
            // picked card.
            if (!written) {
                EXPECT_EQ(after[i].value(it.key()), it.value()) << "row " << i << " column " << it.key().toStdString();
            }
        }
        if (picked) {
            EXPECT_EQ(after[i].value("ISLEM").toString(), "AYRILDI");
            EXPECT_EQ(after[i].value("IPTALTARIHI").toDate(), QDate(2024, 6, 15));
            EXPECT_EQ(after[i].value("IPTALSAYI").toString(), "7");
        }
    }
    EXPECT_EQ(enrolled("1"), QStringList({"Ela"}));
    EXPECT_EQ(enrolled("2"), QStringList({"Deniz"}));  // the namesake card stays enrolled

    // Re-admission sets the state back and keeps the leaving date and decision number.
    EnrolmentLogic back(conn(), prompt);
    // A new logic loads the list again, so the card is picked as the withdrawal stored it.
    back.load();
    back.pick(indexOf(back, 12, "1"));
    EXPECT_EQ(back.readmit(), Outcome::Done);
    // first() needs a non-empty list; withdrawal only updates the card, so the row is still there.
    const QVariantMap card = ledger::readRows(conn(), "SELECT * FROM KART WHERE SIRA = 12 AND KOOPID = '1'").first();
    EXPECT_EQ(card.value("ISLEM").toString(), "NORMAL");
    EXPECT_EQ(card.value("IPTALTARIHI").toDate(), QDate(2024, 6, 15));
    EXPECT_EQ(card.value("IPTALSAYI").toString(), "7");
    // Ordered by number: Ela has 111, Can 112.
    EXPECT_EQ(enrolled("1"), QStringList({"Ela", "Can"}));
}

// A decision of blanks counts as missing. The last case has no pick either and still expects the
// date and decision message, so that check has to come before the one for a picked student.
TEST_F(EnrolmentTest, MissingDateOrDecisionShowsTheMessageAndChangesNothing)
{
    const struct {
        QDate date;
        QString decision;
        bool pick;
    } cases[] = {
        {QDate(), "7", true},
        {QDate(2024, 6, 15), "", true},
        {QDate(2024, 6, 15), "   ", true},
        {QDate(), "", false},
    };
    const QList<QVariantMap> before = cards();
    for (const auto &c : cases) {
        // A new logic for each case keeps the pick of one case from reaching the last, which needs
        // none.
        EnrolmentLogic logic(conn(), prompt);
        logic.load();
        if (c.pick)
            logic.pick(indexOf(logic, 12, "1"));
        // Emptied so that the comparison below sees the message of this call alone.
        prompt.shown.clear();
        EXPECT_EQ(logic.withdraw(c.date, c.decision), Outcome::Refused);
        // The text begins and ends with a blank.
        EXPECT_EQ(prompt.shown, QStringList({"message:  Lütfen Çıkış Tarihini ve Yönetim Karar Numarasını Boş Geçmeyiniz! "}));
    }
    EXPECT_EQ(cards(), before);
}

// Date and decision are valid here, so the missing pick is the only obstacle. StayOpen differs
// from Refused in that the same logic object takes a pick and a second attempt.
TEST_F(EnrolmentTest, TamamWithoutAPickedStudentAsksForOneInsteadOfFailing)
{
    const QList<QVariantMap> before = cards();
    EnrolmentLogic logic(conn(), prompt);
    logic.load();
    EXPECT_EQ(logic.withdraw(QDate(2024, 6, 15), "7"), Outcome::StayOpen);
    EXPECT_EQ(prompt.shown, QStringList({"message: " + students::family::noStudentMessage()}));
    // The user picks and tries again on the same screen.
    logic.pick(indexOf(logic, 11, "1"));
    EXPECT_EQ(logic.withdraw(QDate(2024, 6, 15), "7"), Outcome::Done);
    EXPECT_EQ(enrolled("1"), QStringList({"Can"}));
    // The table differs now, which shows that the comparison with before can notice a withdrawal.
    EXPECT_NE(cards(), before);
}

// Unlike withdraw, readmit treats a missing pick as nothing to do: it reports Done and shows no
// message.
TEST_F(EnrolmentTest, ReadmissionWithoutAPickClosesWithoutChange)
{
    const QList<QVariantMap> before = cards();
    EnrolmentLogic logic(conn(), prompt);
    logic.load();
    EXPECT_EQ(logic.readmit(), Outcome::Done);
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(cards(), before);
}
