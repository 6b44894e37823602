// What the messaging screens decide without widgets, on a real database: the account list's row
// numbers, the pre-written texts, the bulk recipient list (ticks stored, every ticked row once,
// the debtors), the days left to an anniversary, and the bulk e-mail's recipients and checks.
#include "messaging/smsscreens.h"
#include "ledger/summary.h"

#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/smsprovider.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace seed = testing_support::seed;
using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

// Each test gets a fresh fixture and therefore its own database, so rows and ticks left by one
// test cannot reach another.
class SmsScreensTest : public ::testing::Test {
protected:
    // Creates the tables without any cards; a test that needs them calls seedStudents itself.
    void SetUp() override { db = TestDatabase::withSchema(); }
    db::Connection &conn() { return db->conn(); }
    // Four cards in table order; the third has no surname and never joins the bulk list.
    void seedStudents()
    {
        // The blanks around the mobile number are deliberate: the bulk list has to send to the
        // trimmed number.
        seed::student(conn(), 1, {{"CARIKODU", "101"}, {"ADI", "Ayşe"}, {"SOYADI", "Yılmaz"}, {"EVCEP", " 5421110001 "},
                                  {"KOOPID", "1"}, {"E_MAIL", "ayse@example.com"}});
        // The address is only blanks, so this card belongs in the SMS list but not in the e-mail
        // list.
        seed::student(conn(), 2, {{"CARIKODU", "102"}, {"ADI", "Can"}, {"SOYADI", "Öztürk"}, {"EVCEP", "5421110002"},
                                  {"KOOPID", "1"}, {"E_MAIL", "  "}});
        // The reverse case: without a surname it is kept out of the bulk SMS list, yet its address
        // still counts for e-mail.
        seed::student(conn(), 3, {{"CARIKODU", "103"}, {"ADI", "Eda"}, {"EVCEP", "5421110003"}, {"KOOPID", "1"},
                                  {"E_MAIL", "eda@example.com"}});
        seed::student(conn(), 4, {{"CARIKODU", "104"}, {"ADI", "Ümit"}, {"SOYADI", "Şen"}, {"EVCEP", "5421110004"},
                                  {"KOOPID", "1"}, {"E_MAIL", "umit@example.com"}});
        // Needed wherever a second connection reads the cards, as it sees only committed rows.
        conn().commit();
    }
    // Keeps order and repeats, so comparing its result also catches a number sent twice or out of
    // turn.
    QStringList numbersOf(const QList<messaging::SmsMessage> &messages)
    {
        QStringList out;
        for (const auto &m : messages)
            out << m.number;
        return out;
    }
    std::unique_ptr<TestDatabase> db;
    FakePrompt prompt;
};

TEST(DaysLeft, ToTheNextReturnOfTheDayAndMonth)
{
    // The year of the first date plays no part, only its day and month. A missing date gives -1,
    // which keeps it apart from 0, an anniversary that falls today.
    const struct {
        QDate date, today;
        int days;
    } cases[] = {
        {QDate(2019, 12, 21), QDate(2026, 12, 21), 0},     // the day itself
        {QDate(2019, 12, 22), QDate(2026, 12, 21), 1},
        {QDate(2019, 12, 20), QDate(2026, 12, 21), 364},   // passed yesterday: next year
        {QDate(2020, 1, 1), QDate(2026, 12, 31), 1},       // over the year's end
        {QDate(2020, 2, 29), QDate(2026, 2, 28), 0},       // 29 February in a common year is 28 February
        {QDate(2020, 2, 29), QDate(2026, 3, 1), 364},      // ... of the next year, 2027
        {QDate(2020, 2, 29), QDate(2027, 3, 1), 365},      // 2028 has the day itself
        {QDate(2020, 2, 29), QDate(2028, 2, 28), 1},
        {QDate(2021, 3, 1), QDate(2028, 2, 28), 2},        // through a 29 February
        {QDate(), QDate(2026, 12, 21), -1},                // no date
    };
    for (const auto &c : cases)
        EXPECT_EQ(ledger::daysToAnniversary(c.date, c.today), c.days) << c.date.toString().toStdString() << " "
                                                                << c.today.toString().toStdString();
    EXPECT_EQ(messaging::birthdayDaysText(5), QStringLiteral("Doğum Gününe 5 Gün Kaldı"));
    EXPECT_EQ(messaging::anniversaryDaysText(0), QStringLiteral("Evlilik Yıl Dönümüne 0 Gün Kaldı"));
}

