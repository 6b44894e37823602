// The report catalogue: every template of the program parses and its SQL prepares against the
// schema, every registered report builds from its filters on a small school, and its printed
// text matches the reference under tests/reports/reference. After a deliberate layout change,
// rewrite the references with `cmake --build build --target update-report-references`.
#include "reports/catalogue.h"
#include "reports/document.h"
#include "reports/export.h"
#include "reports/templateparser.h"

#include "referenceschool.h"

#include "db/dberror.h"
#include "db/query.h"
#include "support/testdb.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes the program's report catalogue from template to printed text on a freshly seeded database.
// Built-in templates are parsed and their SQL prepared, entries are matched with templates, and
// each entry is built, laid out as a Document, exported as text and compared with its stored
// reference. Other tests check what filters leave out, how an empty result differs from a failure,
// and how command-line filter arguments are read. The print time is fixed here because the
// references could not match if it followed the clock.
const QDateTime PrintTime(QDate(2026, 9, 1), QTime(8, 30));

// The macro has to expand to a string literal, since it is joined to the rest of the path at
// compile time.
QString referenceDir() { return QStringLiteral(VELMORA_TEST_DATA "/reports/reference"); }
// Only the variable's presence counts, so setting it to an empty value also turns the reference
// test into a writer.
bool updating() { return qEnvironmentVariableIsSet("VELMORA_UPDATE_REFERENCE"); }

QString readText(const QString &path)
{
    // The file is read without text mode, so line endings take part in the comparison as they are
    // stored. A file that cannot be opened gives a null string, which looks the same as an empty
    // file to the callers.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

class CatalogueTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, because the catalogue is shared by the process and
    // does not belong to a single fixture.
    static void SetUpTestSuite() { reports::registerProgramReports(); }
    void SetUp() override
    {
        // Each test gets its own database, so rows or template files left by one cannot reach the
        // next.
        db = testing_support::TestDatabase::withSchema();
        reference_school::seed(db->conn());
    }
    reports::BuildResult build(const QString &name, const reports::Filters &filters)
    {
        // The database's directory is passed as the data folder. A template file placed there is
        // used instead of the built-in one of the same name, which the failure test relies on.
        return reports::buildReport(name, {db->conn(), db->dir(), QStringLiteral("1"), QString(), PrintTime}, filters);
    }
    std::unique_ptr<testing_support::TestDatabase> db;
};

// Every built-in template, wherever its subsystem keeps it.
QStringList builtInTemplates()
{
    QStringList out;
    // Looks in this one resource directory without descending into subdirectories, so a template
    // registered under a deeper path would not be listed.
    QDirIterator it(QStringLiteral(":/reports/templates"), {QStringLiteral("*.xml")}, QDir::Files);
    while (it.hasNext())
        out << it.next();
    // Sorted so that failures come in the same order on each run.
    out.sort();
    return out;
}

TEST_F(CatalogueTest, EveryTemplateParsesAndItsSqlPreparesAgainstTheSchema)
{
    const QStringList templates = builtInTemplates();
    // With no templates found the loop below would pass without checking a thing.
    ASSERT_FALSE(templates.isEmpty());
    for (const QString &path : templates) {
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString error;
        const auto t = reports::parseTemplate(f.readAll(), &error);
        ASSERT_TRUE(t.has_value()) << error.toStdString();
        for (const reports::DatasetDefinition &d : t->datasets) {
            // A dataset without SQL has nothing to prepare.
            if (d.sql.trimmed().isEmpty())
                continue;
            try {
                // Constructing the query is enough to have the server check its tables and
                // columns; it is not executed. The error is caught for each dataset, so one bad
                // statement does not hide the others.
                db::Query q(db->conn(), d.sql);
            } catch (const db::DbError &e) {
                ADD_FAILURE() << d.name.toStdString() << ": " << e.message().toStdString();
            }
        }
    }
}

