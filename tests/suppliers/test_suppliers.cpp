// Supplier accounts on a real database: the card's numbering and checks, the totals and what
// counts as paid, the refused delete, the hand-over, the search, debts, the balance list and the
// statement.
#include "fixture.h"
#include "reports/catalogue.h"
#include "suppliers/supplierlogic.h"
#include "suppliers/supplierprint.h"

using namespace suppliers;
using State = shell::RecordLogic::State;

TEST_F(SupplierTest, ANewSupplierInAnEmptyTableGetsKeyAndCodeOne)
{
    SupplierCardLogic card(conn(), prompt);
    card.load();
    // Loading an empty table opens straight on a new card, with key and code already proposed, so
    // the name is all that is left to fill in.
    ASSERT_EQ(card.state(), State::Insert);
    EXPECT_EQ(card.value("BLRSKODU").toInt(), 1);
    EXPECT_EQ(card.value("CARIKODU").toString(), "1");
    card.setValue("UNVANI", "Öz Gıda Ltd.");
    ASSERT_TRUE(card.save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI WHERE BLRSKODU = 1 AND CARIKODU = '1'"), 1);
    card.newSupplier();
    // The proposal moves on once 1 is stored.
    EXPECT_EQ(card.value("CARIKODU").toString(), "2");
}

TEST_F(SupplierTest, ACardNeedsItsCodeAndName)
{
    SupplierCardLogic card(conn(), prompt);
    card.load();
    // Some other field is filled, so the card counts as changed, but UNVANI is still missing. The
    // second attempt has the name and lacks the code: either gap alone refuses the save.
    card.setValue("ADI", "Ali");
    EXPECT_FALSE(card.save());
    card.setValue("UNVANI", "Fırın");
    card.setValue("CARIKODU", QString());
    EXPECT_FALSE(card.save());
    EXPECT_EQ(prompt.count("message: " + MissingCodeOrNameMessage), 2);
    // A refused save leaves the card in Insert with its values, so the user can complete it and
    // try again.
    EXPECT_EQ(card.state(), State::Insert);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI"), 0);

    // Moving off the card is refused as saving is: it once stored the card without its name.
    card.setValue("CARIKODU", "7");
    card.setValue("UNVANI", QString());
    // Stored beside the open card to give moveTo(0) a row to go to. It is the one row counted
    // below; a second would be the nameless card.
    addSupplier(9, "9", "Kırtasiyeci");
    EXPECT_FALSE(card.moveTo(0));
    EXPECT_EQ(prompt.count("message: " + MissingCodeOrNameMessage), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI"), 1);
    // A new card left untouched (only its proposed code) is dropped, neither stored nor refused.
    card.discard();
    card.open(false);
    card.newSupplier();
    // One above the 9 in the table, not the number of rows plus one, which would be 2.
    EXPECT_EQ(card.value("CARIKODU").toString(), "10");
    EXPECT_TRUE(card.moveTo(0));
    // Still 3, so the move gave no new refusal.
    EXPECT_EQ(prompt.count("message: " + MissingCodeOrNameMessage), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI"), 1);
}

TEST_F(SupplierTest, OnlyPaidGeneralRowsOfTheSupplierCountAsPaid)
{
    addSupplier(1, "1", "Kırtasiyeci");
    addSupplier(2, "2", "Fırın");
    SupplierCardLogic card(conn(), prompt);
    card.load();
    // Without debts and payments the panels are empty.
    SupplierTotals t = card.totals();
    // Null and not 0: "nothing recorded" is kept apart from a balance of zero, and totalText turns
    // it into an empty text.
    EXPECT_TRUE(t.debt.isNull() && t.paid.isNull() && t.remaining.isNull());
    EXPECT_EQ(totalText(t.remaining), "");

    addDebt(1, 1234.5);
    addDebt(1, 100);
    // Another supplier's debt, which must stay out: 1234.5 + 100 gives 1334.5.
    addDebt(2, 9999);
    addExpense(1, "1", 300);
    addExpense(2, "1", 50, "Ödenmedi");
    addExpense(3, "1", 70, "Beklemede");
    addExpense(4, "1", 80, "Ödendi", 5);  // a student's row with the same CARINO
    addExpense(5, "2", 90);
    // Of the rows tagged "1" only the 300 counts. The 50 and the 70 are not in state "Ödendi", and
    // the 80 has a kartid other than 0. The remainder is 1334.5 - 300 = 1034.5; counting all four
    // would give 834.5.
    t = supplierTotals(conn(), "1");
    EXPECT_DOUBLE_EQ(t.debt.toDouble(), 1334.5);
    EXPECT_DOUBLE_EQ(t.paid.toDouble(), 300);
    EXPECT_DOUBLE_EQ(t.remaining.toDouble(), 1034.5);
    EXPECT_EQ(totalText(t.debt), "1.334,50 TL");

    // Overpaid: the balance is negative and shown with its sign.
    addExpense(6, "1", 1100);
    // Paid is now 300 + 1100 = 1400, and 1334.5 - 1400 = -65.5.
    t = supplierTotals(conn(), "1");
    EXPECT_DOUBLE_EQ(t.remaining.toDouble(), -65.5);
    EXPECT_EQ(totalText(t.remaining), "-65,50 TL");
    // Paid rows without any debt still give a balance.
    addSupplier(3, "3", "Nalbur");
    addExpense(7, "3", 10);
    // A missing debt counts as 0 as soon as there is a payment: 0 - 10 = -10.
    EXPECT_DOUBLE_EQ(supplierTotals(conn(), "3").remaining.toDouble(), -10);
}

TEST_F(SupplierTest, ASupplierWithDebtsOrPaymentsIsNotDeleted)
{
    addSupplier(1, "1", "Kırtasiyeci");
    addSupplier(2, "2", "Fırın");
    addSupplier(3, "3", "Nalbur");
    addDebt(1, 10);
    addExpense(1, "2", 10, "Ödenmedi");  // any general row of the supplier keeps it
    SupplierCardLogic card(conn(), prompt);
    card.load();
    // Supplier 1 is held by a debt, supplier 2 by an unpaid expense. The check is wider than the
    // totals, which leave unpaid rows out.
    for (int key : {1, 2}) {
        SCOPED_TRACE(key);
        // The key goes in as a double, as addSupplier stores it.
        ASSERT_TRUE(card.moveToValue("BLRSKODU", double(key)));
        // Cleared on each pass, so that the whole list can be compared with the one refusal.
        prompt.shown.clear();
        EXPECT_FALSE(card.deleteSupplier());
        EXPECT_EQ(prompt.shown, QStringList({"message: " + StillHasRowsMessage}));
    }
    ASSERT_TRUE(card.moveToValue("BLRSKODU", 3.0));
    EXPECT_TRUE(card.deleteSupplier());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI"), 2);
}

TEST_F(SupplierTest, TheHandOverNamesTheSupplierAndIsClearedAfterwards)
{
    // Key 7 and code "F-7" differ on purpose: the session's SupplierCode receives the key as text,
    // "7", and not the code.
    addSupplier(7, "F-7", "Kırtasiyeci");
    SupplierCardLogic card(conn(), prompt);
    card.load();
    // A student left over from earlier work. The hand-over resets it to "0", so the session does
    // not name a student and a supplier together.
    session.CurrentStudentId = "12";
    ASSERT_TRUE(card.handOver(session));
    EXPECT_EQ(session.SupplierCode, "7");
    EXPECT_EQ(session.SupplierName, "Kırtasiyeci");
    EXPECT_EQ(session.CurrentStudentId, "0");
    SupplierCardLogic::endHandOver(session);
    EXPECT_TRUE(session.SupplierCode.isEmpty());
    // "Firma Arama" returned another key: the card with that key is shown.
    addSupplier(9, "A-9", "Fırın");
    ASSERT_TRUE(card.showSupplier(9));
    EXPECT_EQ(card.value("UNVANI").toString(), "Fırın");
    // 0 is what the search dialog gives when it is closed without a choice; it finds no card and
    // is refused.
    EXPECT_FALSE(card.showSupplier(0));
    // A card not saved yet hands nothing over.
    card.newSupplier();
    // The false return tells the caller to stop, and the session stays as endHandOver left it.
    EXPECT_FALSE(card.handOver(session));
    EXPECT_TRUE(session.SupplierCode.isEmpty());
}

TEST_F(SupplierTest, SearchFindsNamesContainingTheTextWhateverTheCase)
{
    // The codes run 2, 1, 3 against the keys 1, 2, 3, so a list in code order cannot be mistaken
    // for one in key order.
    addSupplier(1, "2", "ÇİÇEKÇİ IŞIK Ltd.");
    addSupplier(2, "1", "Kırtasiye Dünyası");
    addSupplier(3, "3", "100% Temizlik");
    // Gives the keys in the order of the result, so the comparisons check the sorting as well as
    // the matches.
    auto keys = [&](const QString &text) {
        QStringList out;
        for (const QVariantMap &r : searchSuppliers(conn(), text))
            out << supplierKeyText(r.value("BLRSKODU"));
        return out;
    };
    EXPECT_EQ(keys(""), QStringList({"2", "1", "3"}));  // every supplier by CARIKODU
    EXPECT_EQ(keys("çiçek"), QStringList({"1"}));
    EXPECT_EQ(keys("ışık"), QStringList({"1"}));
    EXPECT_EQ(keys("KIRTASİYE"), QStringList({"2"}));
    EXPECT_EQ(keys("0%"), QStringList({"3"}));  // taken literally
    // As a wildcard this would return all three suppliers; only "100% Temizlik" contains the sign.
    EXPECT_EQ(keys("%"), QStringList({"3"}));
    // Quote and condition are searched for as plain text, and no name contains them.
    EXPECT_EQ(keys("' OR 1=1 --"), QStringList());
    EXPECT_EQ(keys("日本"), QStringList());  // outside the code page: nothing, no error
    EXPECT_EQ(keys(QString(81, QChar(u'ş'))), QStringList());  // longer than any name: nothing, no error
}

TEST_F(SupplierTest, DebtEntryCarriesTheSupplierAndNeedsAName)
{
    addSupplier(4, "4", "Kırtasiyeci");
    addDebt(5, 10);  // another supplier's
    SupplierDebtsLogic debts(conn(), prompt, SupplierDebtsLogic::Screen::DebtEntry, "4", {{"UNVANI", "Kırtasiyeci"}});
    debts.load();
    EXPECT_EQ(debts.rowCount(), 0);
    debts.newRecord();
    // The same key twice, as a number in BILKOD and as text in CARINO. The name comes from the map
    // handed to the constructor.
    EXPECT_EQ(debts.value("BILKOD").toInt(), 4);
    EXPECT_EQ(debts.value("CARINO").toString(), "4");
    EXPECT_EQ(debts.value("UNVANI").toString(), "Kırtasiyeci");
    EXPECT_EQ(debts.value("TUTARTUR").toString(), "TL");
    EXPECT_EQ(debts.value("ISLEMTURU").toString(), "Nakit");
    EXPECT_EQ(debts.value("ISLEMTAR").toDate(), QDate::currentDate());
    debts.setValue("TUTAR", 250.0);
    // An amount alone is not enough. The refusal covers saving and moving alike, and the single
    // row counted below is the other supplier's.
    EXPECT_FALSE(debts.save());
    EXPECT_EQ(prompt.shown.last(), "message: " + MissingDebtNameMessage);
    EXPECT_FALSE(debts.last());  // nor may it be left without a name
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIKART"), 1);
    debts.chooseName("Kırtasiye");
    ASSERT_TRUE(debts.save());
    EXPECT_EQ(prompt.shown.last(), "information: " + DebtSavedMessage);
    EXPECT_DOUBLE_EQ(supplierTotals(conn(), "4").debt.toDouble(), 250);

    // The card's tab follows the card it is shown for.
    SupplierDebtsLogic tab(conn(), prompt, SupplierDebtsLogic::Screen::CardTab, QString());
    tab.load();
    EXPECT_EQ(tab.rowCount(), 0);
    ASSERT_TRUE(tab.showSupplier("5", {{"UNVANI", "Fırın"}, {"ADI", "Ali"}}));
    EXPECT_EQ(tab.rowCount(), 1);
    tab.newRecord();
    // The card's ADI arrives in the debt's column AD.
    EXPECT_EQ(tab.value("AD").toString(), "Ali");
    EXPECT_EQ(tab.value("CARINO").toString(), "5");
}

TEST_F(SupplierTest, TheBalanceListIsRebuiltWholeEachRun)
{
    // Added first but with code "B", so it must come second: the list follows CARIKODU, and SIRA
    // numbers the lines in that order.
    addSupplier(2, "B", "Fırın", {{"ADI", "Ali"}, {"SOYADI", "Yılmaz"}});
    addSupplier(1, "A", "Kırtasiyeci");
    addDebt(1, 500);
    addExpense(1, "1", 200);
    // The second run must replace the lines of the first; if it added to them, CARIDURUM would
    // hold 4 rows instead of 2.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const reports::Dataset lines = rebuildBalanceList(conn());
        ASSERT_EQ(lines.rowCount(), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM CARIDURUM"), 2);
        auto at = [&](int row, const char *column) { return lines.value(row, lines.columnIndex(column)); };
        EXPECT_EQ(at(0, "CARIKODU").toString(), "A");
        EXPECT_DOUBLE_EQ(at(0, "BORC").toDouble(), 500);
        EXPECT_DOUBLE_EQ(at(0, "ODENEN").toDouble(), 200);
        EXPECT_DOUBLE_EQ(at(0, "KALAN").toDouble(), 300);
        // A supplier without debts and payments has 0, 0, 0.
        EXPECT_EQ(at(1, "SIRA").toInt(), 2);
        EXPECT_EQ(at(1, "AD").toString(), "Ali");
        for (const char *c : {"BORC", "ODENEN", "KALAN"}) {
            EXPECT_FALSE(at(1, c).isNull()) << c;
            EXPECT_DOUBLE_EQ(at(1, c).toDouble(), 0) << c;
        }
    }
}

TEST_F(SupplierTest, ThePrintsComeFromTheCatalogue)
{
    // buildReport finds reports by name, so they have to be registered first.
    reports::registerProgramReports();
    const reports::BuildContext ctx{conn(), db->dir(), "1", "admin", QDateTime::currentDateTime()};
    using Status = reports::BuildResult::Status;
    // With no supplier stored there is nothing to list, which is a status of its own.
    EXPECT_EQ(reports::buildReport(BalanceListReport, ctx, {}).status, Status::Nothing);
    addSupplier(1, "1", "Kırtasiyeci");
    addDebt(1, 500);
    addExpense(1, "1", 200);
    EXPECT_EQ(reports::buildReport(BalanceListReport, ctx, {}).status, Status::Ready);
    reports::Filters f;
    f.set(SupplierFilter, "1");
    const reports::BuildResult statement = reports::buildReport(StatementReport, ctx, f);
    // The report is dereferenced below, so anything but Ready has to end the test here, with the
    // builder's message.
    ASSERT_EQ(statement.status, Status::Ready) << statement.message.toStdString();
    const reports::Dataset *card = statement.report->dataset("firma");
    // 500 owed less 200 paid. The statement has three datasets: the supplier with its totals, its
    // debts and its payments.
    EXPECT_DOUBLE_EQ(card->value(0, card->columnIndex("KALAN")).toDouble(), 300);
    EXPECT_EQ(statement.report->dataset("borc")->rowCount(), 1);
    EXPECT_EQ(statement.report->dataset("odeme")->rowCount(), 1);
    // No supplier has key 9, so the filter yields Nothing and not an empty statement.
    f.set(SupplierFilter, "9");
    EXPECT_EQ(reports::buildReport(StatementReport, ctx, f).status, Status::Nothing);
}

TEST_F(SupplierTest, SupplierGroupsAreNumberedAmongThemselves)
{
    seed::row(conn(), "CARIGRUP", {{"BLCGKODU", 3.0}, {"GRUP_ADI", "Gıda"}});
    conn().commit();
    SupplierGroupsLogic groups(conn(), prompt);
    groups.open();
    groups.newRecord();
    // One above the 3 already there; counting rows would give 2.
    EXPECT_EQ(groups.value("BLCGKODU").toInt(), 4);
    groups.setValue("GRUP_ADI", "Kırtasiye");
    ASSERT_TRUE(groups.save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIGRUP"), 2);
}
