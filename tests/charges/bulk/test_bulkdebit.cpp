// "Toplu Borçlandırma İşlemi" on real databases: which students are charged, the rows "Gönder"
// writes and in which order, one unit of work (a refused row or a cancel leaves nothing), lines of
// two workstations kept apart, and the instalment run that stages lines.
#include "charges/bulk/bulkdebit.h"
#include "fixture.h"

#include "db/ids.h"

namespace {

using bulk_tests::BulkFixture;
using charges::bulk::BulkDebitLogic;
using charges::bulk::SendResult;

// Staging table that line() writes to. The SQL strings further down spell the same name out, so
// changing this constant alone would leave them looking at another table.
const QString Table = QStringLiteral("TEMPBORC");

// Both owners carry the same screen tag and differ only in the workstation name, so a test that
// uses the two together shows that the name alone keeps their lines apart.
class BulkDebitTest : public BulkFixture {
protected:
    ledger::StagingOwner here = bulk_tests::workstation("OFIS-1", BulkDebitLogic::screenTag());
    ledger::StagingOwner there = bulk_tests::workstation("OFIS-2", BulkDebitLogic::screenTag());

    // load() reads the lines already staged for the owner. A line staged after this call needs
    // another load(). The plan, by contrast, is looked up in s when a method needs it, so tests
    // may change s.Plan after opening.
    std::unique_ptr<BulkDebitLogic> openScreen(db::Connection &conn, const ledger::StagingOwner &owner)
    {
        auto logic = std::make_unique<BulkDebitLogic>(conn, s, prompt, owner);
        logic->load();
        return logic;
    }
    std::unique_ptr<BulkDebitLogic> openScreen() { return openScreen(db->conn(), here); }

