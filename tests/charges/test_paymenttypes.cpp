// "Ödeme Tür Tanımları" and the payment-type lookup that other screens' pickers use.
#include "ledger/paymenttypes.h"
#include "charges/paymenttypes.h"

#include "db/connection.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using charges::PaymentTypesLogic;
using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

// Drives the payment-type record logic against a fresh database, then the lookups built on the
// same table. Tests seed rows, call openScreen(), change fields with setValue() and store them
// with save(), while the state moves between Browse, Edit and Insert. What was really stored is
// read straight from the table, past the logic. FakePrompt records the messages and supplies the
// yes or no answers.
class PaymentTypes : public ::testing::Test {
protected:
    void SetUp() override { db = TestDatabase::withSchema(); }
    // The kind is a QVariant so that a test can store NULL and an empty text as different values;
    // the filter test uses both.
    void addType(int sira, const QString &code, const QString &name, const QVariant &kind)
    {
        seed::paymentType(db->conn(), sira, code, name, {{"TIPI", kind}});
        db->conn().commit();
    }
    int types() { return db->conn().scalar("SELECT COUNT(*) FROM TURTANIM").toInt(); }
    std::unique_ptr<TestDatabase> db;
    FakePrompt prompt;
};

TEST_F(PaymentTypes, AnEmptyCatalogueOpensOnANewRowOne)
{
    PaymentTypesLogic logic(db->conn(), prompt);
    logic.openScreen();
    // With no row to show, the screen starts in Insert and proposes SIRA 1.
    EXPECT_EQ(logic.state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(logic.value("SIRA").toInt(), 1);
    logic.setValue("TURAD", "1");
    logic.setValue("ACIKLAMA", "Aylık Eğitim Ücreti");
    logic.setValue("TIPI", "Gider");
    ASSERT_TRUE(logic.save());
    EXPECT_EQ(types(), 1);
    EXPECT_TRUE(prompt.shown.isEmpty());
    // The list of kinds starts with an empty entry, so a type can be left without one.
    EXPECT_EQ(PaymentTypesLogic::kinds(), QStringList({"", "Gelir", "Gider", "Sayaç"}));
}

TEST_F(PaymentTypes, DeleteAnsweredNoKeepsTheTypeAndYesDeletesItEvenWhenInUse)
{
    addType(1, "1", "Aylık Eğitim Ücreti", "Gider");
    addType(2, "2", "Yemek", "Gider");
    // A debit that uses code 2 makes this a type in use.
    seed::debit(db->conn(), 1, 1, 1500, {{"ODEMETURU", "2"}});
    db->conn().commit();
    PaymentTypesLogic logic(db->conn(), prompt);
    logic.openScreen();
    ASSERT_EQ(logic.value("TURAD").toString(), "2");  // the last type is shown
    // Answers are taken in order: the first delete is declined, the second confirmed.
    prompt.answers = {false, true};
    EXPECT_FALSE(logic.deleteRecord());
    EXPECT_EQ(types(), 2);
    ASSERT_TRUE(logic.deleteRecord());
    // The question is the same both times, although a debit still carries the code.
    EXPECT_EQ(prompt.count("confirm: Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?"), 2);
    EXPECT_EQ(types(), 1);
    EXPECT_EQ(db->conn().scalar("SELECT ODEMETURU FROM BORC WHERE SIRA = 1").toString(), "2");  // the debit keeps its code
    // The code left on the debit no longer leads to a type, so callers of the lookup must cope
    // with an empty result.
    EXPECT_FALSE(ledger::findPaymentType(db->conn(), "2").has_value());
}

TEST_F(PaymentTypes, ChoosingAnAccountEditsTheRowButStoresNothingUntilSaved)
{
    addType(1, "1", "Aylık Eğitim Ücreti", "Gider");
    PaymentTypesLogic logic(db->conn(), prompt);
    logic.openScreen();
    EXPECT_TRUE(logic.accounts().isEmpty());
    ASSERT_TRUE(logic.loadChart());  // "Hesapları Aktar": no question, no message
    EXPECT_TRUE(prompt.shown.isEmpty());
    ASSERT_EQ(logic.accounts().size(), 547);
    // Loading the chart leaves the record in Browse, so the Edit state below comes from
    // chooseAccount() alone.
    ASSERT_EQ(logic.state(), shell::RecordLogic::State::Browse);

    // The chart is in text order, "1", "10", "100", "100.01", which puts this account at index 3.
    const int at = 3;  // "100.01"
    logic.chooseAccount(at);
    EXPECT_EQ(logic.state(), shell::RecordLogic::State::Edit);
    EXPECT_EQ(logic.value("HESAPKODU").toString(), logic.accounts()[at].code);
    EXPECT_EQ(logic.value("HESAPADI").toString(), logic.accounts()[at].name);
    // Code and name are in the edited row by now, but the table still holds NULL until save().
    EXPECT_TRUE(db->conn().scalar("SELECT HESAPKODU FROM TURTANIM WHERE SIRA = 1").isNull());
    ASSERT_TRUE(logic.save());
    EXPECT_EQ(db->conn().scalar("SELECT HESAPKODU FROM TURTANIM WHERE SIRA = 1").toString(), "100.01");
    EXPECT_EQ(db->conn().scalar("SELECT HESAPADI FROM TURTANIM WHERE SIRA = 1").toString(), "MERKEZ KASA");

    // A later load does not touch the code a type already took.
    ASSERT_TRUE(logic.loadChart());
    EXPECT_EQ(db->conn().scalar("SELECT HESAPKODU FROM TURTANIM WHERE SIRA = 1").toString(), "100.01");
}

// Lists join debits and payments to their type on the code; a repeated code would double them.
TEST_F(PaymentTypes, ASecondTypeWithTheSameCodeIsRefused)
{
    addType(1, "1", "Aylık Eğitim Ücreti", "Gider");
    PaymentTypesLogic logic(db->conn(), prompt);
    logic.openScreen();
    logic.newRecord();
    logic.setValue("TURAD", "1");
    logic.setValue("ACIKLAMA", "Kopya");
    EXPECT_FALSE(logic.save());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0], "message: Bu Ödeme Tür No başka bir ödeme türünde kullanılıyor: 1");
    // The refused row keeps its values and state, so changing the code below is enough to save it.
    EXPECT_EQ(logic.state(), shell::RecordLogic::State::Insert);  // kept for correcting
    EXPECT_EQ(types(), 1);
    logic.setValue("TURAD", "3");
    ASSERT_TRUE(logic.save());

    // Saving a type again under its own code is fine.
    logic.first();
    // TURAD stays "1" here, so the check for a repeated code must leave out the row being saved.
    logic.setValue("ACIKLAMA", "Eğitim Ücreti");
    EXPECT_TRUE(logic.save());
    EXPECT_EQ(types(), 2);
}

