// General expense and income entry on a real database: numbering, defaults, the amount, the bank
// movement written once and kept with its row, supplier mode, and the vouchers.
#include "books/expenses/groups.h"
#include "books/expenses/vouchers.h"
#include "db/query.h"
#include "fixture.h"
#include "reports/catalogue.h"

using books::expenses::GeneralEntryLogic;
using books::expenses::GeneralKind;
using State = shell::RecordLogic::State;

namespace {

// Drives GeneralEntryLogic for expenses (BORC) and income (ODEME) and reads the tables back to see
// what was really stored. The usual path is open(), newEntry() for an expense, choosing a type and
// perhaps a bank, setting the price fields, then saveEntry(), which also writes or updates the
// bank movement in BANKAHAREKET. General rows are those with KARTID 0; student rows share the
// tables and must stay out of lists and numbering. The last cases build vouchers from stored rows
// and edit the two group lists.
const QString Withdrawals = "SELECT COUNT(*) FROM BANKAHAREKET WHERE ISLEMTIPI = 'Çıkış'";
const QString Deposits = "SELECT COUNT(*) FROM BANKAHAREKET WHERE ISLEMTIPI = 'Giriş'";

}  // namespace

// The next number is the highest SIRA among rows with KARTID 0 plus one: 11 gives 12. Counting the
// rows of student 7 as well would give 41.
TEST_F(GeneralTest, ANewExpenseIsStoredAtOnceAndNumberedAmongGeneralRows)
{
    // Student debits run far ahead; a general expense and a student debit may share SIRA 12.
    seed::debit(conn(), 12, 7, 100.0);
    seed::debit(conn(), 40, 7, 100.0);
    seed::debit(conn(), 11, 0, 50.0, {{"ISLEMTAR", QDate(2026, 1, 5)}});
    conn().commit();
    auto logic = open(GeneralKind::Expense);
    ASSERT_TRUE(logic->newEntry());
    // An expense is inserted by newEntry() itself, so the record is already back in Browse and the
    // count below finds it without a save.
    EXPECT_EQ(logic->state(), State::Browse);
    EXPECT_EQ(logic->value("SIRA").toInt(), 12);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC WHERE KARTID = 0 AND SIRA = 12"), 1);
    EXPECT_EQ(logic->value("KARTID").toInt(), 0);
    EXPECT_EQ(logic->value("ISLEMTAR").toDate(), QDate::currentDate());
    EXPECT_EQ(logic->value("VADETAR").toDate(), QDate::currentDate());
    EXPECT_EQ(logic->value("HIZMETTUR").toString(), "Fatura");
    EXPECT_EQ(logic->value("ISLEMTUR").toString(), "Nakit");
    EXPECT_EQ(logic->value("ODEMETIPI").toString(), "Nakit");
    EXPECT_EQ(logic->value("ODEME").toString(), "Ödendi");
    EXPECT_EQ(logic->value("PARABIRIMI").toString(), "TL");
    EXPECT_EQ(logic->value("ISLEMTIPI").toString(), "Genel Gider Masraf Girişi");
    EXPECT_EQ(logic->value("KULLANICI").toString(), "Sekreter");
    EXPECT_EQ(logic->value("TUR").toString(), "Borç");
    EXPECT_TRUE(logic->value("GRUP").isNull());
    EXPECT_EQ(logic->rowCount(), 2);  // the student's debits are not on this screen
}

TEST_F(GeneralTest, AnExpenseWithoutTypeIsNotSaved)
{
    auto logic = open(GeneralKind::Expense);
    ASSERT_TRUE(logic->newEntry());
    logic->setValue("ACIKLAMA", "Toner");
    // Clearing just before the save keeps messages of earlier steps out of the exact comparison
    // below. The other cases do the same.
    prompt.shown.clear();
    EXPECT_FALSE(logic->saveEntry());
    EXPECT_EQ(prompt.shown, QStringList({"message: Masraf Adı alanı boş geçilmemelidir."}));
    // The row from newEntry() is still in the table, but the refused save has not written the
    // description to it.
    EXPECT_TRUE(scalar("SELECT ACIKLAMA FROM BORC WHERE KARTID = 0").isNull());
}

