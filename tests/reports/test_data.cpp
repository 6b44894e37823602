// Reports filled from a real database: bound parameters, BLOB pictures, and velmora-cli report
// run as the program scripts start.
#include "clirunner.h"
#include "reporthelpers.h"

#include "db/unitofwork.h"
#include "reports/export.h"
#include "support/seed.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

using namespace report_test;
using reports::BandKind;

namespace {

// The name doubles as Report::load()'s argument, the command's first argument and, with ".xml"
// added, the template's file name in the data folder.
const QString ClassList = QStringLiteral("frmraporfihrist_sinif_listesi");

// Five students in two classes and one school with a logo, seeded afresh for each test because
// gtest builds a new fixture every time.
class ReportData : public ::testing::Test {
protected:
    // The rows are committed before a test starts, so a second connection, such as the one the
    // command opens in ReportCli, can see them too.
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        db::UnitOfWork work(db->conn());
        // The numbers follow neither the class nor the name order, so the sorted lists expected
        // below can't come from insertion order. Plain code-point order would also put Çağla after
        // Irmak.
        const QList<QVariantList> rows = {{1, "Irmak", "Kaya", "Papatyalar"}, {2, "Cem", "Ak", "Papatyalar"},
                                          {3, "Çağla", "Ün", "Papatyalar"},   {4, "Deniz", "Er", "Laleler"},
                                          {5, "İlker", "Su", "Laleler"}};
        // The registration day equals the student's number, which ties a printed date to its row:
        // student 4 gets 04.09.2026.
        for (const QVariantList &r : rows)
            seed::student(db->conn(), r[0],
                          {{"ADI", r[1]}, {"SOYADI", r[2]}, {"GRUBU", r[3]}, {"KAYIT_TARIHI", QDate(2026, 9, r[0].toInt())}});
        // The logo is deliberately not square, so a picture with width and height swapped would
        // fail the size check.
        QImage logo(30, 10, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        logo.save(&buf, "PNG");
        seed::school(db->conn(), 1, "Velmora Anaokulu", {{"LOGO", png}});
        work.commit();
    }

    // The function returns a value, so it can't use ASSERT_TRUE. A failed load is recorded by
    // EXPECT_TRUE and the test goes on with an empty template instead of dereferencing nothing.
    reports::Report classList()
    {
        QString error;
        auto r = reports::Report::load(ClassList, {}, &error);
        EXPECT_TRUE(r) << error.toStdString();
        return r ? *r : reports::Report(reports::ReportTemplate{});
    }

    std::unique_ptr<testing_support::TestDatabase> db;
    QByteArray png;
};

TEST_F(ReportData, DatasetsAreFilledWithBoundParameters)
{
    reports::Report report = classList();
    QString error;
    // The key is written in lower case here and as GRUP in the other tests, so parameter names
    // must match whatever their case. The value is a pattern: "%" takes both classes.
    ASSERT_TRUE(report.fill(db->conn(), {{"grup", "%"}}, &error)) << error.toStdString();
    reports::Document doc(report);
    ASSERT_EQ(doc.status(), reports::Document::Status::Ready) << doc.errorString().toStdString();
    ASSERT_EQ(doc.pageCount(), 1);
    // Each band becomes one string with its texts joined by bars, and a text that prints nothing
    // leaves an empty place. In "1|4|Deniz Er||04.09.2026|" the first number counts within the
    // class and starts again at 1 for Papatyalar, while the second is the student's own.
    QStringList lines;
    for (const reports::PlacedBand &b : doc.page(0).bands)
        if (b.kind != BandKind::PageHeader && b.kind != BandKind::ColumnHeader && b.kind != BandKind::PageFooter)
            lines << texts(doc, b).join(QLatin1Char('|'));
    // Turkish order within each class: Cem, Çağla, Irmak.
    EXPECT_EQ(lines, QStringList({"Sınıf: Laleler", "1|4|Deniz Er||04.09.2026|", "2|5|İlker Su||05.09.2026|",
                                  "Sınıftaki öğrenci sayısı: 2", "Sınıf: Papatyalar", "1|2|Cem Ak||02.09.2026|",
                                  "2|3|Çağla Ün||03.09.2026|", "3|1|Irmak Kaya||01.09.2026|",
                                  "Sınıftaki öğrenci sayısı: 3", "Toplam öğrenci sayısı: 5"}))
        << lines.join('\n').toStdString();

    // The school's name and logo come from their own one-row dataset.
    const reports::PlacedBand &header = doc.page(0).bands[0];
    EXPECT_EQ(header.kind, BandKind::PageHeader);
    EXPECT_EQ(header.items[0].image.size(), QSize(30, 10));
    EXPECT_EQ(texts(doc, header)[0], "Velmora Anaokulu");
}

TEST_F(ReportData, AParameterValueIsNeverReadAsSql)
{
    reports::Report report = classList();
    QString error;
    // Pasted into the statement, this value would make the condition true for every row. Bound as
    // a value it is just a class name that no student has, so fill() succeeds and the document is
    // Empty rather than failed.
    ASSERT_TRUE(report.fill(db->conn(), {{"GRUP", "x' OR '1'='1"}}, &error)) << error.toStdString();
    reports::Document doc(report);
    EXPECT_EQ(doc.status(), reports::Document::Status::Empty);

    // The same report is filled again, and the new rows replace the old result. A new Document is
    // built afterwards because a layout is made from the data the report holds at that moment.
    ASSERT_TRUE(report.fill(db->conn(), {{"GRUP", "Laleler"}}, &error));
    reports::Document laleler(report);
    ASSERT_EQ(laleler.status(), reports::Document::Status::Ready);
    EXPECT_EQ(bandsOf(laleler.page(0), BandKind::Master).size(), 2);
}

TEST_F(ReportData, AMissingParameterIsNamed)
{
    reports::Report report = classList();
    QString error;
    // SINIF is not a parameter of this report. The call has to fail because GRUP has no value, and
    // the message must name the one that is missing.
    EXPECT_FALSE(report.fill(db->conn(), {{"SINIF", "Laleler"}}, &error));
    EXPECT_TRUE(error.contains("GRUP")) << error.toStdString();
}

TEST_F(ReportData, ParametersCanBePrinted)
{
    // ILK and SON serve twice: bound in the query and printed in the title through [param."..."].
    // With 2 and 3 the query keeps students 2 and 3, Cem and Çağla.
    auto t = reports::parseTemplate(R"(<report>
      <dataset name="k">SELECT ADI FROM KART WHERE SIRA BETWEEN :ILK AND :SON ORDER BY SIRA</dataset>
      <band type="title" height="5"><text w="80" h="5">Öğrenci [param."ILK"] - [param."SON"]</text></band>
      <band type="master" dataset="k" height="5"><text w="80" h="5">[k."ADI"]</text></band>
    </report>)", nullptr);
    ASSERT_TRUE(t);
    reports::Report report(*t);
    QString error;
    ASSERT_TRUE(report.fill(db->conn(), {{"ILK", "2"}, {"SON", "3"}}, &error)) << error.toStdString();
    reports::Document doc(report);
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList lines;
    for (const reports::PlacedBand &b : doc.page(0).bands)
        lines << texts(doc, b);
    EXPECT_EQ(lines, QStringList({"Öğrenci 2 - 3", "Cem", "Çağla"}));
}

// Runs the command against the seeded database file, checking exit codes, messages and the files
// left in the runner's folder.
class ReportCli : public ReportData {
protected:
    // The base must seed and commit first, since closing the connection ends its use. The db
    // object stays alive for its path, which the tests pass to --db.
    void SetUp() override
    {
        ReportData::SetUp();
        db->conn().close();  // the command opens the file itself
    }
    CliResult run(const QStringList &args) { return cli(args); }

