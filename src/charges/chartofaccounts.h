// The chart of accounts (HESAPTANIM): the built-in Turkish uniform chart shipped with the program,
// and its loading, which replaces the table whole. Logic only.
#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace charges {

struct Account {
    QString code;  // HESAPKODU: "1" class, "10" group, "100" main account, "101.01", "102.01.0001"
    QString name;  // HESAPADI
};

// The built-in chart in its stored order (ascending text order of the code). Throws
// db::DbError when the built-in list cannot be read.
QList<Account> builtInChart();

// Replaces every HESAPTANIM row by `accounts`, numbered 1..n in the given order (ACIKLAMA stays
// null), in one unit of work: on a failure the table is left as it was. Throws db::DbError.
void loadChartOfAccounts(db::Connection &conn, const QList<Account> &accounts);
inline void loadChartOfAccounts(db::Connection &conn) { loadChartOfAccounts(conn, builtInChart()); }

// The HESAPTANIM rows by SIRA, for the "Hesap Kodu" pop-up.
QList<Account> chartOfAccounts(db::Connection &conn);

}  // namespace charges
