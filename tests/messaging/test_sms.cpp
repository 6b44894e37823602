// SMS through a provider of our own on 127.0.0.1: the request documents byte for byte, the text
// preparation, the provider choice, every number's result (answers, HTTP errors, silence, a
// dropped connection) and the debtors a reminder goes to.
#include "messaging/smsgateway.h"

#include "support/seed.h"
#include "support/smsprovider.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using testing_support::FakeProvider;
using testing_support::TestDatabase;

namespace {

// The user name and password hold & and <, so each document built from this account also checks
// the escaping of its header fields. The origin is the only part the tests vary, because it
// decides which provider the account uses.
messaging::SmsAccount account(const QString &origin)
{
    return {QStringLiteral("okul&1"), QStringLiteral("p<w"), QStringLiteral("VELMORA"), origin};
}

// Both addresses point at the same fake server, so a test tells the providers apart by the
// request's path and body, not by where it arrived.
messaging::SmsEndpoints endpoints(const FakeProvider &p)
{
    messaging::SmsEndpoints e;
    e.netgsm = p.url();
    e.cmfcell = p.url();
    // Short, because an answer that never comes holds its request until this runs out.
    e.timeoutMs = 400;
    return e;
}

// Gives ten-digit numbers that differ in the last two digits: i = 7 makes 5420000007. Up to n =
// 100 they are distinct, equally long and ascending, so their text order is also their list order.
QList<messaging::SmsMessage> toNumbers(int n, const QString &text = QStringLiteral("Merhaba"))
{
    QList<messaging::SmsMessage> m;
    for (int i = 0; i < n; ++i)
        m << messaging::SmsMessage{QStringLiteral("54200000%1").arg(i, 2, 10, QLatin1Char('0')), text};
    return m;
}

TEST(SmsDocuments, BothRequestsByteForByteWithReservedCharacters)
{
    // The ]]> in the text would close a CDATA section early. NetGSM's document therefore splits
    // it: ]] ends the first section and > opens the second, so the parser reads the original text
    // back.
    const QString text = QStringLiteral("a<b & c]]>d");
    // Only the header fields are entity-escaped here, as the message sits in CDATA. The stop date
    // is the day after the start date, and the number gains the country code 90.
    EXPECT_EQ(messaging::netgsmDocument(account(""), text, "5421234567", QDate(2026, 12, 21)),
              QByteArray("<mainbody><header><company>NETGSM</company><usercode>okul&amp;1</usercode>"
                         "<password>p&lt;w</password><startdate>21.12.2026</startdate><stopdate>22.12.2026</stopdate>"
                         "<type>1:n</type><msgheader>VELMORA</msgheader></header><body>"
                         "<msg><![CDATA[a<b & c]]]]><![CDATA[>d]]></msg><no>905421234567</no></body></mainbody>"));
    // This document has no CDATA, so the text itself is escaped. The number goes without 90, and
    // the user name and sender title are joined by a hyphen into one field.
    EXPECT_EQ(messaging::cmfcellDocument(account("Cmfcell"), text, "5421234567"),
              QByteArray("<MainmsgBody><UserName>okul&amp;1-VELMORA</UserName><PassWord>p&lt;w</PassWord>"
                         "<Action>1</Action><Messages><Message><Mesgbody>a&lt;b &amp; c]]&gt;d</Mesgbody>"
                         "<Number>5421234567</Number></Message></Messages><Originator></Originator><SDate></SDate>"
                         "</MainmsgBody>"));

    // As the providers receive them: NetGSM a URL-encoded form line, CMFcell the bare document.
    FakeProvider provider;
    messaging::sendSms(account("Kaynak Sms"), endpoints(provider), {{"5421234567", text}});
    messaging::sendSms(account("CMFCELL"), endpoints(provider), {{"5421234567", text}});
    // Fatal on a mismatch, as the lines below index both requests.
    ASSERT_EQ(provider.requests.size(), 2);
    EXPECT_EQ(provider.requests[0].path, "/xmlbulkhttppost.asp");
    EXPECT_EQ(provider.requests[0].contentType, "application/x-www-form-urlencoded");
    // Percent-decoding the whole body must give back the document. sendSms takes no date, so the
    // expected one is built with today's.
    EXPECT_EQ(QByteArray::fromPercentEncoding(provider.requests[0].body),
              messaging::netgsmDocument(account(""), text, "5421234567", QDate::currentDate()));
    EXPECT_EQ(provider.requests[1].path, "/httppost/requestxml.aspx");
    // The expected document comes from an account with another origin: the origin picks the
    // provider but is not written into the document.
    EXPECT_EQ(provider.requests[1].body, messaging::cmfcellDocument(account(""), text, "5421234567"));
}

TEST(SmsText, TurkishLettersBecomeLatinAndBlanksAreTrimmed)
{
    // Dotted and dotless i both lose their Turkish form in either case, so Işık becomes Isik. The
    // characters <&> stay as they are, since escaping belongs to the document builders; doing it
    // here as well would escape them twice.
    const struct {
        const char *in, *out;
    } cases[] = {
        {"  Ağaç şişe  ", "Agac sise"},
        {"ğŞü", "gSu"},
        {"ŞÇÖÜĞİ üçöğış", "SCOUGI ucogis"},
        {"Işık <&> 1.234,5 TL", "Isik <&> 1.234,5 TL"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(messaging::prepareSmsText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(SmsProviderChoice, OnlyCmfcellInAnyCaseSelectsCmfcell)
{
    // A trailing blank still matches Cmfcell. Every other origin listed, the empty one included,
    // falls back to NetGSM.
    const struct {
        const char *origin;
        messaging::SmsProvider provider;
    } cases[] = {
        {"Cmfcell", messaging::SmsProvider::CmfCell}, {"CMFCELL", messaging::SmsProvider::CmfCell},
        {"cmfcell ", messaging::SmsProvider::CmfCell}, {"Kaynak Sms", messaging::SmsProvider::NetGsm},
        {"Mobil Dev", messaging::SmsProvider::NetGsm}, {"", messaging::SmsProvider::NetGsm},
    };
    for (const auto &c : cases)
        EXPECT_EQ(account(QString::fromUtf8(c.origin)).provider(), c.provider) << c.origin;
}

TEST(SmsSend, EveryFailureIsCountedAndNeverReportedAsSuccess)
{
    FakeProvider provider;
    using A = FakeProvider::Answer;
    // The last: HTTP 200 carrying NetGSM's refusal code (a wrong password) is no sent message.
    const A answers[] = {A::Ok, A::Error500, A::Silent, A::Drop, A::Ok, A::Refused30};
    // The number indexes the array directly, so there must be as many answers as messages. The
    // lambda holds the array by reference, which works because the array outlives the sendSms
    // call.
    provider.answer = [&](int number) { return answers[number]; };
    const messaging::SmsRun run = messaging::sendSms(account(""), endpoints(provider), toNumbers(6));
    ASSERT_EQ(run.results.size(), 6);
    // True exactly where the answer is Ok, at 0 and 4, which gives the summary below its 2 sent
    // and 4 failed.
    const bool sent[] = {true, false, false, false, true, false};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(run.results[i].sent, sent[i]) << i << ": " << run.results[i].logLine().toStdString();
        // A failure in the middle must not shift later results onto the wrong number.
        EXPECT_EQ(run.results[i].number, toNumbers(6)[i].number);
    }
    EXPECT_TRUE(run.results[1].error.contains("500")) << run.results[1].error.toStdString();
    EXPECT_TRUE(run.results[2].error.contains("zamanında")) << run.results[2].error.toStdString();
    EXPECT_EQ(run.results[5].error, "sağlayıcı 30 koduyla reddetti: kullanıcı adı, şifre ya da API erişim izni geçersiz");
    EXPECT_EQ(run.summary(), "2 mesaj gönderildi, 4 mesaj gönderilemedi.");
    EXPECT_EQ(run.results[0].logLine(), "5420000000: gönderildi (00 123)");
    // The password is sent to the provider only, never into a log line.
    for (const messaging::SmsResult &r : run.results)
        EXPECT_FALSE(r.logLine().contains("p<w"));

    // With no answer function set, this provider accepts everything. The summary then drops the
    // counts for the plain success sentence, which a run with even one failure must not show.
    FakeProvider good;
    EXPECT_EQ(messaging::sendSms(account(""), endpoints(good), toNumbers(3)).summary(),
              "Mesaj Atma İşlemi başarı ile tamamlandı.");
}

TEST(SmsSend, ParallelRequestsReachEveryNumberOnceWithResultsInListOrder)
{
    FakeProvider provider;
    QList<messaging::SmsMessage> messages = toNumbers(40);
    const messaging::SmsRun run = messaging::sendSms(account("Mobil Dev"), endpoints(provider), messages);
    ASSERT_EQ(run.results.size(), 40);
    QStringList reached;
    for (const FakeProvider::Request &r : provider.requests) {
        const QByteArray doc = QByteArray::fromPercentEncoding(r.body);
        // The marker is six characters long, so the ten digits after it are the number without its
        // country code.
        const qsizetype at = doc.indexOf("<no>90");
        reached << QString::fromLatin1(doc.mid(at + 6, 10));
    }
    // Parallel requests may arrive in any order, so only the sorted lists can be compared. A
    // number lost or sent twice still shows, as the lists would differ.
    reached.sort();
    QStringList expected;
    for (int i = 0; i < 40; ++i) {
        expected << messages[i].number;
        EXPECT_EQ(run.results[i].number, messages[i].number);
        EXPECT_TRUE(run.results[i].sent);
    }
    EXPECT_EQ(reached, expected);
}

TEST(SmsSend, CmfcellPausesAfterEachRequestAndCancelStopsTheRest)
{
    FakeProvider provider;
    QElapsedTimer t;
    t.start();
    const messaging::SmsRun run = messaging::sendSms(account("Cmfcell"), endpoints(provider), toNumbers(3));
    // Three requests taking at least 300 ms means 100 ms or more for each on average.
    EXPECT_GE(t.elapsed(), 300);
    EXPECT_EQ(run.sentCount(), 3);

    messaging::SmsOptions stopAfterTwo;
    // Called with the count finished so far; returning false stops the run. It answers true at 1
    // and false at 2, so messages three to five are never sent.
    stopAfterTwo.progress = [](int done, int) { return done < 2; };
    FakeProvider second;
    const messaging::SmsRun cancelled = messaging::sendSms(account("Cmfcell"), endpoints(second), toNumbers(5), stopAfterTwo);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(second.requests.size(), 2);
    EXPECT_EQ(cancelled.results.size(), 2);
    // The three messages not attempted are not counted as failures: the summary covers the two
    // results only and adds that sending was stopped.
    EXPECT_EQ(cancelled.summary(), "2 mesaj gönderildi, 0 mesaj gönderilemedi. Gönderim durduruldu.");
}

TEST(SmsSend, WithoutAnAddressNothingIsSentAndTheSettingIsNamed)
{
    // Default endpoints carry no NetGSM address. Each message still gets a failed result, so the
    // run cannot pass for an empty success, and the error names the setting to fill in.
    const messaging::SmsRun run = messaging::sendSms(account(""), messaging::SmsEndpoints{}, toNumbers(2));
    ASSERT_EQ(run.results.size(), 2);
    EXPECT_FALSE(run.results[0].sent);
    EXPECT_TRUE(run.results[0].error.contains("SmsNetgsmUrl"));
    EXPECT_NE(run.summary(), "Mesaj Atma İşlemi başarı ile tamamlandı.");
}

TEST(SmsReminder, AmountInTheTurkishPatternAndTheWholeText)
{
    // Dots group the thousands and a comma starts at most two decimals, with trailing zeros
    // dropped. Rounding comes before grouping: 999.999 rounds to 1000 and so prints as 1.000.
    const struct {
        double amount;
        const char *text;
    } cases[] = {
        {1234.5, "1.234,5"}, {1000, "1.000"}, {1234567.891, "1.234.567,89"}, {12.05, "12,05"}, {999.999, "1.000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(messaging::reminderAmount(c.amount), QString::fromUtf8(c.text)) << c.amount;
    EXPECT_EQ(messaging::balanceReminder("Ayşe", "Çelik", 1234.5, QDate(2026, 12, 21)),
              "Sayin Ayse Celik 21.12.2026 tarihi itibariyle 1.234,5 TL anaokulu aidat borcunuz bulunmaktadir. "
              "Bilginize");
}

TEST(SmsAccountAndDebtors, FirstAccountRowAndStudentsOwingMoreThanOne)
{
    auto db = TestDatabase::withSchema();
    auto &c = db->conn();
    // An empty table gives no account at all rather than one with blank fields.
    EXPECT_FALSE(messaging::loadSmsAccount(c).has_value());
    // The two rows differ in origin too, so taking the second by mistake would also change the
    // provider to NetGSM.
    seed::row(c, "SMSCONNECT", {{"SIRA", 1}, {"KULLANICI", "ilk"}, {"ORGIN", "Cmfcell"}});
    seed::row(c, "SMSCONNECT", {{"SIRA", 2}, {"KULLANICI", "ikinci"}, {"ORGIN", ""}});
    const auto first = messaging::loadSmsAccount(c);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->user, "ilk");
    EXPECT_EQ(first->provider(), messaging::SmsProvider::CmfCell);

    // The total must be above 1, so exactly 1 is left out. Student 4 owes 900 but belongs to
    // school 2, which leaves 1 and 5 for school 1.
    const struct {
        int id;
        const char *school;
        double total;
    } students[] = {{1, "1", 1.5}, {2, "1", 1}, {3, "1", 0.5}, {4, "2", 900}, {5, "1", 2500}};
    for (const auto &s : students) {
        seed::student(c, s.id, {{"ADI", "Öğr"}, {"SOYADI", QString::number(s.id)}, {"EVCEP", "5420000000"}, {"KOOPID", s.school}});
        seed::status(c, s.id, s.id, {{"TOPLAM", s.total}});
    }
    QList<qint64> ids;
    for (const messaging::Debtor &d : messaging::smsDebtors(c, "1"))
        ids << d.student;
    EXPECT_EQ(ids, (QList<qint64>{1, 5}));
}

}  // namespace
