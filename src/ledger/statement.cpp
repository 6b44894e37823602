/*
 * Loads a student's accrual rows in a fixed order and works out the balance after each one,
 * together with the totals of the whole statement.
 */
#include "statement.h"

#include "db/query.h"

namespace ledger {

// Each KALAN comes from the sums up to and including its row, so the rows must already be in
// printing order. A null amount counts as 0, and a KALAN already in the row is overwritten.
StatementTotals applyRunningBalance(QList<QVariantMap> &rows)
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

Statement readStatement(db::Connection &conn, qint64 studentId)
{
    Statement s;
    // EXISTS rather than a join: a payment type defined twice must not print its rows twice.
    db::Query q(conn, QStringLiteral("SELECT T.* FROM TAHAKKUK T WHERE T.KARTID = :PSIRA AND "
                                     "EXISTS (SELECT 1 FROM TURTANIM TT WHERE TT.TURAD = T.ODEMETURU) "
                                     "ORDER BY T.ISLEMTARIHI, T.ODEMETURU, T.ODENEN, T.SIRAKOD"));
    q.bind(QStringLiteral("PSIRA"), studentId);
    q.exec();
    while (q.next()) {
        QVariantMap r;
        for (int i = 0; i < q.columnCount(); ++i)
            r.insert(q.columnName(i), q.value(i));
        s.rows << r;
    }
    s.totals = applyRunningBalance(s.rows);
    return s;
}

}  // namespace ledger
