/*
 * Keeps one list of commands from which menus, panes and the session values of a command can be
 * read. The list is made once, on the first commandTable call, and does not change afterwards.
 * paneGroups collects its captions from it, and findCommand returns a pointer into it. The caption
 * is the key between them: a caption from a pane leads through findCommand to its Command, and
 * applyHandovers then copies that command's values into the session.
 */
#include "commands.h"

#include "session/session.h"

namespace shell {

namespace {

// These texts are compared as well as shown: captionsOf picks commands by comparing Command::menu
// with them, and menuOrder returns them. Using the constant in both places keeps them equal letter
// by letter; a second spelling with another dash or another "ı" would match nothing.
const QString Records = QStringLiteral("Kayıt İşlemleri");
const QString Books = QStringLiteral("Defterler");
const QString Bulk = QStringLiteral("Toplu Borç - Ödeme İşlemleri");
const QString Invoices = QStringLiteral("Cari-Fatura İşlemleri");
const QString Tracking = QStringLiteral("Öğrenci Takip İşlemleri");
const QString Sms = QStringLiteral("Toplu Sms Atma İşlemi");
const QString Banks = QStringLiteral("Banka İşlemleri");
const QString Definitions = QStringLiteral("Genel Tanımlar");
const QString Reports = QStringLiteral("Raporlar{Dökümler}");
const QString Videos = QStringLiteral("Görüntülü Eğitim Video");
// Serves as both the menu and the caption of the last table entry. It is absent from menuOrder, so
// a walk over those menus does not meet it.
const QString Exit = QStringLiteral("Çıkış");

// A hand-over holds text only, so the number travels as a string: mode(3) gives {"ReportMode",
// "3"}, and applyHandovers turns it back into 3.
Handover mode(int m) { return {QStringLiteral("ReportMode"), QString::number(m)}; }
// Lets one screen serve several entries: "Fatura İşlemi" is opened with "Alış Faturası" by one
// command and with "Satış Faturası" by another.
Handover kind(const char *k) { return {QStringLiteral("OperationKind"), QString::fromUtf8(k)}; }
Handover direction(const char *d) { return {QStringLiteral("MovementDirection"), QString::fromUtf8(d)}; }
// Puts "0" in place of a student id that earlier work may have left in the session, so the general
// expense and income entries do not start with that student.
Handover general() { return {QStringLiteral("CurrentStudentId"), QStringLiteral("0")}; }

// Makes an entry that sits directly in its menu: the submenu stays empty, and captionsOf relies on
// that. Caption and screen are separate texts and may differ, as "Cari Kart Kaydı" opens "Firma
// Kart Tanımı".
Command cmd(const QString &menu, const char *caption, const char *screen, QList<Handover> h = {}, const char *flag = "")
{
    // The values go by position and follow the member order of Command. Two neighbouring QString
    // members could change places there without a compile error, so the struct and the helpers
    // that fill it must be changed together.
    return Command{menu, {}, QString::fromUtf8(caption), QString::fromUtf8(screen), std::move(h), QString::fromUtf8(flag), {}, false};
}

// Makes an entry of the reports menu. Entries that share a screen are told apart by reportMode,
// which becomes a ReportMode hand-over.
Command report(const char *submenu, const char *caption, const char *screen, int reportMode, const char *flag = "")
{
    QList<Handover> h;
    // Zero would count as a real mode; a negative number means none. "Bilanço Gelir Gider Listesi"
    // passes -1, so its hand-over list is empty and the session's ReportMode stays as it was.
    if (reportMode >= 0)
        h << mode(reportMode);
    return Command{Reports, QString::fromUtf8(submenu), QString::fromUtf8(caption), QString::fromUtf8(screen), h,
                   QString::fromUtf8(flag), {}, false};
}

// Fills the video file and leaves the screen empty, which is what tells such an entry from one
// that opens a screen.
Command video(const char *caption, const char *file)
{
    return Command{Videos, {}, QString::fromUtf8(caption), {}, {}, {}, QString::fromUtf8(file), false};
}

// The order of the entries counts: captionsOf keeps it within a pane group, and findCommand takes
// the first of two equal captions.
QList<Command> buildTable()
{
    // Screen captions used by several entries, left as UTF-8 char pointers because cmd and report
    // do the conversion. bankReports has the same text as a submenu caption but fills the screen
    // field.
    const char *students = "Öğrenci Raporları";
    const char *accrualReport = "Tahakkuk Raporu";
    const char *bankReports = "Banka Raporları";
    // For example, report("Banka Raporları", "Banka Listesi", bankReports, 2) becomes an entry
    // with the menu Reports, that submenu and screen, the hand-over {"ReportMode", "2"} and an
    // empty flag.
    QList<Command> t = {
        cmd(Records, "Öğrenci Kayıt İşlemi", "Öğrenci Kayıt Ekranı", {}, "A1"),
        cmd(Records, "Öğrenci Hızlı Aidat Girişi", "Hızlı Aidat Ödeme İşlemi"),
        cmd(Records, "Genel Giderlerin Girişi", "Genel Gider Masraf Girişi", {general()}, "A2"),
        cmd(Records, "Genel Gelirlerin Girişi", "Genel Gelirlerin Girişi", {general()}, "A3"),
        cmd(Records, "Borç Ödenen Durum Ekranı", "Borç Ödenen Durum Ekranı", {}, "A4"),
        cmd(Records, "Borç Ödenen Tahakkuk Ekranı", "Borç Ödenen Tahakkuk Ekranı"),
        cmd(Records, "Öğrenci Aile Bilgileri", "Aile Bilgi Ekranı"),
        cmd(Records, "Öğrencilikten Çıkarılma", "Ayrılan Öğrenci Bilgileri"),
        cmd(Records, "Öğrenciliğe Geri Alma", "Öğrenciyi Geri Alma"),

        cmd(Books, "İşletme Defteri Hazırla", "İşletme Defteri Hazırla", {}, "A9"),
        cmd(Books, "Yıllık Durum Defteri", "Yıllık Bilanço", {}, "A9"),
        cmd(Books, "Aylara Göre Durum Listesi", accrualReport, {mode(3)}),
        cmd(Books, "Toplantı Karar Defteri", "Toplantı Karar Defteri",
            {kind("Toplantı Karar Defteri"), direction("Giriş")}, "A9"),
        cmd(Books, "Kasa (Gelir Gider) Defteri", "Gelir Gider Kasa Defteri", {}, "A9"),
        cmd(Books, "Çarşaf Liste Hazırla", "Çarşaf Liste Hazırla", {}, "A9"),
        cmd(Books, "Bilanço Gelir Gider Defteri", "Bilanço Hesap Sorgula", {}, "A9"),

        cmd(Bulk, "Toplu Borçlandırma İşlemi", "Toplu Borçlandırma İşlemi"),
        cmd(Bulk, "Toplu Ödeme İşlemi", "Toplu Ödeme İşlemi"),

        cmd(Invoices, "Cari Kart Kaydı", "Firma Kart Tanımı", {}, "A5"),
        cmd(Invoices, "Alış Fatura İşlemleri", "Fatura İşlemi", {kind("Alış Faturası")}, "A5"),
        cmd(Invoices, "Satış Fatura İşlemleri", "Fatura İşlemi", {kind("Satış Faturası")}, "A5"),

        cmd(Tracking, "Gelen Telefon Görüşmesi", "Telefon Görüşmesi",
            {kind("Gelen Telefon Görüşmesi"), direction("Giriş")}, "A6"),
        cmd(Tracking, "Aranan Telefon Görüşmesi", "Telefon Görüşmesi",
            {kind("Aranan Telefon Görüşmesi"), direction("Çıkış")}, "A6"),
        cmd(Tracking, "Öğrenci Servis Takip İşlemi", "Öğrenci Servis Takip İşlemi", {}, "A6"),
        cmd(Tracking, "Haftalık Yemek Takip İşlemi", "Yemek Takip İşlemi"),
        cmd(Tracking, "Aylık Yemek Takip İşlemi", "Aylık Yemek Listesi", {}, "A6"),
        cmd(Tracking, "Organizasyon Takip İşlemi", "Organizasyon Takip İşlemi", {}, "A6"),
        cmd(Tracking, "Demirbaş Giriş İşlemi", "Demirbaş İşlemleri", {}, "A6"),

        cmd(Sms, "Toplu Sms Atma İşlemi", "Toplu Sms Atma İşlemi"),
        cmd(Sms, "Toplu Mail Atma İşlemi", "Toplu Mail Gönderme İşlemi"),
        cmd(Sms, "Doğum Günü Yaklaşan Öğrenciler", "Doğum Günü Yaklaşan Öğrenciler"),
        cmd(Sms, "Evlilik Yıldönümü Yaklaşan Veliler", "Evlilik Yıldönümü Yaklaşan Veliler"),

        cmd(Banks, "Banka Kartı İşlemleri", "Banka İşlemleri"),
        cmd(Banks, "Hesaba Para Yatırma", "Banka Hareketleri", {kind("Giriş")}),
        cmd(Banks, "Hesaptan Para Çekme", "Banka Hareketleri", {kind("Çıkış")}),

        cmd(Definitions, "Anaokulu Kreş Tanımı", "Velmora Anaokulu ve Kreş Tanımı"),
        cmd(Definitions, "Aktif Anaokulu Kreş Seç", "Velmora Anaokulu ve Kreş Seçimi"),
        cmd(Definitions, "Grup Tanımı", "Grup Tanım"),
        cmd(Definitions, "Amaç ve Kazanımlar Tanımı", "Amaç ve Kazanımlar"),
        cmd(Definitions, "Ödeme Tür Tanımı", "Ödeme Tür Tanımları"),
        cmd(Definitions, "Kullanıcı Tanım", "Kullanıcı Kayıt Ekranı"),
        cmd(Definitions, "SQL Ekranı", "SQL Ekranı"),
        cmd(Definitions, "Yedek Al", "Yedek Al"),
        cmd(Definitions, "Yedekten Geri Yükle", "Yedekten Geri Yükle"),
        cmd(Definitions, "Tek Tek Sms Atma", "Tek Tek Sms Yollama",
            {{"PersonMobile", ""}, {"PersonName", ""}, {"PersonSurname", ""}, {"SmsBalance", "0"}}),
        cmd(Definitions, "Sms Hesap Tanım", "Sms Hesabı Tanımlama"),

        report("Tanımlı Öğrenci Raporları", "Öğrenci Fihrist Listesi", students, 1),
        report("Tanımlı Öğrenci Raporları", "Öğrenci Hazirun Listesi", students, 2),
        report("Tanımlı Öğrenci Raporları", "Öğrenci Telefon Listesi", students, 3),
        report("Tanımlı Öğrenci Raporları", "Öğrenci Ev Adresi Listesi", students, 4),
        report("Tanımlı Öğrenci Raporları", "Öğrenci Söför Listesi", students, 18),
        report("Tanımlı Öğrenci Raporları", "Veli İş Adresi Listesi", students, 5),
        report("Tanımlı Öğrenci Raporları", "Öğrenci Doğum Tarihi Listesi", students, 12),
        report("Tanımlı Öğrenci Raporları", "Veli Evlilik Yıl Dönümü Listesi", students, 13),
        report("Tanımlı Öğrenci Raporları", "Öğrenci Listesi", students, 6),
        report("Tanımlı Öğrenci Raporları", "Adres Etiket Listesi", students, 10),
        report("Tanımlı Öğrenci Raporları", "Haftalık Yoklama Listesi", students, 16),
        report("Tanımlı Öğrenci Raporları", "Aylık Yoklama Listesi", students, 17),

        report("Tahakkuk Muhasebe Raporları", "Aylık Borç Ödenen Listesi", accrualReport, 22),
        report("Tahakkuk Muhasebe Raporları", "Öğrencilere Göre Borç Ödenen Listesi", accrualReport, 7),
        report("Tahakkuk Muhasebe Raporları", "Öğrencilere Göre Toplu Cari Ekstresi", accrualReport, 1),
        report("Tahakkuk Muhasebe Raporları", "Aylara Göre Borç Ödenen Listesi", accrualReport, 3),
        report("Tahakkuk Muhasebe Raporları", "Ödeme Türlerine Göre Borçlu Listesi", accrualReport, 4),
        report("Tahakkuk Muhasebe Raporları", "Borcu Olan Öğrencilerin Listesi", accrualReport, 10),
        report("Tahakkuk Muhasebe Raporları", "Günlük Gelir Gider Kasa Defteri", "Gelir Gider Kasa Defteri", -1),
        report("Tahakkuk Muhasebe Raporları", "Bilanço Gelir Gider Listesi", "Bilanço Hesap Sorgula", -1, "A9"),
        report("Tahakkuk Muhasebe Raporları", "Aylara Göre Borç Listesi", accrualReport, 16),
        report("Tahakkuk Muhasebe Raporları", "Yıllık Borç Ödeme Durum Listesi", "Yıllık Bilanço", -1, "A9"),

        report("Banka Raporları", "Banka Hesap Raporları", bankReports, 1),
        report("Banka Raporları", "Banka Listesi", bankReports, 2),
        report("Banka Raporları", "Banka Hesap Durum Listesi", bankReports, 3),
        report("Banka Raporları", "Banka Detay Dökümleri", bankReports, 4),

        report("Taahütlü Mektup Listesi", "Ev Adresine Göre", students, 7),
        report("Taahütlü Mektup Listesi", "İş Adresine Göre", students, 8),

        report("Ödeme Listesi", "Öğrenci Ödeme Listesi", "Aidat Gelirler Raporu", 1),
        report("Ödeme Listesi", "Öğrencilerin Ödedikleri Aidat Listesi", "Aidat Gelirler Raporu", 2),
        report("Borç Listesi", "Öğrenci Borç Listesi", "Öğrenci Borç Raporu", 1),
        report("Borç Listesi", "Öğrencilerin Tahakkuk Ettikleri Gider Listesi", "Öğrenci Borç Raporu", 2),
        report("Genel Gelir Listesi", "Genel Gelir Listesi", "Genel Gelir Raporları", 1),
        report("Genel Gelir Listesi", "Toplam Genel Gelir Listesi", "Genel Gelir Raporları", 2),
        report("Genel Gider Listesi", "Genel Gider Listesi", "Genel Gider Raporları", 1),
        report("Genel Gider Listesi", "Toplam Genel Gider Listesi", "Genel Gider Raporları", 2),

        video("Öğrenci Kayıt İşlemi Video Anlatımı", "anaokulukayit.wmv"),
        video("Tek Tek Borçlandırma İşlemi Video Anlatımı", "anaokulutektekborc.wmv"),
        video("Toplu Borçlandırma İşlemi Video Anlatımı", "anaokulutopluborc.wmv"),
        video("Tek Tek Ödeme İşlemi Video Anlatımı", "anaokulutektekodeme.wmv"),
        video("Toplu Ödeme İşlemi Video Anlatımı", "anaokulutopluodeme.wmv"),
        video("Tahakkuk İşlemi Video Anlatımı", "anaokulutahakkuk.wmv"),
        video("Genel Gelir - Gider Girişi Video Anlatımı", "anaokulugidergelir.wmv"),
        video("İşletme Defteri ve Kasa Defteri Video Anlatımı", "anaokuluisletmekasa.wmv"),
        video("Raporlar Video Anlatımı", "anaokulurapor.wmv"),

        Command{Exit, {}, Exit, {}, {}, {}, {}, false},
    };
    // The helpers have no parameter for todayDates and set it to false, so the one entry that
    // needs it is found by its caption afterwards. If that caption changes in the table it must
    // change here too, or the flag stays false without any error. "Kasa (Gelir Gider) Defteri"
    // opens the same screen and keeps false.
    for (Command &c : t)
        if (c.caption == QStringLiteral("Günlük Gelir Gider Kasa Defteri"))
            c.todayDates = true;
    return t;
}

}  // namespace

const QList<Command> &commandTable()
{
    // Built on the first call because buildTable reads the caption constants above, which must
    // exist by then. A static initialiser in another source file must therefore not call this,
    // since it could run before them. The list is const, so references and pointers into it stay
    // valid while the program runs.
    static const QList<Command> table = buildTable();
    return table;
}

// This order is written by hand and does not follow from the table; a new menu has to be added
// here as well as to its entries.
QStringList menuOrder() { return {Records, Books, Bulk, Invoices, Tracking, Sms, Banks, Definitions, Reports, Videos}; }

// The captions come from the table, so a command added to a menu listed here appears in its group
// without a change. The group title is free text: the commands of Records stand under "İşlemler".
const QList<PaneGroup> &paneGroups()
{
    static const QList<PaneGroup> groups = [] {
        // Menu and submenu must both match. Without a second argument only entries directly in the
        // menu are taken, so captionsOf(Reports) would give an empty list, as each report has a
        // submenu.
        auto captionsOf = [](const QString &menu, const QString &submenu = {}) {
            QStringList out;
            for (const Command &c : commandTable())
                if (c.menu == menu && c.submenu == submenu)
                    out << c.caption;
            return out;
        };
        // The submenu text given for the accrual reports must equal the one in the table; a
        // difference would leave a group with no captions rather than raise an error.
        return QList<PaneGroup>{
            {1, QStringLiteral("İşlemler"), captionsOf(Records)},
            {1, Books, captionsOf(Books)},
            {1, Bulk, captionsOf(Bulk)},
            {2, Invoices, captionsOf(Invoices)},
            {2, QStringLiteral("Tahakkuk Muhasebe Raporları"), captionsOf(Reports, QStringLiteral("Tahakkuk Muhasebe Raporları"))},
            {2, QStringLiteral("Toplu Sms-Mail Atma İşlemi"), captionsOf(Sms)},
        };
    }();
    return groups;
}

// The comparison is exact, including case, and does not look at the menu. The pointer belongs to
// the table and must not be deleted; callers have to allow for nullptr.
const Command *findCommand(const QString &caption)
{
    for (const Command &c : commandTable())
        if (c.caption == caption)
            return &c;
    return nullptr;
}

// Only the listed fields are written, and the rest of the session keeps its values. A command that
// needs a field cleared must therefore say so: "Tek Tek Sms Atma" hands over empty person fields,
// which removes a person chosen earlier.
void applyHandovers(const Command &command, session::Session &s)
{
    for (const Handover &h : command.handovers) {
        // The names are matched as text, and one without a branch here is passed over silently, so
        // a new hand-over field needs a branch too. Text that is no number becomes 0 in the
        // numeric fields.
        if (h.field == QLatin1String("ReportMode"))
            s.ReportMode = h.value.toInt();
        else if (h.field == QLatin1String("CurrentStudentId"))
            s.CurrentStudentId = h.value;
        else if (h.field == QLatin1String("OperationKind"))
            s.OperationKind = h.value;
        else if (h.field == QLatin1String("MovementDirection"))
            s.MovementDirection = h.value;
        else if (h.field == QLatin1String("PersonMobile"))
            s.PersonMobile = h.value;
        else if (h.field == QLatin1String("PersonName"))
            s.PersonName = h.value;
        else if (h.field == QLatin1String("PersonSurname"))
            s.PersonSurname = h.value;
        else if (h.field == QLatin1String("SmsBalance"))
            s.SmsBalance = h.value.toDouble();
    }
}

}  // namespace shell
