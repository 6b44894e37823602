// Backups that are checked before they count, restores that keep what they replace, and the
// daily automatic backups with their rotation.
#include "admin/backup.h"

#include "db/dberror.h"
#include "support/seed.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

// Gives each test a small school database with rows in eight tables and an empty backup folder
// beside it. The helpers open other files with the same login, count their rows and look for
// half-made files, so that a test can compare a restored copy with its source.
class Backups : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::withSchema();
        auto &c = db->conn();
        seed::school(c, 1, QStringLiteral("Papatya Anaokulu"));
        for (int i = 1; i <= 3; ++i) {
            seed::student(c, i, {{QStringLiteral("ADI"), QStringLiteral("Çağla Şükrü %1").arg(i)}});
            // Amounts that differ by student, so that a lost or doubled row changes the total:
            // 1500.25 * (1 + 2 + 3) = 9001.5.
            seed::debit(c, i, i, 1500.25 * i);
            seed::payment(c, i, i, 700.5);
            seed::accrual(c, i, i, {{QStringLiteral("TUTAR"), 12.75}});
            seed::status(c, i, i, {{QStringLiteral("TOPLAM"), 800}});
        }
        seed::bank(c, 1, 3, QStringLiteral("Ziraat"));
        seed::paymentType(c, 1, QStringLiteral("1"), QStringLiteral("Aidat"));
        // The backup is given connection parameters, not this connection, and another connection
        // sees only committed rows.
        c.commit();
        folder = db->dir() + QStringLiteral("/Yedek");
        // The folder must exist beforehand: backupDatabase refuses a missing one and does not
        // create it.
        QDir().mkpath(folder);
    }

    // Keeps the login and all other settings of the test database and changes only the file.
    db::ConnectionParams at(const QString &path) const
    {
        db::ConnectionParams p = db->params();
        p.database = path;
        return p;
    }

    // Opens a connection of its own and closes it before returning. Left open, it would make the
    // file count as in use, and a later restore over it would be refused.
    admin::TableCounts countsAt(const QString &path) const
    {
        db::Connection c;
        c.open(at(path));
        const admin::TableCounts counts = admin::countTableRows(c);
        c.close();
        return counts;
    }

    // Files under a working name, a backup or a restored database that did not get its final name.
    // The list must be empty after success and after failure alike.
    QStringList leftovers() const
    {
        return QDir(db->dir()).entryList({QStringLiteral("*.part"), QStringLiteral("*.yeni-*")}, QDir::Files) +
               QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files);
    }

    std::unique_ptr<TestDatabase> db;
    QString folder;
};