    // Declared before dir, which binds to a member of it; members are initialised in the order
    // they are declared.
    CliRunner cli;
    QTemporaryDir &dir = cli.dir;
};

TEST_F(ReportCli, WritesTheFileTheExtensionNames)
{
    const QString csv = dir.filePath("liste.csv");
    // "Pap%" matches Papatyalar but not Laleler, so the count is 3 and Deniz must be missing from
    // the file.
    const CliResult r = run({"report", ClassList, "--db", db->path(), "--param", "GRUP=Pap%", "--out", csv});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(csv));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("Çağla Ün"));
    EXPECT_TRUE(text.contains("Sınıftaki öğrenci sayısı: 3"));
    EXPECT_FALSE(text.contains("Deniz"));

    // A picture export numbers its pages, so asking for l.png gives l_1.png.
    const CliResult png = run({"report", ClassList, "--db", db->path(), "--param", "GRUP=%", "--out", dir.filePath("l.png")});
    ASSERT_EQ(png.code, 0) << png.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("l_1.png")));
}

TEST_F(ReportCli, NothingToPrintExitsThreeAndWritesNothing)
{
    const QString pdf = dir.filePath("bos.pdf");
    const CliResult r = run({"report", ClassList, "--db", db->path(), "--param", "GRUP=Yok", "--out", pdf});
    // Code 3 sets an empty report apart from a failure (1) and wrong usage (2), so a calling
    // script can tell them apart. The message goes to standard output, not to the error stream.
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.out.contains("kayıt yok"));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ReportCli, UsesTheDataFoldersTemplateAndATemplateFile)
{
    const QByteArray own = R"(<report><dataset name="k">SELECT ADI FROM KART ORDER BY SIRA</dataset>
      <band type="master" dataset="k" height="5"><text w="80" h="5">Okulun: [k."ADI"]</text></band></report>)";
    // A template in veri/ under the report's own name must win. It has no parameter, so the run
    // below succeeds without --param, whereas the usual template would stop for want of GRUP.
    QFile f(dir.filePath("veri/" + ClassList + ".xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(own);
    // Closing flushes the template to disk before the command reads it.
    f.close();
    const QString txt = dir.filePath("liste.txt");
    CliResult r = run({"report", ClassList, "--db", db->path(), "--out", txt});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile out(txt);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.readAll().startsWith("Okulun: Irmak\n"));

    // The first argument may also be the path of a template file instead of a report name.
    r = run({"report", f.fileName(), "--db", db->path(), "--out", dir.filePath("dosyadan.csv")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("dosyadan.csv")));
}

TEST_F(ReportCli, FailuresSayWhy)
{
    CliResult r = run({"report", "yok_boyle", "--db", db->path(), "--out", dir.filePath("x.pdf")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("bulunamadı")) << r.err.toStdString();

    r = run({"report", ClassList, "--db", db->path(), "--out", dir.filePath("x.pdf")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("GRUP")) << r.err.toStdString();

    // An extension with no export format counts as wrong usage, hence 2 rather than 1.
    r = run({"report", ClassList, "--db", db->path(), "--param", "GRUP=%", "--out", dir.filePath("x.odt")});
    EXPECT_EQ(r.code, 2);

    // The database file does not exist, which is a failure of the run and not of the arguments.
    r = run({"report", ClassList, "--db", dir.filePath("yok.GDB"), "--param", "GRUP=%", "--out", dir.filePath("x.pdf")});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(r.err.isEmpty());

    EXPECT_EQ(run({"report", ClassList, "--param", "GRUP"}).code, 2);
    EXPECT_EQ(run({"report", ClassList, "--out", dir.filePath("x.pdf")}).code, 2);  // no --db
}

}  // namespace
