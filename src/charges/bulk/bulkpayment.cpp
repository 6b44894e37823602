/*
 * Stages payment lines in TEMPALACAK and books them to the students picked by the group in the
 * session's plan. distribute() makes lines from the instalment plan, and sendPayments() combines
 * the staged lines with the students. One line can give a student two rows: a payment if the
 * student has a number, and a bank movement if the line names a bank. The total for the progress
 * display is counted by the same two conditions, so counting and writing must change together.
 */
#include "bulkpayment.h"

#include "db/connection.h"
#include "db/ids.h"
#include "session/session.h"

namespace charges::bulk {

BulkPaymentLogic::BulkPaymentLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt,
                                   const ledger::StagingOwner &owner)
    : StagingLogic(conn, session, prompt, QStringLiteral("TEMPALACAK"), owner, shell::RecordVariant::Plain)
{
}

// Both dates start as today and the currency as TL; insert() replaces whatever the line already
// held under these keys.
void BulkPaymentLogic::lineDefaults(QVariantMap &line)
{
    line.insert(col::Due, today());
    line.insert(col::Date, today());
    line.insert(col::Currency, QStringLiteral("TL"));
}

int BulkPaymentLogic::distribute()
{
    const session::InstalmentPlan &plan = m_session.Plan;
    return stageInstalments(plan, [&plan](QVariantMap &line, const QDate &date) {
        fillFromPlan(line, plan, date);
        // An empty bank number is stored as null instead of empty text. Such a line writes no bank
        // movement when it is sent.
        line.insert(col::Bank, plan.PlanBankNo.isEmpty() ? QVariant() : QVariant(plan.PlanBankNo));
    });
}

QList<ledger::EnrolledStudent> BulkPaymentLogic::selectedStudents()
{
    ledger::EnrolledFilter filter;
    // The plan's group goes into the filter as it stands; the plan's class is not consulted here.
    filter.group = m_session.Plan.PlanGroup;
    return ledger::enrolledStudents(connection(), m_session.ActiveSchoolCode, filter);
}

SendResult BulkPaymentLogic::sendPayments(const SendProgress &progress)
{
    // The pending edit is posted before the lines are read, so that it is part of the sending. A
    // failed post ends here, before anything is written.
    if (!postPending())
        return SendResult::Failed;
    const ledger::Rows staged = lines();
    const QList<ledger::EnrolledStudent> students = selectedStudents();
    // Students without a number get no payment row, so the numbered ones are counted apart.
    qint64 numbered = 0;
    for (const ledger::EnrolledStudent &st : students)
        numbered += st.number.isNull() ? 0 : 1;
    qint64 rows = 0;
    // With 10 students, 8 of them numbered, a line with a bank gives 8 + 10 = 18 rows and a line
    // without one gives 8, together 26.
    for (const QVariantMap &line : staged)
        rows += numbered + (line.value(col::Bank).toString().trimmed().isEmpty() ? 0 : students.size());
    return send(students.size(), rows, progress, [&](const std::function<void()> &tick) {
        const QVariant rate = schoolRate(true);
        ledger::RowInserter payments(connection(), ledger::MoneyTable::Payment,
                                     {QStringLiteral("SIRA"), QStringLiteral("KARTID"), QStringLiteral("ACIKLAMA"),
                                      QStringLiteral("VADETAR"), QStringLiteral("ISLEMTAR"), QStringLiteral("ODEMETARIHI"),
                                      QStringLiteral("BANKNO"), QStringLiteral("DEKONTNO"), QStringLiteral("ODEMETURU"),
                                      QStringLiteral("FIYATI"), QStringLiteral("TUTAR"), QStringLiteral("GENELTOPLAM"),
                                      QStringLiteral("ODEDI"), QStringLiteral("ISLEMTUR"), QStringLiteral("PARABIRIMI"),
                                      QStringLiteral("TUR"), QStringLiteral("ORAN")});
        ledger::RowInserter movements(connection(), ledger::MoneyTable::BankMovement,
                                      {QStringLiteral("SIRA"), QStringLiteral("ODETAR"), QStringLiteral("KARTID"),
                                       QStringLiteral("BANKANO"), QStringLiteral("ISLEMTIPI"), QStringLiteral("BORCTUTAR"),
                                       QStringLiteral("ADSOYAD"), QStringLiteral("DEKONT")});
        // Payments and bank movements go to different tables, so each takes its SIRA from a scope
        // of its own.
        const db::IdScope paymentIds = db::IdScope::allRows(QStringLiteral("ODEME"));
        const db::IdScope movementIds = db::IdScope::allRows(QStringLiteral("BANKAHAREKET"));
        for (const QVariantMap &line : staged) {
            // Trimmed just as in the count above, so a bank number made of spaces counts as none
            // in both places.
            const QString bank = line.value(col::Bank).toString().trimmed();
            // The three amount fields all take the line's amount, and the payment date is the
            // line's transaction date, not its due date.
            QVariantMap payment{{QStringLiteral("ACIKLAMA"), line.value(col::Description)},
                                {QStringLiteral("VADETAR"), line.value(col::Due)},
                                {QStringLiteral("ISLEMTAR"), line.value(col::Date)},
                                {QStringLiteral("ODEMETARIHI"), line.value(col::Date)},
                                {QStringLiteral("BANKNO"), line.value(col::Bank)},
                                {QStringLiteral("DEKONTNO"), line.value(col::Slip)},
                                {QStringLiteral("ODEMETURU"), line.value(col::Type)},
                                {QStringLiteral("FIYATI"), line.value(col::Amount)},
                                {QStringLiteral("TUTAR"), line.value(col::Amount)},
                                {QStringLiteral("GENELTOPLAM"), line.value(col::Amount)},
                                {QStringLiteral("ODEDI"), 1},
                                {QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit")},
                                {QStringLiteral("PARABIRIMI"), sentCurrency(line)},
                                {QStringLiteral("TUR"), QStringLiteral("Alacak")},
                                {QStringLiteral("ORAN"), rate}};
            QVariantMap movement{{QStringLiteral("ODETAR"), line.value(col::Date)},
                                 {QStringLiteral("BANKANO"), bank},
                                 {QStringLiteral("ISLEMTIPI"), ledger::BankDepositKind},
                                 {QStringLiteral("BORCTUTAR"), line.value(col::Amount)},
                                 {QStringLiteral("DEKONT"), movementSlipText(line.value(col::Description))}};
            writeLine(line, [&] {
                for (const ledger::EnrolledStudent &st : students) {
                    // The movement depends on the line's bank alone, so a student without a number
                    // still gets one. The map is reused, and insert() replaces the three fields
                    // that belong to the student.
                    if (!bank.isEmpty()) {
                        movement.insert(QStringLiteral("SIRA"), connection().ids().next(movementIds));
                        movement.insert(QStringLiteral("KARTID"), st.id);
                        movement.insert(QStringLiteral("ADSOYAD"), st.name + QLatin1Char(' ') + st.surname);
                        movements.insert(movement);
                        tick();
                    }
                    // Each row written gives one tick, so a student who gets both rows ticks
                    // twice, which matches the total passed to send().
                    if (!st.number.isNull()) {
                        payment.insert(QStringLiteral("SIRA"), connection().ids().next(paymentIds));
                        payment.insert(QStringLiteral("KARTID"), st.id);
                        payments.insert(payment);
                        tick();
                    }
                }
            });
        }
    });
}

}  // namespace charges::bulk
