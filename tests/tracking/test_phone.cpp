// The call log: a new call's defaults, the student drop-down, refused texts and the list's query.
#include "fixture.h"
#include "tracking/phonelogic.h"

using namespace tracking;

TEST_F(TrackingTest, AKindWithoutCallsOpensOnANewCallDatedToday)
{
    // An incoming call must not count for the outgoing screen: with no row of its own kind it
    // opens in Insert instead of Browse.
    addRow(IncomingCalls, 1);
    PhoneCallLogic calls(conn(), prompt, OutgoingCalls, Outgoing);
    calls.open();
    EXPECT_EQ(calls.state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(calls.value("SIRAKOD").toInt(), 1);
    EXPECT_EQ(calls.value("TARIH").toDate(), QDate::currentDate());
    EXPECT_EQ(calls.title(), "Telefon Görüşmesi Aranan Telefon Görüşmesi");
    EXPECT_EQ(rowsOf(OutgoingCalls), 0);  // nothing stored until "Bilgileri Kaydet"

    calls.setValue("GORUSULENKISI", "Ayşe Çelik");
    ASSERT_TRUE(calls.save());
    EXPECT_EQ(prompt.shown.last(), "information: Bilgileri Kayıt Edildi");
    // Looks the row up by its direction text and the database's own date, which shows that both
    // were stored though the test typed neither into the record.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ISLEM WHERE ISLEMAD = :K AND ISLEMTIPI = 'Çıkış' AND TARIH = CURRENT_DATE",
                    {{"K", OutgoingCalls}}),
              1);
}

TEST_F(TrackingTest, ChoosingAStudentWritesTheInternalIdNotTheStudentNumber)
{
    // Internal id 12 and student number 2026034 differ, and so do the orders: by seeding 12 comes
    // first, by student number 3 does.
    seed::student(conn(), 12, {{"CARIKODU", 2026034}, {"ADI", "İrem"}, {"SOYADI", "Şahin"}, {"GRUBU", "Papatyalar"},
                               {"OZEL_KODU1", "Gülşen Şahin"}, {"TCKIMLIKNO", "12345678901"}});
    seed::student(conn(), 3, {{"CARIKODU", 2026001}, {"ADI", "Cem"}, {"SOYADI", "Ak"}});
    conn().commit();
    PhoneCallLogic calls(conn(), prompt, IncomingCalls, Incoming);
    calls.open();
    const ledger::Rows &students = calls.students();
    ASSERT_EQ(students.size(), 2);
    EXPECT_EQ(students[0].value("CARIKODU").toInt(), 2026001);  // in student-number order
    calls.chooseStudent(students[1]);
    // The card's fields go to columns with other names: the group to UNVANI, first name and
    // surname joined to ADI, and the parent in OZEL_KODU1 to SOYADI.
    EXPECT_EQ(calls.value("UYEKOD").toString(), "12");
    EXPECT_EQ(calls.value("UNVANI").toString(), "Papatyalar");
    EXPECT_EQ(calls.value("ADI").toString(), "İrem Şahin");
    EXPECT_EQ(calls.value("SOYADI").toString(), "Gülşen Şahin");
    ASSERT_TRUE(calls.save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ISLEM WHERE UYEKOD = '12' AND ADI = 'İrem Şahin'"), 1);

    // Choosing on a stored call puts it into edit mode.
    calls.chooseStudent(students[0]);
    EXPECT_EQ(calls.state(), shell::RecordLogic::State::Edit);
    EXPECT_EQ(calls.value("UYEKOD").toString(), "3");
}

TEST_F(TrackingTest, RefusedTextsNameTheFieldAndStoreNothing)
{
    // One refusal: the column filled, the text put in it and a part of the message expected, which
    // names the field by its caption.
    struct Case {
        const char *column;
        QString text;
        const char *inMessage;
    };
    // Two texts are one character too long, 101 for 100 and 41 for 40; two hold a sign outside the
    // Turkish code page.
    const QList<Case> cases = {
        {"ACIKLAMA", QString(101, QChar(u'ş')), "\"Konu\" en fazla 100 karakter"},
        {"ACIKLAMA", "Veli aradı ☺", "\"Konu\" alanında Türkçe kod sayfasında"},
        {"GORUSULENKISI", "Ωmega", "\"Görüşülen Kişi\" alanında"},
        {"FAX", QString(41, QChar('5')), "\"Görüşülen Telefon\" en fazla 40"},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so the last message is this case's own.
        prompt.shown.clear();
        PhoneCallLogic calls(conn(), prompt, IncomingCalls, Incoming);
        calls.open();
        calls.setValue("SOYADI", "Veli");
        calls.setValue(c.column, c.text);
        EXPECT_FALSE(calls.save()) << c.column;
        ASSERT_FALSE(prompt.shown.isEmpty());
        EXPECT_TRUE(prompt.shown.last().contains(QString::fromUtf8(c.inMessage))) << prompt.shown.last().toStdString();
        EXPECT_EQ(calls.refusedColumn(), c.column);
        EXPECT_TRUE(calls.isEditing());
        EXPECT_EQ(calls.value(c.column).toString(), c.text);  // kept for correcting
        EXPECT_EQ(rowsOf(IncomingCalls), 0);
    }
    // The longest subject the column takes, in Turkish letters, is stored whole.
    PhoneCallLogic calls(conn(), prompt, IncomingCalls, Incoming);
    calls.open();
    // Each ğ takes two bytes in UTF-8, 200 in all, so the limit of 100 must count characters and
    // not bytes.
    calls.setValue("ACIKLAMA", QString(100, QChar(u'ğ')));
    ASSERT_TRUE(calls.save()) << prompt.shown.join("\n").toStdString();
    EXPECT_EQ(conn().scalar("SELECT ACIKLAMA FROM ISLEM").toString(), QString(100, QChar(u'ğ')));
}

TEST(TurkishCodePage, LettersAndSigns)
{
    struct Case {
        QString text;
        bool fits;
    };
    // Windows-1254 has Ğ and ı in the places where Latin-1 has Ð and ý, so these two do not fit;
    // ß, æ and © are in both. 0x81 is unassigned there, and 😀 is a surrogate pair of two QChars.
    for (const Case &c : {Case{"ĞÜŞİÖÇ ğüşıöç âîû", true}, Case{"“Tırnak” – 5 € ‰", true}, Case{"ß æ ©", true},
                          Case{"Ð", false}, Case{"ý", false}, Case{"Ω", false}, Case{"日本", false}, Case{"😀", false},
                          Case{QString(QChar(0x81)), false}})
        EXPECT_EQ(fitsTurkishCodePage(c.text), c.fits) << c.text.toStdString();
}

TEST_F(PhoneListTest, PeriodKindAndOrder)
{
    const QDate from(2026, 3, 1), to(2026, 3, 5);
    EXPECT_EQ(names({from, to, IncomingCalls, 0}), QStringList({"Zeynep Ak", "Cem Ak"}));  // both ends included
    EXPECT_EQ(names({from, to, IncomingCalls, 1}), QStringList({"Cem Ak", "Zeynep Ak"}));
    // Çağla stands between Cem and Zeynep, as in the Turkish alphabet; by code point Ç would come
    // after Z.
    EXPECT_EQ(names({from, to, {}, 1}), QStringList({"Cem Ak", "Çağla Su", "Zeynep Ak"}));
    // One date alone is no period; a cleared kind lists every kind, decisions and attendance too.
    EXPECT_EQ(names({from, {}, OutgoingCalls, 0}), QStringList({"Çağla Su"}));
    EXPECT_EQ(names({{}, to, {}, 0}).size(), 5);
}
