// Bank cards, their totals, and the two movement screens.
#include "banks/banklogic.h"
#include "fixture.h"

using banks::BankCardLogic;
using banks::MovementLogic;

// Checks account totals, card editing and the movement lists of one direction, mostly by seeding
// rows, acting through the logic classes and reading the tables back. Cards and movements are
// linked only by the bank number, so a card without one has no totals and cannot open its
// movements. A logic object loads its rows in open(), which has to come before moving or editing.
// Opening an empty list starts a new row.
TEST_F(BankTest, CardTotalsWithAndWithoutMovements)
{
    addBank(1, "B1", "Akbank");
    addBank(2, "B2", "Ziraat");
    addBank(3, "", "Numarasız");
    addMovement(1, "B1", QDate(2026, 1, 5), 1000.25);
    addMovement(2, "B1", QDate(2026, 1, 6), -300);
    addMovement(3, "B1", QDate(2026, 1, 7), 50);
    // A movement without a bank number must not show up under a card without one.
    addMovement(4, "", QDate(2026, 1, 7), 70);

    BankCardLogic cards(conn(), prompt);
    cards.open();
    ASSERT_EQ(cards.rowCount(), 3);

    cards.first();
    auto t = cards.totals();
    // 1000.25 + 50 = 1050.25 paid in; less the 300 withdrawn, 750.25 remains.
    EXPECT_DOUBLE_EQ(t.debit.toDouble(), 1050.25);
    EXPECT_DOUBLE_EQ(t.credit.toDouble(), 300);
    EXPECT_DOUBLE_EQ(t.remaining.toDouble(), 750.25);

    cards.next();  // no movements: empty totals, not zeros and not the previous card's
    t = cards.totals();
    EXPECT_TRUE(t.debit.isNull());
    EXPECT_TRUE(t.credit.isNull());
    EXPECT_TRUE(t.remaining.isNull());

    cards.next();  // no number
    t = cards.totals();
    EXPECT_TRUE(t.debit.isNull());
    EXPECT_TRUE(t.remaining.isNull());
}

// The missing withdrawal total stays null, yet counts as zero in the balance: 200 less nothing is
// 200. A plain subtraction in SQL would turn the whole balance into null.
TEST_F(BankTest, DepositsOnlyStillHaveABalance)
{
    addBank(1, "B1", "Akbank");
    addMovement(1, "B1", QDate(2026, 1, 5), 200);
    const auto t = banks::accountTotals(conn(), "B1");
    EXPECT_DOUBLE_EQ(t.debit.toDouble(), 200);
    EXPECT_TRUE(t.credit.isNull());
    EXPECT_DOUBLE_EQ(t.remaining.toDouble(), 200);
}

TEST_F(BankTest, EmptyCardTableStartsANewCardAndSavesIt)
{
    BankCardLogic cards(conn(), prompt);
    cards.open();
    EXPECT_EQ(cards.state(), shell::RecordLogic::State::Insert);
    // Numbering starts at 1 when the table holds no card.
    EXPECT_EQ(cards.value("SIRA").toInt(), 1);
    cards.setValue("BANKANO", "B7");
    cards.setValue("BANKAAD", "Halkbank");
    cards.setValue("NOT", "maaş hesabı");  // a reserved word as a column name
    ASSERT_TRUE(cards.save()) << prompt.shown.join("\n").toStdString();
    EXPECT_EQ(conn().scalar("SELECT \"NOT\" FROM BANKA WHERE BANKANO = 'B7'").toString(), "maaş hesabı");
}

