// velmora-cli accrual and clear-accrual, run as the program scripts call.
#include "db/connection.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

// One finished run of the program. Output and errors are kept apart because the result line is
// expected on the first and progress and refusals on the second.
struct Result {
    int code;
    QString out;
    QString err;
};

// Every test gets its own database file with one monthly school (rate 2, no grace days) and two
// students owing 100 each since 5 January 2023. The tests start the real program through run() and
// then look at the tables through scalar().
class AccrualCliTest : public ::testing::Test {
protected:
    std::unique_ptr<TestDatabase> db = TestDatabase::withSchema();
    QTemporaryDir dir;

    void SetUp() override
    {
        db::Connection &c = db->conn();
        seed::school(c, 1, {}, {{"FAIZTIPI", "Aylık"}, {"FAIZORANI", 2}, {"OPSIYONGUN", 0}});
        for (int s : {1, 2}) {
            seed::student(c, s, {{"ADI", "Öğrenci"}});
            seed::debit(c, s, s, 100, {{"ISLEMTAR", QDate(2023, 1, 5)}, {"ORAN", 2}});
        }
        // Committed before the close, because the program reads the file over a connection of its
        // own and sees only what is committed.
        c.commit();
        c.close();  // the program attaches on its own
    }

    Result run(QStringList args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Puts the settings file in the temporary directory, so a run does not depend on the
        // settings of the machine.
        env.insert("VELMORA_SETTINGS", dir.filePath("velmora.ini"));
        p.setProcessEnvironment(env);
        // The database path goes in right after the command: accrual --date ... becomes accrual
        // <path> --date ...
        args.insert(1, db->path());
        p.start(QStringLiteral(VELMORA_CLI), args);
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // Opens a new connection for each query, since the fixture's own was closed in SetUp; it sees
    // what the program has committed.
    int scalar(const QString &sql)
    {
        db::Connection c;
        c.open(db->params());
        return c.scalar(sql).toInt();
    }
};

TEST_F(AccrualCliTest, BulkAndSingleRunsPrintWhatTheyWrote)
{
    Result r = run({"accrual", "--date", "2023-03-31"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Eight rows are 2 students x (1 debit + interest for January, February and March).
    EXPECT_EQ(r.out, "2 öğrenci, 8 tahakkuk satırı (TAHAKKUK) ve 2 durum satırı (DURUM) yazıldı.\n");
    EXPECT_TRUE(r.err.contains("Tahakkuk: 2 / 2 öğrenci (%100)")) << r.err.toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAHAKKUK"), 8);

    r = run({"accrual", "--date", "2023-01-31", "--student", "2"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "1 öğrenci, 2 tahakkuk satırı (TAHAKKUK) ve 1 durum satırı (DURUM) yazıldı.\n");
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();  // no progress line for one student
    // The run for student 2 replaced that student's four rows with two (debit and January
    // interest) and left the four of student 1: 4 + 2 = 6.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAHAKKUK"), 6);

    r = run({"clear-accrual"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "6 tahakkuk satırı silindi.\n");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAHAKKUK"), 0);
    // Clearing empties TAHAKKUK but keeps the status row of each student.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DURUM"), 2);
}

TEST_F(AccrualCliTest, BadArgumentsAreRefusedBeforeAnythingIsDeleted)
{
    // Leaves eight rows behind, against which every refused call below is measured.
    ASSERT_EQ(run({"accrual", "--date", "2023-03-31"}).code, 0);
    {
        db::Connection c;
        c.open(db->params());
        // A second school makes --school necessary, and its daily mode differs from the monthly
        // mode of school 1.
        seed::school(c, 2, {}, {{"FAIZTIPI", "Günlük"}, {"FAIZORANI", 3}});
        c.commit();
    }
    const struct {
        QStringList args;
        const char *message;
    } rows[] = {
        {{"accrual", "--date", "31.03.2023"}, "YYYY-AA-GG"},
        {{"accrual"}, "YYYY-AA-GG"},
        {{"accrual", "--date", "2023-02-30"}, "YYYY-AA-GG"},
        {{"accrual", "--date", "2023-03-31", "--student", "bir"}, "--student"},
        {{"accrual", "--date", "2023-03-31x"}, "YYYY-AA-GG"},
        {{"accrual", "--date", "2023-03-31 "}, "YYYY-AA-GG"},
        // An empty id would otherwise run every student.
        {{"accrual", "--date", "2023-03-31", "--school", "1", "--student", ""}, "--student"},
        {{"accrual", "--date", "2023-03-31", "--school", "1", "--student", "-1"}, "--student"},
        {{"accrual", "--date", "2023-03-31", "--school", "1", "--student", "99"}, "99 numaralı öğrenci"},
        {{"accrual", "--date", "2023-03-31", "--school", "1", "--student"}, "--student bir değer ister"},
        {{"accrual", "--date", "2023-03-31"}, "--school"},  // two schools in the file now
        {{"accrual", "--date", "2023-03-31", "--school", "5"}, "5 kodlu okul yok"},
    };
    // The first cases leave out --school as well, yet the date or the student id is what the
    // message must name.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.args.join(' ').toStdString());
        const Result r = run(row.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(row.message))) << r.err.toStdString();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAHAKKUK"), 8);
    }
    // With the school named, the daily settings of school 2 are used.
    const Result r = run({"accrual", "--date", "2023-03-01", "--school", "2"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Daily interest rows carry the month end in TAHAKKUKTARIH, while monthly rows carry the date
    // of the run. Two rows dated 2023-01-31, one per student, thus show that the daily mode was
    // used.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TAHAKKUK WHERE TAHAKKUKTARIH = '2023-01-31'"), 2);
}

}  // namespace