TEST_F(GeneralTest, TheAmountFollowsEveryInputOfTheRule)
{
    auto logic = open(GeneralKind::Expense);
    ASSERT_TRUE(logic->newEntry());
    logic->setValue("PARABIRIMI", "$");
    logic->setValue("FIYATI", 10.0);
    logic->setValue("KDV", 18);
    // A foreign row without a rate has no amount yet, rather than one computed from nothing.
    EXPECT_TRUE(logic->value("TUTAR").isNull());
    logic->setValue("KUR", 30.0);
    // 10 plus 18 percent is 11.80, times 30 gives 354. With the rate at 31 the same price gives
    // 365.80.
    EXPECT_DOUBLE_EQ(logic->value("TUTAR").toDouble(), 354);
    logic->setValue("KUR", 31.0);  // only the rate changed
    EXPECT_DOUBLE_EQ(logic->value("TUTAR").toDouble(), 365.8);
    logic->setValue("PARABIRIMI", "TL");  // back to TL: the rate drops out
    EXPECT_DOUBLE_EQ(logic->value("TUTAR").toDouble(), 11.8);
    // A discount equal to the VAT cancels it, since both are taken from the price: 10 + 1.80 -
    // 1.80 = 10.
    logic->setValue("ISKONTO", 18);
    EXPECT_DOUBLE_EQ(logic->value("TUTAR").toDouble(), 10);
}

TEST_F(GeneralTest, AForeignRowWithoutRateIsRefused)
{
    auto logic = open(GeneralKind::Expense);
    ASSERT_TRUE(logic->newEntry());
    // The type is chosen first so that the save gets past the type check and the missing rate is
    // what stops it.
    logic->chooseType(typeIndex(*logic, "K1"));
    logic->setValue("PARABIRIMI", "€");
    logic->setValue("FIYATI", 10.0);
    prompt.shown.clear();
    EXPECT_FALSE(logic->saveEntry());
    EXPECT_EQ(prompt.shown, QStringList({"message: " + GeneralEntryLogic::rateMissingMessage()}));
    EXPECT_TRUE(scalar("SELECT FIYATI FROM BORC WHERE KARTID = 0").isNull());
}

// Moving to another row stored a saved row turned foreign without its rate: the amount became
// empty, in the row and in its bank movement. The type is still asked for by "Kaydet" alone.
TEST_F(GeneralTest, MovingOffAForeignRowWithoutRateIsRefusedToo)
{
    auto logic = open(GeneralKind::Expense);
    ASSERT_TRUE(logic->newEntry());
    logic->chooseType(typeIndex(*logic, "K1"));
    logic->chooseBank(0);
    logic->setValue("FIYATI", 1000.0);
    logic->setValue("KDV", 18);
    ASSERT_TRUE(logic->saveEntry());
    // moveTo() needs another row to go to. Leaving this one for row 0 succeeds although it has no
    // type, because moving does not ask for one.
    ASSERT_TRUE(logic->newEntry());  // a second row, without a type, left as it is
    EXPECT_TRUE(logic->moveTo(0));
    logic->setValue("PARABIRIMI", "$");
    prompt.shown.clear();
    // The refusal must come before anything is written: the stored row and its bank movement both
    // keep the 1180 of the TL save.
    EXPECT_FALSE(logic->moveTo(1));
    EXPECT_EQ(prompt.shown, QStringList({"message: " + GeneralEntryLogic::rateMissingMessage()}));
    // The type code picks out the first row, as the second general row was left without one.
    EXPECT_DOUBLE_EQ(scalar("SELECT TUTAR FROM BORC WHERE KARTID = 0 AND ODEMETURU = 'K1'").toDouble(), 1180);
    EXPECT_DOUBLE_EQ(scalar("SELECT ALACAKTUTAR FROM BANKAHAREKET").toDouble(), 1180);
    logic->setValue("KUR", 30.0);
    EXPECT_TRUE(logic->moveTo(1));
    // Once the rate is given the same move stores the row: 1000 plus 18 percent is 1180, times 30
    // gives 35400.
    EXPECT_DOUBLE_EQ(scalar("SELECT TUTAR FROM BORC WHERE KARTID = 0 AND ODEMETURU = 'K1'").toDouble(), 35400);
}

