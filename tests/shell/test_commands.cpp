// The command table against the main window's list of commands: menu, caption, screen,
// hand-overs and permission flag of each; the panes; the permission test.
#include "db/dberror.h"
#include "shell/commands.h"
#include "shell/mainlogic.h"
#include "session/session.h"
#include "support/fakeprompt.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace {

// Holds the shell's command table, navigation panes, permission test and main-window logic to
// expected values written out by hand. The table tests look commands up by caption, menu and
// submenu and compare what they find with the rows below. The later tests drive a MainLogic over a
// fresh database, with a session it shares with the test and a prompt that records what would have
// been shown. An opener callback takes the place of real screens, so a test can note which screen
// was asked for, change the session from inside it, or throw. The session's fields are then read
// back to see what a command handed over.
struct Expected {
    // An empty submenu means the command sits directly in its menu, and an empty flag means that
    // no permission is needed. The handovers text must have the exact form describe() produces,
    // including the order of the assignments.
    const char *menu, *submenu, *caption, *screen, *handovers, *flag;
};

// The order of the rows counts: the menu-order test compares their captions one by one with the
// shell's table, so a new command goes in at its place in the menu. The video commands and "Çıkış"
// are left out here and filtered out there. One screen may stand in several rows with different
// hand-overs, such as "Fatura İşlemi" for purchase and for sales invoices.
const Expected Commands[] = {
    {"Kayıt İşlemleri", "", "Öğrenci Kayıt İşlemi", "Öğrenci Kayıt Ekranı", "", "A1"},
    {"Kayıt İşlemleri", "", "Öğrenci Hızlı Aidat Girişi", "Hızlı Aidat Ödeme İşlemi", "", ""},
    {"Kayıt İşlemleri", "", "Genel Giderlerin Girişi", "Genel Gider Masraf Girişi", "CurrentStudentId = \"0\"", "A2"},
    {"Kayıt İşlemleri", "", "Genel Gelirlerin Girişi", "Genel Gelirlerin Girişi", "CurrentStudentId = \"0\"", "A3"},
    {"Kayıt İşlemleri", "", "Borç Ödenen Durum Ekranı", "Borç Ödenen Durum Ekranı", "", "A4"},
    {"Kayıt İşlemleri", "", "Borç Ödenen Tahakkuk Ekranı", "Borç Ödenen Tahakkuk Ekranı", "", ""},
    {"Kayıt İşlemleri", "", "Öğrenci Aile Bilgileri", "Aile Bilgi Ekranı", "", ""},
    {"Kayıt İşlemleri", "", "Öğrencilikten Çıkarılma", "Ayrılan Öğrenci Bilgileri", "", ""},
    {"Kayıt İşlemleri", "", "Öğrenciliğe Geri Alma", "Öğrenciyi Geri Alma", "", ""},
    {"Defterler", "", "İşletme Defteri Hazırla", "İşletme Defteri Hazırla", "", "A9"},
    {"Defterler", "", "Yıllık Durum Defteri", "Yıllık Bilanço", "", "A9"},
    {"Defterler", "", "Aylara Göre Durum Listesi", "Tahakkuk Raporu", "ReportMode = 3", ""},
    {"Defterler", "", "Toplantı Karar Defteri", "Toplantı Karar Defteri", "OperationKind = \"Toplantı Karar Defteri\", MovementDirection = \"Giriş\"", "A9"},
    {"Defterler", "", "Kasa (Gelir Gider) Defteri", "Gelir Gider Kasa Defteri", "", "A9"},
    {"Defterler", "", "Çarşaf Liste Hazırla", "Çarşaf Liste Hazırla", "", "A9"},
    {"Defterler", "", "Bilanço Gelir Gider Defteri", "Bilanço Hesap Sorgula", "", "A9"},
    {"Toplu Borç - Ödeme İşlemleri", "", "Toplu Borçlandırma İşlemi", "Toplu Borçlandırma İşlemi", "", ""},
    {"Toplu Borç - Ödeme İşlemleri", "", "Toplu Ödeme İşlemi", "Toplu Ödeme İşlemi", "", ""},
    {"Cari-Fatura İşlemleri", "", "Cari Kart Kaydı", "Firma Kart Tanımı", "", "A5"},
    {"Cari-Fatura İşlemleri", "", "Alış Fatura İşlemleri", "Fatura İşlemi", "OperationKind = \"Alış Faturası\"", "A5"},
    {"Cari-Fatura İşlemleri", "", "Satış Fatura İşlemleri", "Fatura İşlemi", "OperationKind = \"Satış Faturası\"", "A5"},
    {"Öğrenci Takip İşlemleri", "", "Gelen Telefon Görüşmesi", "Telefon Görüşmesi", "OperationKind = \"Gelen Telefon Görüşmesi\", MovementDirection = \"Giriş\"", "A6"},
    {"Öğrenci Takip İşlemleri", "", "Aranan Telefon Görüşmesi", "Telefon Görüşmesi", "OperationKind = \"Aranan Telefon Görüşmesi\", MovementDirection = \"Çıkış\"", "A6"},
    {"Öğrenci Takip İşlemleri", "", "Öğrenci Servis Takip İşlemi", "Öğrenci Servis Takip İşlemi", "", "A6"},
    {"Öğrenci Takip İşlemleri", "", "Haftalık Yemek Takip İşlemi", "Yemek Takip İşlemi", "", ""},
    {"Öğrenci Takip İşlemleri", "", "Aylık Yemek Takip İşlemi", "Aylık Yemek Listesi", "", "A6"},
    {"Öğrenci Takip İşlemleri", "", "Organizasyon Takip İşlemi", "Organizasyon Takip İşlemi", "", "A6"},
    {"Öğrenci Takip İşlemleri", "", "Demirbaş Giriş İşlemi", "Demirbaş İşlemleri", "", "A6"},
    {"Toplu Sms Atma İşlemi", "", "Toplu Sms Atma İşlemi", "Toplu Sms Atma İşlemi", "", ""},
    {"Toplu Sms Atma İşlemi", "", "Toplu Mail Atma İşlemi", "Toplu Mail Gönderme İşlemi", "", ""},
    {"Toplu Sms Atma İşlemi", "", "Doğum Günü Yaklaşan Öğrenciler", "Doğum Günü Yaklaşan Öğrenciler", "", ""},
    {"Toplu Sms Atma İşlemi", "", "Evlilik Yıldönümü Yaklaşan Veliler", "Evlilik Yıldönümü Yaklaşan Veliler", "", ""},
    {"Banka İşlemleri", "", "Banka Kartı İşlemleri", "Banka İşlemleri", "", ""},
    {"Banka İşlemleri", "", "Hesaba Para Yatırma", "Banka Hareketleri", "OperationKind = \"Giriş\"", ""},
    {"Banka İşlemleri", "", "Hesaptan Para Çekme", "Banka Hareketleri", "OperationKind = \"Çıkış\"", ""},
    {"Genel Tanımlar", "", "Anaokulu Kreş Tanımı", "Velmora Anaokulu ve Kreş Tanımı", "", ""},
    {"Genel Tanımlar", "", "Aktif Anaokulu Kreş Seç", "Velmora Anaokulu ve Kreş Seçimi", "", ""},
    {"Genel Tanımlar", "", "Grup Tanımı", "Grup Tanım", "", ""},
    {"Genel Tanımlar", "", "Amaç ve Kazanımlar Tanımı", "Amaç ve Kazanımlar", "", ""},
    {"Genel Tanımlar", "", "Ödeme Tür Tanımı", "Ödeme Tür Tanımları", "", ""},
    {"Genel Tanımlar", "", "Kullanıcı Tanım", "Kullanıcı Kayıt Ekranı", "", ""},
    {"Genel Tanımlar", "", "SQL Ekranı", "SQL Ekranı", "", ""},
    {"Genel Tanımlar", "", "Yedek Al", "Yedek Al", "", ""},
    {"Genel Tanımlar", "", "Yedekten Geri Yükle", "Yedekten Geri Yükle", "", ""},
    {"Genel Tanımlar", "", "Tek Tek Sms Atma", "Tek Tek Sms Yollama", "PersonMobile = \"\", PersonName = \"\", PersonSurname = \"\", SmsBalance = \"0\"", ""},
    {"Genel Tanımlar", "", "Sms Hesap Tanım", "Sms Hesabı Tanımlama", "", ""},
    {"Raporlar{Dökümler}", "Tanımlı Öğrenci Raporları", "Öğrenci Fihrist Listesi", "Öğrenci Raporları", "ReportMode = 1", ""},
    {"Raporlar{Dökümler}", "Tanımlı Öğrenci Raporları", "Öğrenci Hazirun Listesi", "Öğrenci Raporları", "ReportMode = 2", ""},
    {"Raporlar{Dökümler}", "Tanımlı Öğrenci Raporları", "Öğrenci Telefon Listesi", "Öğrenci Raporları", "ReportMode = 3", ""},
    {"Raporlar{Dökümler}", "Tanımlı Öğrenci Raporları", "Öğrenci Ev Adresi Listesi", "Öğrenci Raporları", "ReportMode = 4", ""},
    {"Raporlar{Dökümler}", "Tanımlı Öğrenci Raporları", "Öğrenci Söför Listesi", "Öğrenci Raporları", "ReportMode = 18", ""},
    {"Raporlar{Dökümler}", "Tanımlı Öğrenci Raporları", "Veli İş Adresi Listesi", "Öğrenci Raporları", "ReportMode = 5", ""},
    {"Raporlar{Dökümler}", "Tanımlı Öğrenci Raporları", "Öğrenci Doğum Tarihi Listesi", "Öğrenci Raporları", "ReportMode = 12", ""},
    {"Raporlar{Dökümler}", "Tanımlı Öğrenci Raporları", "Veli Evlilik Yıl Dönümü Listesi", "Öğrenci Raporları", "ReportMode = 13", ""},
    {"Raporlar{Dökümler}", "Tanımlı Öğrenci Raporları", "Öğrenci Listesi", "Öğrenci Raporları", "ReportMode = 6", ""},
    {"Raporlar{Dökümler}", "Tanımlı Öğrenci Raporları", "Adres Etiket Listesi", "Öğrenci Raporları", "ReportMode = 10", ""},
    {"Raporlar{Dökümler}", "Tanımlı Öğrenci Raporları", "Haftalık Yoklama Listesi", "Öğrenci Raporları", "ReportMode = 16", ""},
    {"Raporlar{Dökümler}", "Tanımlı Öğrenci Raporları", "Aylık Yoklama Listesi", "Öğrenci Raporları", "ReportMode = 17", ""},
    {"Raporlar{Dökümler}", "Tahakkuk Muhasebe Raporları", "Aylık Borç Ödenen Listesi", "Tahakkuk Raporu", "ReportMode = 22", ""},
    {"Raporlar{Dökümler}", "Tahakkuk Muhasebe Raporları", "Öğrencilere Göre Borç Ödenen Listesi", "Tahakkuk Raporu", "ReportMode = 7", ""},
    {"Raporlar{Dökümler}", "Tahakkuk Muhasebe Raporları", "Öğrencilere Göre Toplu Cari Ekstresi", "Tahakkuk Raporu", "ReportMode = 1", ""},
    {"Raporlar{Dökümler}", "Tahakkuk Muhasebe Raporları", "Aylara Göre Borç Ödenen Listesi", "Tahakkuk Raporu", "ReportMode = 3", ""},
    {"Raporlar{Dökümler}", "Tahakkuk Muhasebe Raporları", "Ödeme Türlerine Göre Borçlu Listesi", "Tahakkuk Raporu", "ReportMode = 4", ""},
    {"Raporlar{Dökümler}", "Tahakkuk Muhasebe Raporları", "Borcu Olan Öğrencilerin Listesi", "Tahakkuk Raporu", "ReportMode = 10", ""},
    {"Raporlar{Dökümler}", "Tahakkuk Muhasebe Raporları", "Günlük Gelir Gider Kasa Defteri", "Gelir Gider Kasa Defteri", "", ""},
    {"Raporlar{Dökümler}", "Tahakkuk Muhasebe Raporları", "Bilanço Gelir Gider Listesi", "Bilanço Hesap Sorgula", "", "A9"},
    {"Raporlar{Dökümler}", "Tahakkuk Muhasebe Raporları", "Aylara Göre Borç Listesi", "Tahakkuk Raporu", "ReportMode = 16", ""},
    {"Raporlar{Dökümler}", "Tahakkuk Muhasebe Raporları", "Yıllık Borç Ödeme Durum Listesi", "Yıllık Bilanço", "", "A9"},
    {"Raporlar{Dökümler}", "Banka Raporları", "Banka Hesap Raporları", "Banka Raporları", "ReportMode = 1", ""},
    {"Raporlar{Dökümler}", "Banka Raporları", "Banka Listesi", "Banka Raporları", "ReportMode = 2", ""},
    {"Raporlar{Dökümler}", "Banka Raporları", "Banka Hesap Durum Listesi", "Banka Raporları", "ReportMode = 3", ""},
    {"Raporlar{Dökümler}", "Banka Raporları", "Banka Detay Dökümleri", "Banka Raporları", "ReportMode = 4", ""},
    {"Raporlar{Dökümler}", "Taahütlü Mektup Listesi", "Ev Adresine Göre", "Öğrenci Raporları", "ReportMode = 7", ""},
    {"Raporlar{Dökümler}", "Taahütlü Mektup Listesi", "İş Adresine Göre", "Öğrenci Raporları", "ReportMode = 8", ""},
    {"Raporlar{Dökümler}", "Ödeme Listesi", "Öğrenci Ödeme Listesi", "Aidat Gelirler Raporu", "ReportMode = 1", ""},
    {"Raporlar{Dökümler}", "Ödeme Listesi", "Öğrencilerin Ödedikleri Aidat Listesi", "Aidat Gelirler Raporu", "ReportMode = 2", ""},
    {"Raporlar{Dökümler}", "Borç Listesi", "Öğrenci Borç Listesi", "Öğrenci Borç Raporu", "ReportMode = 1", ""},
    {"Raporlar{Dökümler}", "Borç Listesi", "Öğrencilerin Tahakkuk Ettikleri Gider Listesi", "Öğrenci Borç Raporu", "ReportMode = 2", ""},
    {"Raporlar{Dökümler}", "Genel Gelir Listesi", "Genel Gelir Listesi", "Genel Gelir Raporları", "ReportMode = 1", ""},
    {"Raporlar{Dökümler}", "Genel Gelir Listesi", "Toplam Genel Gelir Listesi", "Genel Gelir Raporları", "ReportMode = 2", ""},
    {"Raporlar{Dökümler}", "Genel Gider Listesi", "Genel Gider Listesi", "Genel Gider Raporları", "ReportMode = 1", ""},
    {"Raporlar{Dökümler}", "Genel Gider Listesi", "Toplam Genel Gider Listesi", "Genel Gider Raporları", "ReportMode = 2", ""},
};