TEST(PreWrittenSms, BalanceReminderGreetingOrNothing)
{
    // The balance doubles as a selector. Above zero it is a debt and gives the reminder; -2 and -3
    // pass on the greeting, trimmed and in Latin letters; 0 and -1 give nothing even when a
    // greeting is set.
    const struct {
        double balance;
        const char *greeting, *expected;
    } cases[] = {
        {1234.5, "", "Sayin Ayse Yilmaz 21.12.2026 tarihi itibariyle 1.234,5 TL anaokulu aidat borcunuz bulunmaktadir. Bilginize"},
        {0, "Doğum günün kutlu olsun", ""},
        {-1, "Doğum günün kutlu olsun", ""},
        {-2, "  Doğum günün kutlu olsun  ", "Dogum gunun kutlu olsun"},
        {-3, "Mutluluklar Şule", "Mutluluklar Sule"},
    };
    for (const auto &c : cases) {
        // A new session for each case, so no text or balance carries over from the one before.
        session::Session s;
        s.PersonName = QStringLiteral("Ayşe");
        s.PersonSurname = QStringLiteral("Yılmaz");
        s.SmsBalance = c.balance;
        s.SmsText = QString::fromUtf8(c.greeting);
        EXPECT_EQ(messaging::preWrittenSms(s, QDate(2026, 12, 21)), QString::fromUtf8(c.expected)) << c.balance;
    }
}

