// The printouts of the daily logs, from the report catalogue.
#include "fixture.h"
#include "tracking/trackingprint.h"

#include "reports/document.h"

using namespace tracking;

namespace {

// Every printed text of the document in page and band order, a line per band, cells joined by "|".
QStringList printedLines(const reports::Report &report)
{
    reports::Document doc(report);
    QStringList lines;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const reports::PlacedBand &b : doc.page(p).bands) {
            // Items without text are left out, which closes the gap of a blank column: an asset
            // without date, code and name gives "2|Dolap|2|1.234,50", with no empty places between
            // the bars.
            QStringList cells;
            for (const reports::PageItem &i : b.items)
                if (!i.text.isEmpty())
                    cells << doc.itemText(i);
            // A band without any text still adds a line, an empty one.
            lines << cells.join("|");
        }
    return lines;
}

}  // namespace

// Seeds the school and registers the reports, so a test only stores its own rows, commits and
// prints by name.
class DailyPrintTest : public TrackingTest {
protected:
    void SetUp() override
    {
        TrackingTest::SetUp();
        seed::school(conn(), 1, "Papatya Anaokulu");
        conn().commit();
        registerReports();
    }
    // Builds the report and returns its lines. When it is not ready the result is one line, "not
    // built: " and the message, so a test checks a refusal with the same comparison as a printout.
    // The report is dereferenced only after the status check.
    QStringList print(const QString &name, const reports::Filters &filters = {})
    {
        // The clock is fixed at 1 April 2026, 09:00, so the printing date expected below,
        // 01.04.2026, does not depend on the day of the run.
        const reports::BuildContext ctx{conn(), db->dir(), "1", "admin", QDateTime(QDate(2026, 4, 1), QTime(9, 0))};
        auto built = reports::buildReport(name, ctx, filters);
        if (built.status != reports::BuildResult::Status::Ready)
            return {"not built: " + built.message};
        return printedLines(*built.report);
    }
};

TEST_F(DailyPrintTest, AssetListPrintsTheValueAsTypedAndAnUnassignedItemBlank)
{
    seed::row(conn(), "DEMIRBAS", {{"SIRAKODU", 1}, {"ALISTARIHI", QDate(2026, 2, 3)}, {"ADI", "Masa"}, {"ADEDI", 3},
                                   {"TUTARI", 1000.0}, {"ISCARIKODU", "104"}, {"ISUNVANI", "Ece Güneş"}});
    seed::row(conn(), "DEMIRBAS", {{"SIRAKODU", 2}, {"ADI", "Dolap"}, {"ADEDI", 2}, {"TUTARI", 1234.5}});
    conn().commit();
    const QStringList lines = print(AssetListReport);
    const QString all = lines.join("\n");
    EXPECT_TRUE(all.contains("DEMİRBAŞ LİSTESİ")) << all.toStdString();
    EXPECT_TRUE(lines.contains("1|03.02.2026|104|Ece Güneş|Masa|3|1.000,00")) << all.toStdString();
    EXPECT_TRUE(lines.contains("2|Dolap|2|1.234,50")) << all.toStdString();
    // 3 pieces at 1000.0 would make 3.000,00; the list must print the amount as entered, 1.000,00,
    // and not multiply it by ADEDI.
    EXPECT_FALSE(all.contains("3.000,00"));
    EXPECT_TRUE(all.contains("Toplam Kayıt Sayısı : 2"));

    // Not committed: print() reads through the same connection and sees the emptied table anyway.
    conn().execute("DELETE FROM DEMIRBAS");
    EXPECT_EQ(print(AssetListReport), QStringList{"not built: " + NoAssetMessage});
}

