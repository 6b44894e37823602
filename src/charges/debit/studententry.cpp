/*
 * Holds one student's rows of a table for an entry screen and writes new rows into it. The student
 * id comes from the session once, at construction; loadStudent() then fills the KART row, and the
 * two writing methods do nothing while that row is empty. A write posts the row being edited,
 * draws ids and calls the screen's `insert` inside a unit of work, then rereads the rows and
 * stands on the new one. A database error during the write is shown through the prompt and
 * reported by the return value.
 */
#include "studententry.h"

#include "datestep.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "ledger/rules.h"
#include "ledger/students.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/format.h"

namespace charges::debit {

// The text is parsed as a double and cut to a whole number: "12.7" gives 12, while "0.5", "abc"
// and an empty text give 0.
qint64 StudentEntryLogic::studentIdOf(const QString &text)
{
    bool ok = false;
    const double id = text.trimmed().toDouble(&ok);
    return ok && id >= 1 ? static_cast<qint64>(id) : 0;
}

namespace {

shell::RecordTable studentTable(const QString &table, const QString &orderBy, const QString &savedMessage,
                                qint64 studentId)
{
    shell::RecordTable t;
    t.table = table;
    t.condition = QStringLiteral("KARTID = :KARTID");
    t.params = {{QStringLiteral("KARTID"), studentId}};
    t.orderBy = orderBy;
    t.idScope = db::IdScope::allRows(table);
    t.variant = shell::RecordVariant::Card;
    t.savedMessage = savedMessage;
    return t;
}

}  // namespace

// The base class needs the id for its row condition before m_studentId is initialised, so the text
// is parsed twice. A later change of CurrentStudentId does not reach this object.
StudentEntryLogic::StudentEntryLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt,
                                     const QString &table, const QString &orderBy, const QString &savedMessage)
    : RecordLogic(conn, prompt, studentTable(table, orderBy, savedMessage, studentIdOf(session.CurrentStudentId))),
      m_session(session),
      m_studentId(studentIdOf(session.CurrentStudentId))
{
}

bool StudentEntryLogic::loadStudent(const QString &noStudentMessage)
{
    m_student.clear();
    m_types.clear();
    if (m_studentId > 0)
        m_student = ledger::studentRow(connection(), m_studentId);
    if (m_student.isEmpty()) {
        // Without a student every row written here would land on the wrong account.
        prompt().message(noStudentMessage);
        return false;
    }
    m_types = paymentTypeItems(connection());
    return true;
}

QString StudentEntryLogic::paymentTypeName(const QString &code) const
{
    return lookupName(m_types, code);
}

void StudentEntryLogic::choosePaymentType(const QString &code) { setValue(QStringLiteral("ODEMETURU"), code); }

QVariant StudentEntryLogic::schoolRate(bool unsetIsNull)
{
    return ledger::schoolRatePercent(connection(), m_session.ActiveSchoolCode, unsetIsNull);
}

// When no row has this SIRA, the position stays where open() left it.
void StudentEntryLogic::reloadAt(qint64 key)
{
    open(false);
    for (int i = 0; i < rowCount(); ++i)
        if (row(i).value(QStringLiteral("SIRA")).toLongLong() == key) {
            moveTo(i);
            return;
        }
}

bool StudentEntryLogic::insertNewRow(const QString &table, const std::function<void(qint64, const QDate &)> &insert)
{
    if (m_student.isEmpty() || !postPending())
        return false;
    qint64 id = 0;
    try {
        // Ends what is already open on the connection, so that the unit of work below covers just
        // the new id and its row.
        connection().commit();
        db::UnitOfWork work(connection());
        id = connection().ids().next(db::IdScope::allRows(table));
        insert(id, today());
        work.commit();
    } catch (const db::DbError &e) {
        prompt().error(e.message());
        return false;
    }
    reloadAt(id);
    return true;
}

int StudentEntryLogic::writeInstalments(const session::InstalmentPlan &plan, const QString &noFirstDateMessage,
                                        const QString &table, bool unsetRateIsNull,
                                        const std::function<void(qint64, const QDate &, const QVariant &)> &insert)
{
    if (plan.InstalmentCount <= 0 || m_student.isEmpty())
        return 0;
    if (!plan.FirstDate.isValid()) {
        prompt().message(noFirstDateMessage);
        return 0;
    }
    if (!postPending())
        return 0;
    const QList<QDate> dates = instalmentDates(plan.FirstDate, plan.InstalmentCount, plan.MonthStep, plan.DayStep);
    qint64 lastId = 0;
    try {
        db::UnitOfWork work(connection());
        // Read once for the whole run, so the instalments share one rate.
        const QVariant rate = schoolRate(unsetRateIsNull);
        for (const QDate &date : dates) {
            // With three dates, an error at the third skips work.commit(), so the first two rows
            // are not stored either.
            lastId = connection().ids().next(db::IdScope::allRows(table));
            insert(lastId, date, rate);
        }
        work.commit();
    } catch (const db::DbError &e) {
        prompt().error(e.message());
        open(false);
        return 0;
    }
    reloadAt(lastId);
    return static_cast<int>(dates.size());
}

}  // namespace charges::debit