TEST_F(CatalogueTest, EveryReportIsRegisteredOnceWithItsBuiltInTemplate)
{
    const auto &catalogue = reports::ReportCatalogue::instance();
    EXPECT_TRUE(catalogue.duplicates().isEmpty()) << catalogue.duplicates().join(", ").toStdString();
    ASSERT_FALSE(catalogue.entries().isEmpty());
    const QStringList templates = builtInTemplates();
    // A template no entry uses is a print the command line cannot reach; the class list is the
    // engine's own example, printed by no screen.
    for (const QString &path : templates) {
        // Drops the directory and the last suffix: ":/reports/templates/aile_bilgi_listesi.xml"
        // becomes "aile_bilgi_listesi", the form entries use in templateName.
        const QString name = QFileInfo(path).completeBaseName();
        if (name == "frmraporfihrist_sinif_listesi")
            continue;
        bool used = false;
        // Several entries may share one template, so a single match is enough.
        for (const reports::CatalogueEntry &e : catalogue.entries())
            used = used || e.templateName == name;
        EXPECT_TRUE(used) << name.toStdString() << " is in no catalogue entry";
    }
    for (const reports::CatalogueEntry &e : catalogue.entries()) {
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_FALSE(e.title.isEmpty());
        // The opposite direction of the loop above: an entry must not name a template that is not
        // built in.
        EXPECT_TRUE(templates.contains(":/reports/templates/" + e.templateName + ".xml"));
        QStringList names;
        for (const reports::FilterSpec &f : e.filters) {
            // Values are stored and looked up by filter name, so two filters of one entry with the
            // same name could not be told apart.
            EXPECT_FALSE(names.contains(f.name)) << f.name.toStdString();
            names << f.name;
            // Checks both directions: a Choice filter must list its options, and a filter of
            // another type must not have any.
            EXPECT_EQ(f.type == reports::FilterSpec::Type::Choice, !f.choices.isEmpty()) << f.name.toStdString();
        }
    }
}

// The filters each reference run is given: what the screen would hand over for the fixture.
reports::Filters referenceFilters(const reports::CatalogueEntry &e)
{
    reports::Filters f;
    for (const reports::FilterSpec &filterSpec : e.filters) {
        // These filters point at a single record, and 1 is the value given to each of them. The
        // remaining filters stay unset, so the list reports print without narrowing. A new filter
        // that a report cannot do without has to be added here.
        if (filterSpec.name == "CurrentStudentId" || filterSpec.name == "CardLinkId" || filterSpec.name == "PaymentRowId"
            || filterSpec.name == "Sıra" || filterSpec.name == "ReceiptStudentId" || filterSpec.name == "SupplierCode")
            f.set(filterSpec.name, QStringLiteral("1"));
    }
    return f;
}

TEST_F(CatalogueTest, EveryReportPrintsItsReferenceText)
{
    QTemporaryDir out;
    QStringList missing;
    for (const reports::CatalogueEntry &e : reports::ReportCatalogue::instance().entries()) {
        SCOPED_TRACE(e.name.toStdString());
        reports::BuildResult built = build(e.name, referenceFilters(e));
        // An assertion ends the whole test, so entries after the first one that fails to build are
        // not compared in that run.
        ASSERT_EQ(built.status, reports::BuildResult::Status::Ready) << built.message.toStdString();
        // The dataset names an entry declares must be present in the report it builds.
        for (const QString &d : e.datasets)
            EXPECT_NE(built.report->dataset(d), nullptr) << "dataset " << d.toStdString();
        reports::Document doc(*built.report);
        ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
        // The exporter chooses its format from the extension, so ".txt" is what makes this a text
        // export.
        const QString file = out.filePath(e.name + ".txt");
        const reports::ExportResult r = reports::exportDocument(doc, file);
        ASSERT_EQ(r.status, reports::ExportResult::Status::Written) << r.error.toStdString();
        const QString printed = readText(file);
        const QString expectedPath = referenceDir() + "/" + e.name + ".txt";
        // In update mode the new text replaces the reference and the comparison is skipped, so
        // such a run says nothing about whether the layout is right. The difference in the
        // reference files has to be read instead.
        if (updating()) {
            QDir().mkpath(referenceDir());
            QFile f(expectedPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(printed.toUtf8());
            continue;
        }
        if (!QFile::exists(expectedPath)) {
            // Collected instead of failing at once, so one run names all the reports that still
            // need a reference.
            missing << e.name;
            continue;
        }
        EXPECT_EQ(printed, readText(expectedPath))
            << "After a deliberate layout change: cmake --build build --target update-report-references";
    }
    EXPECT_TRUE(missing.isEmpty()) << "no reference text for: " << missing.join(", ").toStdString()
                                   << " (cmake --build build --target update-report-references)";
}

// A reference file nobody prints any more is a report that left the catalogue unnoticed.
TEST_F(CatalogueTest, EveryReferenceTextBelongsToAReport)
{
    const QStringList files = QDir(referenceDir()).entryList({QStringLiteral("*.txt")}, QDir::Files);
    // Cuts the four characters of ".txt": "senetraporu_senet.txt" is looked up as
    // "senetraporu_senet".
    for (const QString &f : files)
        EXPECT_NE(reports::ReportCatalogue::instance().find(f.chopped(4)), nullptr) << f.toStdString();
}

TEST_F(CatalogueTest, FiltersNarrowTheListsAsTheScreenDoes)
{
    struct Case {
        const char *what;
        const char *report;
        QList<QPair<QString, QString>> filters;  // command-line arguments
        QStringList printed;                     // names that must appear
        QStringList absent;                      // names that must not
    };
    // Each narrowing case names someone who must stay and someone who must go, since a filter that
    // does nothing would pass on the first alone. "102..102" keeps İlker and drops Çınar, while
    // "102.." keeps both because a range with one end missing does not narrow this list.
    const Case cases[] = {
        {"no filter lists the enrolled", "frmraporfihrist_ogrenci_listesi", {}, {"Çınar", "İlker"}, {"Cem"}},
        {"a full range", "frmraporfihrist_ogrenci_listesi", {{"Öğrenci No", "102..102"}}, {"İlker"}, {"Çınar"}},
        {"an open end is ignored", "frmraporfihrist_ogrenci_listesi", {{"Öğrenci No", "102.."}}, {"Çınar", "İlker"}, {}},
        {"a single text", "frmraporfihrist_ogrenci_listesi", {{"Grubu", "Öğlenci"}}, {"İlker"}, {"Çınar"}},
        {"bank dates", "frmbankarapor_hareket_listesi", {{"Baş Tar-Bit Tar", "2026-09-01..2026-09-10"}},
         {"Çınar Öztürk"}, {"Ev Sahibi"}},
        {"note dates", "senetraporu_senet", {{"CurrentStudentId", "1"}, {"İşlem Tarihi", "2026-10-01..2026-10-31"}},
         {"450"}, {"1.500"}},
        {"family list", "aile_bilgi_listesi", {{"Yakınlık", "Annesi"}}, {"Zeynep"}, {"Mehmet"}},
    };
    QTemporaryDir out;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const reports::CatalogueEntry *entry = reports::ReportCatalogue::instance().find(c.report);
        ASSERT_NE(entry, nullptr);
        reports::Filters filters;
        for (const auto &[name, value] : c.filters) {
            QString error;
            // The values go through the command line's own parser, so a case covers both reading
            // the argument and applying it in the report.
            ASSERT_TRUE(reports::parseFilterArgument(*entry, name + "=" + value, filters, &error)) << error.toStdString();
        }
        reports::BuildResult built = build(c.report, filters);
        ASSERT_EQ(built.status, reports::BuildResult::Status::Ready) << built.message.toStdString();
        reports::Document doc(*built.report);
        const QString file = out.filePath(QStringLiteral("x.txt"));
        // All cases write to the same file, so a failed export must stop the test before the
        // previous case's text is read as this one's.
        ASSERT_EQ(reports::exportDocument(doc, file).status, reports::ExportResult::Status::Written);
        const QString printed = readText(file);
        for (const QString &p : c.printed)
            EXPECT_TRUE(printed.contains(p)) << p.toStdString() << "\n" << printed.toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(printed.contains(a)) << a.toStdString() << "\n" << printed.toStdString();
    }
}

