// velmora-cli as scripts use it: creating, querying, upgrading, and failing with the server's message.
#include "cli.h"

#include "session/settings.h"
#include "support/smsprovider.h"
#include "support/testdb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the command line inside the test process: run() hands cli::run() two text streams and
// returns the exit code with what was written to each. The codes expected are 0 for success, 1 for
// an operation that failed and 2 for a wrong command line. Tests work in a temporary directory
// with a settings file of their own and start by making the database with create-db. Later
// commands share nothing but that file and the settings, so data must be committed to be seen by
// the next run.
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
    // QTextStream buffers its output, so without the flush the strings could be copied before the
    // text has reached them.
    o.flush();
    e.flush();
    return {code, out, err};
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the program at a settings file in the temporary directory, so the settings of
        // whoever runs the tests stay out of it.
        qputenv("VELMORA_SETTINGS", dir.filePath("velmora.ini").toUtf8());
        // Nothing here makes the "okul" folder, so create-db has to.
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
    // Without --commit the insert is lost when the command ends, and the select below must not
    // show it.
    run({"sql", path, "INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (2, 'Not kept')"});

    Result sel = run({"sql", path, "SELECT SIRA, GRUPAD, ACIKLAMA FROM GRUPTANIM ORDER BY SIRA"});
    ASSERT_EQ(sel.code, 0) << sel.err.toStdString();
    // ACIKLAMA was not given, so it prints as an empty field and the row ends with a bare tab.
    EXPECT_EQ(sel.out, "SIRA\tGRUPAD\tACIKLAMA\n1\tÇiçekler\t\n");
}

TEST_F(CliTest, UpgradeReportsTheMessage)
{
    ASSERT_EQ(run({"create-db", path}).code, 0);
    // The database was just created, and upgrading it still succeeds with the usual message.
    Result r = run({"upgrade", path});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains("Yeni alanlar yaratıldı.")) << r.out.toStdString();
}

TEST_F(CliTest, FailuresExitNonZeroWithTheServersMessage)
{
    ASSERT_EQ(run({"create-db", path}).code, 0);
    Result bad = run({"sql", path, "SELECT NOPE FROM GRUPTANIM"});
    EXPECT_EQ(bad.code, 1);
    // The message has to carry the name of the unknown column, so that a script's user can see
    // what was wrong.
    EXPECT_TRUE(bad.err.contains("NOPE")) << bad.err.toStdString();

    Result missing = run({"sql", dir.filePath("none.GDB"), "SELECT 1 FROM RDB$DATABASE"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_FALSE(missing.err.isEmpty());

    // An unknown command is a usage error, told apart from a failed operation by code 2.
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

    // The command line is complete but the target folder does not exist, so this fails with 1. The
    // two lines below leave out --out and --to and give 2.
    EXPECT_EQ(run({"backup", path, "--out", dir.filePath("yok/okul.fbk")}).code, 1);
    EXPECT_EQ(run({"backup", path}).code, 2);
    EXPECT_EQ(run({"restore", file}).code, 2);

    // The target exists and --replace is not given, so the restore is refused.
    const Result refused = run({"restore", file, "--to", path});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("zaten var")) << refused.err.toStdString();

    // Emptying the table first means that the row found at the end can have come only from the
    // backup.
    ASSERT_EQ(run({"sql", path, "DELETE FROM GRUPTANIM", "--commit"}).code, 0);
    const Result replaced = run({"restore", file, "--to", path, "--replace"});
    ASSERT_EQ(replaced.code, 0) << replaced.err.toStdString();
    EXPECT_TRUE(replaced.out.contains("Eski dosya saklandı: ")) << replaced.out.toStdString();
    EXPECT_EQ(run({"sql", path, "SELECT GRUPAD FROM GRUPTANIM"}).out, "GRUPAD\nGüneş\n");
}

}  // namespace

namespace {

TEST_F(CliTest, SmsToOneNumberAndToEveryDebtorWithTheirOwnBalance)
{
    testing_support::FakeProvider provider;
    // The second request gets an HTTP 500. Counting starts again when requests is cleared, so the
    // single message below succeeds and the second debtor's message fails.
    provider.answer = [](int number) { return number == 2 ? testing_support::FakeProvider::Answer::Error500
                                                         : testing_support::FakeProvider::Answer::Ok; };
    {
        // Closed in its own block, so the settings object is gone before the command reads the
        // address.
        session::Settings s;
        // Sends the messages to the local fake instead of the real service.
        s.setValue("SmsNetgsmUrl", provider.url().toString());
    }
    ASSERT_EQ(run({"create-db", path}).code, 0);
    // No SMS account has been entered yet, so the command must stop before it sends any request.
    const Result none = run({"sms", "--db", path, "--to", "5420000001", "--text", "Merhaba"});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.err.contains("SMS hesabı tanımlı değil")) << none.err.toStdString();
    EXPECT_TRUE(provider.requests.isEmpty());

