#include "rules.h"

#include "connection.h"

namespace db {

double studentPaidTotal(Connection &conn, qint64 studentId)
{
    // "<>" is false for a null type too, so rows without a type stay out as well.
    return conn.scalar(QStringLiteral("SELECT SUM(TUTAR) FROM ODEME WHERE KARTID = :K AND ODEMETURU <> :INTEREST"),
                       {{QStringLiteral("K"), studentId}, {QStringLiteral("INTEREST"), LateInterestType}})
        .toDouble();
}

}  // namespace db
