// "Borç Giriş İşlemi" and "Dağıtım Bilgileri" on a real database.
#include "charges/debit/debitentry.h"
#include "charges/debit/entrymodel.h"
#include "charges/debit/instalment.h"
#include "db/dberror.h"
#include "db/query.h"
#include "fixture.h"
#include "shell/recordlogic.h"

namespace {

using charges::debit::DebitEntryLogic;
using charges::debit::InstalmentDialogLogic;
using debit_tests::DebitFixture;
using testing_support::FakePrompt;

// Runs the debit logic without its screen against the test database: opening a student's rows,
// adding, editing, saving and deleting a debit, and writing a whole run of instalments. newDebit()
// stores its row at once, while cells changed by setCell are posted by save() or by the next
// distribution. A distribution takes its input from the session's plan, which planOf resets and
// then fills from the editors. The last test covers the table model beneath the grids, which must
// turn a database error into a message.
class DebitEntryTest : public DebitFixture {
protected:
    // The plan after a caller's reset and a "Dağıt" with these editors.
    void planOf(const charges::debit::InstalmentEditors &e)
    {
        charges::debit::resetPlanForDialog(s.Plan);
        InstalmentDialogLogic dialog(db->conn());
        // Editors a test leaves alone keep their defaults: one instalment, a step of one month, TL
        // and Nakit.
        dialog.editors = e;
        dialog.copyToPlan(s.Plan);
    }
};

TEST_F(DebitEntryTest, OpensOnlyForAStudentOfThisDatabase)
{
    // These ids are empty, zero, not a number, and a number that no student has. Each gets a fresh
    // prompt, so its message is compared alone.
    for (const char *id : {"", "0", "abc", "99"}) {
        s.CurrentStudentId = id;
        FakePrompt p;
        DebitEntryLogic logic(db->conn(), s, p);
        EXPECT_FALSE(logic.load()) << id;
        EXPECT_EQ(p.shown, QStringList{"message: " + DebitEntryLogic::noStudentMessage()}) << id;
        // A logic that did not load must refuse a new debit too, or a row without a student would
        // be written.
        EXPECT_FALSE(logic.newDebit());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 0);
}

TEST_F(DebitEntryTest, ListsOnlyTheStudentsRowsWithMonthAndTypeName)
{
    addDebit(1, 5, QDate(2025, 2, 15), 100, "1");
    addDebit(2, 6, QDate(2025, 1, 15), 200, "1");  // another student
    addDebit(3, 5, QDate(2025, 1, 15), 300, "9");  // a type that was deleted
    addDebit(4, 5, QDate(), 50, QString());
    // monthCaption has no date to name a month from in this row, so the OZELKOD set here is what
    // it must show.
    db->conn().execute("UPDATE BORC SET OZELKOD = 'Kayıt' WHERE SIRA = 4");
    db->conn().commit();
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    ASSERT_EQ(logic.rowCount(), 3);
    EXPECT_EQ(logic.student().value("ADI").toString(), "Ece");
    QStringList months, names;
    for (int i = 0; i < logic.rowCount(); ++i) {
        months << DebitEntryLogic::monthCaption(logic.row(i));
        names << logic.paymentTypeName(logic.row(i).value("ODEMETURU").toString());
    }
    // Rows without a date come first; they show their OZELKOD.
    EXPECT_EQ(months, (QStringList{"Kayıt", "Ocak", "Şubat"}));
    // In list order these are row 4 without a type, row 3 with the unknown type 9 and row 1 with
    // type 1, so only the last has a name.
    EXPECT_EQ(names, (QStringList{"", "", "Aylık Eğitim Ücreti"}));
}

TEST_F(DebitEntryTest, NewDebitIsStoredAtOnceWithTheDefaults)
{
    addDebit(40, 6, QDate(2025, 1, 15), 200, "1");  // ids run over every student's rows
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    // A fixed day makes both dates testable: on 20 March the row gets ISLEMTAR 20 March, but
    // VADETAR 15 March, which is already past.
    logic.setToday(QDate(2025, 3, 20));
    ASSERT_TRUE(logic.newDebit());
    EXPECT_FALSE(logic.isEditing());
    // The row is read by SQL and not through the logic, to see what was stored rather than what is
    // held in memory.
    db::Query q(db->conn(), "SELECT * FROM BORC WHERE KARTID = 5");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("SIRA").toInt(), 41);
    EXPECT_EQ(q.value("ISLEMTAR").toDate(), QDate(2025, 3, 20));
    EXPECT_EQ(q.value("VADETAR").toDate(), QDate(2025, 3, 15));
    EXPECT_EQ(q.value("ISLEMTUR").toString(), "Nakit");
    EXPECT_EQ(q.value("PARABIRIMI").toString(), "TL");
    EXPECT_EQ(q.value("TUR").toString(), "Borç");
    EXPECT_EQ(q.value("KULLANICI").toString(), "Ayşe Öztürk");
    EXPECT_DOUBLE_EQ(q.value("ORAN").toDouble(), 2.0);  // 2.5 rounds to the even 2
    // Type and amount stay null, not empty or zero, until the user fills them.
    EXPECT_TRUE(q.value("ODEMETURU").isNull());
    EXPECT_TRUE(q.value("TUTAR").isNull());
    EXPECT_FALSE(q.next());
    // The school was seeded with SAYAC 7. Opening the rows and adding a debit leaves 0 there, so
    // the school's row is written as well.
    EXPECT_EQ(count("SELECT SAYAC FROM KOOPERATIF WHERE BLGLKODU = 1"), 0);
    EXPECT_EQ(logic.value("SIRA").toInt(), 41);
    EXPECT_TRUE(prompt.shown.isEmpty());

