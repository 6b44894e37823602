// Named queries of the student cards (KART) that screens and prints read outside the card's
// own record editing.
#pragma once

#include "rows.h"

#include <QString>

namespace db {
class Connection;
}

namespace ledger {

// The cards with this id, in the order the database keeps them (ids repeat across schools).
Rows studentRows(db::Connection &conn, qint64 studentId);
// The first card with this id; empty when there is none.
QVariantMap studentRow(db::Connection &conn, qint64 studentId);
// The card with this id of the school `schoolCode` (KOOPID); empty when that school has none.
QVariantMap studentRowOfSchool(db::Connection &conn, qint64 studentId, const QString &schoolCode);
// The card with this id of the school `schoolCode`, or else the first with this id.
QVariantMap studentRowPreferringSchool(db::Connection &conn, qint64 studentId, const QString &schoolCode);

}  // namespace ledger