TEST_F(GeneralTest, SavingWithABankWritesOneWithdrawalLinkedToTheRow)
{
    auto logic = open(GeneralKind::Expense);
    ASSERT_TRUE(logic->newEntry());
    logic->chooseType(typeIndex(*logic, "K1"));
    EXPECT_EQ(logic->value("ODEMEAD").toString(), "Kırtasiye");
    // Choosing a bank also switches ISLEMTUR from its default "Nakit" to "Banka" and fills in the
    // bank's name.
    logic->chooseBank(0);
    EXPECT_EQ(logic->value("ISLEMTUR").toString(), "Banka");
    EXPECT_EQ(logic->value("BANKAAD").toString(), "Ziraat");
    logic->setValue("FIYATI", 1000.0);
    logic->setValue("KDV", 18);
    prompt.shown.clear();
    ASSERT_TRUE(logic->saveEntry());
    EXPECT_EQ(prompt.shown, QStringList({"information: Masraf Bilgileri Kayıt Edildi"}));
    ASSERT_TRUE(logic->saveEntry());  // a second "Kaydet" writes no second movement
    ASSERT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET"), 1);
    db::Query m(conn(), "SELECT SIRA, ODETAR, KARTID, BANKANO, ISLEMTIPI, ACIKLAMA, ADSOYAD, ALACAKTUTAR, BORCTUTAR "
                        "FROM BANKAHAREKET");
    m.exec();
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value("ODETAR").toDate(), QDate::currentDate());
    EXPECT_EQ(m.value("KARTID").toInt(), 0);
    EXPECT_EQ(m.value("BANKANO").toString(), "B1");
    EXPECT_EQ(m.value("ISLEMTIPI").toString(), "Çıkış");
    // The movement is described by the name of the row's type, not by the row's own ACIKLAMA,
    // which this case leaves unset.
    EXPECT_EQ(m.value("ACIKLAMA").toString(), "Kırtasiye");
    EXPECT_EQ(m.value("ADSOYAD").toString(), "GENEL ÖDEME");
    // Money going out is written to ALACAKTUTAR and BORCTUTAR stays null. The income case below
    // has its amount in BORCTUTAR.
    EXPECT_DOUBLE_EQ(m.value("ALACAKTUTAR").toDouble(), 1180);
    EXPECT_TRUE(m.value("BORCTUTAR").isNull());
    // ODEDI marks the movement as written, and KEFILAD holds its SIRA as text. Together they let
    // later saves update that movement instead of adding another.
    EXPECT_EQ(logic->value("ODEDI").toInt(), 1);
    EXPECT_EQ(logic->value("KEFILAD").toString(), m.value("SIRA").toString());
}