    // The due date is set ten days after the transaction date, for example 1 September gives 11
    // September, so a debit that took one date for both columns would show up in the checks.
    void line(const ledger::StagingOwner &owner, int sira, double amount, const QString &type, const QString &text,
              const QDate &date, const QString &currency = "TL")
    {
        stage(Table, owner, sira,
              {{"TUTAR", amount}, {"ODEMETURU", type}, {"ACIKLAMA", text}, {"ISLEMTAR", date}, {"VADETAR", date.addDays(10)},
               {"PARABIRIMI", currency}});
    }
};

// Two lines for 25 students must give 2 x 25 = 50 debits, grouped by line first and by student
// within the line. The checks below find each row purely by that order.
TEST_F(BulkDebitTest, TwoLinesTimesTwentyFiveStudentsAreFiftyDebitsLineByLine)
{
    // Card ids run from 1 to 25 and student numbers from 101 to 125, so a debit that stored the
    // number in KARTID instead of the id would fail.
    for (int id = 1; id <= 25; ++id)
        student(id, 100 + id);
    seed::debit(db->conn(), 70, 0, 5.0);  // an earlier row holds the highest id
    db->conn().commit();
    // The first line is in "$" while the plan says "TL", which makes it visible whose currency
    // ends up in the debit.
    line(here, 1, 1500, "1", "Eylül aidatı", QDate(2025, 9, 1), "$");
    line(here, 2, 250.5, "2", "Eylül yemek", QDate(2025, 9, 5));
    s.Plan.CurrencyCode = "TL";

    auto logic = openScreen();
    EXPECT_EQ(logic->rowCount(), 2);
    EXPECT_EQ(logic->sendDebits(), SendResult::Sent);
    // The question names the students and the rows to be written, 25 and 50. The closing message
    // names the rows only.
    EXPECT_EQ(prompt.count("confirm: " + charges::bulk::sendQuestion(25, 50)), 1);
    EXPECT_EQ(prompt.count("information: " + charges::bulk::sentMessage(50)), 1);

    // The condition SIRA > 70 leaves out the row seeded above. The numbers in r[...] follow this
    // column list, so a column added in the middle shifts all the later checks.
    const auto written = rows("SELECT SIRA, KARTID, TUTAR, FIYATI, ODEMETURU, ACIKLAMA, ISLEMTAR, VADETAR, ISLEMTUR, "
                              "PARABIRIMI, TUR, ORAN, KULLANICI, KOOPID, ODEMEAD, OZELKOD FROM BORC WHERE SIRA > 70 ORDER BY SIRA");
    // An ASSERT, not an EXPECT, because the loop reads written[0] to written[49] and would run
    // past the end of a shorter result.
    ASSERT_EQ(written.size(), 50);
    for (int i = 0; i < 50; ++i) {
        const QVariantList &r = written[i];
        const bool first = i < 25;
        SCOPED_TRACE(i);
        EXPECT_EQ(r[0].toInt(), 71 + i);
        EXPECT_EQ(r[1].toInt(), i % 25 + 1);  // students in table order within each line
        EXPECT_DOUBLE_EQ(r[2].toDouble(), first ? 1500 : 250.5);
        EXPECT_DOUBLE_EQ(r[3].toDouble(), first ? 1500 : 250.5);
        EXPECT_EQ(r[4].toString(), first ? "1" : "2");
        EXPECT_EQ(r[5].toString(), first ? "Eylül aidatı" : "Eylül yemek");
        EXPECT_EQ(r[6].toDate(), first ? QDate(2025, 9, 1) : QDate(2025, 9, 5));
        EXPECT_EQ(r[7].toDate(), first ? QDate(2025, 9, 11) : QDate(2025, 9, 15));
        EXPECT_EQ(r[8].toString(), "Nakit");
        EXPECT_EQ(r[9].toString(), "TL");  // the plan's currency, not the line's "$"
        EXPECT_EQ(r[10].toString(), "Borç");
        EXPECT_DOUBLE_EQ(r[11].toDouble(), 2.0);  // 2.5 to the even neighbour
        // Indexes 12 to 15 are KULLANICI, KOOPID, ODEMEAD and OZELKOD, which a bulk debit leaves
        // NULL.
        for (int empty = 12; empty <= 15; ++empty)
            EXPECT_TRUE(r[empty].isNull()) << empty;
    }
    // A successful send empties the staging table and the screen's own rows together; no load()
    // comes between the send and the row count.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPBORC"), 0);
    EXPECT_EQ(logic->rowCount(), 0);
}

// An empty group or class means no restriction on this screen, and when both are given a student
// has to match both. Student 4, with neither, is therefore found only when both filters are empty.
TEST_F(BulkDebitTest, OnlyTheActiveSchoolsEnrolledStudentsOfThePlansGroupAndClassAreCharged)
{
    student(1, 101, {{"OZEL_KODU3", "Tam Gün"}, {"GRUBU", "Papatyalar"}});
    student(2, 102, {{"OZEL_KODU3", "Tam Gün"}, {"GRUBU", "Laleler"}});
    student(3, 103, {{"OZEL_KODU3", "Yarım Gün"}, {"GRUBU", "Papatyalar"}});
    student(4, 104, {{"OZEL_KODU3", QVariant()}, {"GRUBU", QVariant()}});
    student(5, 105, {{"ISLEM", "AYRILDI"}, {"OZEL_KODU3", "Tam Gün"}, {"GRUBU", "Papatyalar"}});  // withdrawn
    student(6, 106, {{"KOOPID", "2"}, {"OZEL_KODU3", "Tam Gün"}, {"GRUBU", "Papatyalar"}});       // other school
    db->conn().commit();
    const struct {
        const char *group;
        const char *className;
        QList<int> charged;
    } cases[] = {
        {"", "", {1, 2, 3, 4}},
        {"Tam Gün", "", {1, 2}},
        {"", "Papatyalar", {1, 3}},
        {"Tam Gün", "Papatyalar", {1}},
        {"Yok Böyle", "", {}},
    };
    auto logic = openScreen();
    // "Tam Gün" without a class gives 1 and 2: student 3 is in another group, 4 has none, 5 has
    // left and 6 belongs to the other school. Adding "Papatyalar" drops student 2, who is in
    // "Laleler".
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.group) + " / " + c.className);
        s.Plan.PlanGroup = QString::fromUtf8(c.group);
        s.Plan.PlanClass = QString::fromUtf8(c.className);
        QList<int> ids;
        // One screen serves all the cases, so this also checks that the selection is worked out
        // anew from s.Plan on each call and not kept from the opening.
        for (const ledger::EnrolledStudent &st : logic->selectedStudents())
            ids << int(st.id);
        EXPECT_EQ(ids, c.charged);
    }

    // Sent through the screen, a withdrawn or another school's student gets nothing.
    s.Plan.PlanGroup = "Tam Gün";
    s.Plan.PlanClass.clear();
    line(here, 1, 100, "1", "Kayıt", QDate(2025, 9, 1));
    // The line was staged after the screen had been opened, so it has to be read in before the
    // send.
    logic->load();
    EXPECT_EQ(logic->sendDebits(), SendResult::Sent);
    // One line for students 1 and 2 of "Tam Gün" makes two debits.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC WHERE KARTID IN (5, 6)"), 0);
}

