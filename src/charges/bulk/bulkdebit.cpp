/*
 * Stages debit lines in TEMPBORC and charges them to students. The session's instalment plan is
 * the shared state: prepareDistribution() resets it for the dialog, distribute() turns what it
 * then holds into staged lines, and its group and class pick the students when sendDebits() runs.
 * Sending combines each staged line with each selected student into one BORC row.
 */
#include "bulkdebit.h"

#include "db/connection.h"
#include "db/ids.h"
#include "ledger/paymenttypes.h"
#include "session/session.h"

namespace charges::bulk {

BulkDebitLogic::BulkDebitLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt,
                               const ledger::StagingOwner &owner)
    : StagingLogic(conn, session, prompt, QStringLiteral("TEMPBORC"), owner, shell::RecordVariant::Plain)
{
}

QString BulkDebitLogic::typeKind() const { return ledger::expenseKind(); }

void BulkDebitLogic::prepareDistribution()
{
    charges::debit::resetPlanForDialog(m_session.Plan);
    // The group also selects the students, so one left over from an earlier plan would narrow the
    // next sending.
    m_session.Plan.PlanGroup.clear();
}

int BulkDebitLogic::distribute()
{
    const session::InstalmentPlan &plan = m_session.Plan;
    return stageInstalments(plan, [&plan](QVariantMap &line, const QDate &date) {
        fillFromPlan(line, plan, date);
    });
}

QList<ledger::EnrolledStudent> BulkDebitLogic::selectedStudents()
{
    const session::InstalmentPlan &plan = m_session.Plan;
    ledger::EnrolledFilter filter;
    // A condition is set only for a value that is filled in. With both the group and the class
    // empty, all the enrolled students found for the active school are charged.
    if (!plan.PlanGroup.isEmpty())
        filter.group = plan.PlanGroup;
    if (!plan.PlanClass.isEmpty())
        filter.className = plan.PlanClass;
    return ledger::enrolledStudents(connection(), m_session.ActiveSchoolCode, filter);
}

SendResult BulkDebitLogic::sendDebits(const SendProgress &progress)
{
    // The pending edit is posted before the lines are read, so that it is part of the sending. If
    // it cannot be posted, nothing is sent.
    if (!postPending())
        return SendResult::Failed;
    const ledger::Rows staged = lines();
    const QList<ledger::EnrolledStudent> students = selectedStudents();
    // The total for the progress display, which gets one tick per row: 3 lines and 40 students
    // give 120. Both sizes are widened to 64 bits before the multiplication.
    const qint64 rows = qint64(staged.size()) * qint64(students.size());
    return send(students.size(), rows, progress, [&](const std::function<void()> &tick) {
        const QVariant rate = schoolRate(false);
        ledger::RowInserter debits(connection(), ledger::MoneyTable::Debit,
                                   {QStringLiteral("SIRA"), QStringLiteral("KARTID"), QStringLiteral("ACIKLAMA"),
                                    QStringLiteral("VADETAR"), QStringLiteral("ISLEMTAR"), QStringLiteral("ODEMETURU"),
                                    QStringLiteral("TUTAR"), QStringLiteral("FIYATI"), QStringLiteral("ISLEMTUR"),
                                    QStringLiteral("PARABIRIMI"), QStringLiteral("TUR"), QStringLiteral("ORAN")});
        const db::IdScope ids = db::IdScope::allRows(QStringLiteral("BORC"));
        for (const QVariantMap &line : staged) {
            // The line's values are set once and the map is reused: insert() replaces SIRA and
            // KARTID for each student, the two fields that differ between students.
            QVariantMap debit{{QStringLiteral("ACIKLAMA"), line.value(col::Description)},
                              {QStringLiteral("VADETAR"), line.value(col::Due)},
                              {QStringLiteral("ISLEMTAR"), line.value(col::Date)},
                              {QStringLiteral("ODEMETURU"), line.value(col::Type)},
                              {QStringLiteral("TUTAR"), line.value(col::Amount)},
                              {QStringLiteral("FIYATI"), line.value(col::Amount)},
                              {QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit")},
                              {QStringLiteral("PARABIRIMI"), sentCurrency(line)},
                              {QStringLiteral("TUR"), QStringLiteral("Borç")},
                              {QStringLiteral("ORAN"), rate}};
            writeLine(line, [&] {
                for (const ledger::EnrolledStudent &s : students) {
                    debit.insert(QStringLiteral("SIRA"), connection().ids().next(ids));
                    debit.insert(QStringLiteral("KARTID"), s.id);
                    debits.insert(debit);
                    tick();
                }
            });
        }
    });
}

}  // namespace charges::bulk