TEST_F(Backups, RoundTripKeepsEveryRowOfEveryTable)
{
    const QString file = folder + QStringLiteral("/okul.fbk");
    const admin::BackupReport report = admin::backupDatabase(db->params(), file);
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    // The report gives the size of the finished file, not of a working copy at some earlier point.
    EXPECT_EQ(report.bytes, QFileInfo(file).size());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();

    const QString restored = db->dir() + QStringLiteral("/geri.fdb");
    // false means that an existing file must not be replaced. The target is new here, so nothing
    // is set aside and keptFile stays empty.
    const admin::RestoreReport r = admin::restoreDatabase(file, at(restored), false);
    EXPECT_TRUE(r.keptFile.isEmpty());
    const admin::TableCounts source = admin::countTableRows(db->conn());
    // Ends the transaction in which the rows were counted.
    db->conn().commit();
    EXPECT_EQ(countsAt(restored), source);
    EXPECT_EQ(report.counts, source);
    // Equal counts alone would also hold for empty tables, or for a table missing on both sides,
    // because value() gives 0 for an unknown key. So each seeded table must have rows.
    for (const char *t : {"KART", "BORC", "ODEME", "TAHAKKUK", "DURUM", "BANKA", "TURTANIM", "KOOPERATIF"})
        EXPECT_GT(source.value(QString::fromLatin1(t)), 0) << t;

    // The values travel too, Turkish letters and money exactly.
    db::Connection c;
    c.open(at(restored));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT ADI FROM KART WHERE SIRA = 2")).toString(), QStringLiteral("Çağla Şükrü 2"));
    // The sum is 9001.5, which a double holds exactly.
    EXPECT_DOUBLE_EQ(c.scalar(QStringLiteral("SELECT SUM(TUTAR) FROM BORC")).toDouble(), 1500.25 * 6);
    c.close();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(Backups, RestoreReplacesOnlyWhenAskedAndKeepsTheOldFile)
{
    const QString file = folder + QStringLiteral("/okul.fbk");
    admin::backupDatabase(db->params(), file);
    const QString target = db->dir() + QStringLiteral("/hedef.fdb");
    // The first restore makes the target, so the later ones meet a file that exists.
    admin::restoreDatabase(file, at(target), false);
    {
        // The target moves on after the backup: one more student.
        db::Connection c;
        c.open(at(target));
        seed::student(c, 99);
        c.close();
    }
    try {
        // Same call as above, but now the file is there. Without leave to replace it, the restore
        // must throw, and the message must name the file.
        admin::restoreDatabase(file, at(target), false);
        FAIL() << "an existing file was replaced without being asked";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("zaten var"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("hedef.fdb"))) << e.message().toStdString();
    }
    // Three students from the backup and the one added since: the refused restore has not touched
    // the target.
    EXPECT_EQ(countsAt(target).value(QStringLiteral("KART")), 4);

    // With true, the existing file is first set aside under a new name, which the report returns
    // in keptFile.
    const admin::RestoreReport r = admin::restoreDatabase(file, at(target), true);
    ASSERT_FALSE(r.keptFile.isEmpty());
    EXPECT_TRUE(QFileInfo(r.keptFile).fileName().startsWith(QStringLiteral("hedef.fdb.eski-")));
    // The target is back at the 3 students of the backup, while the file set aside still opens and
    // has all 4, so the later work is not lost.
    EXPECT_EQ(countsAt(target).value(QStringLiteral("KART")), 3);
    EXPECT_EQ(countsAt(r.keptFile).value(QStringLiteral("KART")), 4);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(Backups, RestoreOntoAFileInUseIsRefused)
{
    const QString file = folder + QStringLiteral("/okul.fbk");
    admin::backupDatabase(db->params(), file);
    // The test's own connection holds the source open, as a workstation would.
    try {
        // Even with leave to replace, a database that someone is connected to is not exchanged
        // under them.
        admin::restoreDatabase(file, db->params(), true);
        FAIL() << "restored over an attached database";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("kullanımda"))) << e.message().toStdString();
    }
    EXPECT_EQ(admin::countTableRows(db->conn()).value(QStringLiteral("KART")), 3);
    // No file with the .eski- mark means that the refusal came without the database being left
    // under another name.
    EXPECT_TRUE(QDir(db->dir()).entryList({QStringLiteral("*.eski-*")}, QDir::Files).isEmpty());
}

TEST_F(Backups, BadBackupFilesAreRefusedAndLeaveNothing)
{
    const QString good = folder + QStringLiteral("/okul.fbk");
    admin::backupDatabase(db->params(), good);
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The bytes of a real backup, so that the half made from them below begins like a proper one
    // and only its end is missing.
    const QByteArray bytes = whole.readAll();

    struct Case {
        const char *name;
        QByteArray content;
    };
    // The kinds of damage fail at different points: plain text and an empty file have no valid
    // beginning, while the half file starts well and breaks off during the restore.
    const Case cases[] = {
        {"not a backup", QByteArray("Bu bir yedek değil\n").repeated(200)},
        {"cut in half", bytes.left(bytes.size() / 2)},
        {"empty", QByteArray()},
    };
    for (const Case &c : cases) {
        const QString bad = folder + QStringLiteral("/bozuk.fbk");
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        // The same target for each case. It must be missing again after every failure, or the next
        // case would be refused because the file exists and not because of the bad backup.
        const QString target = db->dir() + QStringLiteral("/yeni.fdb");
        EXPECT_THROW(admin::restoreDatabase(bad, at(target), false), db::DbError) << c.name;
        EXPECT_FALSE(QFileInfo::exists(target)) << c.name;
        EXPECT_TRUE(leftovers().isEmpty()) << c.name << ": " << leftovers().join(' ').toStdString();
    }
    // A backup file that does not exist is reported in the same way, as a DbError.
    EXPECT_THROW(admin::restoreDatabase(folder + QStringLiteral("/yok.fbk"), at(db->dir() + "/x.fdb"), false),
                 db::DbError);
}