// Without a plan in this session (lines typed by hand), the debits took no currency at all.
TEST_F(BulkDebitTest, WithoutAPlanCurrencyEachDebitTakesItsLines)
{
    student(1, 101);
    db->conn().commit();
    line(here, 1, 100, "1", "Kayıt", QDate(2025, 9, 1), "€");
    line(here, 2, 100, "1", "Kayıt", QDate(2025, 9, 1), "TL");
    // With the plan's code empty, the currency falls back to the one on the staged line.
    s.Plan.CurrencyCode.clear();
    auto logic = openScreen();
    EXPECT_EQ(logic->sendDebits(), SendResult::Sent);
    // A single student makes one debit per line, so the two currencies come back in line order.
    EXPECT_EQ(rows("SELECT PARABIRIMI FROM BORC ORDER BY SIRA"), (QList<QVariantList>{{"€"}, {"TL"}}));
}

TEST_F(BulkDebitTest, ARefusedRowMidwayWritesNothingNamesTheLineAndKeepsTheLines)
{
    for (int id = 1; id <= 3; ++id)
        student(id, 100 + id);
    db->conn().commit();
    line(here, 1, 100, "1", "Kayıt", QDate(2025, 9, 1));
    // A type code longer than the debit's column, as a line staged by an older program may hold.
    line(here, 2, 100, "1234567890123456789012345", "Kayıt", QDate(2025, 9, 1));

    auto logic = openScreen();
    EXPECT_EQ(logic->sendDebits(), SendResult::Failed);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPBORC"), 2);
    // last() must not be called on an empty list, so the test stops here if nothing was shown.
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_TRUE(prompt.shown.last().startsWith("error: Sıra 2 numaralı satır yazılamadı")) << prompt.shown.last().toStdString();
    // The screen keeps its rows too, so the user can correct the named line and send again.
    EXPECT_EQ(logic->rowCount(), 2);

    // The ids taken inside the undone send are free again.
    line(here, 3, 5, "1", "Kayıt", QDate(2025, 9, 1));
    db->conn().execute("DELETE FROM TEMPBORC WHERE SIRA = 2");
    db->conn().commit();
    logic->load();
    EXPECT_EQ(logic->sendDebits(), SendResult::Sent);
    EXPECT_EQ(count("SELECT MIN(SIRA) FROM BORC"), 1);
    EXPECT_EQ(count("SELECT MAX(SIRA) FROM BORC"), 6);
}