    // The balances are 1234.5, 80 and 0.5. The debtor run below sends two messages, so a balance
    // of 0.5 is too small to be written about.
    for (const char *sql : {"INSERT INTO SMSCONNECT (SIRA, KULLANICI, SIFRE, ORGIN) VALUES (1, 'okul', 'gizli', 'Kaynak Sms')",
                            "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'Papatya')",
                            "INSERT INTO KART (SIRA, ADI, SOYADI, EVCEP, KOOPID) VALUES (1, 'Ayşe', 'Kaya', '5420000001', '1')",
                            "INSERT INTO KART (SIRA, ADI, SOYADI, EVCEP, KOOPID) VALUES (2, 'Ali', 'Şen', '5420000002', '1')",
                            "INSERT INTO KART (SIRA, ADI, SOYADI, EVCEP, KOOPID) VALUES (3, 'Can', 'Er', '5420000003', '1')",
                            "INSERT INTO DURUM (SIRA, KARTID, TOPLAM) VALUES (1, 1, 1234.5)",
                            "INSERT INTO DURUM (SIRA, KARTID, TOPLAM) VALUES (2, 2, 80)",
                            "INSERT INTO DURUM (SIRA, KARTID, TOPLAM) VALUES (3, 3, 0.5)"})
        ASSERT_EQ(run({"sql", path, sql, "--commit"}).code, 0) << sql;

    const Result one = run({"sms", "--db", path, "--to", "5420000001", "--text", "Yarın gezi var"});
    EXPECT_EQ(one.code, 0) << one.err.toStdString();
    EXPECT_EQ(one.out, "5420000001: gönderildi (00 123)\nMesaj Atma İşlemi başarı ile tamamlandı.\n");
    ASSERT_EQ(provider.requests.size(), 1);
    // The body arrives percent-encoded and is decoded first. The dotless ı of the text goes out as
    // a plain i.
    EXPECT_TRUE(QByteArray::fromPercentEncoding(provider.requests[0].body).contains("<![CDATA[Yarin gezi var]]>"));

    provider.requests.clear();
    const Result debtors = run({"sms", "--db", path, "--debtors"});
    // One failed message makes the whole run return 1, even though the other was delivered.
    EXPECT_EQ(debtors.code, 1);  // the second parent's provider answered 500
    EXPECT_TRUE(debtors.out.contains("5420000001: gönderildi")) << debtors.out.toStdString();
    EXPECT_TRUE(debtors.out.contains("5420000002: gönderilemedi (sağlayıcı HTTP 500 ile yanıt verdi)")) << debtors.out.toStdString();
    EXPECT_TRUE(debtors.out.endsWith("1 mesaj gönderildi, 1 mesaj gönderilemedi.\n")) << debtors.out.toStdString();
    // The password stored in SMSCONNECT must not show up in the output.
    EXPECT_FALSE(debtors.out.contains("gizli"));
    ASSERT_EQ(provider.requests.size(), 2);
    QStringList texts;
    for (const auto &r : provider.requests)
        texts << QString::fromUtf8(QByteArray::fromPercentEncoding(r.body));
    // Sorting lets the texts be checked without relying on the order in which they were sent.
    texts.sort();  // "Sayin Ali" before "Sayin Ayse"
    EXPECT_TRUE(texts[1].contains("Sayin Ayse Kaya ")) << texts[1].toStdString();
    // 1234.5 is written "1.234,5" with no padding zero, and the whole amount 80 simply as "80".
    EXPECT_TRUE(texts[1].contains(" tarihi itibariyle 1.234,5 TL anaokulu aidat borcunuz bulunmaktadir. Bilginize"));
    EXPECT_TRUE(texts[0].contains("Sayin Ali Sen ") && texts[0].contains(" 80 TL ")) << texts[0].toStdString();

    // Neither a number nor --debtors is a usage error, and so is giving both, as below.
    EXPECT_EQ(run({"sms", "--db", path}).code, 2);
    EXPECT_EQ(run({"sms", "--db", path, "--debtors", "--to", "1", "--text", "x"}).code, 2);
}

}  // namespace