TEST_F(CatalogueTest, NothingToPrintAndFailuresAreToldApart)
{
    reports::Filters noPayment;
    // No payment row has this number, so the receipt has nothing to print; that is a Nothing
    // result and not a failure.
    noPayment.set("PaymentRowId", "99");
    EXPECT_EQ(build("frmodeme_makbuz_1li", noPayment).status, reports::BuildResult::Status::Nothing);

    reports::Filters noBank;
    noBank.setRange("Banka No", "X1", "X9");
    const reports::BuildResult bank = build("frmbankarapor_detay", noBank);
    EXPECT_EQ(bank.status, reports::BuildResult::Status::Nothing);
    EXPECT_EQ(bank.message, "Seçilen bilgilere uyan banka hareketi bulunamadı.");

    // An unknown name comes back as a Failed result with the name in its message, and the caller
    // has no exception to catch.
    const reports::BuildResult unknown = build("yok_boyle_rapor", {});
    EXPECT_EQ(unknown.status, reports::BuildResult::Status::Failed);
    EXPECT_TRUE(unknown.message.contains("yok_boyle_rapor"));

    reports::Filters foreign;
    // The filter exists in the catalogue, but this report does not declare it. Setting it must
    // fail the build, as ignoring it would print a wider list than was asked for.
    foreign.set("Baş Tar-Bit Tar", QDate(2026, 1, 1));
    const reports::BuildResult notItsFilter = build("frmbankarapor_bankalarin_listesi", foreign);
    EXPECT_EQ(notItsFilter.status, reports::BuildResult::Status::Failed);
    EXPECT_TRUE(notItsFilter.message.contains("Baş Tar-Bit Tar"));

    // A broken data-folder template fails with its reason instead of printing half a report.
    QFile broken(db->dir() + "/frmkart_ilac_listesi.xml");
    // Written under the data folder with the report's template name, so it takes the place of the
    // built-in template for this test only.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<report><band type=");
    // Closing flushes the buffered text; otherwise the build could read an empty file instead of
    // the broken one.
    broken.close();
    const reports::BuildResult bad = build("frmkart_ilac_listesi", referenceFilters(*reports::ReportCatalogue::instance().find("frmkart_ilac_listesi")));
    EXPECT_EQ(bad.status, reports::BuildResult::Status::Failed);
    EXPECT_FALSE(bad.message.isEmpty());
}

}  // namespace

