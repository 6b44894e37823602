#include "staging.h"

#include "charges/debit/datestep.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/unitofwork.h"
#include "ledger/paymenttypes.h"
#include "ledger/rules.h"
#include "session/prompt.h"
#include "session/session.h"

namespace charges::bulk {

QString sendQuestion(qint64 students, qint64 rows)
{
    return QStringLiteral("%1 öğrenciye %2 satır yazılacak. Devam edilsin mi?").arg(students).arg(rows);
}

QString sentMessage(qint64 rows) { return QStringLiteral("%1 satır yazıldı.").arg(rows); }

QString nothingToSendMessage()
{
    return QStringLiteral("Yazılacak satır yok: gönderilecek satır ya da seçilen öğrenci bulunamadı. Hiçbir kayıt yazılmadı.");
}

QString cancelledMessage() { return QStringLiteral("Gönderme iptal edildi; hiçbir satır yazılmadı."); }

QString movementSlipText(const QVariant &description) { return description.toString().left(30); }

namespace {

shell::RecordTable recordTableFor(const QString &table, const ledger::StagingOwner &owner, shell::RecordVariant variant,
                                const QString &savedMessage)
{
    shell::RecordTable t;
    t.table = table;
    t.condition = ledger::stagingOwnerCondition();
    t.params = ledger::stagingOwnerParams(owner);
    t.orderBy = col::Sira;
    t.idScope = db::IdScope::allRows(table);
    t.variant = variant;
    t.savedMessage = savedMessage;
    // A line is checked when the cursor leaves it, so a refused value is never posted by moving.
    t.checkOnMove = true;
    return t;
}

// Thrown from a send's progress when the user cancels; the unit of work rolls back.
struct SendCancelled {};

}  // namespace

StagingLogic::StagingLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt, const QString &table,
                           ledger::StagingOwner owner, shell::RecordVariant variant, const QString &savedMessage)
    : RecordLogic(conn, prompt, recordTableFor(table, owner, variant, savedMessage)),
      m_session(session),
      m_owner(std::move(owner))
{
}

QStringList StagingLogic::currencies() { return charges::debit::InstalmentDialogLogic::currencies(); }

void StagingLogic::fillFromPlan(QVariantMap &line, const session::InstalmentPlan &plan, const QDate &date)
{
    line.insert(col::Description, plan.PlanDescription);
    line.insert(col::Code, plan.PlanGroup);
    line.insert(col::Type, plan.PaymentTypeCode);
    line.insert(col::Amount, plan.InstalmentAmount);
    line.insert(col::Date, date);
    line.insert(col::Due, date);
    line.insert(col::Currency, plan.CurrencyCode);
}

session::InstalmentPlan &StagingLogic::sessionPlan() { return m_session.Plan; }

void StagingLogic::load()
{
    m_types = charges::debit::paymentTypeItems(connection());
    m_choices.clear();
    const QString kind = typeKind();
    if (kind.isEmpty()) {
        m_choices = m_types;
    } else {
        for (const ledger::PaymentType &t : ledger::paymentTypes(connection(), kind))
            m_choices << LookupItem{t.code, t.name};
    }
    open(false);
}

QString StagingLogic::paymentTypeName(const QString &code) const { return charges::debit::lookupName(m_types, code); }

void StagingLogic::setCell(const QString &column, const QVariant &value) { setValue(column, value); }

void StagingLogic::choosePaymentType(const QString &code) { setCell(col::Type, code); }

void StagingLogic::clearLines()
{
    discard();
    db::UnitOfWork work(connection());
    ledger::deleteStagingLines(connection(), stagingTable(), m_owner);
    work.commit();
    open(false);
}

void StagingLogic::applyDefaults(QVariantMap &row)
{
    lineDefaults(row);
    ledger::tagStagingLine(row, m_owner);
}