// Turns a command's hand-overs into the notation of the expected rows. A ReportMode of 3 becomes
// ReportMode = 3 without quotes, while an OperationKind of Giriş becomes OperationKind = "Giriş".
// Several are joined with a comma and a space in the order they are stored.
QString describe(const QList<shell::Handover> &handovers)
{
    // With no hand-overs the list stays empty and join() gives an empty string, which equals the
    // "" of the expected rows.
    QStringList parts;
    for (const shell::Handover &h : handovers)
        parts << (h.field == "ReportMode" ? h.field + " = " + h.value : h.field + " = \"" + h.value + "\"");
    return parts.join(", ");
}

// Goes from the expected rows to the shell's table, so it notices a missing or altered command but
// not an extra one. An extra one is noticed by the order test below.
TEST(CommandTable, EveryCommandHasItsMenuScreenHandoversAndFlag)
{
    for (const Expected &e : Commands) {
        const QString caption = QString::fromUtf8(e.caption);
        // Without this mark a command missing from the table would pass, because the comparisons
        // inside the loop would not run for it.
        bool found = false;
        // The loop goes on after a match, so a second command with the same caption and place
        // would be held to the same values.
        for (const shell::Command &c : shell::commandTable()) {
            // Caption, menu and submenu together identify a command. One that was moved to another
            // menu is therefore reported as not found rather than as a difference in its screen or
            // flag.
            if (c.caption != caption || c.menu != QString::fromUtf8(e.menu) || c.submenu != QString::fromUtf8(e.submenu))
                continue;
            found = true;
            // EXPECT lets the loops carry on after a difference, so one run lists the captions of
            // the other wrong commands too.
            EXPECT_EQ(c.screen, QString::fromUtf8(e.screen)) << e.caption;
            EXPECT_EQ(describe(c.handovers), QString::fromUtf8(e.handovers)) << e.caption;
            EXPECT_EQ(c.flag, QString::fromUtf8(e.flag)) << e.caption;
        }
        EXPECT_TRUE(found) << e.caption;
    }
}