TEST_F(SmsScreensTest, AccountRowsAreNumberedFromOneAndAnEmptyTableOpensOnANewRow)
{
    messaging::SmsAccountLogic logic(conn(), prompt);
    logic.open();
    // With no row to show, opening goes straight into a new record that already has its number.
    EXPECT_EQ(logic.state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(logic.value("SIRA").toInt(), 1);
    logic.setValue("KULLANICI", "okul");
    logic.setValue("SIFRE", "Gizli ŞİFRE 1");
    ASSERT_TRUE(logic.save());
    // The next number follows the saved row, 1 + 1 = 2. Discarding afterwards leaves the saved
    // account as the only one for loadSmsAccount to find.
    logic.newRecord();
    EXPECT_EQ(logic.value("SIRA").toInt(), 2);
    logic.discard();
    // Stored as typed: the provider needs it.
    EXPECT_EQ(messaging::loadSmsAccount(conn())->password, QStringLiteral("Gizli ŞİFRE 1"));
}

TEST_F(SmsScreensTest, BulkListHoldsCardsWithBothNamesAndSendsEveryTickedRowOnce)
{
    seedStudents();
    messaging::TempSmsLogic logic(conn(), prompt);
    logic.open(false);
    logic.addAllMembers();
    // Four cards less the one without a surname.
    ASSERT_EQ(logic.rowCount(), 3);
    // The tick is stored as the text True or False, not as a number or a flag.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM TEMPSMS WHERE SMS = 'True'").toInt(), 3);
    // LIST promises no order of its own, so the inner query sorts the rows first.
    EXPECT_EQ(conn().scalar("SELECT LIST(UYENO, ',') FROM (SELECT UYENO FROM TEMPSMS ORDER BY SIRA)").toString(),
              QStringLiteral("101,102,104"));
    // Numbers are given to the rows taken, not to the cards read: card 104 is the fourth card but
    // gets 3, with no gap for the one skipped.
    EXPECT_EQ(conn().scalar("SELECT MAX(SIRA) FROM TEMPSMS").toInt(), 3);

    // Unticking the middle row is stored; every other ticked row goes once, the text prepared.
    logic.setTicked(1, false);
    EXPECT_EQ(conn().scalar("SELECT SMS FROM TEMPSMS WHERE UYENO = '102'").toString(), QStringLiteral("False"));
    const QList<messaging::SmsMessage> messages = logic.tickedMessages(QStringLiteral(" Veli toplantısı Çarşamba "));
    EXPECT_EQ(numbersOf(messages), QStringList({"5421110001", "5421110004"}));
    for (const auto &m : messages)
        EXPECT_EQ(m.text, QStringLiteral("Veli toplantisi Carsamba"));

    // A refill starts over with every row ticked.
    logic.addAllMembers();
    // Three, not five or six: the refill replaces the old rows instead of adding to them, and the
    // tick taken off card 102 is back.
    EXPECT_EQ(logic.tickedMessages("x").size(), 3);
    logic.removeAll();
    EXPECT_EQ(logic.rowCount(), 0);
    EXPECT_TRUE(logic.tickedMessages("x").isEmpty());
}

// TEMPSMS is shared by every workstation of the school: opening the bulk screen on a second one
// neither empties the first one's list nor undoes its ticks, and each sends only its own rows.
TEST_F(SmsScreensTest, TwoWorkstationsKeepTheirOwnBulkLists)
{
    seedStudents();
    // A connection of its own to the same database, as a second workstation would have. Sharing
    // one connection would hide changes that were never committed.
    auto second = std::make_unique<db::Connection>();
    second->open(db->params());
    // The workstation name is what separates the rows of the two lists in the shared table.
    messaging::TempSmsLogic office(conn(), prompt, QStringLiteral("MUDUR-PC"));
    office.open(false);
    office.addAllMembers();
    // Takes the tick off card 102 here only. The desk's list, filled later, must still have all
    // three ticked.
    office.setTicked(1, false);
    messaging::TempSmsLogic desk(*second, prompt, QStringLiteral("SEKRETER-PC"));
    desk.open(false);
    desk.addAllMembers();
    EXPECT_EQ(desk.rowCount(), 3);
    EXPECT_EQ(numbersOf(desk.tickedMessages("x")), QStringList({"5421110001", "5421110002", "5421110004"}));

    // Reopening reads the stored rows back, so both the list and the missing tick have to survive
    // the desk's fill.
    office.open(false);
    EXPECT_EQ(office.rowCount(), 3);
    EXPECT_EQ(numbersOf(office.tickedMessages("x")), QStringList({"5421110001", "5421110004"}));
    // The debtor reminder ticks only this workstation's rows.
    seed::status(conn(), 1, 2, {{"TOPLAM", 50.0}});
    // Ends the seeding transaction, so the balance is visible to both connections.
    conn().commit();
    // Student 2 is the one the office had unticked. The reminder sets the ticks anew: 102 gets its
    // tick back while 101 and 104 lose theirs.
    EXPECT_EQ(numbersOf(office.tickDebtors(QStringLiteral("1"), QDate(2026, 12, 21))), QStringList({"5421110002"}));
    EXPECT_EQ(numbersOf(desk.tickedMessages("x")), QStringList({"5421110001", "5421110002", "5421110004"}));
    desk.removeAll();
    // The row ticked by the reminder is still there, so removeAll on the desk deleted the desk's
    // rows alone.
    EXPECT_EQ(office.tickedMessages("x").size(), 1);
    EXPECT_EQ(desk.rowCount(), 0);
}

// Numbers repeat across the schools of one file: the reminder ticks the debtor's own card and
// reaches the debtor once, not once more for another school's child of the same number.
TEST_F(SmsScreensTest, DebtorReminderGoesOnceWhenAnotherSchoolHasTheSameNumber)
{
    seedStudents();
    // Same student number and same card code as the first card, so only the school tells the two
    // apart. The different mobile number shows which of them was reached.
    seed::student(conn(), 1, {{"CARIKODU", "101"}, {"ADI", "Deniz"}, {"SOYADI", "Kaya"}, {"EVCEP", "5429990001"},
                              {"KOOPID", "2"}});
    seed::status(conn(), 1, 1, {{"TOPLAM", 300.0}});
    conn().commit();
    messaging::TempSmsLogic logic(conn(), prompt);
    logic.open(false);
    logic.addAllMembers();
    // The bulk list takes the cards of both schools, three from the first and this one. Narrowing
    // to one school is left to tickDebtors.
    ASSERT_EQ(logic.rowCount(), 4);
    const QList<messaging::SmsMessage> messages = logic.tickDebtors(QStringLiteral("1"), QDate(2026, 12, 21));
    EXPECT_EQ(numbersOf(messages), QStringList({"5421110001"}));
    // A second ticked row would add a comma and another number, so equality with a single number
    // proves that the other school's card was unticked.
    EXPECT_EQ(conn().scalar("SELECT LIST(CEPTEL, ',') FROM TEMPSMS WHERE SMS = 'True'").toString().trimmed(),
              QStringLiteral("5421110001"));
}

TEST_F(SmsScreensTest, DebtorReminderTicksExactlyTheDebtorsWithTheirOwnBalances)
{
    seedStudents();
    seed::status(conn(), 1, 1, {{"TOPLAM", 1234.5}});
    seed::status(conn(), 2, 2, {{"TOPLAM", 1.0}});  // not above 1
    // The status row has number 3 but belongs to student 4; the balance must be matched by
    // student, not by row number.
    seed::status(conn(), 3, 4, {{"TOPLAM", 80.0}});
    conn().commit();
    messaging::TempSmsLogic logic(conn(), prompt);
    logic.open(false);
    logic.addAllMembers();
    // Every row is ticked after the fill, so this must also untick card 102, not merely tick the
    // debtors.
    const QList<messaging::SmsMessage> messages = logic.tickDebtors(QStringLiteral("1"), QDate(2026, 12, 21));
    EXPECT_EQ(conn().scalar("SELECT LIST(UYENO, ',') FROM (SELECT UYENO FROM TEMPSMS WHERE SMS = 'True' ORDER BY SIRA)")
                  .toString(),
              QStringLiteral("101,104"));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].number, QStringLiteral("5421110001"));
    // The single message must be the same text balanceReminder gives for that name, balance and
    // day.
    EXPECT_EQ(messages[0].text, messaging::balanceReminder("Ayşe", "Yılmaz", 1234.5, QDate(2026, 12, 21)));
    EXPECT_EQ(messages[1].number, QStringLiteral("5421110004"));
    // A whole amount prints without decimals. The blanks on both sides rule out a longer amount
    // that merely contains 80.
    EXPECT_TRUE(messages[1].text.contains(QStringLiteral(" 80 TL "))) << messages[1].text.toStdString();
    EXPECT_TRUE(messages[1].text.startsWith(QStringLiteral("Sayin Umit Sen "))) << messages[1].text.toStdString();
}

