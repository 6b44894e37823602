// Rules over the shared money tables that several subsystems read the same way.
#pragma once

#include <QString>

namespace db {

class Connection;

// The late-interest payment type: accrued as interest, never counted as money received.
inline const QString LateInterestType = QStringLiteral("25");

// What a student has paid: the sum of the student's ODEME rows, leaving out late interest
// (type "25") and rows without a type. 0 when there are none.
double studentPaidTotal(Connection &conn, qint64 studentId);

}  // namespace db
