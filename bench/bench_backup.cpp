// A checked backup of a school file with 140,000 statement rows and 50,000 payments (backup, a
// restore of it into a scratch file and a row count of every table) against a plain gbak backup
// of the same file, in one run. Prints both and the ratio against its target.
#include "admin/backup.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The sizes multiply out to 2,000 x 70 = 140,000 TAHAKKUK rows and 2,000 x 25 = 50,000 ODEME rows.
constexpr int Students = 2000;
constexpr int StatementRows = 70;
constexpr int Payments = 25;

// Creates the database file and fills it through its own connection, which is closed again before
// anything is timed.
void makeSchool(const db::ConnectionParams &file)
{
    db::Connection c;
    c.create(file);
    db::schema::create(c);
    // One transaction spans all 192,000 inserts, and each of the three statements is prepared once
    // and only rebound inside the loops.
    db::UnitOfWork work(c);
    db::Query kart(c, QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, KOOPID, ISLEM) "
                                     "VALUES (:S, :S, 'Deniz', 'Yılmaz', 'Papatya', '1', 'NORMAL')"));
    db::Query line(c, QStringLiteral("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ISLEMTUR, ODEMETURU, ODEMEAD, "
                                     "AY, TUTAR, BORC, ODENEN, FAIZ, PARABIRIMI, KULLANICI) VALUES (:N, :K, :D, 'Borç', "
                                     "'1', 'Aidat', 'Ocak', 1500, 1500, 0, 0, 'TL', 'Ayşe Hanım')"));
    db::Query pay(c, QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, TUTAR, VADETAR, ODEMETURU, ACIKLAMA) "
                                    "VALUES (:N, :K, 1200, :D, '1', 'Eylül aidatı')"));
    // Both counters run on across students, so row numbers never repeat within a table: student 2
    // starts at SIRAKOD 71 and at payment 26.
    int n = 0, p = 0;
    for (int s = 1; s <= Students; ++s) {
        kart.bind(QStringLiteral("S"), s).exec();
        for (int r = 0; r < StatementRows; ++r)
            line.bind(QStringLiteral("N"), ++n).bind(QStringLiteral("K"), s).bind(QStringLiteral("D"), QDate(2025, 9, 1).addDays(r)).exec();
        for (int r = 0; r < Payments; ++r)
            pay.bind(QStringLiteral("N"), ++p).bind(QStringLiteral("K"), s).bind(QStringLiteral("D"), QDate(2025, 9, 1).addDays(r)).exec();
    }
    // The rows have to be committed before the connection closes, because the backups read the
    // file from outside this transaction.
    work.commit();
    c.close();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    db::ConnectionParams file;
    file.database = dir.filePath(QStringLiteral("okul.fdb"));
    file.password = qEnvironmentVariable("VELMORA_DB_PASSWORD", QStringLiteral("masterkey"));
    std::printf("building %d students, %d statement rows and %d payments...\n", Students, Students * StatementRows,
                Students * Payments);
    makeSchool(file);
    std::printf("database: %.1f MB\n", QFileInfo(file.database).size() / 1048576.0);

    // Looks gbak up on the PATH. Without it there is no baseline to divide by, so the run ends
    // with code 1.
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (gbak.isEmpty()) {
        std::printf("gbak not found\n");
        return 1;
    }
    QElapsedTimer t;
    t.start();
    QProcess plain;
    plain.start(gbak, {QStringLiteral("-b"), QStringLiteral("-user"), file.user, file.database,
                       dir.filePath(QStringLiteral("plain.fbk"))});
    // A timeout of -1 waits as long as gbak needs; the default limit of 30 seconds could cut a
    // slow backup short and spoil the time.
    plain.waitForFinished(-1);
    const double plainSeconds = t.elapsed() / 1000.0;
    if (plain.exitCode() != 0) {
        std::printf("gbak failed: %s\n", plain.readAllStandardError().constData());
        return 1;
    }

    // Restarting the same timer keeps the plain backup out of the checked time.
    t.restart();
    const admin::BackupReport r = admin::backupDatabase(file, dir.filePath(QStringLiteral("checked.fbk")));
    const double checkedSeconds = t.elapsed() / 1000.0;

    const double ratio = checkedSeconds / plainSeconds;
    std::printf("plain gbak backup:          %.3f s\n", plainSeconds);
    std::printf("backup + restore + counts:  %.3f s (%lld TAHAKKUK, %lld ODEME rows checked)\n", checkedSeconds,
                r.counts.value(QStringLiteral("TAHAKKUK")), r.counts.value(QStringLiteral("ODEME")));
    // The unrounded ratio is compared but two decimals are printed, so 2.504 shows as 2.50 and
    // still reads MISSED. Plain 2.0 s against checked 4.5 s gives 2.25, ok. A missed target does
    // not change the exit code.
    std::printf("ratio: %.2f (target <= 2.5) %s\n", ratio, ratio <= 2.5 ? "ok" : "MISSED");
    return 0;
}
