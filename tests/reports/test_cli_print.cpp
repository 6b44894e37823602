// velmora-cli reports and print as scripts use them: the catalogue's lines, every output format,
// the exit codes, refused arguments, and a report that never changes the database.
#include "clirunner.h"
#include "referenceschool.h"

#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using report_test::CliResult;

// Runs the command-line program on a seeded database file and judges it from outside, by exit
// code, output, error text and the files it writes. SetUp closes the fixture's connection before a
// command starts, and a test that needs more data opens a short connection, commits and closes it
// first. The helpers build the print arguments, read a written file back and query the database
// afterwards. The expected exit codes are 0 for a written report, 3 for nothing to print, 2 for
// refused arguments and 1 for a run that fails.
class PrintCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testing_support::TestDatabase::withSchema();
        reference_school::seed(db->conn());
        db->conn().close();  // the command opens the file itself
    }

    CliResult run(const QStringList &args) { return cli(args); }
    CliResult print(const QString &report, const QStringList &filters, const QString &out)
    {
        // Each filter gets its own --filter option, so a value may contain spaces or "=" without
        // quoting.
        QStringList args{"print", report, "--db", db->path(), "--out", out};
        for (const QString &f : filters)
            args << "--filter" << f;
        return run(args);
    }
    QString read(const QString &path)
    {
        QFile f(path);
        // A file that is missing gives an empty string, so a check that some text is absent would
        // also pass without a file. Callers assert the exit code first.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    int rows(const QString &sql)
    {
        // A new connection sees only what was committed, which is what the tests need to know
        // about the command's writes.
        db::Connection conn;
        conn.open(db->params());
        return conn.scalar(sql).toInt();
    }

    std::unique_ptr<testing_support::TestDatabase> db;
    report_test::CliRunner cli;
    // Refers to the runner's own directory, so cli has to stay declared above it: members are
    // initialized in the order of declaration.
    QTemporaryDir &dir = cli.dir;
};