    // The rate is read again for each row: 3.5 rounds up to 4.
    db->conn().execute("UPDATE KOOPERATIF SET FAIZORANI = 3.5");
    db->conn().commit();
    ASSERT_TRUE(logic.newDebit());
    EXPECT_EQ(logic.value("SIRA").toInt(), 42);
    EXPECT_DOUBLE_EQ(logic.value("ORAN").toDouble(), 4.0);
}

TEST_F(DebitEntryTest, NewDebitOnAnEmptyTableStartsAtOne)
{
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    // With no rows there is no highest SIRA to count on from, and the first id must still be 1.
    ASSERT_TRUE(logic.newDebit());
    EXPECT_EQ(count("SELECT SIRA FROM BORC"), 1);
}

struct PriceCase {
    const char *name;
    const char *currency;
    // A QVariant, so that a case can leave the rate null and not just zero.
    QVariant rate;
    double price;
    double amount;
};

// WithParamInterface adds the parameter without bringing in a second ::testing::Test base, which
// TestWithParam would do beside the fixture.
class PriceRule : public DebitFixture, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceRule, AmountFollowsThePriceOnly)
{
    const PriceCase c = GetParam();
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    ASSERT_TRUE(logic.newDebit());
    // Currency and rate go in before the price, because setting the price is what computes TUTAR:
    // 100 at 32.5 in $ gives 3250, in TL it stays 100, and with an empty rate it is 0.
    logic.setCell("PARABIRIMI", c.currency);
    logic.setCell("KUR", c.rate);
    logic.setCell("FIYATI", c.price);
    EXPECT_DOUBLE_EQ(logic.value("TUTAR").toDouble(), c.amount);
    // Changing the rate or the currency alone leaves the amount.
    logic.setCell("KUR", 40.0);
    logic.setCell("PARABIRIMI", "€");
    EXPECT_DOUBLE_EQ(logic.value("TUTAR").toDouble(), c.amount);
    // The save must store the amount as it stands and not compute it anew from the rate of 40 that
    // the row has by now.
    ASSERT_TRUE(logic.save());
    EXPECT_DOUBLE_EQ(db->conn().scalar("SELECT TUTAR FROM BORC").toDouble(), c.amount);
    // A new price counts with the rate and currency the row has now.
    logic.setCell("FIYATI", 10.0);
    // The price of 10 at the rate of 40 gives 400 in all the cases, also where the row began in
    // TL, since the currency is now €.
    EXPECT_DOUBLE_EQ(logic.value("TUTAR").toDouble(), 400.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PriceRule,
                         ::testing::Values(PriceCase{"DollarAtRate", "$", 32.5, 100, 3250},
                                           PriceCase{"TlIgnoresTheRate", "TL", 32.5, 100, 100},
                                           PriceCase{"EmptyRateCountsAsZero", "$", QVariant(), 100, 0}),
                         [](const ::testing::TestParamInfo<PriceCase> &info) { return std::string(info.param.name); });

TEST_F(DebitEntryTest, SaveStoresTheCellsAndShowsTheMessageDeleteAsksFirst)
{
    addDebit(1, 5, QDate(2025, 1, 15), 100, "1");
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    // This takes the type's code, unlike choosePaymentType of the dialogs, which takes a list
    // index.
    logic.choosePaymentType("2");
    logic.setCell("ACIKLAMA", "Ocak yemeği");
    ASSERT_TRUE(logic.save());
    EXPECT_EQ(prompt.shown, QStringList{"information: Borç Bilgileri Kayıt Edildi"});
    EXPECT_EQ(db->conn().scalar("SELECT ODEMETURU FROM BORC WHERE SIRA = 1").toString(), "2");
    EXPECT_EQ(db->conn().scalar("SELECT ACIKLAMA FROM BORC WHERE SIRA = 1").toString(), "Ocak yemeği");

    prompt.shown.clear();
    // The answers are used in order: the first no keeps the row, the second yes deletes it, and
    // the question must come up both times.
    prompt.answers = {false, true};
    EXPECT_FALSE(logic.deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 1);
    EXPECT_TRUE(logic.deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 0);
    EXPECT_EQ(prompt.count("confirm: " + shell::deleteQuestion()), 2);
}

TEST_F(DebitEntryTest, TwelveMonthlyInstalmentsFromSeptember)
{
    addDebit(7, 6, QDate(2024, 1, 15), 200, "1");
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    charges::debit::InstalmentEditors e;
    e.firstDate = QDate(2024, 9, 15);
    e.instalmentCount = 12;
    e.monthStep = 1;
    e.dayStep = 0;
    e.instalmentAmount = 1500;
    e.paymentTypeCode = "1";
    e.description = "Eğitim ücreti";
    e.paymentMethod = "Senet";
    planOf(e);
    EXPECT_EQ(logic.distribute(s.Plan), 12);
    EXPECT_TRUE(prompt.shown.isEmpty());

    db::Query q(db->conn(), "SELECT * FROM BORC WHERE KARTID = 5 ORDER BY SIRA");
    q.exec();
    // The expected date moves by calendar months. That agrees with the instalment stepping here
    // because the 15th exists in all months.
    QDate expected(2024, 9, 15);
    // The other student's row has SIRA 7, and ids run over the whole table, so this run starts at
    // 8.
    int sira = 8;
    while (q.next()) {
        EXPECT_EQ(q.value("SIRA").toInt(), sira++);
        EXPECT_EQ(q.value("ISLEMTAR").toDate(), expected);
        EXPECT_EQ(q.value("VADETAR").toDate(), expected);
        EXPECT_DOUBLE_EQ(q.value("FIYATI").toDouble(), 1500);
        EXPECT_DOUBLE_EQ(q.value("TUTAR").toDouble(), 1500);
        EXPECT_EQ(q.value("TUR").toString(), "Borç");
        EXPECT_EQ(q.value("ODEMETURU").toString(), "1");
        EXPECT_EQ(q.value("ISLEMTUR").toString(), "Senet");
        EXPECT_EQ(q.value("PARABIRIMI").toString(), "TL");
        EXPECT_EQ(q.value("ACIKLAMA").toString(), "Eğitim ücreti");
        // The school's rate of 2.5 is rounded to 2 here just as for a single new debit.
        EXPECT_DOUBLE_EQ(q.value("ORAN").toDouble(), 2.0);
        // Unlike a row from newDebit(), a distributed row carries no user name.
        EXPECT_TRUE(q.value("KULLANICI").isNull());
        expected = expected.addMonths(1);
    }
    // The loop checks just the rows it finds, so its end values prove their number: 8 plus twelve
    // rows is 20.
    EXPECT_EQ(sira, 20);
    EXPECT_EQ(expected, QDate(2025, 9, 15));  // the last row was 15 August 2025
    // The logic lists the new rows itself; the caller does not load again.
    EXPECT_EQ(logic.rowCount(), 12);
}

TEST_F(DebitEntryTest, KapatAfterAnEarlierPlanCreatesNothing)
{
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    charges::debit::InstalmentEditors e;
    e.firstDate = QDate(2024, 9, 15);
    e.instalmentCount = 3;
    e.instalmentAmount = 100;
    planOf(e);
    ASSERT_EQ(logic.distribute(s.Plan), 3);
    // The next "Dağıtım": the caller resets the plan, the dialog is closed with "Kapat".
    charges::debit::resetPlanForDialog(s.Plan);
    // A reset plan has a count of 0 and no first date. The count decides first, so nothing is
    // written and no message about the missing date comes up.
    EXPECT_EQ(logic.distribute(s.Plan), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 3);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(DebitEntryTest, EmptyFirstDateIsRefusedBeforeAnyRow)
{
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    charges::debit::InstalmentEditors e;
    e.instalmentCount = 4;
    e.instalmentAmount = 100;
    planOf(e);
    // Here the count is 4, so the missing date does matter: the user is told and the run stops
    // before its first insert.
    EXPECT_EQ(logic.distribute(s.Plan), 0);
    EXPECT_EQ(prompt.shown, QStringList{"message: " + DebitEntryLogic::noFirstDateMessage()});
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 0);
}

TEST_F(DebitEntryTest, FebruaryDoesNotStopTheRun)
{
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    charges::debit::InstalmentEditors e;
    e.firstDate = QDate(2025, 1, 30);
    e.instalmentCount = 3;
    e.instalmentAmount = 100;
    planOf(e);
    EXPECT_EQ(logic.distribute(s.Plan), 3);
    db::Query q(db->conn(), "SELECT ISLEMTAR FROM BORC ORDER BY SIRA");
    q.exec();
    QList<QDate> dates;
    while (q.next())
        dates << q.value(0).toDate();
    // The middle row holds the real 28 February, yet the run reaches 30 March, so the stored date
    // is not what the next step starts from.
    EXPECT_EQ(dates, (QList<QDate>{QDate(2025, 1, 30), QDate(2025, 2, 28), QDate(2025, 3, 30)}));
}

TEST_F(DebitEntryTest, ARefusedInstalmentLeavesNoneOfTheRun)
{
    // The server refuses the third instalment: none of the run may stay behind.
    db->conn().execute("CREATE EXCEPTION NO_MAY 'no May'");
    // The exception is committed before the trigger is made, as the trigger's body refers to it by
    // name.
    db->conn().commit();
    db->conn().execute("CREATE TRIGGER BORC_NO_MAY FOR BORC BEFORE INSERT AS BEGIN "
                       "IF (EXTRACT(MONTH FROM NEW.ISLEMTAR) = 5) THEN EXCEPTION NO_MAY; END");
    db->conn().commit();
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    charges::debit::InstalmentEditors e;
    // From 15 March the run passes March and April and fails on 15 May, so two rows have already
    // been accepted when the error comes.
    e.firstDate = QDate(2025, 3, 15);
    e.instalmentCount = 4;
    e.instalmentAmount = 100;
    planOf(e);
    // The result is 0 and not 2, because the accepted rows must go with the refused one.
    EXPECT_EQ(logic.distribute(s.Plan), 0);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: ")) << prompt.shown[0].toStdString();
    // After this rollback the count sees only what was committed, so rows that the run had
    // committed one by one would show up here.
    db->conn().rollback();
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 0);
    EXPECT_EQ(logic.rowCount(), 0);
}