TEST_F(SmsScreensTest, GreetingHandOverFillsWhatTheSingleSmsScreenReads)
{
    seedStudents();
    // The name in OZEL_KODU1 differs from the card's own, Ayşe, so the test can tell which field
    // is handed over. Only this card gets a birth date.
    conn().execute("UPDATE KART SET OZEL_KODU1 = 'Fatma Yılmaz', DOGUMTARIHI = '2021-05-01' WHERE SIRA = 1");
    conn().commit();
    for (const auto kind : {messaging::Greeting::Birthday, messaging::Greeting::Anniversary}) {
        messaging::GreetingListLogic logic(conn(), prompt, kind);
        logic.open(false);
        // All four cards are listed, those without a birth date or a surname included, unlike in
        // the bulk SMS list.
        ASSERT_EQ(logic.rowCount(), 4);
        // Latest birth date first: the only dated card is not last in a descending order.
        ASSERT_TRUE(logic.moveToValue("SIRA", 1));
        session::Session s;
        logic.handOver(s, QStringLiteral("İyi ki doğdun"));
        EXPECT_EQ(s.SmsText, QStringLiteral("İyi ki doğdun"));
        EXPECT_EQ(s.PersonName, QStringLiteral("Fatma Yılmaz"));
        // Trimmed here because the card's number was seeded with blanks around it; the check is on
        // the digits.
        EXPECT_EQ(s.PersonMobile.trimmed(), QStringLiteral("5421110001"));
        // These negative balances tell preWrittenSms to use the greeting. A value of zero or above
        // would give an empty text or a debt reminder instead.
        EXPECT_EQ(s.SmsBalance, kind == messaging::Greeting::Birthday ? -2 : -3);
        // Reads the session back as the SMS screen does, which proves that both sides agree on the
        // markers. The date matters only to the reminder, so any day will do here.
        EXPECT_EQ(messaging::preWrittenSms(s, QDate::currentDate()), QStringLiteral("Iyi ki dogdun"));
    }
}

