/*
 * Turns the TAHAKKUK rows into one statement per student and sums up a student's debits and
 * payments. The rows arrive sorted by student, are gathered into a group until the id changes, and
 * each group goes through statementOf, which runs the balance before it drops any line. The
 * single-student readers build on the same path.
 */
#include "accountstatement.h"

#include "money.h"
#include "statements.h"

#include "db/query.h"

namespace ledger {

// Changes the rows in place: each gets as KALAN what remains after the sums up to and including
// itself, so the rows must already be in statement order.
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

namespace {

// Helper column the query adds to each row; statementOf takes it out again, so it does not reach
// the caller.
const QString DefinedFlag = QStringLiteral("TURU_TANIMLI");

// One student's rows, all of them in statement order: the balance runs over every row, the lines
// keep those `lines` asks for, and the totals add up the lines but the interest of every row.
AccountStatement statementOf(qint64 studentId, Rows all, StatementLines lines)
{
    AccountStatement s;
    s.studentId = studentId;
    // Runs before the filter, so a kept line's KALAN also counts the hidden rows above it. With
    // debits of 100 (undefined type) and 50 (defined) and interest of 5 and 2, DefinedTypes gives
    // a debit total of 50 but interest of 7.
    const StatementTotals everything = applyRunningBalance(all);
    s.balance = everything.remaining();
    s.totals.interest = everything.interest;
    for (QVariantMap &r : all) {
        const bool defined = r.take(DefinedFlag).toInt() != 0;
        if (lines == StatementLines::DefinedTypes && !defined)
            continue;
        s.totals.debit += r.value(QStringLiteral("BORC")).toDouble();
        s.totals.paid += r.value(QStringLiteral("ODENEN")).toDouble();
        s.rows << r;
    }
    return s;
}

}  // namespace

QList<AccountStatement> readAccountStatements(db::Connection &conn, std::optional<qint64> only, StatementLines lines)
{
    // EXISTS keeps a type code defined twice from doubling rows.
    QString sql = QStringLiteral("SELECT T.*, CASE WHEN EXISTS (SELECT 1 FROM TURTANIM TT WHERE TT.TURAD = T.ODEMETURU) "
                                 "THEN 1 ELSE 0 END AS %1 FROM TAHAKKUK T")
                      .arg(DefinedFlag);
    if (only)
        sql += QStringLiteral(" WHERE T.KARTID = :PSIRA");
    sql += QStringLiteral(" ORDER BY T.KARTID, ") + statementOrder(QStringLiteral("T"));
    db::Query q(conn, sql);
    if (only)
        q.bind(QStringLiteral("PSIRA"), *only);
    q.exec();
    QList<AccountStatement> out;
    Rows student;
    qint64 current = 0;
    // Closes the current group, if it has rows, and clears the list, which was moved from, for the
    // next student.
    auto flush = [&] {
        if (!student.isEmpty())
            out << statementOf(current, std::move(student), lines);
        student.clear();
    };
    for (QVariantMap &r : readRows(q)) {
        const qint64 id = r.value(QStringLiteral("KARTID")).toLongLong();
        // Relies on the ORDER BY KARTID above: ids 3, 3, 7 close student 3 when 7 arrives.
        // Unsorted rows would split a student into several statements.
        if (id != current || student.isEmpty()) {
            flush();
            current = id;
        }
        student << std::move(r);
    }
    // No further id follows the last student, so that group is closed here.
    flush();
    return out;
}

AccountStatement readAccountStatement(db::Connection &conn, qint64 studentId, StatementLines lines)
{
    QList<AccountStatement> all = readAccountStatements(conn, studentId, lines);
    // A student without rows still gets a statement carrying the id.
    if (all.isEmpty()) {
        AccountStatement none;
        none.studentId = studentId;
        return none;
    }
    return all.takeFirst();
}

PaymentReport paymentReport(db::Connection &conn, qint64 studentId)
{
    auto sumOf = [](const Rows &rows) {
        double s = 0;
        for (const QVariantMap &r : rows)
            s += r.value(QStringLiteral("TUTAR")).toDouble();
        return s;
    };
    PaymentReport r;
    r.debits = typedDebitRows(conn, studentId);
    r.payments = typedPaymentRows(conn, studentId);
    r.debitTotal = sumOf(r.debits);
    r.paidTotal = sumOf(r.payments);
    // The interest covers every row whichever lines are kept, so the default choice of lines does
    // not affect it.
    r.interestTotal = readAccountStatement(conn, studentId).totals.interest;
    return r;
}

}  // namespace ledger