TEST_F(DailyPrintTest, ShuttleListsPrintTheInternalIdAndTheFormsOpenABlockAtEveryChange)
{
    // In student-name order the route goes Moda, Üsküdar, Moda: Moda heads two blocks.
    const struct {
        // The ids follow the names, while the student numbers 12, 7, 30, 31 do not, so sorting by
        // number would change the order of the blocks. Driver and route change at the same
        // records.
        int id;
        const char *studentNo, *student, *driver, *shuttle, *route;
    } records[] = {{1, "12", "Ada Su", "Hasan Er", "Servis 1", "Moda"},
                   {2, "7", "Bora Ak", "Veli Şen", "Servis 2", "Üsküdar"},
                   {3, "30", "Cem Ay", "Hasan Er", "Servis 1", "Moda"},
                   {4, "31", "Deniz Ok", "Hasan Er", "Servis 1", "Moda"}};
    for (const auto &r : records)
        seed::row(conn(), "SERVIS", {{"SIRA", r.id}, {"OGRENCINO", r.studentNo}, {"OGRENCIADSOYAD", r.student},
                                     {"SOFOR", r.driver}, {"SERVISADI", r.shuttle}, {"GUZERGAH", r.route}});
    conn().commit();

    const QStringList list = print(shuttleReportName(ShuttleReport::TrackingList));
    const QString all = list.join("\n");
    EXPECT_TRUE(all.contains("SERVİS TAKİP LİSTESİ")) << all.toStdString();
    EXPECT_TRUE(all.contains("Tarih : 01.04.2026"));
    EXPECT_TRUE(all.contains("Sayfa No : 1"));
    EXPECT_TRUE(list.contains("12|Ada Su|Hasan Er|Moda")) << all.toStdString();
    EXPECT_FALSE(print(shuttleReportName(ShuttleReport::PhoneList)).join("\n").contains("Moda"));

    // Keeps the lines that begin with the label and takes the cell after it: section() counts from
    // 0, so "Güzergah :|Moda" gives "Moda".
    auto headings = [](const QStringList &lines, const QString &start) {
        QStringList out;
        for (const QString &l : lines)
            if (l.startsWith(start))
                out << l.section('|', 1, 1);
        return out;
    };
    const QStringList byRoute = print(shuttleReportName(ShuttleReport::FormByRoute));
    // Ada opens Moda, Bora opens Üsküdar, Cem opens Moda again and Deniz stays in Cem's block:
    // four records, three headings. Grouping all equal routes together would give two.
    EXPECT_EQ(headings(byRoute, "Güzergah :"), QStringList({"Moda", "Üsküdar", "Moda"})) << byRoute.join("\n").toStdString();
    const QStringList byDriver = print(shuttleReportName(ShuttleReport::FormByDriver));
    EXPECT_EQ(headings(byDriver, "Şoförün Adı Soyadı :"), QStringList({"Hasan Er", "Veli Şen", "Hasan Er"}))
        << byDriver.join("\n").toStdString();

    // A filter that matches no record gives the message in place of an empty list.
    EXPECT_EQ(print(shuttleReportName(ShuttleReport::TrackingList), shuttleFilters({"Yok%", ""})),
              QStringList{"not built: " + NoShuttleMessage});
}

TEST_F(DailyPrintTest, EventFormListsTheParticipantsAndPrintsWithoutThemToo)
{
    seed::row(conn(), "ORGANIZASYON", {{"SIRA", 1}, {"ORGANIZASYONADI", "Gezi"}, {"NOT1", "Hayvanat Bahçesi"},
                                       {"BASLANGICTARIHI", QDate(2026, 5, 4)}, {"BITISTARIHI", QDate(2026, 5, 4)},
                                       {"BASTIME", QTime(9, 30)}, {"BITTIME", QTime(15, 0)}, {"ATKINLIKUCRETI", 1250.0},
                                       {"KATILIMSAYISI", 25}});
    seed::row(conn(), "ORGANIZASYON", {{"SIRA", 2}, {"NOT1", "Tiyatro"}});
    seed::row(conn(), "ORGANIZASYONDETAY", {{"SIRA", 1}, {"OGRENCINO", "12"}, {"ADSOYAD", "Ali Kaya"}, {"VELIIZNI", "Var"},
                                            {"UCRETI", 150.0}, {"ODEDI", "Ödedi"}});
    // SIRA ties a participant to its event: this row must show on the form of event 2 and stay off
    // the form of event 1.
    seed::row(conn(), "ORGANIZASYONDETAY", {{"SIRA", 2}, {"ADSOYAD", "Başka Etkinlik"}});
    conn().commit();
    const QString form = print(EventFormReport, eventFilters(1)).join("\n");
    for (const char *expected : {"ORGANİZASYON TAKİP İŞLEMİ", "ORGANİZASYON GENEL BİLGİLERİ", ": 04.05.2026 - 04.05.2026",
                                 ": 09:30 - 15:00", ": 1.250,00", ": 25", "KATILAN KİŞİLER", "Ali Kaya", "150,00",
                                 "Yönetici Adı Soyadı", "Sayfa No : 1"})
        EXPECT_TRUE(form.contains(QString::fromUtf8(expected))) << expected << "\n" << form.toStdString();
    EXPECT_FALSE(form.contains("Başka Etkinlik"));

    const QString other = print(EventFormReport, eventFilters(2)).join("\n");
    EXPECT_TRUE(other.contains("Başka Etkinlik")) << other.toStdString();
    // An event nobody has signed up for yet prints its form with the signature boxes.
    seed::row(conn(), "ORGANIZASYON", {{"SIRA", 3}, {"NOT1", "Tiyatro"}});
    conn().commit();
    const QString empty = print(EventFormReport, eventFilters(3)).join("\n");
    EXPECT_TRUE(empty.contains("Tiyatro")) << empty.toStdString();
    EXPECT_TRUE(empty.contains("Veli Adı Soyadı"));
    EXPECT_TRUE(empty.contains("KATILAN KİŞİLER"));
    // No event 9 is stored, which is refused, unlike event 3, which exists and merely has no
    // participants.
    EXPECT_EQ(print(EventFormReport, eventFilters(9)), QStringList{"not built: " + NoEventMessage});
}

