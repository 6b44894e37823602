// Whole-database copies through the server's backup and restore, for the file of a new school.
#pragma once

#include "db/connection.h"

#include <QIODevice>
#include <QString>
#include <functional>

namespace admin {

// Where a database lives: the server that serves it (empty for the embedded engine) and its
// path as that server sees it.
struct DatabaseLocation {
    QString server;
    QString path;
};
DatabaseLocation locate(const db::ConnectionParams &params);

// The same account and server as `like`, for another database path on that server. A path that
// names its own server ("host:/path") keeps it.
db::ConnectionParams sameServer(const db::ConnectionParams &like, const QString &path);

// "service_mgr" for the embedded engine, "host:service_mgr" for a server.
QString serviceManagerOf(const db::ConnectionParams &params);

// Bytes moved so far; called often while a copy runs.
using CopyProgress = std::function<void(qint64 bytes)>;

// Streams a backup of `source` into `out` through the service manager, so nothing is left on a
// server. The backup is one snapshot: consistent while others work. Throws db::DbError.
void backupTo(const db::ConnectionParams &source, QIODevice &out, const CopyProgress &progress = {});

// Restores the backup read from `in` (from its current position) as the new database `target`.
// Only ever creates: an existing target is refused by the engine. Throws db::DbError.
void restoreFrom(QIODevice &in, const db::ConnectionParams &target, const CopyProgress &progress = {});

// Backs `source` up into `file` (which the engine reaches itself) and, at the same time, restores
// the backup as it grows into the new database `target`. Throws the first failure of either.
void backupWhileRestoring(const db::ConnectionParams &source, const QString &file, const db::ConnectionParams &target,
                          const CopyProgress &progress = {});

// Backs `source` up and restores the backup as the new database `target`. The backup travels
// through this program, so nothing is left behind on a server and the copy is consistent while
// other attachments work on the source. The restore only ever creates: an existing target is
// never replaced. Throws db::DbError with the server's message.
void copyDatabase(const db::ConnectionParams &source, const db::ConnectionParams &target,
                  const CopyProgress &progress = {});

// True when a database can be attached at `params` (or, for a local path, when the file exists).
bool databaseExists(const db::ConnectionParams &params);

// Removes a database that this program has just created and not handed to anyone yet.
void dropDatabase(const db::ConnectionParams &params);

}  // namespace admin