TEST_F(DebitEntryTest, DistributionPostsTheRowBeingEditedFirst)
{
    addDebit(1, 5, QDate(2025, 1, 15), 100, "1");
    DebitEntryLogic logic(db->conn(), s, prompt);
    ASSERT_TRUE(logic.load());
    // This edit is not saved by the test. The distribution has to post it before it writes its own
    // rows, or the text would be lost.
    logic.setCell("ACIKLAMA", "düzeltildi");
    charges::debit::InstalmentEditors e;
    e.firstDate = QDate(2025, 2, 15);
    e.instalmentCount = 1;
    e.instalmentAmount = 100;
    planOf(e);
    EXPECT_EQ(logic.distribute(s.Plan), 1);
    EXPECT_EQ(db->conn().scalar("SELECT ACIKLAMA FROM BORC WHERE SIRA = 1").toString(), "düzeltildi");
}

TEST_F(DebitEntryTest, DialogDefaultsListsAndTheCopyIntoThePlan)
{
    seed::bank(db->conn(), 1, "B1", "Ziraat");
    // KURAGRUPTANIM fills the dialog's groups and GRUPTANIM its classes, although the second name
    // looks like the group table.
    seed::row(db->conn(), "KURAGRUPTANIM", {{"SIRA", 1}, {"KURAAD", "Tam Gün"}});
    seed::row(db->conn(), "GRUPTANIM", {{"SIRA", 1}, {"GRUPAD", "Papatyalar"}});
    db->conn().commit();
    InstalmentDialogLogic dialog(db->conn());
    dialog.load();
    ASSERT_EQ(dialog.paymentTypes().size(), 2);
    EXPECT_EQ(dialog.paymentTypes()[1].code, "2");
    EXPECT_EQ(dialog.paymentTypes()[1].name, "Yemek Ücreti");
    ASSERT_EQ(dialog.banks().size(), 1);
    EXPECT_EQ(dialog.banks()[0].name, "Ziraat");
    EXPECT_EQ(dialog.groups(), QStringList{"Tam Gün"});
    EXPECT_EQ(dialog.classes(), QStringList{"Papatyalar"});

    // The editors start with a count and a month step of 1, while the reset plan below has 0 for
    // both, so the plan asks for no rows until the editors are copied into it.
    const charges::debit::InstalmentEditors fresh;
    EXPECT_FALSE(fresh.firstDate.isValid());
    EXPECT_EQ(fresh.instalmentCount, 1);
    EXPECT_EQ(fresh.monthStep, 1);
    EXPECT_EQ(fresh.dayStep, 0);
    EXPECT_EQ(fresh.currencyCode, "TL");
    EXPECT_EQ(fresh.paymentMethod, "Nakit");

    dialog.editors.firstDate = QDate(2025, 1, 1);
    dialog.editors.instalmentCount = 10;
    // The copy rounds the amount to four decimals, so 1234.567891 becomes 1234.5679.
    dialog.editors.instalmentAmount = 1234.567891;
    dialog.editors.bankNo = "B1";
    dialog.editors.currencyCode = "$";
    dialog.editors.group = "Tam Gün";
    dialog.editors.className = "Papatyalar";
    dialog.editors.description = "Servis";
    dialog.copyToPlan(s.Plan);
    EXPECT_DOUBLE_EQ(s.Plan.InstalmentAmount, 1234.5679);
    // The plan shares these with other session fields that later screens read.
    EXPECT_DOUBLE_EQ(s.PaymentAmount, 1234.5679);
    // The count of 10 lands in ReportMode, so copying a plan overwrites what that field held
    // before.
    EXPECT_EQ(s.ReportMode, 10);
    EXPECT_EQ(s.SelectedBankNo, "B1");

    // The reset clears the count, the steps, the first date, the bank and the description.
    charges::debit::resetPlanForDialog(s.Plan);
    EXPECT_EQ(s.Plan.InstalmentCount, 0);
    EXPECT_EQ(s.Plan.MonthStep, 0);
    EXPECT_EQ(s.Plan.DayStep, 0);
    EXPECT_FALSE(s.Plan.FirstDate.isValid());
    EXPECT_TRUE(s.Plan.PlanBankNo.isEmpty());
    EXPECT_TRUE(s.Plan.PlanDescription.isEmpty());
    // The rest keeps what the last plan left.
    EXPECT_EQ(s.Plan.CurrencyCode, "$");
    EXPECT_EQ(s.Plan.PlanGroup, "Tam Gün");
    EXPECT_EQ(s.Plan.PlanClass, "Papatyalar");
    EXPECT_DOUBLE_EQ(s.Plan.InstalmentAmount, 1234.5679);
}

}  // namespace