// Compares whole lists, so a command that is missing, added or out of place makes the test fail.
TEST(CommandTable, MenusInOrderAndCommandsInMenuOrder)
{
    // The last menu has no row among the expected commands, because it holds the videos, which
    // have a test of their own.
    EXPECT_EQ(shell::menuOrder(), (QStringList{"Kayıt İşlemleri", "Defterler", "Toplu Borç - Ödeme İşlemleri", "Cari-Fatura İşlemleri",
                                               "Öğrenci Takip İşlemleri", "Toplu Sms Atma İşlemi", "Banka İşlemleri", "Genel Tanımlar",
                                               "Raporlar{Dökümler}", "Görüntülü Eğitim Video"}));
    QStringList expected, actual;
    for (const Expected &e : Commands)
        expected << QString::fromUtf8(e.caption);
    // Drops what the expected rows leave out: commands with a video file, and the exit command.
    // Another command that has no row above stays in the list and makes it differ.
    for (const shell::Command &c : shell::commandTable())
        if (c.video.isEmpty() && c.caption != QStringLiteral("Çıkış"))
            actual << c.caption;
    EXPECT_EQ(actual, expected);
    // The filter above hides where "Çıkış" stands, so its place at the end of the table is checked
    // separately.
    EXPECT_EQ(shell::commandTable().last().caption, QStringLiteral("Çıkış"));
}

