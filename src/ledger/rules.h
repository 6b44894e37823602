// Rules that the subsystems share over the student and money tables, written once.
#pragma once

#include "rows.h"

#include <QString>

namespace db {
class Connection;
}

namespace ledger {

// The late-interest payment type: accrued as interest, never counted as money received.
inline const QString LateInterestType = QStringLiteral("25");

// The type as the database compares it: "25", trailing blanks ignored.
bool isLateInterestType(const Text &type);

// KART.OZEL_KODU2 holding this mark keeps the student out of late interest.
inline const QString InterestExemptMark = QStringLiteral("Faiz İşlemesin");
bool isInterestExempt(const Text &OZEL_KODU2);

// KARTID of the school's general rows (income and expenses not of a student).
inline constexpr qint64 GeneralAccountId = 0;

// KART.ISLEM of an enrolled student and of one who has left.
inline const QString EnrolledState = QStringLiteral("NORMAL");
inline const QString WithdrawnState = QStringLiteral("AYRILDI");

// The condition "enrolled" on KART (or on its alias `alias`): `ISLEM = :ENROLLED_STATE`, with
// EnrolledParameter to be bound to EnrolledState.
inline const QString EnrolledParameter = QStringLiteral("ENROLLED_STATE");
QString enrolledCondition(const QString &alias = {});

// What a student has paid: the sum of the student's ODEME rows, leaving out late interest
// (type "25") and rows without a type. 0 when there are none.
double studentPaidTotal(db::Connection &conn, qint64 studentId);

// The Turkish month names, "Ocak" for 1 ... "Aralık" for 12, as statements keep them in AY;
// empty outside 1..12.
QString monthName(int month);

}  // namespace ledger
