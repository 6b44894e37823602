// The daily logs over tables of their own: ids, the defaults of a new row, typed values refused
// with a message and nothing stored.
#include "fixture.h"
#include "tracking/assets.h"
#include "tracking/shuttle.h"
#include "tracking/events.h"
#include "tracking/meals.h"

using namespace tracking;

// Adds student cards to the tracking fixture. The two numbers of a card, SIRA and CARIKODU, are
// given separately so that a test can use different values and see which one a screen stores.
class DailyTest : public TrackingTest {
protected:
    void addStudent(int sira, int carikodu, const char *name, const char *surname, seed::Columns more = {})
    {
        more.insert("SIRA", sira);
        more.insert("CARIKODU", carikodu);
        more.insert("ADI", name);
        more.insert("SOYADI", surname);
        more.insert("KOOPID", "1");
        // seed::row() leaves the insert pending, so the card is committed before a logic object
        // reads it.
        seed::row(conn(), "KART", more);
        conn().commit();
    }
};

// With no row to show, open() goes straight into the Insert state with the defaults already filled
// in. The id is 1 because there is no stored id to count on from.
TEST_F(DailyTest, AnEmptyAssetTableOpensOnANewAssetNumberedOneDatedToday)
{
    AssetLogic assets(conn(), prompt);
    assets.open();
    EXPECT_EQ(assets.state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(assets.value("SIRAKODU").toInt(), 1);
    EXPECT_EQ(assets.value("ALISTARIHI").toDate(), QDate::currentDate());
    EXPECT_EQ(assets.value("ISLEMAD").toString(), AssetKind);
}

// The next id is one more than the highest still stored. With 1, 4 and 9, deleting 9 leaves 4 on
// top, so the new asset gets 5; the gap at 2 and 3 is not filled.
TEST_F(DailyTest, AfterDeletingTheHighestAssetTheNextTakesItsIdAgain)
{
    for (int id : {1, 4, 9})
        seed::row(conn(), "DEMIRBAS", {{"SIRAKODU", id}, {"ADI", QString("Masa %1").arg(id)}});
    conn().commit();
    AssetLogic assets(conn(), prompt);
    assets.open();
    // open() must land on the highest id, because deleteRecord() removes the record being shown.
    ASSERT_EQ(assets.value("SIRAKODU").toInt(), 9);
    ASSERT_TRUE(assets.deleteRecord());
    assets.newRecord();
    assets.setValue("ADI", "Sandalye");
    ASSERT_TRUE(assets.save()) << prompt.shown.join("\n").toStdString();
    EXPECT_EQ(count("SELECT SIRAKODU FROM DEMIRBAS WHERE ADI = 'Sandalye'"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEMIRBAS WHERE SIRAKODU = 9"), 0);
}

// Amounts are read in Turkish notation, a point between thousands and a comma before the decimals,
// so 1.234,50 becomes 1234.5. An empty quantity is allowed and stored as NULL rather than 0, while
// letters and a negative quantity are refused.
TEST_F(DailyTest, TypedQuantityAndValueAreStoredAsNumbersAndLettersAreRefused)
{
    struct Case {
        const char *quantity;
        const char *value;
        bool stored;
        const char *refused;  // the column the message names
    } cases[] = {
        {"3", "1.234,50", true, ""},
        {"", "1250", true, ""},
        {"üç", "100", false, "ADEDI"},
        {"2", "yüz lira", false, "TUTARI"},
        {"-1", "5", false, "ADEDI"},
    };
    // Rows expected so far: 1, 2, then still 2 after each of the three refused cases, which shows
    // that a refused save inserts nothing.
    int stored = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " / " + c.value);
        AssetLogic assets(conn(), prompt);
        assets.open();
        assets.newRecord();
        assets.setValue("ADI", "Dolap");
        assets.setValue("ADEDI", QString::fromUtf8(c.quantity));
        assets.setValue("TUTARI", QString::fromUtf8(c.value));
        // Drops whatever was shown while opening and filling the record, so that the count of one
        // below covers the save alone.
        prompt.shown.clear();
        EXPECT_EQ(assets.save(), c.stored);
        if (c.stored) {
            ++stored;
        } else {
            EXPECT_EQ(assets.refusedColumn(), QString(c.refused));
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_TRUE(prompt.shown.first().startsWith("message: ")) << prompt.shown.first().toStdString();
            // A refused record stays in editing, so the typed values can be corrected and saved
            // again.
            EXPECT_TRUE(assets.isEditing());
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM DEMIRBAS"), stored);
    }
    // Ids follow the order of the stored cases: asset 1 is the case with 3 and 1.234,50, asset 2
    // the one with the empty quantity.
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT TUTARI FROM DEMIRBAS WHERE SIRAKODU = 1").toDouble(), 1234.5);
    EXPECT_EQ(count("SELECT ADEDI FROM DEMIRBAS WHERE SIRAKODU = 1"), 3);
    EXPECT_TRUE(conn().scalar("SELECT ADEDI FROM DEMIRBAS WHERE SIRAKODU = 2").isNull());
}

// The card's SIRA 7 goes to ISNO and its CARIKODU 104 to ISCARIKODU; the two names are joined with
// a blank into ISUNVANI. Different numbers are used so that a swap of the two columns would show.
TEST_F(DailyTest, AChosenCardGivesTheAssetItsIdNumberAndName)
{
    addStudent(7, 104, "Ece", "Güneş", {{"GRUBU", "Papatya"}, {"OZEL_KODU3", "Sabahçı"}});
    AssetLogic assets(conn(), prompt);
    assets.open();
    ASSERT_EQ(assets.cards().size(), 1);
    EXPECT_EQ(assets.cards().first().value("OZEL_KODU3").toString(), "Sabahçı");
    assets.chooseCard(assets.cards().first());
    ASSERT_TRUE(assets.save());
    EXPECT_EQ(count("SELECT ISNO FROM DEMIRBAS"), 7);
    EXPECT_EQ(conn().scalar("SELECT ISCARIKODU FROM DEMIRBAS").toString(), "104");
    EXPECT_EQ(conn().scalar("SELECT ISUNVANI FROM DEMIRBAS").toString(), "Ece Güneş");
}

// The student has SIRA 12 and CARIKODU 501, and OGRENCINO must hold 12. The guardian's name in
// VELIADSOYAD is taken from the card's OZEL_KODU1.
TEST_F(DailyTest, AnEmptyShuttleTableOpensOnANewRecordAndAChosenStudentKeepsTheInternalId)
{
    addStudent(12, 501, "Ali", "Kaya", {{"OZEL_KODU1", "Ayşe Kaya"}});
    ShuttleLogic shuttle(conn(), prompt);
    shuttle.open();
    EXPECT_EQ(shuttle.state(), shell::RecordLogic::State::Insert);
    EXPECT_EQ(shuttle.value("SIRA").toInt(), 1);
    EXPECT_EQ(shuttle.value("ISLEM").toString(), ShuttleKind);
    EXPECT_EQ(shuttle.value("ISLEMTAR").toDate(), QDate::currentDate());
    shuttle.chooseStudent(shuttle.students().first());
    ASSERT_TRUE(shuttle.save());
    EXPECT_EQ(prompt.shown.last(), "information: " + InfoSavedMessage);
    EXPECT_EQ(conn().scalar("SELECT OGRENCINO FROM SERVIS").toString(), "12");
    EXPECT_EQ(conn().scalar("SELECT OGRENCIADSOYAD FROM SERVIS").toString(), "Ali Kaya");
    EXPECT_EQ(conn().scalar("SELECT VELIADSOYAD FROM SERVIS").toString(), "Ayşe Kaya");
}

// Filters are matched as patterns with no wildcards added, and both must hold. "%Moda%" finds Bora
// and Cem, plain "Moda" only Bora, whose whole route it is. "%Moda" with "Veli%" finds nobody,
// since both routes ending in Moda are driven by Hasan Er.
TEST_F(DailyTest, ShuttleFiltersArePatternsAsTypedAndEmptyFiltersListEveryRecord)
{
    const struct {
        int id;
        const char *student, *driver, *route;
    } records[] = {{1, "Cem", "Hasan Er", "Kadıköy - Moda"}, {2, "Ada", "Veli Şen", "Üsküdar"}, {3, "Bora", "Hasan Er", "Moda"},
                   {4, "Ece", nullptr, nullptr}};
    // A null pointer becomes a null QVariant and is stored as NULL. Ece's row has neither driver
    // nor route, so she is listed only if an empty filter sets no condition at all; a pattern
    // match on NULL would leave her out.
    for (const auto &r : records)
        seed::row(conn(), "SERVIS", {{"SIRA", r.id}, {"OGRENCIADSOYAD", r.student},
                                     {"SOFOR", r.driver ? QVariant(QString::fromUtf8(r.driver)) : QVariant()},
                                     {"GUZERGAH", r.route ? QVariant(QString::fromUtf8(r.route)) : QVariant()}});
    conn().commit();
    const struct {
        ShuttleFilters filters;
        QStringList students;
    } cases[] = {
        {{}, {"Ada", "Bora", "Cem", "Ece"}},
        {{"%Moda%", ""}, {"Bora", "Cem"}},
        {{"Moda", ""}, {"Bora"}},
        {{"", "Hasan%"}, {"Bora", "Cem"}},
        {{"%Moda", "Veli%"}, {}},
        {{"Üsküdar", "Veli Şen"}, {"Ada"}},
        {{"' OR 1=1 --", ""}, {}},
    };
    // The lists are compared in order, so this also checks the sorting by student: the rows go in
    // as Cem, Ada, Bora, Ece and come out by name. The case with a quote in it must be compared as
    // plain text, which matches no route.
    for (const auto &c : cases) {
        QStringList got;
        for (const QVariantMap &r : shuttleRows(conn(), c.filters))
            got << r.value("OGRENCIADSOYAD").toString();
        EXPECT_EQ(got, c.students) << c.filters.route.toStdString() << " / " << c.filters.driver.toStdString();
    }
}

// The event has to be saved before anyone can join it, because a participant row carries the
// event's id in its own SIRA. The student's card then fills in the number, phone and address.
TEST_F(DailyTest, ANewParticipantGetsTheEventsIdTodayAndConsentAndTheTypedCountStays)
{
    addStudent(12, 501, "Ali", "Kaya", {{"OZEL_KODU1", "Ayşe Kaya"}, {"EVCEP", "0532 111 22 33"}, {"EVADRESI", "Moda Cd. 5"}});
    EventLogic events(conn(), prompt);
    events.open();
    EXPECT_EQ(events.value("SIRA").toInt(), 1);
    EXPECT_EQ(events.value("VELIONAYLIYORMU").toString(), Consented);
    events.setValue("NOT1", "Hayvanat Bahçesi Gezisi");
    events.setValue("KATILIMSAYISI", "25");
    events.setValue("ATKINLIKUCRETI", "150,50");
    events.setValue("BASTIME", "9:30");
    ASSERT_TRUE(events.save()) << prompt.shown.join("\n").toStdString();
    EXPECT_EQ(prompt.shown.last(), "information: " + InfoSavedMessage);

    ParticipantLogic people(conn(), prompt);
    EXPECT_FALSE(people.newParticipant());  // no event shown yet
    EXPECT_EQ(prompt.shown.last(), "message: " + SaveEventFirstMessage);
    // storedId() is the id of the saved event, here 1, and the new participant's SIRA below must
    // equal it.
    people.setEvent(events.storedId());
    ASSERT_TRUE(people.newParticipant());
    EXPECT_EQ(people.value("SIRA").toInt(), 1);
    EXPECT_EQ(people.value("ISLEMTARIHI").toDate(), QDate::currentDate());
    EXPECT_EQ(people.value("VELIIZNI").toString(), Consented);
    people.chooseStudent(people.students().first());
    ASSERT_TRUE(people.save());
    EXPECT_EQ(conn().scalar("SELECT OGRENCINO FROM ORGANIZASYONDETAY").toString(), "12");
    EXPECT_EQ(conn().scalar("SELECT VELITEL FROM ORGANIZASYONDETAY").toString(), "0532 111 22 33");
    EXPECT_EQ(conn().scalar("SELECT VELIADRES FROM ORGANIZASYONDETAY").toString(), "Moda Cd. 5");
    // One participant, yet the typed count is what is kept.
    EXPECT_EQ(count("SELECT KATILIMSAYISI FROM ORGANIZASYON"), 25);
    // Typed as 9:30 without a leading zero, yet stored as a real time.
    EXPECT_EQ(conn().scalar("SELECT BASTIME FROM ORGANIZASYON").toTime(), QTime(9, 30));
}

// Participants are tied to an event by its id alone, and ids are used again. Rows left behind by a
// deleted event 2 would turn up under the next event 2, so both must go together.
TEST_F(DailyTest, DeletingAnEventTakesItsParticipantsWithIt)
{
    seed::row(conn(), "ORGANIZASYON", {{"SIRA", 1}, {"NOT1", "Piknik"}});
    seed::row(conn(), "ORGANIZASYON", {{"SIRA", 2}, {"NOT1", "Sinema"}});
    for (int event : {1, 2, 2})
        seed::row(conn(), "ORGANIZASYONDETAY", {{"SIRA", event}, {"ADSOYAD", QString("Katılımcı %1").arg(event)}});
    conn().commit();
    EventLogic events(conn(), prompt);
    events.open();
    ASSERT_EQ(events.storedId(), 2);
    // The one queued answer declines the first deletion, which must leave both participants in
    // place. The second call then goes through.
    prompt.answers = {false};
    EXPECT_FALSE(events.deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORGANIZASYONDETAY WHERE SIRA = 2"), 2);
    ASSERT_TRUE(events.deleteRecord());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORGANIZASYONDETAY WHERE SIRA = 2"), 0);
    // Event 1 keeps its single participant, so the deletion is limited to the id of the event
    // shown.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORGANIZASYONDETAY WHERE SIRA = 1"), 1);
    // The next event takes id 2 again and starts without anyone.
    events.newRecord();
    EXPECT_EQ(events.value("SIRA").toInt(), 2);
    ParticipantLogic people(conn(), prompt);
    people.setEvent(2);
    EXPECT_EQ(people.rowCount(), 0);
}

// Each case fills a new event and saves it once. Times on their own must run forwards, so 14:00 to
// 10:00 is refused, but the same times are accepted when the end date is the following day.
TEST_F(DailyTest, AnEventRefusesBadTimesFeesAndAnEndBeforeItsStart)
{
    const struct {
        seed::Columns values;
        // Three meanings: a name is the column that must be reported, an empty string means
        // refused without checking the column, and a null pointer means the event is saved.
        const char *refused;
    } cases[] = {
        {{{"BASTIME", "25:00"}}, "BASTIME"},
        {{{"BITTIME", "öğlen"}}, "BITTIME"},
        {{{"ATKINLIKUCRETI", "yüz"}}, "ATKINLIKUCRETI"},
        {{{"KATILIMSAYISI", "on"}}, "KATILIMSAYISI"},
        {{{"BASLANGICTARIHI", QDate(2026, 5, 2)}, {"BITISTARIHI", QDate(2026, 5, 1)}}, "BITISTARIHI"},
        {{{"BASTIME", "14:00"}, {"BITTIME", "10:00"}}, ""},
        {{{"BASLANGICTARIHI", QDate(2026, 5, 1)}, {"BITISTARIHI", QDate(2026, 5, 2)}, {"BASTIME", "14:00"}, {"BITTIME", "10:00"}},
         nullptr},
    };
    // Stays 0 through the six refused cases and becomes 1 with the last, so a row written by a
    // refused save would be noticed at once.
    int stored = 0;
    for (const auto &c : cases) {
        EventLogic events(conn(), prompt);
        events.open();
        events.newRecord();
        for (auto it = c.values.cbegin(); it != c.values.cend(); ++it)
            events.setValue(it.key(), it.value());
        prompt.shown.clear();
        const bool saved = events.save();
        EXPECT_EQ(saved, c.refused == nullptr) << c.values.keys().join(",").toStdString();
        if (saved) {
            ++stored;
        } else {
            // value(0) gives an empty string when nothing was shown, so a missing message fails
            // the check instead of reading past the end of the list.
            EXPECT_TRUE(prompt.shown.value(0).startsWith("message: ")) << prompt.shown.join("\n").toStdString();
        }
        if (c.refused && *c.refused) {
            EXPECT_EQ(events.refusedColumn(), QString(c.refused));
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM ORGANIZASYON"), stored);
    }
}

// Both menus start at id 1 with today's date, and the weekly one leaves its end date open. The
// weekly record is then refused once and saved once, to check the rule on its dates.
TEST_F(DailyTest, EmptyMenuTablesOpenOnANewRowNumberedOne)
{
    WeeklyMenuLogic weekly(conn(), prompt);
    weekly.open();
    EXPECT_EQ(weekly.value("SIRA").toInt(), 1);
    EXPECT_EQ(weekly.value("ISLEM").toString(), MenuKind);
    EXPECT_EQ(weekly.value("BASTAR").toDate(), QDate::currentDate());
    EXPECT_TRUE(weekly.value("BITTAR").isNull());
    MonthlyMenuLogic monthly(conn(), prompt);
    monthly.open();
    EXPECT_EQ(monthly.value("SIRA").toInt(), 1);
    EXPECT_EQ(monthly.value("ISLEM").toString(), MenuKind);
    EXPECT_EQ(monthly.value("TARIH").toDate(), QDate::currentDate());

    // Friday afternoon goes to the column spelled without its last letter.
    EXPECT_EQ(menuDays().at(4).columns.at(2), "CUMAAKSA");
    weekly.setValue("CUMAAKSA", "Sütlaç");
    // The end is set relative to the start, which is today, so the test does not depend on the day
    // it runs: one day before is refused, six days after makes a full week of seven days.
    weekly.setValue("BITTAR", weekly.value("BASTAR").toDate().addDays(-1));
    EXPECT_FALSE(weekly.save());
    EXPECT_EQ(weekly.refusedColumn(), "BITTAR");
    EXPECT_EQ(count("SELECT COUNT(*) FROM YEMEK"), 0);
    weekly.setValue("BITTAR", weekly.value("BASTAR").toDate().addDays(6));
    ASSERT_TRUE(weekly.save());
    // The dish was typed before the refused save, so finding it here also shows that the refusal
    // kept the typed values.
    EXPECT_EQ(conn().scalar("SELECT CUMAAKSA FROM YEMEK").toString(), "Sütlaç");
}
