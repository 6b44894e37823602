// The accrual read rule by rule: a query per sum, the largest number plus one before every row.
// Slow on purpose; the fast runs must write exactly what this writes.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace reference {

void runBulk(db::Connection &conn, const QDate &T, const QString &schoolCode, std::optional<qint64> currentStudent);
void runSingle(db::Connection &conn, const QDate &T, const QString &schoolCode, qint64 student);

}  // namespace reference
