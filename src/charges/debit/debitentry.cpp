/*
 * Fills and prices the debit rows of one student: a new row goes in with defaults, an edited price
 * is carried into TUTAR, and an instalment plan becomes a run of BORC rows. Both inserting paths
 * hand a lambda to a base class helper, which supplies the row id and the date, and for a run the
 * rate too; the lambda turns them into the columns for ledger::insertDebit. The rows are filed
 * under m_studentId, so a student has to be loaded before either path runs.
 */
#include "debitentry.h"

#include "ledger/rules.h"

#include "datestep.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "ledger/money.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/format.h"

namespace charges::debit {

namespace {

// Goes into TUR on both inserting paths, so a single debit and an instalment are marked alike.
const QString Debit = QStringLiteral("Borç");

}  // namespace

QString turkishMonthName(int month) { return ledger::monthName(month); }

QStringList debitPaymentMethods()
{
    return {QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Senet"), QStringLiteral("Banka"),
            QStringLiteral("Teminat"), QString()};
}

QStringList debitCurrencies() { return InstalmentDialogLogic::currencies(); }

DebitEntryLogic::DebitEntryLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt)
    : StudentEntryLogic(conn, session, prompt, QStringLiteral("BORC"), QStringLiteral("ISLEMTAR, SIRA"), savedMessage())
{
}

bool DebitEntryLogic::load()
{
    // Without a student the method stops here, before any rows are opened.
    if (!loadStudent(noStudentMessage()))
        return false;
    open(false);
    return true;
}

QString DebitEntryLogic::monthCaption(const QVariantMap &row)
{
    // A missing or null ISLEMTAR converts to an invalid date, which is what leads on to OZELKOD.
    const QDate date = row.value(QStringLiteral("ISLEMTAR")).toDate();
    if (date.isValid())
        return turkishMonthName(date.month());
    return row.value(QStringLiteral("OZELKOD")).toString();
}

void DebitEntryLogic::setCell(const QString &column, const QVariant &value)
{
    // The value is stored first because recomputeAmount() reads the price back from the row, not
    // from this argument.
    setValue(column, value);
    if (column == QLatin1String("FIYATI") || column == QLatin1String("ISKONTO") || column == QLatin1String("KDV"))
        recomputeAmount();
}

void DebitEntryLogic::recomputeAmount()
{
    // Discount and tax have no part in the amount, and nothing is rounded.
    const QVariant price = value(QStringLiteral("FIYATI"));
    // An empty price empties the amount as well; a price of 0 is not null and gives an amount of
    // 0.
    if (price.isNull()) {
        setValue(QStringLiteral("TUTAR"), QVariant());
        return;
    }
    // A TL price of 100 gives 100 whatever KUR holds; in another currency with KUR 32.5 it gives
    // 3250, and with an empty KUR it gives 0.
    if (value(QStringLiteral("PARABIRIMI")).toString() == QLatin1String("TL"))
        setValue(QStringLiteral("TUTAR"), price.toDouble());
    else
        setValue(QStringLiteral("TUTAR"), price.toDouble() * value(QStringLiteral("KUR")).toDouble());
}

bool DebitEntryLogic::newDebit()
{
    // VADETAR is the 15th of the row's own month whatever the day: 3 March and 28 March both give
    // 15 March.
    const auto insert = [&](qint64 id, const QDate &day) {
        ledger::insertDebit(
            connection(),
            {{QStringLiteral("SIRA"), id},
             {QStringLiteral("KARTID"), m_studentId},
             {QStringLiteral("ISLEMTAR"), day},
             {QStringLiteral("VADETAR"), QDate(day.year(), day.month(), 15)},
             {QStringLiteral("ISLEMTUR"), QStringLiteral("Nakit")},
             {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
             {QStringLiteral("TUR"), Debit},
             {QStringLiteral("KULLANICI"), m_session.UserDisplayName},
             {QStringLiteral("ORAN"), schoolRate(false)}});
        // The school screen's counter starts again with every new debit.
        connection().execute(QStringLiteral("UPDATE KOOPERATIF SET SAYAC = 0 WHERE BLGLKODU = :K"),
                             {{QStringLiteral("K"), m_session.ActiveSchoolCode.toDouble()}});
    };
    return insertNewRow(QStringLiteral("BORC"), insert);
}

int DebitEntryLogic::distribute(const session::InstalmentPlan &plan)
{
    // ISLEMTAR and VADETAR both take the instalment's date, so an instalment falls due on its own
    // day and not on the 15th as in newDebit().
    const auto insert = [&](qint64 id, const QDate &date, const QVariant &rate) {
        // Every instalment carries the whole amount the dialog asked for; nothing is divided.
        ledger::insertDebit(
            connection(),
            {{QStringLiteral("SIRA"), id},
             {QStringLiteral("KARTID"), m_studentId},
             {QStringLiteral("ISLEMTAR"), date},
             {QStringLiteral("VADETAR"), date},
             {QStringLiteral("ISLEMTUR"), plan.PaymentMethod},
             {QStringLiteral("FIYATI"), plan.InstalmentAmount},
             {QStringLiteral("ACIKLAMA"), plan.PlanDescription},
             {QStringLiteral("PARABIRIMI"), plan.CurrencyCode},
             {QStringLiteral("TUR"), Debit},
             {QStringLiteral("ODEMETURU"), plan.PaymentTypeCode},
             {QStringLiteral("ORAN"), rate},
             {QStringLiteral("TUTAR"), plan.InstalmentAmount}});
    };
    return writeInstalments(plan, noFirstDateMessage(), QStringLiteral("BORC"), false, insert);
}

}  // namespace charges::debit
