/*
 * Makes a backup, proves it by restoring it into a scratch database and comparing row counts, and
 * puts restored databases in place by renaming. Backup and restore both work under a temporary
 * name beside the final one and rename after the check, so an error while copying or checking
 * leaves the earlier file untouched. No index of backups is kept: base name and time are written
 * into the file name and later parsed back for listing, pruning and finding the last day, so
 * writer and parser must agree on the format. Errors travel as db::DbError, except in the daily
 * run, which collects them as text.
 */
#include "backup.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "schools.h"
#include "session/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUuid>

#include <cstdio>

namespace admin {

namespace {

// Table names come from the catalogue and cannot be bound as parameters, so they are spliced into
// the SQL as quoted identifiers. Inner quotes are doubled: A"B becomes "A""B".
QString quoted(const QString &name)
{
    // replace() edits in place, hence the copy of the const argument.
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Counts over a connection of its own that is closed again before returning, so neither the source
// nor a restored copy stays attached through it. Nothing is written, so the transaction ends in a
// rollback.
TableCounts countsOf(const db::ConnectionParams &params)
{
    db::Connection conn;
    conn.open(params);
    TableCounts counts = countTableRows(conn);
    conn.rollback();
    conn.close();
    return counts;
}

// The file name part of a database path, whether local or "host:/path".
QString baseNameOf(const QString &databasePath)
{
    const QString path = locate(db::ConnectionParams{databasePath, {}, {}, {}}).path;
    // With no separator both searches give -1 and mid(0) keeps the whole name. "/data/okul.fdb"
    // has its last slash at 5, so the file is "okul.fdb" and the result "okul".
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString file = path.mid(slash + 1);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // A dot in first place is part of the name, not the start of an extension, so ".fdb" stays
    // whole instead of becoming empty.
    return dot > 0 ? file.left(dot) : file;
}

// Reads back the names that backupFileName writes; change the two together. Group 1 is the day,
// group 2 the time. The anchors keep databases with similar names apart: for "okul", the file
// "okul-2-20240305-101500.fbk" does not match, because eight digits must follow the first hyphen.
QRegularExpression backupPattern(const QString &databasePath)
{
    return QRegularExpression(QStringLiteral("^%1-(\\d{8})-(\\d{6})\\.fbk$")
                                  .arg(QRegularExpression::escape(baseNameOf(databasePath))),
                              QRegularExpression::CaseInsensitiveOption);
}

// POSIX rename replaces the target in one step, so a reader never sees a half-written backup.
bool replaceFile(const QString &from, const QString &to)
{
    // A POSIX rename does not cross file systems, so callers keep the temporary name in the folder
    // of the final one. False means that nothing was moved.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Fixed width with the largest unit first, so comparing stamps as text compares times:
// 20240229-235959 sorts before 20240301-000000.
QString stamp(const QDateTime &at) { return at.toString(QStringLiteral("yyyyMMdd-HHmmss")); }

// A scratch database for checking a backup: in the temporary folder for the embedded engine, beside
// the source on its server otherwise (only the server can create files there).
struct Scratch {
    // Deletes the folder with its contents on destruction, so the Scratch must outlive every use
    // of a local params.
    QTemporaryDir dir;
    db::ConnectionParams params;
};

// Only fills in the name; the restore creates the database itself. The random part keeps two
// checks running at once from meeting in the same file.
void prepareScratch(Scratch &s, const db::ConnectionParams &source)
{
    const QString name = QStringLiteral("dogrula-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
    if (source.isRemote()) {
        const QString path = locate(source).path;
        // The source's path is the prefix, so "/data/okul.fdb" gives "/data/okul.fdb.dogrula-<32
        // hex digits>.fdb" in the same folder on the server.
        s.params = sameServer(source, path + QLatin1Char('.') + name);
        return;
    }
    if (!s.dir.isValid())
        throw db::DbError(QStringLiteral("Yedeği denetlemek için geçici klasör açılamadı."), s.dir.errorString());
    // Everything but the database path is taken over from the source, so the copy is opened with
    // the same parameters.
    s.params = source;
    s.params.database = s.dir.filePath(name);
}

}  // namespace

// Reads the table names first and then counts table by table. System tables and views are left
// out. All reads go through the caller's connection, and ending the transaction is left to the
// caller.
TableCounts countTableRows(db::Connection &conn)
{
    // The names are collected in a block of their own, so the catalogue query is gone before the
    // counting statements run.
    QStringList tables;
    {
        db::Query q(conn, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                         "AND COALESCE(RDB$RELATION_TYPE, 0) = 0 ORDER BY 1"));
        q.exec();
        while (q.next())
            tables << q.value(0).toString();
    }
    TableCounts counts;
    for (const QString &t : tables)
        counts.insert(t, conn.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + quoted(t)).toLongLong());
    return counts;
}

// Goes through the union of the names in all three counts, so a table missing from any one of them
// is still looked at. An empty result means that the backup passes.
QStringList compareCounts(const TableCounts &before, const TableCounts &after, const TableCounts &restored)
{
    QStringList differences;
    QStringList names = before.keys() + after.keys() + restored.keys();
    names.removeDuplicates();
    names.sort();
    for (const QString &t : names) {
        // A table made or dropped while the backup ran may or may not be in it.
        const bool throughout = before.contains(t) && after.contains(t);
        if (!restored.contains(t)) {
            // Missing from the copy counts as a difference only for a table that was there both
            // before and after; otherwise it may have been made after the backup's moment or
            // dropped before it.
            if (throughout)
                differences << QStringLiteral("%1: yedekte yok").arg(t);
            continue;
        }
        // Made and dropped again between the two counts: there is nothing to compare it with.
        if (!before.contains(t) && !after.contains(t))
            continue;
        // A table found in only one of the source counts uses that count for both ends. With 100
        // before and 103 after, a copy with 102 rows passes and one with 99 is reported as
        // "100–103" in the source.
        const qint64 b = before.value(t, after.value(t));
        const qint64 a = after.value(t, b);
        const qint64 r = restored.value(t);
        if (r < std::min(a, b) || r > std::max(a, b))
            differences << QStringLiteral("%1: yedekte %2, kaynakta %3").arg(t).arg(r).arg(a == b ? QString::number(a) : QStringLiteral("%1–%2").arg(std::min(a, b)).arg(std::max(a, b)));
    }
    return differences;
}

// Runs in a fixed order: count the source, back up, restore into the scratch database, count that,
// drop it, count the source again, compare, rename. The two source counts must enclose the backup,
// because compareCounts takes them as the limits for the copy.
BackupReport backupDatabase(const db::ConnectionParams &source, const QString &file, const CopyProgress &progress)
{
    const QFileInfo target(file);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw db::DbError(QStringLiteral("Yedek klasörü yok: %1").arg(QDir::toNativeSeparators(folder)));
    if (!QFileInfo(folder).isWritable())
        throw db::DbError(QStringLiteral("Yedek klasörüne yazılamıyor: %1").arg(QDir::toNativeSeparators(folder)));

    const TableCounts before = countsOf(source);
    QString partName;
    {
        // Finds a free name in the target's folder and shows that a file can be created there. The
        // temporary file is removed at the end of the block, so only the name is carried on.
        QTemporaryFile reserve(target.absoluteFilePath() + QStringLiteral(".XXXXXX.part"));
        if (!reserve.open())
            throw db::DbError(QStringLiteral("Yedek dosyası yazılamıyor: %1").arg(QDir::toNativeSeparators(file)),
                              reserve.errorString());
        partName = reserve.fileName();
    }
    // Whatever happens below, no half-written backup stays behind.
    struct Cleanup {
        QString name;
        ~Cleanup()
        {
            if (!name.isEmpty())
                QFile::remove(name);
        }
    } cleanup{partName};

    Scratch scratch;
    prepareScratch(scratch, source);
    // Used on both the failing and the normal path. It swallows its own errors, so a scratch
    // database that cannot be dropped neither hides the real error nor fails a good backup.
    const auto dropScratch = [&] {
        try {
            if (scratch.params.isRemote() ? databaseExists(scratch.params) : QFileInfo::exists(scratch.params.database))
                dropDatabase(scratch.params);
        } catch (const db::DbError &) {
            // Left in the temporary folder, which goes away with it.
        }
    };
    TableCounts restored;
    try {
        if (source.isRemote()) {
            // The server cannot write here: the backup travels through this program.
            QFile part(partName);
            if (!part.open(QIODevice::ReadWrite | QIODevice::Truncate))
                throw db::DbError(QStringLiteral("Yedek dosyası yazılamıyor: %1").arg(QDir::toNativeSeparators(file)),
                                  part.errorString());
            backupTo(source, part, progress);
            // The restore reads the same open file, so it has to go back to the start after
            // writing. The file is closed at the end of this branch, before its size is taken and
            // it is renamed.
            part.seek(0);
            restoreFrom(part, scratch.params, progress);
        } else {
            QFile::remove(partName);  // the engine creates it
            backupWhileRestoring(source, partName, scratch.params, progress);
        }
        restored = countsOf(scratch.params);
    } catch (const db::DbError &e) {
        dropScratch();
        throw db::DbError(QStringLiteral("Yedek alınamadı ya da denetlenemedi: %1").arg(QDir::toNativeSeparators(file)),
                          e.message());
    }
    dropScratch();
    const TableCounts after = countsOf(source);
    const qint64 bytes = QFileInfo(partName).size();

    const QStringList differences = compareCounts(before, after, restored);
    if (!differences.isEmpty())
        throw db::DbError(QStringLiteral("Yedek doğrulanamadı, kayıt sayıları tutmuyor: %1").arg(QDir::toNativeSeparators(file)),
                          differences.join(QLatin1Char('\n')));
    if (!replaceFile(partName, target.absoluteFilePath()))
        throw db::DbError(QStringLiteral("Yedek dosyası yerine konamadı: %1").arg(QDir::toNativeSeparators(file)));
    // The temporary name has become the final file, so the cleanup has nothing left to remove.
    cleanup.name.clear();
    return BackupReport{target.absoluteFilePath(), bytes, restored};
}

// Every refusal comes before the first write. The copy is then restored and counted under its own
// name, and the target is touched only by the renames at the end.
RestoreReport restoreDatabase(const QString &file, const db::ConnectionParams &target, bool replace,
                              const CopyProgress &progress)
{
    const QString shown = QDir::toNativeSeparators(file);
    QFile in(file);
    if (!QFileInfo(file).isFile())
        throw db::DbError(QStringLiteral("Yedek dosyası bulunamadı: %1").arg(shown));
    if (!in.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("Yedek dosyası okunamadı: %1").arg(shown), in.errorString());

    // A path on a server means nothing to the local file system, so the server is asked instead.
    const bool exists = target.isRemote() ? databaseExists(target) : QFileInfo::exists(target.database);
    const QString targetShown = target.isRemote() ? target.attachString() : QDir::toNativeSeparators(target.database);
    if (exists && !replace)
        throw db::DbError(QStringLiteral("Hedef veritabanı zaten var: %1").arg(targetShown));
    // The old file is put aside by a local rename, which cannot reach a server's disk.
    if (exists && target.isRemote())
        throw db::DbError(QStringLiteral("Sunucudaki bir veritabanının yerine geri yükleme yapılamaz: %1. "
                                         "Yeni bir dosya adına geri yükleyin.")
                              .arg(targetShown));
    if (exists) {
        // Opening the target also shows that it can be read at all. The probe's own attachment and
        // system ones are not counted, so 0 means that nobody else is connected; 1 is already
        // enough to refuse.
        qint64 others = 0;
        try {
            db::Connection probe;
            probe.open(target);
            others = probe.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                                 "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                 "AND COALESCE(MON$SYSTEM_FLAG, 0) = 0"))
                         .toLongLong();
            probe.rollback();
            probe.close();
        } catch (const db::DbError &e) {
            throw db::DbError(QStringLiteral("Hedef veritabanı açılamadı, kullanımda ya da bozuk olabilir: %1").arg(targetShown),
                              e.message());
        }
        if (others > 0)
            throw db::DbError(QStringLiteral("Hedef veritabanı kullanımda (%1 bağlantı): %2. "
                                             "Geri yüklemeden önce herkesin programdan çıkması gerekir.")
                                  .arg(others)
                                  .arg(targetShown));
    }

    // The backup is fed to the engine through this program, never named to it: given a cut file
    // the engine would ask at its console for the next volume and end without an error.
    // Restored under a new name beside the target and moved into place only when it is whole.
    db::ConnectionParams fresh = target;
    // One moment serves both names, so the files of one restore share a stamp:
    // okul.fdb.yeni-20240305-101500 and okul.fdb.eski-20240305-101500.
    const QDateTime now = QDateTime::currentDateTime();
    if (!target.isRemote()) {
        const QFileInfo t(target.database);
        if (!QFileInfo(t.absolutePath()).isDir())
            throw db::DbError(QStringLiteral("Hedef klasör yok: %1").arg(QDir::toNativeSeparators(t.absolutePath())));
        fresh.database = t.absoluteFilePath() + QStringLiteral(".yeni-") + stamp(now);
    }
    try {
        restoreFrom(in, fresh, progress);
        // The counts are thrown away. The call is there to open the new database and read through
        // each user table, so one that cannot be read fails here, before the swap.
        countsOf(fresh);
    } catch (const db::DbError &e) {
        try {
            // For a server, fresh is the target itself. An existing one was refused above, so what
            // is found here is taken to be the remains of this restore.
            if (target.isRemote() ? databaseExists(fresh) : QFileInfo::exists(fresh.database))
                dropDatabase(fresh);
        } catch (const db::DbError &) {
        }
        if (!target.isRemote())
            QFile::remove(fresh.database);
        throw db::DbError(QStringLiteral("Geri yüklenemedi; dosya bir yedek değil ya da bozuk: %1").arg(shown),
                          e.message());
    }
    RestoreReport report{target.isRemote() ? target.attachString() : QFileInfo(target.database).absoluteFilePath(), {}};
    // On a server the restore went straight to the final name, so there is nothing to swap.
    if (target.isRemote())
        return report;
    // The old file must move aside first, since the next rename would overwrite it. If that next
    // rename fails, the old file is moved back, and the restored copy stays under its temporary
    // name, which the error gives as its detail.
    if (exists) {
        report.keptFile = report.database + QStringLiteral(".eski-") + stamp(now);
        if (!replaceFile(report.database, report.keptFile)) {
            QFile::remove(fresh.database);
            throw db::DbError(QStringLiteral("Eski veritabanı kenara alınamadı: %1").arg(targetShown));
        }
    }
    if (!replaceFile(fresh.database, report.database)) {
        if (exists)
            replaceFile(report.keptFile, report.database);
        throw db::DbError(QStringLiteral("Geri yüklenen veritabanı yerine konamadı: %1").arg(targetShown),
                          QDir::toNativeSeparators(fresh.database));
    }
    return report;
}

QString backupFileName(const QString &folder, const QString &databasePath, const QDateTime &at)
{
    return QDir(folder).filePath(baseNameOf(databasePath) + QLatin1Char('-') + stamp(at) + QStringLiteral(".fbk"));
}

// The wildcard only narrows the listing; the pattern decides whether a file belongs to this
// database. Files with other names are never returned and so never pruned.
QStringList backupsOf(const QString &folder, const QString &databasePath)
{
    const QRegularExpression pattern = backupPattern(databasePath);
    QStringList found;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.fbk"), QStringLiteral("*.FBK")}, QDir::Files, QDir::Name))
        if (pattern.match(name).hasMatch())
            found << dir.filePath(name);
    found.removeDuplicates();
    // The stamp sorts by time whatever the case of the name.
    std::sort(found.begin(), found.end(), [&](const QString &a, const QString &b) {
        // Compares the 14 digits of day and time, not the names: "OKUL-20240301-080000.fbk" comes
        // after "okul-20240229-080000.fbk", although capitals sort first as text.
        const auto ma = pattern.match(QFileInfo(a).fileName());
        const auto mb = pattern.match(QFileInfo(b).fileName());
        return ma.captured(1) + ma.captured(2) < mb.captured(1) + mb.captured(2);
    });
    return found;
}

// The day comes from the file name, not from the file's modification time, so copying a backup
// does not change it.
QDate lastBackupDay(const QString &folder, const QString &databasePath)
{
    const QStringList all = backupsOf(folder, databasePath);
    if (all.isEmpty())
        return {};
    const auto m = backupPattern(databasePath).match(QFileInfo(all.last()).fileName());
    return QDate::fromString(m.captured(1), QStringLiteral("yyyyMMdd"));
}

QStringList pruneBackups(const QString &folder, const QString &databasePath, int keep)
{
    QStringList all = backupsOf(folder, databasePath);
    QStringList removed;
    // At least one backup stays, even for a keep of 0 or less. Each name leaves the list before
    // the deletion is tried, so a file that cannot be deleted is passed over instead of being
    // tried forever.
    while (all.size() > std::max(keep, 1)) {
        const QString oldest = all.takeFirst();
        if (QFile::remove(oldest))
            removed << oldest;
    }
    return removed;
}

AutomaticResult runAutomaticBackups(const QList<db::ConnectionParams> &databases, const QString &folder,
                                    const QDate &today, int keep, const CopyProgress &progress)
{
    AutomaticResult result;
    if (!QDir().mkpath(folder)) {
        result.failures << QStringLiteral("Yedek klasörü yaratılamadı: %1").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    QStringList done;
    for (const db::ConnectionParams &params : databases) {
        const QString key = params.attachString();
        // Several entries may lead to the same database; the attach string makes sure it is backed
        // up once per run.
        if (params.database.isEmpty() || done.contains(key))
            continue;
        done << key;
        if (lastBackupDay(folder, params.database) == today)
            continue;
        // The day is the caller's `today`, so the next run with the same day finds this file
        // through lastBackupDay and skips the database.
        const QString file = backupFileName(folder, params.database, QDateTime(today, QTime::currentTime()));
        try {
            backupDatabase(params, file, progress);
            result.written << file;
            // Reached only after a backup that passed its check, so a database whose backups keep
            // failing does not lose its older ones.
            pruneBackups(folder, params.database, keep);
        } catch (const db::DbError &e) {
            result.failures << QStringLiteral("%1: %2").arg(key, e.message());
        }
    }
    return result;
}

// The two captions are also the commands under which the screens are registered, and the first is
// the command of the home page line.
QString backupCaption() { return QStringLiteral("Yedek Al"); }
QString restoreCaption() { return QStringLiteral("Yedekten Geri Yükle"); }

QList<KnownDatabase> knownDatabases(db::Connection &main, const session::Settings &settings)
{
    QList<KnownDatabase> found{{QStringLiteral("Ana dosya"), main.params()}};
    // Seeded with the main file, so a school whose parameters lead back to it is skipped like any
    // other repeat.
    QStringList seen{main.params().attachString()};
    db::Query q(main, QStringLiteral("SELECT BLGLKODU, UNVANI, ODA FROM KOOPERATIF ORDER BY BLGLKODU"));
    q.exec();
    while (q.next()) {
        const QString file = q.value(2).toString().trimmed();
        if (file.isEmpty())
            continue;
        const db::ConnectionParams params = schoolFileParams(main.params(), settings, file);
        if (seen.contains(params.attachString()))
            continue;
        seen << params.attachString();
        const QString name = q.value(1).toString().trimmed();
        found << KnownDatabase{name.isEmpty() ? QStringLiteral("Okul %1").arg(schoolCodeText(q.value(0))) : name, params};
    }
    main.commit();
    return found;
}

QString backupFolder(const session::Settings &settings)
{
    return QDir(settings.dataFolder()).filePath(QStringLiteral("Yedek"));
}

int backupKeep(const session::Settings &settings)
{
    // Text that is not a number gives 7, while a number below 1 gives 1: "abc" keeps seven
    // backups, "0" keeps one.
    bool ok = false;
    const int keep = settings.value(QStringLiteral("BackupKeep"), 7).toInt(&ok);
    return ok ? std::max(keep, 1) : 7;
}

// Replaces whatever was remembered before, so only the latest failing run is shown.
void rememberBackupFailures(session::Settings &settings, const QStringList &failures)
{
    settings.setValue(QStringLiteral("LastBackupFailure"), failures.join(QLatin1Char('\n')));
}

QString takeBackupFailures(session::Settings &settings)
{
    const QString failures = settings.value(QStringLiteral("LastBackupFailure")).toString();
    if (failures.isEmpty())
        return {};
    settings.setValue(QStringLiteral("LastBackupFailure"), QString());
    return QStringLiteral("Son otomatik yedek alınamadı:\n%1").arg(failures);
}

}  // namespace admin
