/*
 * Rebuilds accrual rows for one student or for all of them inside a single unit of work. Bulk and
 * single runs share one private routine, which takes the lock, deletes the old rows, reads the
 * school's rates, the payment types and the accounts, and writes what accrue returns for each
 * student. The running balance and the reset of the id rule follow, and the commit comes last, so
 * an exception or early return before it leaves the database as it was.
 */
#include "run.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "ledger/accounts.h"
#include "ledger/convert.h"
#include "ledger/paymenttypes.h"
#include "ledger/statements.h"

#include <algorithm>

namespace accrual {

namespace {

// The id rule's lock row of TAHAKKUK: whoever holds it is the one accrual run of the database.
const QString RunLock = QStringLiteral("TAHAKKUK");

void takeRunLock(db::Connection &conn, int timeoutMs) { db::holdLockRow(conn, RunLock, timeoutMs, runBusyMessage()); }

// The code arrives as text but is bound as a number, so it is trimmed and parsed first. Text that
// is no number and a code without a KOOPERATIF row both give a default SchoolRates.
SchoolRates readSchool(db::Connection &conn, const QString &activeSchoolCode)
{
    bool ok = false;
    const double code = activeSchoolCode.trimmed().toDouble(&ok);
    if (!ok)
        return {};
    db::Query q(conn, QStringLiteral("SELECT FIRST 1 FAIZTIPI, FAIZORANI, OPSIYONGUN FROM KOOPERATIF WHERE BLGLKODU = :K"));
    q.bind(QStringLiteral("K"), code).exec();
    if (!q.next())
        return {};
    return schoolRates(ledger::textOf(q.value(0)), ledger::amountOf(q.value(1)), ledger::wholeOf(q.value(2)));
}

PaymentTypes readPaymentTypes(db::Connection &conn)
{
    PaymentTypes types;
    for (const ledger::PaymentType &t : ledger::paymentTypes(conn)) {
        // A type without a code matches no row; empty columns stay empty in the statement.
        if (t.code.isNull())
            continue;
        types.add(t.code, {t.name.isNull() ? Text() : Text(t.name), t.color.isNull() ? Text() : Text(t.color)});
    }
    return types;
}

RunSummary run(db::Connection &conn, const QDate &T, const QString &schoolCode, std::optional<qint64> only,
               std::optional<qint64> currentStudentId, const RunOptions &options)
{
    // Refused before anything is deleted: a run with no date must not empty the statements.
    if (!T.isValid())
        throw db::DbError(invalidDateMessage());

    db::UnitOfWork work(conn);
    // The lock comes before the first deletion, so a run refused here has changed nothing.
    takeRunLock(conn, options.lockTimeoutMs);
    ledger::deleteAccrual(conn, only);

    RunSummary summary;
    const SchoolRates rates = readSchool(conn, schoolCode);
    summary.mode = rates.mode;
    // With mode None the writing is skipped but the commit is still reached, so the deletions
    // above are kept.
    if (rates.mode != InterestMode::None) {
        const PaymentTypes types = readPaymentTypes(conn);
        const std::vector<StudentAccount> students = ledger::readAccounts(conn, only);
        const RunKind kind = only ? RunKind::Single : RunKind::Bulk;
        ledger::StatementWriter writer(conn);
        const int total = static_cast<int>(students.size());
        if (options.progress)
            options.progress(0, total);
        for (int i = 0; i < total; ++i) {
            const StudentStatement statement = accrue(students[static_cast<size_t>(i)], rates, types, T, kind);
            for (const TahakkukRow &r : statement.rows)
                writer.write(r);
            summary.statementRows += static_cast<int>(statement.rows.size());
            if (statement.status) {
                writer.write(*statement.status);
                // A student counts only when a status row was written, so students and statusRows
                // rise together.
                ++summary.statusRows;
                ++summary.students;
            }
            if (options.progress)
                options.progress(i + 1, total);
            // Asked after the last student too, so a finished loop can still be given up before
            // the commit.
            if (options.cancelled && options.cancelled()) {
                // Leaving without commit rolls back the deletions and every student written.
                RunSummary stopped;
                stopped.mode = rates.mode;
                stopped.cancelled = true;
                return stopped;
            }
        }
    }
    // This has to follow the writing, since the running totals are built over the student's new
    // rows, and it shares their commit.
    if (currentStudentId)
        updateRunningBalance(conn, *currentStudentId);
    // Rows were numbered here, not through the id rule: let it read the tables afresh.
    conn.ids().invalidate(QStringLiteral("TAHAKKUK"));
    conn.ids().invalidate(QStringLiteral("DURUM"));
    work.commit();
    return summary;
}

}  // namespace

QString runBusyMessage()
{
    return QStringLiteral("Başka bir iş istasyonunda tahakkuk yapılıyor. O işlem bitince tekrar deneyin.");
}

QString invalidDateMessage()
{
    return QStringLiteral("Tahakkuk Tarihi geçerli bir tarih değil; tahakkuk yapılmadı.");
}

RunSummary runBulk(db::Connection &conn, const QDate &accrualDate, const QString &activeSchoolCode,
                   std::optional<qint64> currentStudentId, const RunOptions &options)
{
    return run(conn, accrualDate, activeSchoolCode, std::nullopt, currentStudentId, options);
}

// The one id serves twice: it limits the deletion and the accounts read, and it names the student
// whose running balance is renewed.
RunSummary runSingle(db::Connection &conn, const QDate &accrualDate, const QString &activeSchoolCode,
                     qint64 studentId, const RunOptions &options)
{
    return run(conn, accrualDate, activeSchoolCode, studentId, studentId, options);
}

void updateRunningBalance(db::Connection &conn, qint64 studentId) { ledger::updateRunningBalance(conn, studentId); }

qint64 clearStatements(db::Connection &conn) { return ledger::deleteStatements(conn); }

}  // namespace accrual