// Looks the video commands up by caption, as their order is not compared here.
TEST(CommandTable, VideosOpenTheirFiles)
{
    const struct {
        const char *caption, *file;
    } videos[] = {{"Öğrenci Kayıt İşlemi Video Anlatımı", "anaokulukayit.wmv"},
                  {"Tek Tek Borçlandırma İşlemi Video Anlatımı", "anaokulutektekborc.wmv"},
                  {"Toplu Borçlandırma İşlemi Video Anlatımı", "anaokulutopluborc.wmv"},
                  {"Tek Tek Ödeme İşlemi Video Anlatımı", "anaokulutektekodeme.wmv"},
                  {"Toplu Ödeme İşlemi Video Anlatımı", "anaokulutopluodeme.wmv"},
                  {"Tahakkuk İşlemi Video Anlatımı", "anaokulutahakkuk.wmv"},
                  {"Genel Gelir - Gider Girişi Video Anlatımı", "anaokulugidergelir.wmv"},
                  {"İşletme Defteri ve Kasa Defteri Video Anlatımı", "anaokuluisletmekasa.wmv"},
                  {"Raporlar Video Anlatımı", "anaokulurapor.wmv"}};
    for (const auto &v : videos) {
        const shell::Command *c = shell::findCommand(QString::fromUtf8(v.caption));
        // A null pointer means the caption is unknown. The test has to stop there, since the next
        // lines read through the pointer.
        ASSERT_NE(c, nullptr) << v.caption;
        EXPECT_EQ(c->video, QString::fromUtf8(v.file));
        EXPECT_EQ(c->menu, QStringLiteral("Görüntülü Eğitim Video"));
    }
}

