/*
 * Reads the rows behind the student's prints: two single rows passed on from the ledger helpers,
 * and three child lists selected by a bound student id.
 */
#include "cardprints.h"

#include "db/connection.h"
#include "db/query.h"
#include "ledger/accountstatement.h"
#include "ledger/money.h"
#include "ledger/statements.h"
#include "ledger/students.h"

namespace studentcard {

namespace {

using ledger::readRows;

// The key here must match the :PSIRA placeholder in the three child queries below, or the id stays
// unbound.
QVariantMap id(qint64 studentId) { return {{QStringLiteral("PSIRA"), studentId}}; }

}  // namespace

QVariantMap studentRow(db::Connection &conn, qint64 studentId, const QString &schoolCode)
{
    return ledger::studentRowOfSchool(conn, studentId, schoolCode);
}

QVariantMap schoolRow(db::Connection &conn, const QString &schoolCode) { return ledger::schoolRow(conn, schoolCode); }

Rows accidentRows(db::Connection &conn, qint64 studentId)
{
    return readRows(conn, QStringLiteral("SELECT * FROM KAZA WHERE SIRA = :PSIRA ORDER BY SIRAKODU"), id(studentId));
}

Rows medicineRows(db::Connection &conn, qint64 studentId)
{
    // Without an ORDER BY the database may return these rows in any order.
    return readRows(conn, QStringLiteral("SELECT * FROM ILAC WHERE SIRA = :PSIRA"), id(studentId));
}

Rows developmentRows(db::Connection &conn, qint64 studentId)
{
    return readRows(conn, QStringLiteral("SELECT * FROM GELISIM WHERE SIRA = :PSIRA ORDER BY TARIH"), id(studentId));
}

}  // namespace studentcard