namespace {

TEST(CatalogueFilterArguments, AreReadAsTheScreensEditorsWouldHoldThem)
{
    // An entry made by hand, outside the catalogue, with one filter of each type. The flag after
    // the type marks a range, so the first two filters need ".." in their argument. The second
    // choice ends in a space on purpose for the cases below, which leave it out.
    reports::CatalogueEntry entry{"r", "R", "r", {}, {{"Öğrenci No", reports::FilterSpec::Type::Number, true, {}},
                                                      {"Baş Tar-Bit Tar", reports::FilterSpec::Type::Date, true, {}},
                                                      {"Kat Sınıf", reports::FilterSpec::Type::Text, false, {}},
                                                      {"Sıralama Şekli", reports::FilterSpec::Type::Choice, false,
                                                       {"Öğrenci No'ya Göre Sırala", "Grubuna Göre Sırala "}}},
                                  {}};
    struct Case {
        const char *argument;
        bool ok;
        // A filter that is not a range leaves the second value invalid, and an invalid QVariant
        // reads as an empty string in the comparison.
        QVariant from, to;  // what the filter holds afterwards
        const char *message = "";  // part of the refusal
    };
    // Only the first "=" separates name from value, so "Kat Sınıf=a=b" holds "a=b". Names match
    // without regard to case. A choice may be given by its text or by its position counted from 1,
    // so "Sıralama Şekli=1" gives index 0, and "Grubuna Göre Sırala" gives index 1 although the
    // option has a trailing space.
    const Case cases[] = {
        {"Öğrenci No=5..10", true, "5", "10"},
        {"Öğrenci No=5..", true, "5", ""},
        {"Öğrenci No=..10", true, "", "10"},
        {"Öğrenci No=5", false, {}, {}, "aralıktır"},
        {"Öğrenci No=a..10", false, {}, {}, "tam sayı"},
        {"Öğrenci No=1..2..3", false, {}, {}, "aralıktır"},
        {"Baş Tar-Bit Tar=2026-01-31..2026-02-28", true, QDate(2026, 1, 31), QDate(2026, 2, 28)},
        {"Baş Tar-Bit Tar=..2026-02-28", true, QDate(), QDate(2026, 2, 28)},
        {"Baş Tar-Bit Tar=2026-02-30..", false, {}, {}, "geçerli bir tarih değil"},
        {"Baş Tar-Bit Tar=2026-01-31x..", false, {}, {}, "geçerli bir tarih değil"},
        {"Baş Tar-Bit Tar=31.01.2026..", false, {}, {}, "YYYY-AA-GG"},
        {"Kat Sınıf=Kat 1 / Papatya%", true, "Kat 1 / Papatya%", {}},
        {"Kat Sınıf=a=b", true, "a=b", {}},
        {"kat sınıf=x", true, "x", {}},
        {"Sıralama Şekli=Grubuna Göre Sırala", true, 1, {}},
        {"Sıralama Şekli=1", true, 0, {}},
        {"Sıralama Şekli=Adına Göre", false, {}, {}, "seçeneklerden biri değil"},
        {"Sınıf=x", false, {}, {}, "adlı bir süzgeci yok"},
        {"=x", false, {}, {}, "AD=DEĞER"},
        {"Kat Sınıf", false, {}, {}, "AD=DEĞER"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        reports::Filters filters;
        QString error;
        ASSERT_EQ(reports::parseFilterArgument(entry, QString::fromUtf8(c.argument), filters, &error), c.ok)
            << error.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
            // A refused argument must leave the filters untouched, with no half-read range behind.
            EXPECT_TRUE(filters.names().isEmpty());
            continue;
        }
        ASSERT_EQ(filters.names().size(), 1);
        const QString name = filters.names().first();
        const reports::FilterSpec *filterSpec = entry.filter(name);
        ASSERT_NE(filterSpec, nullptr);
        // An open end of a date range is a null QDate, and two null dates compare equal, so
        // "..2026-02-28" is checked at both ends.
        if (filterSpec->type == reports::FilterSpec::Type::Date) {
            EXPECT_EQ(filters.dateFrom(name), c.from.toDate());
            EXPECT_EQ(filters.dateTo(name), c.to.toDate());
        } else if (filterSpec->type == reports::FilterSpec::Type::Choice) {
            // The fallback of -1 is no valid index, so a choice that was never stored cannot pass
            // as option 0.
            EXPECT_EQ(filters.choice(name, -1), c.from.toInt());
        } else {
            EXPECT_EQ(filters.from(name), c.from.toString());
            EXPECT_EQ(filters.to(name), c.to.toString());
        }
    }
}

}  // namespace