TEST_F(SmsScreensTest, BulkMailGoesToTheTickedAddressesAsBlindCopiesFromTheSender)
{
    seedStudents();
    QList<messaging::MailEntry> entries = messaging::studentMailEntries(conn());
    // Card 2 drops out for its blank address, while card 3 stays in despite having no surname.
    ASSERT_EQ(entries.size(), 3);
    // The entry's text carries a closing semicolon, which bulkMail has to remove before the
    // address goes into the message.
    EXPECT_EQ(entries[0].text, QStringLiteral("ayse@example.com;"));
    EXPECT_TRUE(entries[0].ticked && entries[1].ticked && entries[2].ticked);
    entries[1].ticked = false;
    const messaging::MailMessage m = messaging::bulkMail(" okul@example.com ", "Toplantı", "Metin", entries,
                                                         {"/tmp/a.pdf", "/tmp/b.txt"});
    // Blind copies keep the families from seeing each other's addresses. The visible recipient is
    // the sender itself, trimmed of its blanks.
    EXPECT_EQ(m.bcc, QStringList({"ayse@example.com", "umit@example.com"}));
    EXPECT_EQ(m.to, QStringList({"okul@example.com"}));
    EXPECT_EQ(m.from, QStringLiteral("okul@example.com"));
    EXPECT_TRUE(m.cc.isEmpty());
    EXPECT_EQ(m.attachments.size(), 2);
}

TEST(BulkMailChecks, InTheirOrderWithTheFieldToFocus)
{
    using messaging::MailField;
    const QList<messaging::MailEntry> one{{QStringLiteral("a@example.com;"), true}};
    const QList<messaging::MailEntry> unticked{{QStringLiteral("a@example.com;"), false}};
    // Ticked but without an address, so it must not count as a recipient.
    const QList<messaging::MailEntry> emptyEntry{{QString(), true}};
    // The first row fails all three checks and the second fails two, which fixes the order:
    // sender, recipients, subject. A sender or subject of blanks counts as empty. None with an
    // empty message means that nothing stands in the way of sending.
    const struct {
        const char *from;
        QList<messaging::MailEntry> entries;
        const char *subject;
        MailField field;
        const char *message;
    } cases[] = {
        {"  ", {}, "", MailField::From, "Gönderenin Mail Adresi Girilmeli !..."},
        {"okul@example.com", {}, "", MailField::Recipients, "E-Postanın Kime Gideceği Girilmeli !..."},
        {"okul@example.com", unticked, "Konu", MailField::Recipients, "E-Postanın Kime Gideceği Girilmeli !..."},
        {"okul@example.com", emptyEntry, "Konu", MailField::Recipients, "E-Postanın Kime Gideceği Girilmeli !..."},
        {"okul@example.com", one, "  ", MailField::Subject, "E-Postanın Konusu Girilmeli !..."},
        {"okul@example.com", one, "Konu", MailField::None, ""},
    };
    for (const auto &c : cases) {
        const messaging::MailRefusal r = messaging::bulkMailRefusal(c.from, c.entries, c.subject);
        EXPECT_EQ(r.field, c.field) << c.message;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    }
}

}  // namespace
