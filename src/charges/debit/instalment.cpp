#include "instalment.h"

#include "db/query.h"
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

QString lookupName(const QList<LookupItem> &items, const QString &code)
{
    if (code.isEmpty())
        return {};
    for (const LookupItem &t : items)
        if (t.code == code)
            return t.name;
    return {};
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

namespace {

QList<LookupItem> readItems(db::Connection &conn, const QString &sql)
{
    QList<LookupItem> items;
    db::Query q(conn, sql);
    q.exec();
    while (q.next())
        items << LookupItem{q.value(0).toString(), q.value(1).toString()};
    return items;
}

QStringList readNames(db::Connection &conn, const QString &sql)
{
    QStringList names;
    db::Query q(conn, sql);
    q.exec();
    while (q.next())
        names << q.value(0).toString();
    return names;
}

}  // namespace

void InstalmentDialogLogic::load()
{
    m_types = paymentTypeItems(m_conn);
    m_banks = readItems(m_conn, QStringLiteral("SELECT BANKANO, BANKAAD FROM BANKA ORDER BY SIRA"));
    m_groups = readNames(m_conn, QStringLiteral("SELECT KURAAD FROM KURAGRUPTANIM ORDER BY KURAAD"));
    m_classes = readNames(m_conn, QStringLiteral("SELECT GRUPAD FROM GRUPTANIM ORDER BY GRUPAD"));
}

void InstalmentDialogLogic::copyToPlan(session::InstalmentPlan &plan) const
{
    plan.FirstDate = editors.firstDate;
    plan.InstalmentCount = editors.instalmentCount;
    plan.MonthStep = editors.monthStep;
    plan.DayStep = editors.dayStep;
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