// The panes repeat menu commands by caption, so renaming a command in the table without renaming
// it in its pane fails here.
TEST(CommandTable, PaneItemsAreMenuCommands)
{
    // The group headings are the panes' own and need not be menu names: "İşlemler" is not a menu,
    // and "Tahakkuk Muhasebe Raporları" is a submenu of the reports. The order of the entries is
    // the order expected of paneGroups().
    const struct {
        int pane;
        const char *group;
        int count;
    } groups[] = {{1, "İşlemler", 9}, {1, "Defterler", 7}, {1, "Toplu Borç - Ödeme İşlemleri", 2},
                  {2, "Cari-Fatura İşlemleri", 3}, {2, "Tahakkuk Muhasebe Raporları", 10}, {2, "Toplu Sms-Mail Atma İşlemi", 4}};
    // The loop below indexes both lists up to 5, so a different size has to end the test before
    // it.
    ASSERT_EQ(shell::paneGroups().size(), 6);
    for (int i = 0; i < 6; ++i) {
        const shell::PaneGroup &g = shell::paneGroups()[i];
        EXPECT_EQ(g.pane, groups[i].pane);
        EXPECT_EQ(g.group, QString::fromUtf8(groups[i].group));
        EXPECT_EQ(g.captions.size(), groups[i].count) << groups[i].group;
        // A caption that no command carries comes back as null; the message then names the
        // caption, not just the group.
        for (const QString &caption : g.captions)
            EXPECT_NE(shell::findCommand(caption), nullptr) << caption.toStdString();
    }
    // Index 4 is the "Tahakkuk Muhasebe Raporları" group. The loop checks how many captions a
    // group has and that they exist, but not their order, so the first one is pinned here.
    EXPECT_EQ(shell::paneGroups()[4].captions.first(), QStringLiteral("Aylık Borç Ödenen Listesi"));
}