TEST_F(PrintCli, ReportsListsNameTitleAndFiltersOfEveryReport)
{
    const CliResult r = run({"reports"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // A lower bound instead of an exact count, so adding a report does not break the test.
    EXPECT_GE(lines.size(), 40);
    // Two tabs make three columns. A report without filters must still print the second tab, or
    // scripts that split the line would lose a column.
    for (const QString &line : lines)
        EXPECT_EQ(line.count('\t'), 2) << line.toStdString();
    EXPECT_TRUE(lines.contains("frmkart_kaza_listesi\tGEÇİRDİĞİ KAZA LİSTESİ\tCurrentStudentId (sayı)"));
    EXPECT_TRUE(lines.contains("senetraporu_senet\tSenet Raporu\tCurrentStudentId (sayı); İşlem Tarihi (tarih aralığı)"));
    // Searched in the whole output because only the start of this line is given; its filter list
    // goes on.
    EXPECT_TRUE(r.out.contains("frmraporfihrist_ogrenci_listesi\tÖĞRENCİLERİN LİSTESİ\tÖğrenci No (sayı aralığı); Adı"));
}

TEST_F(PrintCli, WritesEveryFormatTheExtensionNames)
{
    const struct {
        const char *file;
        // Image formats write a numbered file for each page, so asking for "l.png" makes
        // "l_1.png", while the other formats use the name as given.
        const char *written;  // the first file made
    } cases[] = {{"l.pdf", "l.pdf"},   {"l.png", "l_1.png"}, {"l.jpg", "l_1.jpg"}, {"l.tiff", "l_1.tiff"},
                 {"l.html", "l.html"}, {"l.csv", "l.csv"},   {"l.txt", "l.txt"},   {"l.xlsx", "l.xlsx"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const CliResult r = print("frmraporfihrist_telefon_listesi", {}, dir.filePath(c.file));
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // The size of a file that does not exist is 0, so this covers both a missing and an empty
        // file.
        EXPECT_TRUE(QFileInfo(dir.filePath(c.written)).size() > 0);
        // The command names the file it really wrote, which for images is not the name it was
        // given.
        EXPECT_TRUE(r.out.contains(dir.filePath(c.written))) << r.out.toStdString();
    }
    EXPECT_TRUE(read(dir.filePath("l.txt")).contains("0532 123 45 67"));
}

TEST_F(PrintCli, FiltersTheScreensWayAndTellsNothingToPrintApart)
{
    // The number range has no end and so does not narrow the list; Çınar is left out by the group
    // filter.
    const CliResult one = print("frmraporfihrist_ogrenci_listesi", {"Öğrenci No=102..", "Grubu=Öğlenci"}, dir.filePath("a.txt"));
    ASSERT_EQ(one.code, 0) << one.err.toStdString();
    const QString printed = read(dir.filePath("a.txt"));
    EXPECT_TRUE(printed.contains("İlker"));
    EXPECT_FALSE(printed.contains("Çınar"));

    const struct {
        // Three ways to match nothing: a range whose start is above its end, a payment row that
        // does not exist, and a period without bank movements.
        const char *report;
        QStringList filters;
    } empty[] = {{"frmraporfihrist_ogrenci_listesi", {"Öğrenci No=105..103"}},
                 {"frmodeme_makbuz_3li", {"PaymentRowId=99"}},
                 {"frmbankarapor_hareket_listesi", {"Baş Tar-Bit Tar=2020-01-01..2020-12-31"}}};
    for (const auto &c : empty) {
        SCOPED_TRACE(c.report);
        const QString out = dir.filePath("bos.pdf");
        const CliResult r = print(c.report, c.filters, out);
        EXPECT_EQ(r.code, 3) << r.err.toStdString();
        // The explanation goes to standard output, since having nothing to print is not an error.
        EXPECT_FALSE(r.out.isEmpty());
        // No file may be left behind, or a script could take an empty PDF for a finished print.
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(PrintCli, RefusesWhatItCannotUseWithAReason)
{
    // Shared by the cases and expected never to appear, so a refusal that still wrote a file would
    // show up in the next check too.
    const QString out = dir.filePath("x.pdf");
    const struct {
        const char *what;
        QStringList args;
        int code;
        const char *reason;
    } cases[] = {
        {"unknown report", {"print", "yok", "--db", db->path(), "--out", out}, 2, "Böyle bir rapor yok"},
        {"unknown filter", {"print", "frmkart_kaza_listesi", "--db", db->path(), "--filter", "Sınıf=1", "--out", out}, 2,
         "süzgeci yok"},
        {"bad date", {"print", "frmbankarapor_detay", "--db", db->path(), "--filter", "Baş Tar-Bit Tar=2026-02-30..", "--out", out},
         2, "geçerli bir tarih değil"},
        {"date with junk", {"print", "senetraporu_senet", "--db", db->path(), "--filter", "İşlem Tarihi=..2026-01-31x", "--out", out},
         2, "YYYY-AA-GG"},
        {"range without dots", {"print", "frmbankarapor_detay", "--db", db->path(), "--filter", "Banka No=B01", "--out", out}, 2,
         "BAŞ..SON"},
        {"not a number", {"print", "frmkart_kaza_listesi", "--db", db->path(), "--filter", "CurrentStudentId=bir", "--out", out}, 2,
         "tam sayı"},
        {"unknown school", {"print", "frmkart_kaza_listesi", "--db", db->path(), "--school", "7", "--out", out}, 2, "7 kodlu okul"},
        {"no output", {"print", "frmkart_kaza_listesi", "--db", db->path()}, 2, "Kullanım"},
        {"unknown format", {"print", "frmkart_kaza_listesi", "--db", db->path(), "--out", dir.filePath("x.doc")}, 2, "aktarılamaz"},
        {"no database", {"print", "frmkart_kaza_listesi", "--db", dir.filePath("yok.gdb"), "--out", out}, 1, ""},
        {"a book's period without its end", {"print", "frmisletmedefteri_isletme_defteri", "--db", db->path(), "--filter",
                                              "İşlem Tarihi=2026-01-01..", "--out", out}, 1, "bitiş tarihi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const CliResult r = run(c.args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.reason))) << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(PrintCli, SeveralSchoolsNeedTheSchoolCode)
{
    {
        db::Connection conn;
        // Committed and closed within this block, so the command, which runs as its own process,
        // finds the second school.
        conn.open(db->params());
        seed::school(conn, 2, "Lale Kreşi");
        conn.commit();
    }
    const QString out = dir.filePath("k.txt");
    // With two schools in the database the command must not pick one by itself; it stops and names
    // the missing option.
    const CliResult without = print("frmkart_kaza_listesi", {"CurrentStudentId=1"}, out);
    EXPECT_EQ(without.code, 2);
    EXPECT_TRUE(without.err.contains("--school")) << without.err.toStdString();
    const CliResult with = run({"print", "frmkart_kaza_listesi", "--db", db->path(), "--school", "1", "--filter",
                                "CurrentStudentId=1", "--out", out});
    ASSERT_EQ(with.code, 0) << with.err.toStdString();
    EXPECT_TRUE(read(out).contains("Salıncaktan düştü"));
    // The school's name in the print shows that code 1 selected the first school and not the one
    // added above.
    EXPECT_TRUE(read(out).contains("Papatya Anaokulu"));
}

// The templates the subsystems keep beside their code are built into velmora-cli too.
TEST_F(PrintCli, TheReportCommandFindsTemplatesOfEverySubsystem)
{
    // One report from each of several subsystems. The test is only about finding the template, so
    // an exit code of 3 for nothing to print passes as well.
    for (const char *name : {"frmbankarapor_detay", "frmsenetislemi_senet", "aile_detay_formu", "frmkart_kaza_listesi"}) {
        SCOPED_TRACE(name);
        const CliResult r = run({"report", name, "--db", db->path(), "--param", "OKUL=1", "--out", dir.filePath("r.pdf")});
        EXPECT_FALSE(r.err.contains("bulunamadı")) << r.err.toStdString();
        EXPECT_NE(r.code, 1) << r.err.toStdString();
    }
}

// A custom template may run SQL that writes; a report keeps none of it, whether it prints or fails.
TEST_F(PrintCli, AReportNeverKeepsWhatItsTemplateWrote)
{
    // The block inserts a row and then returns one through SUSPEND, which lets it stand as a
    // dataset. That single row with N = 1 gives the master band something to print, so the second
    // case can end with 0.
    const QString writes = R"(<dataset name="w">EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN
        INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (77, 'yazıldı'); N = 1; SUSPEND; END</dataset>)";
    // The first case adds a dataset that selects a column the table does not have, so the run
    // breaks off after the insert. The second leaves it out, so the insert must be dropped even
    // when the print succeeds.
    const struct {
        const char *what;
        QString extra;
        int code;
    } cases[] = {{"the report fails after the write", R"(<dataset name="x">SELECT NOPE FROM GRUPTANIM</dataset>)", 1},
                 {"the report prints", QString(), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("yazan.xml");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("<report>" + writes + c.extra +
                 R"(<band type="master" dataset="w" height="5"><text w="80" h="5">[w."N"]</text></band></report>)")
                    .toUtf8());
        // The command reads the template from another process, so the text has to be on disk
        // before it starts.
        f.close();
        const CliResult r = run({"report", path, "--db", db->path(), "--out", dir.filePath("y.txt")});
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        // Counted over a separate connection, where a row would appear only if the command had
        // committed it.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM GRUPTANIM WHERE SIRA = 77"), 0);
    }
    // The catalogue's reports run the same way, over a data-folder template that writes.
    QFile own(dir.filePath("veri/frmraporfihrist_ogrenci_listesi.xml"));
    // Opening a file does not create its folder, so "veri" must already exist in the runner's
    // directory.
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(("<report>" + writes + R"(<dataset name="x">SELECT NOPE FROM GRUPTANIM</dataset></report>)").toUtf8());
    own.close();
    const CliResult r = print("frmraporfihrist_ogrenci_listesi", {}, dir.filePath("z.txt"));
    // The code also shows that the data-folder template was used, as the built-in one prints this
    // list without error.
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM GRUPTANIM WHERE SIRA = 77"), 0);
}

// The account window's documents print for one student or, without the student, for every
// student with statement rows, a page each; the running balance is worked out, not stored.
TEST_F(PrintCli, AccountDocumentsPrintForOneStudentOrEveryStudent)
{
    {
        db::Connection conn;
        conn.open(db->params());
        // KALAN is stored as 1 although the whole 700 is owed. The wrong figure is deliberate: a
        // statement that copied the column would print it and fail the pattern below.
        seed::accrual(conn, 3, 2, {{"ISLEMTUR", "Borç"}, {"ODEMETURU", "AIDAT"}, {"ODEMEAD", "Aylık Aidat"},
                                   {"ISLEMTARIHI", QDate(2026, 9, 1)}, {"TUTAR", 700.0}, {"BORC", 700.0}, {"KALAN", 1.0}});
        conn.commit();
    }
    const QString out = dir.filePath("ekstre.txt");
    const CliResult every = print("frmtahakkuk_cari_hesap_ekstresi", {}, out);
    ASSERT_EQ(every.code, 0) << every.err.toStdString();
    const QString text = read(out);
    // The text export marks pages with form feeds, so a student sharing a page with another would
    // change this count.
    EXPECT_EQ(text.count('\f'), 2);
    EXPECT_LT(text.indexOf("Çınar Öztürk"), text.indexOf("İlker Şahin"));
    // The amount is followed by the running balance, and both must be 700,00; with the stored
    // KALAN the second would be 1,00.
    EXPECT_TRUE(text.contains(QRegularExpression("1 01\\.09\\.2026 Borç .* 700,00 +700,00"))) << text.toStdString();

    const CliResult one = print("frmtahakkuk_cari_hesap_ekstresi", {"CurrentStudentId=2"}, out);
    ASSERT_EQ(one.code, 0) << one.err.toStdString();
    EXPECT_FALSE(read(out).contains("Çınar"));
    // Student 3 has nothing to be warned about, so the letter ends as nothing to print instead of
    // an empty page.
    EXPECT_EQ(print("frmtahakkuk_ihtar_ikaz_yazisi", {"CurrentStudentId=3"}, out).code, 3);
    // The odd KALAN must still be in the table, which shows that working out the balance did not
    // write it back.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TAHAKKUK WHERE KALAN = 1"), 1);
}

// The lists that rebuild a work table print what they built, yet the command keeps nothing of it:
// the table stays as the last screen left it.
TEST_F(PrintCli, WorkTableListsPrintTheirRowsAndLeaveTheTableAsItWas)
{
    for (const char *report : {"frmtahakkukrapor_aylik_bakiye", "frmtahakkukrapor_aylara_gore_borc"}) {
        SCOPED_TRACE(report);
        const CliResult r = print(report, {}, dir.filePath("is.txt"));
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // The name can only come from rows the command built itself, because the checks after the
        // loop find the work tables empty.
        EXPECT_TRUE(read(dir.filePath("is.txt")).contains("Çınar Öztürk"));
    }
    // Zero rows afterwards means the rebuilt rows were visible to the report inside its own run
    // but were not committed.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM AYLIKBAKIYE"), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TAHAKKUKAY"), 0);
    // A date that does not exist is refused as an argument, with 2 and not the 1 of a failed
    // report.
    const CliResult bad = print("frmtahakkukrapor_aylik_bakiye", {"İşlem Tarihi=2026-02-30.."}, dir.filePath("is.txt"));
    EXPECT_EQ(bad.code, 2);
}

}  // namespace
