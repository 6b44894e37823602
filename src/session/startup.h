// The start of a run: the data folder and the main file, created with the full schema on a
// machine that has none yet.
#pragma once

#include <QString>

namespace db {
class Connection;
struct ConnectionParams;
}

namespace session {

class Settings;

db::ConnectionParams mainDatabaseParams(const Settings &settings);
// Opens the main file of the settings; creates the folder and the file first when missing.
// Returns true when the file was created now. Throws DbError when it cannot be opened.
bool openMainDatabase(const Settings &settings, db::Connection &conn);

}  // namespace session