namespace {

// A grid whose cells look something up as they are written, as the staging and invoice grids do.
class LookingUpModel : public charges::debit::EntryTableModel {
public:
    LookingUpModel(shell::RecordLogic &logic) : EntryTableModel(logic, columns(), nullptr) {}
    // It is static because the constructor passes the list to the base class before the model
    // itself exists; the local static keeps one list alive for the whole run.
    static const QList<Column> &columns()
    {
        static const QList<Column> c{{"GRUPAD", "Grup Adı"}};
        return c;
    }

protected:
    // Throws for any cell and value, so setData cannot end in a stored value.
    void writeCell(const QString &, const QVariant &) override { throw db::DbError(QStringLiteral("Sunucu ile bağlantı koptu.")); }
};

}  // namespace

TEST_F(DebitFixture, ADatabaseErrorWritingAnEntryCellIsToldAndTheCellRefused)
{
    seed::row(db->conn(), "GRUPTANIM", {{"SIRA", 1}, {"GRUPAD", "Papatyalar"}});
    db->conn().commit();
    shell::RecordLogic logic(db->conn(), prompt, {"GRUPTANIM", "SIRA", {}, {}, {}, {}, shell::RecordVariant::Plain, {}});
    logic.open();
    LookingUpModel model(logic);
    // Starts as true, so the false checked below must come from setData.
    bool written = true;
    // Views call setData from event handling, where Qt does not expect exceptions to pass through.
    // The model therefore has to catch the DbError, show its text through the prompt and return
    // false.
    EXPECT_NO_THROW(written = model.setData(model.index(0, 0), "Lale", Qt::EditRole));
    EXPECT_FALSE(written);
    EXPECT_EQ(prompt.shown, QStringList{"error: Sunucu ile bağlantı koptu."});
}