TEST_F(GeneralTest, TheLinkedMovementFollowsItsRowAndGoesWithIt)
{
    // Someone else's movement that happens to share the numbers must never be touched.
    seed::row(conn(), "BANKAHAREKET", {{"SIRA", 1}, {"BANKANO", "B1"}, {"ISLEMTIPI", "Giriş"}, {"KARTID", 0}, {"BORCTUTAR", 5.0}});
    conn().commit();
    auto logic = open(GeneralKind::Expense);
    ASSERT_TRUE(logic->newEntry());
    logic->chooseType(typeIndex(*logic, "K1"));
    logic->chooseBank(0);
    logic->setValue("FIYATI", 100.0);
    ASSERT_TRUE(logic->saveEntry());
    logic->setValue("FIYATI", 250.0);
    ASSERT_TRUE(logic->saveEntry());
    // The second save changes the linked withdrawal in place: the amount goes from 100 to 250 and
    // the count stays at one.
    EXPECT_DOUBLE_EQ(scalar("SELECT ALACAKTUTAR FROM BANKAHAREKET WHERE ISLEMTIPI = 'Çıkış'").toDouble(), 250);
    EXPECT_EQ(count(Withdrawals), 1);

    prompt.answers = {true};
    ASSERT_TRUE(logic->deleteEntry());
    EXPECT_EQ(count(Withdrawals), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BORC"), 0);
    // The seeded deposit has the same bank and KARTID 0 as the deleted row, so its survival shows
    // that the delete goes by the link and not by these shared values.
    EXPECT_EQ(count(Deposits), 1);
}

TEST_F(GeneralTest, ARowNoLongerPaidByBankTakesItsMovementAway)
{
    auto logic = open(GeneralKind::Expense);
    ASSERT_TRUE(logic->newEntry());
    logic->chooseType(typeIndex(*logic, "K1"));
    logic->chooseBank(0);
    logic->setValue("FIYATI", 100.0);
    ASSERT_TRUE(logic->saveEntry());
    // Emptying the bank code ends the bank payment. The next save deletes the withdrawal and
    // clears ODEDI, without which the row would still count as having its movement.
    logic->setValue("BANKNO", QString());
    ASSERT_TRUE(logic->saveEntry());
    EXPECT_EQ(count(Withdrawals), 0);
    EXPECT_TRUE(logic->value("ODEDI").isNull());
    // Choosing a bank again writes a new movement.
    logic->chooseBank(0);
    ASSERT_TRUE(logic->saveEntry());
    EXPECT_EQ(count(Withdrawals), 1);
}

TEST_F(GeneralTest, AnOlderRowWithoutLinkKeepsItsMovementAndSaysSo)
{
    // ODEDI says that a movement was written, but there is no KEFILAD to say which. Movement 8
    // matches by bank and amount, which is not taken as proof that it belongs to this row.
    seed::debit(conn(), 3, 0, 100.0, {{"ODEMETURU", "K1"}, {"BANKNO", "B1"}, {"ODEDI", 1}, {"PARABIRIMI", "TL"}, {"FIYATI", 100.0}});
    seed::row(conn(), "BANKAHAREKET", {{"SIRA", 8}, {"BANKANO", "B1"}, {"ISLEMTIPI", "Çıkış"}, {"KARTID", 0}, {"ALACAKTUTAR", 100.0}});
    conn().commit();
    auto logic = open(GeneralKind::Expense);
    logic->setValue("FIYATI", 120.0);
    prompt.shown.clear();
    ASSERT_TRUE(logic->saveEntry());
    // The save itself succeeds with the new price of 120. The notice about the untouched movement
    // comes before the usual confirmation.
    EXPECT_EQ(prompt.shown, QStringList({"information: " + GeneralEntryLogic::movementKeptMessage(),
                                         "information: Masraf Bilgileri Kayıt Edildi"}));
    EXPECT_DOUBLE_EQ(scalar("SELECT ALACAKTUTAR FROM BANKAHAREKET").toDouble(), 100);
    prompt.shown.clear();
    // Deleting works the same way: the row may go, the unlinked withdrawal stays, and the last
    // message tells the user so.
    ASSERT_TRUE(logic->deleteEntry());
    EXPECT_EQ(prompt.shown.last(), "information: " + GeneralEntryLogic::movementNotDeletedMessage());
    EXPECT_EQ(count(Withdrawals), 1);
}

TEST_F(GeneralTest, SupplierModeShowsAndAddsOnlyThatSuppliersRows)
{
    seed::debit(conn(), 1, 0, 10.0, {{"CARINO", "4"}, {"GRUP", "Kırtasiyeci"}});
    seed::debit(conn(), 2, 0, 20.0, {{"CARINO", "5"}, {"GRUP", "Fırın"}});
    seed::debit(conn(), 3, 0, 30.0);
    seed::debit(conn(), 4, 9, 40.0, {{"CARINO", "4"}});  // a student's row is never a supplier's
    conn().commit();
    // The supplier is put in the session before open(), because the logic takes its mode from
    // there when it is built and loaded.
    session.SupplierCode = "4";
    session.SupplierName = "Kırtasiyeci";
    auto logic = open(GeneralKind::Expense);
    EXPECT_TRUE(logic->supplierMode());
    EXPECT_EQ(logic->title(), "Firme Ödeme Girişi");
    EXPECT_EQ(logic->rowCount(), 1);
    ASSERT_TRUE(logic->newEntry());
    EXPECT_EQ(logic->rowCount(), 2);
    // The supplier filter narrows the list but not the numbering. Supplier 4 has only row 1, and
    // counting from that would give 2, which supplier 5 already uses.
    EXPECT_EQ(logic->value("SIRA").toInt(), 4);  // general rows 1 to 3; the student's 4 does not count
    EXPECT_EQ(logic->value("GRUP").toString(), "Kırtasiyeci");
    EXPECT_EQ(logic->value("CARINO").toString(), "4");
    // The supplier cannot be changed from here.
    logic->chooseSupplier(0);
    EXPECT_EQ(logic->value("CARINO").toString(), "4");

    session.SupplierCode.clear();
    auto general = open(GeneralKind::Expense);
    EXPECT_FALSE(general->supplierMode());
    EXPECT_EQ(general->title(), "Genel Gider Masraf Girişi");
    // Without a supplier the list holds the three seeded general rows and the new one. The
    // student's row stays out although it carries a supplier code.
    EXPECT_EQ(general->rowCount(), 4);
}

TEST_F(GeneralTest, IncomeStartsInInsertModeAndIsStoredBeforeItsTypeCheck)
{
    auto logic = open(GeneralKind::Income);
    // No newEntry() is called here: on an empty list load() alone leaves income in Insert with its
    // defaults filled in, while an expense list simply stays empty.
    ASSERT_EQ(logic->state(), State::Insert);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(logic->value("ODEMETARIHI").toDate(), today);
    // Income falls due on the 15th of the current month, even when that day has passed, whereas an
    // expense is due on the day of entry.
    EXPECT_EQ(logic->value("VADETAR").toDate(), QDate(today.year(), today.month(), 15));
    EXPECT_EQ(logic->value("TUR").toString(), "Alacak");
    EXPECT_EQ(logic->value("ISLEMTIPI").toString(), "Genel Gelir Girişi");
    EXPECT_EQ(logic->value("ORAN").toInt(), 2);  // 2.5 to the even neighbour
    EXPECT_TRUE(logic->value("KULLANICI").isNull());
    EXPECT_TRUE(logic->value("HIZMETTUR").isNull());
    // Only income types are offered.
    ASSERT_EQ(logic->types().size(), 1);
    EXPECT_EQ(logic->types().first().code, "G1");

    logic->chooseBank(0);
    logic->setValue("FIYATI", 500.0);
    logic->setValue("KDV", 8);
    prompt.shown.clear();
    EXPECT_FALSE(logic->saveEntry());
    EXPECT_EQ(prompt.shown, QStringList({"message: Gelir Adı alanı boş geçilmemelidir."}));
    // The failed save has nevertheless stored the row, with 500 plus 8 percent as its amount. The
    // bank movement waits for the type, so none exists yet.
    EXPECT_DOUBLE_EQ(scalar("SELECT TUTAR FROM ODEME WHERE KARTID = 0").toDouble(), 540);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET"), 0);

    logic->chooseType(0);
    prompt.shown.clear();
    ASSERT_TRUE(logic->saveEntry());
    // Saving again with nothing changed must leave the single deposit alone, as the count below
    // checks.
    ASSERT_TRUE(logic->saveEntry());
    EXPECT_EQ(prompt.shown.first(), "information: Gelir Bilgileri Kayıt Edildi");
    EXPECT_EQ(count(Deposits), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT BORCTUTAR FROM BANKAHAREKET").toDouble(), 540);
    EXPECT_EQ(scalar("SELECT ACIKLAMA FROM BANKAHAREKET").toString(), "Kantin Geliri");

    prompt.answers = {true};
    ASSERT_TRUE(logic->deleteEntry());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET"), 0);
}

TEST_F(GeneralTest, VouchersPrintOnlyARowWithADefinedType)
{
    reports::registerProgramReports();
    seed::debit(conn(), 1, 0, 118.0, {{"ODEMETURU", "K1"}, {"ODEMEAD", "Kırtasiye"}, {"ISLEMTAR", QDate(2026, 2, 3)}});
    // The code YOK is not among the payment types that the fixture defines, so the row exists but
    // has no type to print.
    seed::debit(conn(), 2, 0, 50.0, {{"ODEMETURU", "YOK"}});
    seed::debit(conn(), 3, 6, 70.0, {{"ODEMETURU", "K1"}});  // a student's debit numbered 3
    seed::payment(conn(), 1, 0, 30.0, {{"ODEMETURU", "G1"}, {"ODEMEAD", "Kantin"}});
    conn().commit();
    const reports::BuildContext ctx{conn(), db->dir(), "1", "admin", QDateTime::currentDateTime()};
    // Builds the voucher for one row number with one or two copies and returns the result, so each
    // expectation below differs only in kind, copies and number.
    auto build = [&](GeneralKind kind, int copies, qint64 sira) {
        reports::Filters f;
        f.set(books::expenses::VoucherRowFilter, sira);
        return reports::buildReport(books::expenses::voucherReport(kind, copies), ctx, f);
    };
    using Status = reports::BuildResult::Status;
    EXPECT_EQ(build(GeneralKind::Expense, 1, 1).status, Status::Ready);
    EXPECT_EQ(build(GeneralKind::Expense, 2, 1).status, Status::Ready);
    EXPECT_EQ(build(GeneralKind::Expense, 1, 2).status, Status::Nothing);
    // Number 3 exists only as a student's debit. The voucher looks among general rows, so it finds
    // nothing rather than printing someone else's row.
    EXPECT_EQ(build(GeneralKind::Expense, 1, 3).status, Status::Nothing);
    EXPECT_EQ(build(GeneralKind::Income, 2, 1).status, Status::Ready);
    // Row numbers are looked up in the table of the kind: expenses have a row 2, income has only
    // row 1.
    EXPECT_EQ(build(GeneralKind::Income, 1, 2).status, Status::Nothing);
}

TEST_F(GeneralTest, ExpenseAndIncomeGroupsAreTwoListsOnOneScreen)
{
    seed::row(conn(), "GIDERGRUPTANIM", {{"SIRA", 4}, {"GRUPAD", "Kırtasiye"}});
    seed::row(conn(), "GELIRGRUPTANIM", {{"SIRA", 9}, {"GRUPAD", "Kantin"}});
    seed::debit(conn(), 1, 0, 10.0, {{"OZELKOD", "Kırtasiye"}});
    conn().commit();
    books::expenses::GroupsLogic expense(conn(), prompt, GeneralKind::Expense);
    expense.open();
    EXPECT_EQ(expense.title(), "Gider Grup Tanım");
    expense.newRecord();
    // Each list numbers within its own table: expenses go from 4 to 5, and income further down
    // from 9 to 10.
    EXPECT_EQ(expense.value("SIRA").toInt(), 5);
    expense.setValue("GRUPAD", "Temizlik");
    ASSERT_TRUE(expense.save());
    books::expenses::GroupsLogic income(conn(), prompt, GeneralKind::Income);
    income.open();
    EXPECT_EQ(income.title(), "Gelir Grup Tanım");
    EXPECT_EQ(income.rowCount(), 1);
    income.newRecord();
    EXPECT_EQ(income.value("SIRA").toInt(), 10);

    // The entry screens offer their own table's names; renaming a group leaves the rows as they are.
    EXPECT_EQ(open(GeneralKind::Expense)->groups(), QStringList({"Kırtasiye", "Temizlik"}));
    EXPECT_EQ(open(GeneralKind::Income)->groups(), QStringList({"Kantin"}));
    ASSERT_TRUE(expense.moveToValue("GRUPAD", "Kırtasiye"));
    expense.setValue("GRUPAD", "Büro");
    ASSERT_TRUE(expense.save());
    // BORC holds the group's name as text and not a reference to the group, so a rename does not
    // reach rows already entered.
    EXPECT_EQ(scalar("SELECT OZELKOD FROM BORC").toString(), "Kırtasiye");
}