TEST_F(Backups, UnwritableTargetsAreNamedAndNothingIsWritten)
{
    // Neither of the two folders in this path exists.
    const QString missing = db->dir() + QStringLiteral("/olmayan/klasör/okul.fbk");
    try {
        admin::backupDatabase(db->params(), missing);
        FAIL() << "backed up into a folder that does not exist";
    } catch (const db::DbError &e) {
        // The message must say that the folder is missing and also name it, so that the user can
        // correct the path.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Yedek klasörü yok"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("klasör"))) << e.message().toStdString();
    }
    const QString readOnly = db->dir() + QStringLiteral("/salt");
    QDir().mkpath(readOnly);
    // On a directory, taking away the write permission prevents new files from being made in it,
    // while it can still be listed for the check below.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(readOnly).isWritable()) {  // root may write anywhere
        EXPECT_THROW(admin::backupDatabase(db->params(), readOnly + QStringLiteral("/okul.fbk")), db::DbError);
        EXPECT_TRUE(QDir(readOnly).entryList(QDir::Files).isEmpty());
    }
    // Gives the write permission back, so that no read-only folder is left behind in the test's
    // directory.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(BackupCheck, CountsMustLieBetweenTheSourceBeforeAndAfter)
{
    using C = admin::TableCounts;
    // Row counts of the source before and after the backup, those of the restored copy, and the
    // number of tables that should be reported.
    struct Case {
        const char *name;
        C before, after, restored;
        int differences;
    };
    // A count is accepted from the lower to the higher of the two source counts, whichever came
    // first: 7 lies between 5 and 9, and 5 is the edge of 9 and 5, but 7 is above 5 and 6. A
    // missing table counts as 0, which is fine for YENI, going from 0 to 2, but not for BORC with
    // 1 before and after.
    const Case cases[] = {
        {"unchanged", {{"KART", 3}, {"ODEME", 5}}, {{"KART", 3}, {"ODEME", 5}}, {{"KART", 3}, {"ODEME", 5}}, 0},
        {"rows added while it ran", {{"ODEME", 5}}, {{"ODEME", 9}}, {{"ODEME", 7}}, 0},
        {"rows deleted while it ran", {{"ODEME", 9}}, {{"ODEME", 5}}, {{"ODEME", 5}}, 0},
        {"rows lost", {{"KART", 3}, {"ODEME", 5}}, {{"KART", 3}, {"ODEME", 5}}, {{"KART", 3}, {"ODEME", 4}}, 1},
        {"more than ever existed", {{"ODEME", 5}}, {{"ODEME", 6}}, {{"ODEME", 7}}, 1},
        {"table missing", {{"KART", 3}, {"BORC", 1}}, {{"KART", 3}, {"BORC", 1}}, {{"KART", 3}}, 1},
        {"table made while it ran", {{"KART", 3}}, {{"KART", 3}, {"YENI", 2}}, {{"KART", 3}}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(admin::compareCounts(c.before, c.after, c.restored).size(), c.differences) << c.name;
    // The text names the table, the count in the backup and the count in the source, so that it
    // can be shown to the user as it is.
    EXPECT_EQ(admin::compareCounts({{"ODEME", 5}}, {{"ODEME", 5}}, {{"ODEME", 4}}),
              QStringList{QStringLiteral("ODEME: yedekte 4, kaynakta 5")});
}

TEST(BackupRotation, KeepsTheNewestOfEachDatabaseOnly)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString main = QStringLiteral("/veri/VELKOOP.GDB");
    // Makes empty files: the listing and the rotation go by name and do not look inside.
    auto touch = [&](const QString &name) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    // The day is padded to two digits, so the names sort by date as plain text.
    for (int day = 1; day <= 9; ++day)
        touch(QStringLiteral("VELKOOP-202612%1-080000.fbk").arg(day, 2, 10, QLatin1Char('0')));
    touch(QStringLiteral("VELKOOP2-20261201-080000.fbk"));  // another school's file
    // Has the right beginning and ending but no date and time, so it is not a backup and must
    // never be deleted.
    touch(QStringLiteral("VELKOOP-notlar.fbk"));
    // Nine of the eleven files. VELKOOP2 starts with the same letters but belongs to another
    // database, so a comparison of the beginning alone would not do.
    EXPECT_EQ(admin::backupsOf(folder, main).size(), 9);
    // The day is read from the name. The files were all made just now, so their own times would
    // give today.
    EXPECT_EQ(admin::lastBackupDay(folder, main), QDate(2026, 12, 9));
    // Without a backup the result is an invalid QDate, which equals no real day.
    EXPECT_EQ(admin::lastBackupDay(folder, QStringLiteral("sunucu:/db/BOS.GDB")), QDate());

    // Nine backups and room for seven, so the two oldest go, the oldest first in the returned
    // list.
    const QStringList removed = admin::pruneBackups(folder, main, 7);
    ASSERT_EQ(removed.size(), 2);
    EXPECT_TRUE(removed[0].endsWith(QStringLiteral("VELKOOP-20261201-080000.fbk")));
    EXPECT_TRUE(removed[1].endsWith(QStringLiteral("VELKOOP-20261202-080000.fbk")));
    EXPECT_EQ(admin::backupsOf(folder, main).size(), 7);
    // Only the file name of the database counts, without server, folder or extension. The other
    // school's backup survived the rotation.
    EXPECT_EQ(admin::backupsOf(folder, QStringLiteral("sunucu:/db/VELKOOP2.GDB")).size(), 1);
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("VELKOOP-notlar.fbk"))));
    // Date and time are joined as digits with leading zeros: 21 December 2026, 17:05:09 becomes
    // 20261221-170509.
    EXPECT_EQ(admin::backupFileName(folder, QStringLiteral("sunucu:/db/VELKOOP.GDB"), QDateTime(QDate(2026, 12, 21), QTime(17, 5, 9))),
              QDir(folder).filePath(QStringLiteral("VELKOOP-20261221-170509.fbk")));
}