// 300 students and two lines make 600 rows. The total has to stay above ProgressStep, otherwise
// the callback would never be asked at that point and could not stop the run midway.
TEST_F(BulkDebitTest, CancellingFromTheProgressUndoesEverything)
{
    for (int id = 1; id <= 300; ++id)
        student(id, 1000 + id);
    db->conn().commit();
    line(here, 1, 100, "1", "Kayıt", QDate(2025, 9, 1));
    line(here, 2, 100, "2", "Yemek", QDate(2025, 9, 1));

    auto logic = openScreen();
    QList<qint64> reported;
    // Returning true lets the send go on and false stops it. The call with done = 0 goes on, the
    // one with done = ProgressStep stops, so exactly two values are reported.
    const auto cancelAfterFirstStep = [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, 600);
        reported << done;
        return done < charges::bulk::StagingLogic::ProgressStep;
    };
    EXPECT_EQ(logic->sendDebits(cancelAfterFirstStep), SendResult::Cancelled);
    EXPECT_EQ(reported, (QList<qint64>{0, charges::bulk::StagingLogic::ProgressStep}));
    EXPECT_EQ(prompt.count("message: " + charges::bulk::cancelledMessage()), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPBORC"), 2);
}

// Two ways to end before the first row is written: no student matches, or the user answers no. In
// both the staged line stays where it is.
TEST_F(BulkDebitTest, NothingToWriteOrANoWritesNothing)
{
    line(here, 1, 100, "1", "Kayıt", QDate(2025, 9, 1));
    auto logic = openScreen();
    // No student selected: said so, no question.
    EXPECT_EQ(logic->sendDebits(), SendResult::Nothing);
    EXPECT_EQ(prompt.count("message: " + charges::bulk::nothingToSendMessage()), 1);
    EXPECT_EQ(prompt.shown.filter("confirm:").size(), 0);

    // The same open screen finds this student on the next send, since the selection is made at
    // sending time.
    student(1, 101);
    db->conn().commit();
    // The prepared answer for the question asked by the next send.
    prompt.answers = {false};
    EXPECT_EQ(logic->sendDebits(), SendResult::Declined);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPBORC"), 1);
}

TEST_F(BulkDebitTest, TwoWorkstationsNeverSeeSendOrDeleteEachOthersLines)
{
    for (int id = 1; id <= 4; ++id)
        student(id, 100 + id);
    db->conn().commit();
    // A second connection to the same database stands for the other workstation, so the two
    // screens share tables but not a session.
    db::Connection other;
    other.open(db->params());

    auto mine = openScreen();
    auto theirs = openScreen(other, there);
    // Each stages a line; the line numbers run over the whole table.
    mine->newRecord();
    mine->setCell("TUTAR", 100.0);
    mine->setCell("ODEMETURU", "1");
    ASSERT_TRUE(mine->save());
    theirs->newRecord();
    // The amount 999 marks the other workstation's line, so the counts below can look for it in
    // both tables.
    theirs->setCell("TUTAR", 999.0);
    ASSERT_TRUE(theirs->save());
    EXPECT_EQ(mine->row(0).value("SIRA").toInt(), 1);
    EXPECT_EQ(theirs->row(0).value("SIRA").toInt(), 2);

    // After save() each screen knows just its own line. Reading the table again is what could
    // bring in the other's, so the row counts mean something only after these two calls.
    mine->load();
    theirs->load();
    EXPECT_EQ(mine->rowCount(), 1);
    EXPECT_EQ(theirs->rowCount(), 1);

    EXPECT_EQ(mine->sendDebits(), SendResult::Sent);
    // One line for four students; the second line would have made it eight.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC WHERE TUTAR = 999"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPBORC WHERE TUTAR = 999"), 1);

    // Closing the other screen empties its own lines only.
    line(here, 5, 1, "1", "Yeni", QDate(2025, 10, 1));
    theirs->clearLines();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPBORC"), 1);
    // In the staging table ISLEMTUR holds the workstation's name, whereas in BORC the column of
    // the same name holds "Nakit".
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPBORC WHERE ISLEMTUR = 'OFIS-1'"), 1);
}

