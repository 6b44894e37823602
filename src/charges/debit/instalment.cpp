/*
 * Holds the part of the instalment dialog that needs no widgets: the lists read from the database
 * and the copy of the editors' values into the plan. load() has to run before the lists are used,
 * as they are empty until then.
 */
#include "instalment.h"

#include "db/query.h"
#include "ledger/money.h"
#include "ledger/paymenttypes.h"

#include <cmath>

namespace charges::debit {

void resetPlanForDialog(session::InstalmentPlan &plan)
{
    plan.InstalmentCount = 0;
    plan.MonthStep = 0;
    plan.DayStep = 0;
    plan.FirstDate = QDate();
    plan.PlanBankNo.clear();
    plan.PlanDescription.clear();
}

QList<LookupItem> paymentTypeItems(db::Connection &conn)
{
    QList<LookupItem> items;
    for (const ledger::PaymentType &t : ledger::paymentTypes(conn))
        items << LookupItem{t.code, t.name};
    return items;
}

QStringList InstalmentDialogLogic::currencies()
{
    return {QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("GBP")};
}

QStringList InstalmentDialogLogic::paymentMethods()
{
    return {QStringLiteral("Nakit"), QStringLiteral("Çek"),     QStringLiteral("Senet"), QStringLiteral("Banka"),
            QStringLiteral("Teminat"), QStringLiteral("Kredi Kartı"), QString()};
}

void InstalmentDialogLogic::load()
{
    m_types = paymentTypeItems(m_conn);
    // The banks are appended one by one, so a second load() would double them without this; the
    // other lists are replaced whole.
    m_banks.clear();
    for (const ledger::BankItem &b : ledger::bankItems(m_conn))
        m_banks << LookupItem{b.number, b.name};
    m_groups = ledger::groupNames(m_conn);
    m_classes = ledger::classNames(m_conn);
}

void InstalmentDialogLogic::copyToPlan(session::InstalmentPlan &plan) const
{
    plan.FirstDate = editors.firstDate;
    plan.InstalmentCount = editors.instalmentCount;
    plan.MonthStep = editors.monthStep;
    plan.DayStep = editors.dayStep;
    // Rounds to four decimals by scaling: 12.34567 becomes 123456.7, rounds to 123457 and is
    // stored as 12.3457.
    plan.InstalmentAmount = std::round(editors.instalmentAmount * 10000.0) / 10000.0;
    plan.CurrencyCode = editors.currencyCode;
    plan.PaymentTypeCode = editors.paymentTypeCode;
    plan.PlanBankNo = editors.bankNo;
    plan.PlanGroup = editors.group;
    plan.PlanClass = editors.className;
    plan.PlanDescription = editors.description;
    plan.PaymentMethod = editors.paymentMethod;
}

}  // namespace charges::debit