TEST_F(Backups, AutomaticBackupRunsOncePerDayAndRotates)
{
    const QDate today = QDate::currentDate();
    // The last argument is the number of backups to keep for each database.
    admin::AutomaticResult first = admin::runAutomaticBackups({db->params(), db->params()}, folder, today, 2);
    EXPECT_TRUE(first.failures.isEmpty()) << first.failures.join('\n').toStdString();
    ASSERT_EQ(first.written.size(), 1);  // the same file named twice is backed up once
    // Today's backup is already in the folder, so nothing is written, and that is not a failure.
    EXPECT_TRUE(admin::runAutomaticBackups({db->params()}, folder, today, 2).written.isEmpty());

    // A backup of another day does not count for today; the rotation keeps two.
    const admin::AutomaticResult next = admin::runAutomaticBackups({db->params()}, folder, today.addDays(1), 2);
    ASSERT_EQ(next.written.size(), 1);
    // The third backup in the folder, for a third day, makes the rotation remove the first.
    admin::runAutomaticBackups({db->params()}, folder, today.addDays(2), 2);
    EXPECT_EQ(admin::backupsOf(folder, db->path()).size(), 2);

    db::ConnectionParams gone = db->params();
    gone.database = db->dir() + QStringLiteral("/yok.fdb");
    // A database that cannot be backed up does not throw here but is returned in failures, with
    // its name in the text.
    const admin::AutomaticResult failed = admin::runAutomaticBackups({gone}, folder, today, 2);
    ASSERT_EQ(failed.failures.size(), 1);
    EXPECT_TRUE(failed.failures[0].contains(QStringLiteral("yok.fdb"))) << failed.failures[0].toStdString();
}

}  // namespace
