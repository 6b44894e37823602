// Backups of the school's databases that are checked before they count, restores that never
// destroy the file they replace, and the daily automatic backups kept in the data folder.
#pragma once

#include "databasecopy.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

namespace admin {

// Rows of every user table, by table name.
using TableCounts = QMap<QString, qint64>;
TableCounts countTableRows(db::Connection &conn);

struct BackupReport {
    QString file;
    qint64 bytes = 0;
    TableCounts counts;  // as the check's restored copy holds them
};

// Backs `source` up into `file`. The backup is written beside it under a temporary name, restored
// once into a scratch database and compared table by table with the source; only a backup that
// passes replaces `file`. Throws db::DbError with a Turkish message naming the file.
BackupReport backupDatabase(const db::ConnectionParams &source, const QString &file,
                            const CopyProgress &progress = {});

// Compares the restored copy with the source counted before and after the backup ran: a table
// passes when its count lies between the two (other workstations may add or remove rows while
// the backup runs; the backup holds one moment of that). Returns the tables that do not, as
// "TABLO: yedekte N, kaynakta M" lines.
QStringList compareCounts(const TableCounts &before, const TableCounts &after, const TableCounts &restored);

struct RestoreReport {
    QString database;  // the restored database
    QString keptFile;  // the replaced file, kept beside it; empty when nothing was replaced
};

// Restores the backup `file` as `target`. An existing target is refused unless `replace`; then the
// backup is restored under a temporary name beside it, checked, and only then swapped in, the old
// file kept beside as "<ad>.eski-<tarih>". A target that anyone has attached is refused. A target
// on a server can only be restored as a new file. Throws db::DbError with a Turkish message.
RestoreReport restoreDatabase(const QString &file, const db::ConnectionParams &target, bool replace,
                              const CopyProgress &progress = {});

// The automatic backups of one database in `folder`: "<ad>-yyyyMMdd-HHmmss.fbk".
QString backupFileName(const QString &folder, const QString &databasePath, const QDateTime &at);
// Its backups in `folder`, oldest first.
QStringList backupsOf(const QString &folder, const QString &databasePath);
// The day of the newest of them, or a null date.
QDate lastBackupDay(const QString &folder, const QString &databasePath);
// Deletes all but the newest `keep` of them; returns the deleted files.
QStringList pruneBackups(const QString &folder, const QString &databasePath, int keep);

struct AutomaticResult {
    QStringList written;  // backup files made by this run
    QStringList failures; // one Turkish line per database that could not be backed up
};

// Backs up each of `databases` that has no backup of `today` in `folder` yet, then prunes to
// `keep`. Errors do not stop the others; they are returned.
AutomaticResult runAutomaticBackups(const QList<db::ConnectionParams> &databases, const QString &folder,
                                    const QDate &today, int keep, const CopyProgress &progress = {});

}  // namespace admin

namespace session {
class Settings;
}

namespace admin {

// "Yedek Al", "Yedekten Geri Yükle"
QString backupCaption();
QString restoreCaption();

// A database the administrator may back up or restore: the main file and every school's file.
struct KnownDatabase {
    QString title;  // "Ana dosya" or the school's name
    db::ConnectionParams params;
};
// `main` is attached to the installation's main file (see usersConnection). A school without a
// file of its own works in the main file and is not listed twice.
QList<KnownDatabase> knownDatabases(db::Connection &main, const session::Settings &settings);

// <DataFolder>/Yedek, and BackupKeep (default 7, at least 1).
QString backupFolder(const session::Settings &settings);
int backupKeep(const session::Settings &settings);

// A failed automatic backup is kept in the settings until the next start shows it.
void rememberBackupFailures(session::Settings &settings, const QStringList &failures);
// The remembered failures as one message (empty when none), forgotten once taken.
QString takeBackupFailures(session::Settings &settings);

}  // namespace admin