QString StagingLogic::check(const QVariantMap &row)
{
    const QString type = row.value(col::Type).toString().trimmed();
    bool known = type.isEmpty();
    for (const LookupItem &t : m_types)
        known = known || t.code.trimmed() == type;
    if (!known)
        return QStringLiteral("\"%1\" kodlu bir ödeme türü tanımlı değil. Ödeme Türü'nü listeden seçiniz.").arg(type);
    const QVariant amount = row.value(col::Amount);
    bool number = true;
    if (!amount.isNull())
        amount.toString().toDouble(&number);
    if (!number)
        return QStringLiteral("Tutar bir sayı olmalıdır.");
    const QVariant date = row.value(col::Date);
    if (!date.isNull() && !date.toDate().isValid())
        return QStringLiteral("İşlem Tarihi geçerli bir tarih değil.");
    const QString bank = row.value(col::Bank).toString().trimmed();
    if (row.contains(col::Bank) && !bank.isEmpty() && !ledger::bankExists(connection(), bank))
        return QStringLiteral("\"%1\" numaralı banka tanımlı değil.").arg(bank);
    return {};
}

int StagingLogic::stageInstalments(const session::InstalmentPlan &plan,
                                   const std::function<void(QVariantMap &line, const QDate &date)> &fill)
{
    if (plan.InstalmentCount <= 0)
        return 0;
    if (!plan.FirstDate.isValid()) {
        prompt().message(QStringLiteral("İlk İşlem Tarihi girilmedi. Dağıtım yapılmadı."));
        return 0;
    }
    if (!postPending())
        return 0;
    const QList<QDate> dates =
        charges::debit::instalmentDates(plan.FirstDate, plan.InstalmentCount, plan.MonthStep, plan.DayStep);
    qint64 lastId = 0;
    try {
        db::UnitOfWork work(connection());
        for (const QDate &date : dates) {
            QVariantMap line;
            fill(line, date);
            lastId = connection().ids().next(table().idScope);
            line.insert(col::Sira, lastId);
            ledger::insertStagingLine(connection(), stagingTable(), m_owner, line);
        }
        work.commit();
    } catch (const db::DbError &e) {
        prompt().error(e.message());
        open(false);
        return 0;
    }
    open(false);
    moveToValue(col::Sira, lastId);
    return static_cast<int>(dates.size());
}

void StagingLogic::writeLine(const QVariantMap &line, const std::function<void()> &write)
{
    try {
        write();
    } catch (const db::DbError &e) {
        throw db::DbError(QStringLiteral("Sıra %1 numaralı satır yazılamadı; hiçbir kayıt yazılmadı. %2")
                              .arg(line.value(col::Sira).toLongLong())
                              .arg(e.summary()),
                          e.serverMessage(), e.codes(), e.sqlCode());
    }
}

SendResult StagingLogic::send(qint64 students, qint64 rows, const SendProgress &progress,
                              const std::function<void(const std::function<void()> &tick)> &write)
{
    if (rows == 0) {
        prompt().message(nothingToSendMessage());
        return SendResult::Nothing;
    }
    if (!prompt().confirm(sendQuestion(students, rows)))
        return SendResult::Declined;
    qint64 done = 0;
    const auto tick = [&] {
        ++done;
        if (progress && (done % ProgressStep == 0 || done == rows) && !progress(done, rows))
            throw SendCancelled{};
    };
    try {
        db::UnitOfWork work(connection());
        if (progress && !progress(0, rows))
            throw SendCancelled{};
        write(tick);
        ledger::deleteStagingLines(connection(), stagingTable(), m_owner);
        work.commit();
    } catch (const SendCancelled &) {
        open(false);
        prompt().message(cancelledMessage());
        return SendResult::Cancelled;
    } catch (const db::DbError &e) {
        open(false);
        prompt().error(e.message());
        return SendResult::Failed;
    }
    open(false);
    prompt().information(sentMessage(done));
    return SendResult::Sent;
}

QVariant StagingLogic::schoolRate(bool unsetIsNull)
{
    return ledger::schoolRatePercent(connection(), m_session.ActiveSchoolCode, unsetIsNull);
}

QVariant StagingLogic::sentCurrency(const QVariantMap &line) const
{
    const QString plan = m_session.Plan.CurrencyCode;
    return plan.isEmpty() ? line.value(col::Currency) : QVariant(plan);
}

ledger::Rows StagingLogic::lines() { return ledger::stagingLines(connection(), stagingTable(), m_owner); }

}  // namespace charges::bulk
