#include "students.h"

#include "db/connection.h"
#include "db/query.h"

namespace ledger {

Rows studentRows(db::Connection &conn, qint64 studentId)
{
    db::Query q(conn, QStringLiteral("SELECT * FROM KART WHERE SIRA = :SIRA"));
    q.bind(QStringLiteral("SIRA"), studentId);
    q.exec();
    return readRows(q);
}

QVariantMap studentRow(db::Connection &conn, qint64 studentId) { return studentRows(conn, studentId).value(0); }

QVariantMap studentRowOfSchool(db::Connection &conn, qint64 studentId, const QString &schoolCode)
{
    db::Query q(conn, QStringLiteral("SELECT FIRST 1 * FROM KART WHERE SIRA = :SIRA AND KOOPID = :KOOPID"));
    q.bind(QStringLiteral("SIRA"), studentId).bind(QStringLiteral("KOOPID"), schoolCode);
    q.exec();
    return readRows(q).value(0);
}

QVariantMap studentRowPreferringSchool(db::Connection &conn, qint64 studentId, const QString &schoolCode)
{
    const Rows rows = studentRows(conn, studentId);
    for (const QVariantMap &r : rows)
        if (r.value(QStringLiteral("KOOPID")).toString().trimmed() == schoolCode.trimmed())
            return r;
    return rows.value(0);
}

}  // namespace ledger