TEST_F(PaymentTypes, TheKindFilterOfThePickers)
{
    addType(1, "1", "Eğitim Ücreti", "Gider");
    addType(2, "2", "Kira Geliri", "Gelir");
    addType(3, "3", "Elektrik Sayacı", "Sayaç");
    addType(4, "25", "Gecikme Faizi", QVariant());
    addType(5, "5", "Servis", "");
    addType(6, "6", "Bağış", "Gelir");
    // Codes are expected in SIRA order: "25" has SIRA 4 and so comes before "5" and "6". A named
    // kind takes exact matches and leaves out types whose kind is NULL or empty; an empty filter
    // takes them all.
    struct Case {
        QString kind;
        QStringList codes;
    } cases[] = {
        {"Gelir", {"2", "6"}},                       // general income entry
        {"Gider", {"1"}},                            // bulk debiting
        {"", {"1", "2", "3", "25", "5", "6"}},       // debit and payment entry: every type
    };
    for (const Case &c : cases) {
        QStringList codes;
        for (const ledger::PaymentType &t : ledger::paymentTypes(db->conn(), c.kind))
            codes << t.code;
        EXPECT_EQ(codes, c.codes) << c.kind.toStdString();
    }
    // The late-interest code leads to the row seeded with code "25", as its SIRA of 4 confirms.
    const auto interest = ledger::findPaymentType(db->conn(), ledger::lateInterestCode());
    ASSERT_TRUE(interest.has_value());
    EXPECT_EQ(interest->name, "Gecikme Faizi");
    EXPECT_EQ(interest->sira, 4);
    // The kind was stored as NULL and is read back as an empty text.
    EXPECT_TRUE(interest->kind.isEmpty());
}

}  // namespace
