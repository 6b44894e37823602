// Brings a database made by an older version up to the current columns and tables.
#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace db {

class Connection;

struct UpgradeStep {
    QString table;
    QString column;
    QString type;  // as added: text types get the Turkish character set and collation
};

struct UpgradeResult {
    QStringList added;         // "TABLE.COLUMN", "TABLE" and index names, in order
    QStringList widened;       // "TABLE.COLUMN" of text columns made longer
    bool createdTables = false;
};

// The column steps, in the order they run.
const QList<UpgradeStep> &upgradeSteps();

// Runs every step whose column is missing (names compared without regard to case), each
// committed on its own, so a run that stops on an error continues from there next time.
// When the last step adds KOOPERATIF.INDIRIM the three newer tables are created too. After
// the steps, text columns that older files lack or have too short are added or widened, and the
// indexes of the newer schema that older files lack are created.
// `progress` (optional) is told each step's number before it runs.
UpgradeResult upgradeSchema(Connection &conn, const std::function<void(int)> &progress = {});

// The message shown when the upgrade has ended.
QString upgradeDoneMessage();

}  // namespace db
