// velmora-cli as scripts use it: creating, querying, upgrading, and failing with the server's message.
#include "cli.h"

#include "support/testdb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Result {
    int code;
    QString out;
    QString err;
};

Result run(const QStringList &args)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = cli::run(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VELMORA_SETTINGS", dir.filePath("velmora.ini").toUtf8());
        path = dir.filePath("okul/VELKOOP.GDB");
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(CliTest, CreateThenSelectPrintsHeaderAndTabSeparatedRows)
{
    ASSERT_EQ(run({"create-db", path}).code, 0);
    EXPECT_NE(run({"create-db", path}).code, 0);  // never overwrites

    Result ins = run({"sql", path, "INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'Çiçekler')", "--commit"});
    ASSERT_EQ(ins.code, 0) << ins.err.toStdString();
    run({"sql", path, "INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (2, 'Not kept')"});

    Result sel = run({"sql", path, "SELECT SIRA, GRUPAD, ACIKLAMA FROM GRUPTANIM ORDER BY SIRA"});
    ASSERT_EQ(sel.code, 0) << sel.err.toStdString();
    EXPECT_EQ(sel.out, "SIRA\tGRUPAD\tACIKLAMA\n1\tÇiçekler\t\n");
}

TEST_F(CliTest, UpgradeReportsTheMessage)
{
    ASSERT_EQ(run({"create-db", path}).code, 0);
    Result r = run({"upgrade", path});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains("Yeni alanlar yaratıldı.")) << r.out.toStdString();
}

TEST_F(CliTest, FailuresExitNonZeroWithTheServersMessage)
{
    ASSERT_EQ(run({"create-db", path}).code, 0);
    Result bad = run({"sql", path, "SELECT NOPE FROM GRUPTANIM"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.err.contains("NOPE")) << bad.err.toStdString();

    Result missing = run({"sql", dir.filePath("none.GDB"), "SELECT 1 FROM RDB$DATABASE"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_FALSE(missing.err.isEmpty());

    EXPECT_EQ(run({"frobnicate"}).code, 2);
}

}  // namespace

namespace {

TEST_F(CliTest, BackupAndRestoreExitCodesAndTheKeptFile)
{
    ASSERT_EQ(run({"create-db", path}).code, 0);
    ASSERT_EQ(run({"sql", path, "INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (1, 'Güneş')", "--commit"}).code, 0);
    const QString file = dir.filePath("okul.fbk");
    const Result backup = run({"backup", path, "--out", file});
    ASSERT_EQ(backup.code, 0) << backup.err.toStdString();
    EXPECT_TRUE(backup.out.startsWith("Yedek alındı ve denetlendi: ")) << backup.out.toStdString();

    EXPECT_EQ(run({"backup", path, "--out", dir.filePath("yok/okul.fbk")}).code, 1);
    EXPECT_EQ(run({"backup", path}).code, 2);
    EXPECT_EQ(run({"restore", file}).code, 2);

    const Result refused = run({"restore", file, "--to", path});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("zaten var")) << refused.err.toStdString();

    ASSERT_EQ(run({"sql", path, "DELETE FROM GRUPTANIM", "--commit"}).code, 0);
    const Result replaced = run({"restore", file, "--to", path, "--replace"});
    ASSERT_EQ(replaced.code, 0) << replaced.err.toStdString();
    EXPECT_TRUE(replaced.out.contains("Eski dosya saklandı: ")) << replaced.out.toStdString();
    EXPECT_EQ(run({"sql", path, "SELECT GRUPAD FROM GRUPTANIM"}).out, "GRUPAD\nGüneş\n");
}

}  // namespace