TEST_F(DailyPrintTest, WeeklyMenuPrintsItsGridAndAnEmptyEndWithoutOne)
{
    seed::row(conn(), "YEMEK", {{"SIRA", 1}, {"BASTAR", QDate(2026, 4, 6)}, {"MENUHAZIRLAYAN", "Aşçı Şükrü"},
                                {"PAZARTESISABAH", "Peynir, zeytin"}, {"CUMAAKSA", "Sütlaç"}, {"PAZARAKSAM", "Meyve"}});
    conn().commit();
    const QStringList lines = print(WeeklyMenuReport, menuFilters(1));
    const QString all = lines.join("\n");
    EXPECT_TRUE(all.contains("HAFTALIK YEMEK LİSTESİ")) << all.toStdString();
    // No end date is stored, so the text stops after the dash. The bars and the line break in the
    // expected text also fix that a cell stands before the date and that the name ends its line.
    EXPECT_TRUE(all.contains("|Tarih : 06.04.2026 - |Menü Hazırlayan : Aşçı Şükrü\n")) << all.toStdString();
    EXPECT_TRUE(lines.contains("GÜNLER|SABAH|ÖĞLE|AKŞAM")) << all.toStdString();
    EXPECT_TRUE(lines.contains("PAZARTESİ|Peynir, zeytin"));
    // Empty meals leave no cell, so Friday's and Sunday's evening meals come right after the day's
    // name.
    EXPECT_TRUE(lines.contains("CUMA|Sütlaç"));
    EXPECT_TRUE(lines.contains("PAZAR|Meyve"));
    // A day without meals keeps its row, with the name alone.
    EXPECT_TRUE(lines.contains("SALI"));
    EXPECT_EQ(print(WeeklyMenuReport, menuFilters(2)), QStringList{"not built: " + NoMenuMessage});
}

TEST_F(DailyPrintTest, MonthlyMenuPrintsEveryRowEverEntered)
{
    // Neither month is that of the printing date, April 2026, yet both rows are expected: the list
    // is not limited to a period.
    seed::row(conn(), "AYLIKYEMEK", {{"SIRA", 1}, {"TARIH", QDate(2025, 11, 3)}, {"SABAH", "Omlet"}});
    seed::row(conn(), "AYLIKYEMEK", {{"SIRA", 2}, {"TARIH", QDate(2026, 3, 2)}, {"OGLE", "Mercimek çorbası"}, {"AKSAM", "Kek"}});
    conn().commit();
    const QStringList lines = print(MonthlyMenuReport);
    const QString all = lines.join("\n");
    EXPECT_TRUE(all.contains("AYLIK YEMEK LİSTESİ"));
    EXPECT_TRUE(all.contains("Tarih  : 01.04.2026")) << all.toStdString();
    EXPECT_TRUE(lines.contains("03.11.2025|Omlet")) << all.toStdString();
    EXPECT_TRUE(lines.contains("02.03.2026|Mercimek çorbası|Kek"));
}
