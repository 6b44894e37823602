#include "cardprints.h"

#include "db/connection.h"
#include "db/query.h"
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

Statement accountStatement(db::Connection &conn, qint64 studentId)
{
    Statement s;
    s.rows = ledger::statementRows(conn, studentId);
    for (const QVariantMap &r : std::as_const(s.rows)) {
        const QString kind = r.value(QStringLiteral("ISLEMTUR")).toString();
        const double amount = r.value(QStringLiteral("TUTAR")).toDouble();
        if (kind == ledger::DebitKind)
            s.totals.debit += amount;
        else if (kind == ledger::PaymentKind)
            s.totals.paid += amount;
        else if (kind == ledger::InterestKind)
            s.totals.interest += amount;
    }
    return s;
}

PaymentReport paymentReport(db::Connection &conn, qint64 studentId)
{
    PaymentReport r;
    r.debits = ledger::typedDebitRows(conn, studentId);
    r.payments = ledger::typedPaymentRows(conn, studentId);
    r.debitTotal = sumOf(r.debits, QStringLiteral("TUTAR"));
    r.paymentsTotal = sumOf(r.payments, QStringLiteral("TUTAR"));
    const StatementTotals t = accountStatement(conn, studentId).totals;
    r.paidTotal = t.paid;
    r.interestTotal = t.interest;
    return r;
}

}  // namespace studentcard