TEST_F(BankTest, DeletingACardKeepsItsMovements)
{
    addBank(1, "B1", "Akbank");
    addMovement(1, "B1", QDate(2026, 1, 5), 10);
    BankCardLogic cards(conn(), prompt);
    cards.open();
    // Only the first question is answered with no. The list is then used up and the second
    // deletion is confirmed.
    prompt.answers = {false};
    EXPECT_FALSE(cards.deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKA"), 1);
    EXPECT_TRUE(cards.deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKA"), 0);
    // The movement outlives its card, so the account's history is not lost with it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET"), 1);
    EXPECT_EQ(prompt.count("confirm: " + shell::deleteQuestion()), 2);
}

TEST_F(BankTest, MovementsHandOverNeedsABankNumber)
{
    addBank(1, "", "Numarasız");
    addBank(2, "B2", "Ziraat");
    BankCardLogic cards(conn(), prompt);
    cards.open();
    cards.first();
    // The refusal shows one message and leaves the session untouched, so no movement screen can
    // start with an empty bank number.
    EXPECT_FALSE(cards.prepareMovements(session, banks::Withdrawal));
    EXPECT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(session.SelectedBankNo.isEmpty());
    cards.next();
    ASSERT_TRUE(cards.prepareMovements(session, banks::Withdrawal));
    EXPECT_EQ(session.SelectedBankNo, "B2");
    // The session carries the direction as the same text that ISLEMTIPI stores.
    EXPECT_EQ(session.OperationKind, "Çıkış");
}

TEST_F(BankTest, WithdrawalOnABankWithoutWithdrawalsStartsAGeneralRow)
{
    addBank(1, "B1", "Akbank");
    addBank(2, "B2", "Ziraat");
    addMovement(4, "B1", QDate(2026, 1, 5), 100);  // a deposit: not in the withdrawal list
    // Its number 9 is the highest in the table, which decides the number of the new row below.
    addMovement(9, "B2", QDate(2026, 1, 5), -40);  // another bank's withdrawal

    // Both the direction and the bank narrow the list, so neither seeded movement belongs to it.
    MovementLogic m(conn(), prompt, banks::Withdrawal, "B1");
    m.open();
    EXPECT_EQ(m.rowCount(), 0);
    ASSERT_EQ(m.state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(m.value("ISLEMTIPI").toString(), "Çıkış");
    EXPECT_EQ(m.value("BANKANO").toString(), "B1");
    EXPECT_EQ(m.value("ADSOYAD").toString(), "GENEL ÖDEME");
    EXPECT_EQ(m.value("ODETAR").toDate(), QDate::currentDate());
    // The number is taken over the whole table, 9 + 1 = 10, not from the empty list; otherwise it
    // could collide with another bank's row.
    EXPECT_EQ(m.value("SIRA").toInt(), 10);
    EXPECT_EQ(m.amountColumn(), "ALACAKTUTAR");
    EXPECT_EQ(m.amountCaption(), "Çekilen Tutar");
    EXPECT_EQ(m.bankCard().value("BANKAAD").toString(), "Akbank");

    m.setValue("ALACAKTUTAR", 25.5);
    ASSERT_TRUE(m.save());
    // The deposit of 100 less the new withdrawal of 25.5 leaves 74.5.
    EXPECT_DOUBLE_EQ(banks::accountTotals(conn(), "B1").remaining.toDouble(), 74.5);
}

TEST_F(BankTest, AllAccountsScreenListsOneDirectionAndChoosesTheBank)
{
    addBank(1, "B1", "Akbank");
    addMovement(1, "B1", QDate(2026, 1, 5), 100);
    addMovement(2, "B1", QDate(2026, 1, 6), -40);
    addMovement(3, "B1", QDate(2026, 1, 7), 60);

    // Without a bank number the list spans all accounts, and only the direction filters it:
    // movements 1 and 3 remain.
    MovementLogic m(conn(), prompt, banks::Deposit);
    m.open();
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.currentIndex(), 1);  // on the last row
    EXPECT_EQ(m.amountCaption(), "Yatırılan Tutar");

    m.newRecord();
    EXPECT_EQ(m.value("PARABIRIMI").toString(), "TL");
    // No bank is implied on this screen, so the new row has none until chooseBank() fills it in.
    EXPECT_TRUE(m.value("BANKANO").isNull());
    EXPECT_EQ(m.value("ISLEMTIPI").toString(), "Giriş");
    m.chooseBank("B1");
    m.setValue("BORCTUTAR", 5);
    ASSERT_TRUE(m.save());
    EXPECT_EQ(m.rowCount(), 3);
    // Three movements exist, the withdrawal included, so the new one gets number 4.
    EXPECT_EQ(count("SELECT COUNT(*) FROM BANKAHAREKET WHERE SIRA = 4 AND BANKANO = 'B1'"), 1);
}

TEST_F(BankTest, PaymentTypeNamesForTheMovementGrid)
{
    seed::paymentType(conn(), 1, "1", "Aidat");
    seed::paymentType(conn(), 2, "2", "Çanta");
    seed::paymentType(conn(), 3, "3", "Bahar Şenliği");
    MovementLogic m(conn(), prompt, banks::Deposit);
    // The names come sorted, not in seeded order: Çanta, number 2, moves behind Bahar Şenliği.
    EXPECT_EQ(m.paymentTypeNames(), QStringList({"Aidat", "Bahar Şenliği", "Çanta"}));
}

TEST(PaymentDateText, IsoAndTurkishFormsAreRead)
{
    EXPECT_EQ(banks::parsePaymentDate("2026-03-01"), QDate(2026, 3, 1));
    EXPECT_EQ(banks::parsePaymentDate("01.03.2026"), QDate(2026, 3, 1));
    // Whatever form paymentDateText() writes, the parser must read back as the same day.
    EXPECT_EQ(banks::parsePaymentDate(banks::paymentDateText(QDate(2026, 12, 31))), QDate(2026, 12, 31));
    EXPECT_FALSE(banks::parsePaymentDate("").isValid());
    // February has no 31st; the text must give an invalid date and not roll over into March.
    EXPECT_FALSE(banks::parsePaymentDate("31.02.2026").isValid());
}
