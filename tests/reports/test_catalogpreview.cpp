// A screen's print: what the user is told for each outcome of building and laying out a report,
// and that only a report with rows opens the preview.
#include "reporthelpers.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "reports/catalogue.h"
#include "reports/view/catalogpreview.h"
#include "support/fakeprompt.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

using namespace report_test;
using testing_support::FakePrompt;

namespace {

// Checks the two ways a screen opens a print preview, comparing the returned flag, whether a modal
// window came up and what the prompt recorded. The first tests hand previewReport a report made
// from an inline template and numbered rows. The last goes through previewCatalogueReport, which
// looks an entry up by name, builds it from filters and previews the result. A ModalWatch has to
// be alive before either call, because the preview blocks until its window is closed.
const char *const ListTemplate = R"(<report title="Liste">
  <page size="100x100" margins="10"/>
  <band type="master" dataset="liste" height="5"><text x="0" y="0" w="60" h="5">[liste."AD"]</text></band>
</report>)";

// Asks for a field the numbered rows do not have, so the dataset is found but the text cannot be
// filled.
const char *const MissingFieldTemplate = R"(<report>
  <band type="master" dataset="liste" height="5"><text x="0" y="0" w="60" h="5">[liste."YOK"]</text></band>
</report>)";

// Closes whatever modal window opens while it lives and remembers that one did.
class ModalWatch {
public:
    ModalWatch()
    {
        // The modal window runs its own event loop inside the preview call, so this timer goes on
        // firing there and can close it. Without that the call would not return and the test would
        // hang.
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                m_opened = true;
                w->close();
            }
        });
        m_timer.start();
    }
    bool opened() const { return m_opened; }

private:
    QTimer m_timer;
    bool m_opened = false;
};

struct Case {
    const char *what;
    const char *xml;
    int rows;
    bool plainMessage;
    bool shown;
    // The prompts expected, in order, each as its kind and its text; an empty list means the user
    // is told nothing.
    QStringList told;
};

TEST(CatalogPreview, TellsTheUserWhatALaidOutReportCameTo)
{
    const QList<Case> cases = {
        {"rows open the preview", ListTemplate, 3, false, true, {}},
        {"no rows: the screen's message", ListTemplate, 0, false, false, {"information: Basılacak kayıt yok."}},
        {"no rows, said plainly", ListTemplate, 0, true, false, {"message: Basılacak kayıt yok."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakePrompt prompt;
        ModalWatch watch;
        // The flag beside the message picks the kind of prompt for an empty report: false gives an
        // information prompt, true a plain message with the same text.
        const bool shown = reports::previewReport(prompt, reportFrom(c.xml, {{"liste", numberedRows(c.rows)}}),
                                                  {QStringLiteral("Basılacak kayıt yok."), c.plainMessage}, nullptr);
        EXPECT_EQ(shown, c.shown);
        // Compared apart from the return value, so a call that reports success without opening a
        // window fails here.
        EXPECT_EQ(watch.opened(), c.shown);
        EXPECT_EQ(prompt.shown, c.told);
    }
}

TEST(CatalogPreview, ATemplateThatDoesNotFitItsDataIsAnErrorNotAnEmptyPrint)
{
    FakePrompt prompt;
    ModalWatch watch;
    // Two rows are supplied, so an empty dataset cannot be the reason for the refusal.
    EXPECT_FALSE(reports::previewReport(prompt, reportFrom(MissingFieldTemplate, {{"liste", numberedRows(2)}}),
                                        {QStringLiteral("Basılacak kayıt yok.")}, nullptr));
    EXPECT_FALSE(watch.opened());
    // Stops the test unless there is exactly one prompt, because the next lines index the first.
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].startsWith("error: ")) << prompt.shown[0].toStdString();
    EXPECT_TRUE(prompt.shown[0].contains("YOK")) << prompt.shown[0].toStdString();
}

// Entries of our own in the program's catalogue, one for each way a build ends.
void registerTestReports()
{
    auto &catalogue = reports::ReportCatalogue::instance();
    // The catalogue outlives a single test, so repeating the test in one process would add the
    // same names again without this claim.
    if (!catalogue.claim(QStringLiteral("test_catalogpreview")))
        return;
    reports::FilterSpec count;
    count.name = QStringLiteral("Adet");
    count.type = reports::FilterSpec::Type::Number;
    // Adet decides the number of rows: 3 gives a report that opens the preview, 0 one that is
    // ready but has nothing to print.
    catalogue.add({"onizleme_liste", "Liste", "onizleme_liste", {"liste"}, {count},
                   [](const reports::BuildContext &, const reports::Filters &f) {
                       return reports::BuildResult::ready(
                           reportFrom(ListTemplate, {{"liste", numberedRows(static_cast<int>(f.id("Adet")))}}));
                   }});
    catalogue.add({"onizleme_bos", "Boş", "onizleme_bos", {}, {},
                   [](const reports::BuildContext &, const reports::Filters &) {
                       return reports::BuildResult::nothing(QStringLiteral("Seçilen bilgilere uyan kayıt bulunamadı."));
                   }});
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void.
    catalogue.add({"onizleme_hata", "Hata", "onizleme_hata", {}, {},
                   [](const reports::BuildContext &, const reports::Filters &) -> reports::BuildResult {
                       throw db::DbError(QStringLiteral("Tablo okunamadı."));
                   }});
}

TEST(CatalogPreview, EachWayABuildEndsReachesTheUser)
{
    registerTestReports();
    // Left unopened, since none of the three builders touches its context.
    db::Connection conn;
    const reports::BuildContext context{conn, QString(), QStringLiteral("1"), QStringLiteral("ayse"), QDateTime::currentDateTime()};
    reports::Filters three;
    three.set("Adet", "3");
    reports::Filters none;
    none.set("Adet", "0");
    reports::Filters foreign;
    foreign.set("Sınıf", "A");
    struct BuildCase {
        const char *what;
        QString name;
        reports::Filters filters;
        bool shown;
        QStringList told;
    };
    const QList<BuildCase> cases = {
        {"ready with rows", "onizleme_liste", three, true, {}},
        {"ready without rows", "onizleme_liste", none, false, {"information: Ekranın iletisi."}},
        // The build knows better why nothing matched than the screen does.
        {"nothing found", "onizleme_bos", {}, false, {"information: Seçilen bilgilere uyan kayıt bulunamadı."}},
        {"database error", "onizleme_hata", {}, false, {"error: Tablo okunamadı."}},
        {"unknown report", "onizleme_yok", {}, false, {"error: Böyle bir rapor yok: onizleme_yok"}},
        {"filter the report lacks", "onizleme_liste", foreign, false,
         {"error: \"onizleme_liste\" raporunun \"Sınıf\" adlı bir süzgeci yok."}},
    };
    for (const BuildCase &c : cases) {
        SCOPED_TRACE(c.what);
        FakePrompt prompt;
        ModalWatch watch;
        // The screen's message differs from the builders' texts, so the table shows whose words
        // reached the user. Only the ready report without rows falls back to it.
        const bool shown = reports::previewCatalogueReport(prompt, c.name, context, c.filters,
                                                           {QStringLiteral("Ekranın iletisi.")}, nullptr);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(watch.opened(), c.shown);
        EXPECT_EQ(prompt.shown, c.told);
    }
}

}  // namespace