// Both commands open the screen "Gelir Gider Kasa Defteri" without hand-overs. What tells them
// apart is todayDates and the permission flag, so these are compared side by side.
TEST(CommandTable, DailyCashBookOpensOnTodayWithoutAFlag)
{
    const shell::Command *daily = shell::findCommand(QStringLiteral("Günlük Gelir Gider Kasa Defteri"));
    const shell::Command *book = shell::findCommand(QStringLiteral("Kasa (Gelir Gider) Defteri"));
    // Both pointers are tested before the lines below read through them.
    ASSERT_TRUE(daily && book);
    EXPECT_TRUE(daily->todayDates);
    EXPECT_TRUE(daily->flag.isEmpty());
    EXPECT_FALSE(book->todayDates);
    EXPECT_EQ(book->flag, "A9");
}

// One situation for isPermitted(): who the user is, what the user's row holds under A1, and the
// answer expected.
struct PermissionCase {
    // Text, as the session holds it: "True" or "False".
    const char *isAdministrator;
    // A QVariant rather than a string, so that a case can also stand for a column without a value,
    // written QVariant().
    QVariant flagValue;
    bool permitted;
};

// The body is empty because the fixture just carries the parameter; the test below runs once for
// each case listed under it.
class Permission : public ::testing::TestWithParam<PermissionCase> {};

// The wording of the flag matters: of the values tried for an ordinary user, "True" grants and
// "true" does not.
TEST_P(Permission, OnlyExactlyTrueGrants)
{
    const PermissionCase c = GetParam();
    session::Session s;
    s.IsAdministrator = QString::fromUtf8(c.isAdministrator);
    // The row holds the single column the test asks about, as the user's row read at login would
    // hold it among others.
    const QVariantMap row{{"A1", c.flagValue}};
    EXPECT_EQ(shell::isPermitted(s, row, "A1"), c.permitted);
    // Holds for an ordinary user with no value under A1 too, so a command without a flag is open
    // to whoever is logged in.
    EXPECT_TRUE(shell::isPermitted(s, row, ""));  // commands without a flag
}

