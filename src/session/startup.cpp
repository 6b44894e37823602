/*
 * Opens the main database named by the settings, creating a missing local file with its schema
 * first.
 */
#include "startup.h"

#include "settings.h"

#include "db/connection.h"
#include "db/schema.h"

#include <QDir>
#include <QFileInfo>

namespace session {

db::ConnectionParams mainDatabaseParams(const Settings &settings)
{
    db::ConnectionParams p;
    p.database = settings.databasePath();
    p.user = settings.databaseUser();
    p.password = settings.databasePassword();
    return p;
}

bool openMainDatabase(const Settings &settings, db::Connection &conn)
{
    const db::ConnectionParams p = mainDatabaseParams(settings);
    // A remote database cannot be looked for on this disk, so it goes straight to open().
    if (!p.isRemote() && !QFileInfo::exists(p.database)) {
        QDir().mkpath(QFileInfo(p.database).absolutePath());
        // DatabasePath may lie outside the data folder, so both are made.
        QDir().mkpath(settings.dataFolder());
        conn.create(p);
        db::schema::create(conn);
        return true;
    }
    conn.open(p);
    return false;
}

}  // namespace session