TEST_F(BulkDebitTest, DistributionStagesOneLinePerInstalmentForThisWorkstation)
{
    auto logic = openScreen();
    // A group left over from an earlier plan must not carry into a new distribution;
    // prepareDistribution() clears it.
    s.Plan.PlanGroup = "Eski Grup";
    logic->prepareDistribution();
    EXPECT_TRUE(s.Plan.PlanGroup.isEmpty());
    // What "Dağıt" of the dialog leaves in the plan.
    s.Plan.FirstDate = QDate(2025, 1, 30);
    s.Plan.InstalmentCount = 3;
    s.Plan.MonthStep = 1;
    s.Plan.InstalmentAmount = 1250.75;
    s.Plan.CurrencyCode = "€";
    s.Plan.PaymentTypeCode = "1";
    s.Plan.PlanGroup = "Tam Gün";
    s.Plan.PlanDescription = "Aidat";
    // The return value is the number of lines staged, one per instalment.
    EXPECT_EQ(logic->distribute(), 3);

    const auto staged = rows("SELECT SIRA, ISLEMTAR, VADETAR, TUTAR, ODEMETURU, ACIKLAMA, OZELKOD, PARABIRIMI, ISLEMTUR, TUR "
                             "FROM TEMPBORC ORDER BY SIRA");
    ASSERT_EQ(staged.size(), 3);
    // 30-day months: 30 January, then "30 February" (its last day) and 30 March.
    const QList<QDate> dates{QDate(2025, 1, 30), QDate(2025, 2, 28), QDate(2025, 3, 30)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(staged[i][0].toInt(), i + 1);
        // The third date is 30 March, not 28 March: the day shortened for February does not carry
        // over to the months after it.
        EXPECT_EQ(staged[i][1].toDate(), dates[i]);
        // A distributed line falls due on its transaction date, so both columns hold the same day.
        EXPECT_EQ(staged[i][2].toDate(), dates[i]);
        EXPECT_DOUBLE_EQ(staged[i][3].toDouble(), 1250.75);
        EXPECT_EQ(staged[i][4].toString(), "1");
        EXPECT_EQ(staged[i][5].toString(), "Aidat");
        // OZELKOD keeps the plan's group on the staged line.
        EXPECT_EQ(staged[i][6].toString(), "Tam Gün");
        EXPECT_EQ(staged[i][7].toString(), "€");
        EXPECT_EQ(staged[i][8].toString(), "OFIS-1");
        EXPECT_EQ(staged[i][9].toString(), BulkDebitLogic::screenTag());
    }
    EXPECT_EQ(logic->rowCount(), 3);
    // The screen ends on the last staged line, index 2 of 0 to 2.
    EXPECT_EQ(logic->currentIndex(), 2);
}

TEST_F(BulkDebitTest, TheDropDownOffersExpenseTypesAndAnUnknownCodeIsRefused)
{
    auto logic = openScreen();
    QStringList offered;
    for (const auto &t : logic->typeChoices())
        offered << t.code;
    // The list offered is narrower than what save() accepts: code 3 is missing here, yet it is
    // taken below when typed into the cell.
    EXPECT_EQ(offered, (QStringList{"1", "2"}));

    // Each case sets a single cell of a new line. 30 February gives an invalid QDate, which save()
    // has to refuse rather than store as an empty date.
    const struct {
        const char *column;
        QVariant value;
        bool saved;
    } cases[] = {
        {"ODEMETURU", QString("3"), true},   // not "Gider", but a defined code typed into the cell
        {"ODEMETURU", QString("99"), false},  // no such type
        {"TUTAR", QString("on iki"), false},  // letters in an amount
        {"ISLEMTAR", QDate(2025, 2, 30), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        prompt.shown.clear();
        logic->newRecord();
        logic->setCell(c.column, c.value);
        EXPECT_EQ(logic->save(), c.saved);
        // Counted before first() is called, so only the message from save() is in the list.
        EXPECT_EQ(prompt.shown.filter("message:").size(), c.saved ? 0 : 1);
        // Moving off a refused line does not post it either.
        if (!c.saved) {
            EXPECT_FALSE(logic->first());
            // The refused line would otherwise still be open when the next case asks for a new
            // record.
            logic->discard();
        }
    }
    // Only the line with code 3 was saved.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TEMPBORC"), 1);
}

}  // namespace