// The first four cases refuse an ordinary user: no value, empty text, "False" and "true" in small
// letters. The fifth grants on "True". The last two show that an administrator passes with no
// value and even with "False".
INSTANTIATE_TEST_SUITE_P(Cases, Permission,
                         ::testing::Values(PermissionCase{"False", QVariant(), false}, PermissionCase{"False", "", false},
                                           PermissionCase{"False", "False", false}, PermissionCase{"False", "true", false},
                                           PermissionCase{"False", "True", true}, PermissionCase{"True", QVariant(), true},
                                           PermissionCase{"True", "False", true}));

// Follows run() through its outcomes: refused by permission, opened after the hand-overs were set,
// and failed while opening.
TEST(MainLogic, RefusedCommandShowsTheMessageAndOpensNothing)
{
    auto db = testing_support::TestDatabase::withSchema();
    session::Session s;
    s.IsAdministrator = "False";
    s.UserId = "5";
    // A1 refuses the student registration and A2 grants the expense entry, so one user serves both
    // the refused and the permitted command below.
    s.UserRow = {{"SIRA", 5}, {"KULLANICI", "u"}, {"A1", "False"}, {"A2", "True"}};  // as the login read it
    testing_support::FakePrompt prompt;
    shell::MainLogic logic(db->conn(), s, prompt);
    QStringList opened;
    // Notes the screen name and reports success by returning true, so run() is expected to return
    // true when it gets this far.
    logic.setOpener([&](const QString &screen, const shell::Command &) {
        opened << screen;
        return true;
    });
    logic.refreshSchool();
    EXPECT_FALSE(logic.run(*shell::findCommand("Öğrenci Kayıt İşlemi")));
    // Comparing the whole list also proves that nothing else was shown along with the refusal.
    EXPECT_EQ(prompt.shown, QStringList{"message: Giriş Yetkiniz Yok"});
    EXPECT_TRUE(opened.isEmpty());

    // The command hands over "0". Starting from "12" makes sure the check below sees a value that
    // run() wrote, not one that was there before.
    s.CurrentStudentId = "12";
    EXPECT_TRUE(logic.run(*shell::findCommand("Genel Giderlerin Girişi")));
    EXPECT_EQ(opened, QStringList{"Genel Gider Masraf Girişi"});
    EXPECT_EQ(s.CurrentStudentId, "0");

    // This command has no flag, so it opens although the user's row says nothing about it. Its
    // hand-over ReportMode = 2 arrives in the session as a number.
    EXPECT_TRUE(logic.run(*shell::findCommand("Toplam Genel Gelir Listesi")));
    EXPECT_EQ(s.ReportMode, 2);
    EXPECT_EQ(opened.last(), "Genel Gelir Raporları");

    // A screen that cannot read its rows as it opens (the server gone): told, not let out of the
    // main window's menu or home page.
    logic.setOpener([](const QString &, const shell::Command &) -> bool {
        // A lambda whose body just throws would be given the return type void, hence the bool
        // spelled out on it.
        throw db::DbError(QStringLiteral("Veritabanına bağlanılamadı"), QStringLiteral("connection lost"));
    });
    // The refusal from the start of the test is still recorded; clearing it lets the count below
    // stand for the failed opening alone.
    prompt.shown.clear();
    // Starts as true so that the false checked below must have come from run() itself.
    bool opens = true;
    // The command is one the user may run (A2 is "True"), so the call gets as far as the opener
    // and its exception.
    EXPECT_NO_THROW(opens = logic.run(*shell::findCommand("Genel Giderlerin Girişi")));
    EXPECT_FALSE(opens);
    // Also guards the index 0 used in the next line.
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: Veritabanına bağlanılamadı")) << prompt.shown[0].toStdString();
}

