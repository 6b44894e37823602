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

QVariantMap id(qint64 studentId) { return {{QStringLiteral("PSIRA"), studentId}}; }

double sumOf(const Rows &rows, const QString &column)
{
    double s = 0;
    for (const QVariantMap &r : rows)
        s += r.value(column).toDouble();
    return s;
}

}  // namespace

QVariantMap studentRow(db::Connection &conn, qint64 studentId, const QString &schoolCode)
{
    return ledger::studentRowOfSchool(conn, studentId, schoolCode);
}

QVariantMap schoolRow(db::Connection &conn, const QString &schoolCode)
{
    const Rows rows = readRows(conn, QStringLiteral("SELECT FIRST 1 * FROM KOOPERATIF WHERE BLGLKODU = :K"),
                               {{QStringLiteral("K"), schoolCode.toDouble()}});
    return rows.value(0);
}

Rows accidentRows(db::Connection &conn, qint64 studentId)
{
    return readRows(conn, QStringLiteral("SELECT * FROM KAZA WHERE SIRA = :PSIRA ORDER BY SIRAKODU"), id(studentId));
}

Rows medicineRows(db::Connection &conn, qint64 studentId)
{
    return readRows(conn, QStringLiteral("SELECT * FROM ILAC WHERE SIRA = :PSIRA"), id(studentId));
}

Rows developmentRows(db::Connection &conn, qint64 studentId)
{
    return readRows(conn, QStringLiteral("SELECT * FROM GELISIM WHERE SIRA = :PSIRA ORDER BY TARIH"), id(studentId));
}

PaymentReport paymentReport(db::Connection &conn, qint64 studentId)
{
    PaymentReport r;
    r.debits = ledger::typedDebitRows(conn, studentId);
    r.payments = ledger::typedPaymentRows(conn, studentId);
    r.debitTotal = sumOf(r.debits, QStringLiteral("TUTAR"));
    r.paidTotal = sumOf(r.payments, QStringLiteral("TUTAR"));
    r.interestTotal = ledger::readAccountStatement(conn, studentId).totals.interest;
    return r;
}

}  // namespace studentcard
