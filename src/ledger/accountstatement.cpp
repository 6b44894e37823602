#include "accountstatement.h"

#include "statements.h"

namespace ledger {

StatementTotals applyRunningBalance(Rows &rows)
{
    StatementTotals t;
    for (QVariantMap &r : rows) {
        t.debit += r.value(QStringLiteral("BORC")).toDouble();
        t.paid += r.value(QStringLiteral("ODENEN")).toDouble();
        t.interest += r.value(QStringLiteral("FAIZ")).toDouble();
        r.insert(QStringLiteral("KALAN"), t.remaining());
    }
    return t;
}

AccountStatement readAccountStatement(db::Connection &conn, qint64 studentId)
{
    AccountStatement s;
    s.rows = statementRows(conn, studentId);
    s.totals = applyRunningBalance(s.rows);
    return s;
}

}  // namespace ledger