// Goes from a database without schools to one with two, using the same MainLogic, so the answers
// must come from the current data and not from what was found at first.
TEST(MainLogic, FirstScreenAndTitleFollowTheActiveSchool)
{
    auto db = testing_support::TestDatabase::withSchema();
    session::Session s;
    s.IsAdministrator = "True";
    testing_support::FakePrompt prompt;
    shell::MainLogic logic(db->conn(), s, prompt);
    // With no school stored, the first screen is the one that defines a school.
    EXPECT_EQ(logic.firstScreen(), "Velmora Anaokulu ve Kreş Tanımı");
    logic.start();
    // No school is active yet, so the part of the title after the dash is empty.
    EXPECT_EQ(logic.titleLine(), " - ");

    seed::school(db->conn(), 1, "Papatya");
    seed::school(db->conn(), 2, "Lale");
    db->conn().commit();
    // Two schools exist but the session names neither as active, so the first screen becomes the
    // one for choosing a school.
    EXPECT_EQ(logic.firstScreen(), "Velmora Anaokulu ve Kreş Seçimi");
    // A screen that changes the active school: the title is read again from the new school.
    logic.setOpener([&](const QString &, const shell::Command &) {
        // The code is text and matches the second school seeded above, "Lale".
        s.ActiveSchoolCode = "2";
        return true;
    });
    logic.run(*shell::findCommand("Aktif Anaokulu Kreş Seç"));
    // No refresh is called here, so the new name shows that run() brought the title up to date
    // after the opener returned.
    EXPECT_EQ(logic.titleLine(), " - Lale");
}

// The last commit at closing: a failure is shown and, at a normal close, the user may stay to retry.
TEST(MainLogic, AFailedCommitAtClosingIsShownNeverDroppedInSilence)
{
    auto db = testing_support::TestDatabase::withSchema();
    db::Connection &c = db->conn();
    // The table and its two equal rows are committed first, which leaves the index made below as
    // the only work pending when the program closes.
    c.execute("CREATE TABLE DOUBLED (N INTEGER)");
    c.commit();
    c.execute("INSERT INTO DOUBLED VALUES (1)");
    c.execute("INSERT INTO DOUBLED VALUES (1)");
    c.commit();
    session::Session s;
    testing_support::FakePrompt prompt;
    shell::MainLogic logic(c, s, prompt);

    c.execute("CREATE UNIQUE INDEX DOUBLED_N ON DOUBLED (N)");  // fails when committed
    // The prompt's next answer; false stands for "No".
    prompt.answers = {false};
    EXPECT_FALSE(logic.commitAtClose(true));  // "No": the program stays, the work still pending
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("confirm: Son değişiklikler veritabanına kaydedilemedi")) << prompt.shown[0].toStdString();
    // Refusing to close must keep the transaction open, or the pending work would be gone when the
    // user tries again.
    EXPECT_TRUE(c.inTransaction());
    // The commit fails again for the same reason, and this time the user agrees to close. The call
    // returns true and leaves no transaction behind.
    prompt.answers = {true};
    EXPECT_TRUE(logic.commitAtClose(true));
    EXPECT_FALSE(c.inTransaction());

    // Ended by a signal nobody is asked: the failure is shown and the work rolled back.
    prompt.shown.clear();
    // The same index name can be used again, because the failed attempt was never committed.
    c.execute("CREATE UNIQUE INDEX DOUBLED_N ON DOUBLED (N)");
    // False means that nobody can answer. The call returns true in spite of the failure, so the
    // program can end, and the prompt records an error instead of a question.
    EXPECT_TRUE(logic.commitAtClose(false));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: Son değişiklikler")) << prompt.shown[0].toStdString();
    EXPECT_TRUE(prompt.shown[0].contains("geri alındı"));
    EXPECT_FALSE(c.inTransaction());

    prompt.shown.clear();
    // The rollback left nothing pending, so closing succeeds without a word to the user.
    EXPECT_TRUE(logic.commitAtClose(true));  // nothing wrong: nothing asked
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Nothing is called between setting the field and reading the title, so titleLine() has to look at
// the session each time it is asked.
TEST(MainLogic, TitleLineSaysWhenTheLocalFileIsUsedForTheServer)
{
    auto db = testing_support::TestDatabase::withSchema();
    session::Session s;
    testing_support::FakePrompt prompt;
    shell::MainLogic logic(db->conn(), s, prompt);
    EXPECT_EQ(logic.titleLine(), " - ");
    s.ServerUnreachable = true;
    // The note follows the usual title after one more space. With no active school the title is "
    // - ", which explains the two spaces before the note.
    EXPECT_EQ(logic.titleLine(), " -  " + shell::MainLogic::localFileNote());
}

}  // namespace
