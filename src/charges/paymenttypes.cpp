/*
 * Runs the payment type screen on top of the generic record logic, which is told the table and its
 * key. It keeps a copy of the chart of accounts for the account pick, refreshed on opening and
 * after the built-in chart is loaded, and refuses a type code that is already taken.
 */
#include "paymenttypes.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "ledger/paymenttypes.h"
#include "session/prompt.h"

namespace charges {

namespace {

shell::RecordTable paymentTypeTable()
{
    shell::RecordTable t;
    t.table = QStringLiteral("TURTANIM");
    t.keyColumn = QStringLiteral("SIRA");
    t.variant = shell::RecordVariant::Plain;
    return t;
}

}  // namespace

QString paymentTypesScreen() { return QStringLiteral("Ödeme Tür Tanımları"); }

PaymentTypesLogic::PaymentTypesLogic(db::Connection &conn, session::Prompt &prompt)
    : RecordLogic(conn, prompt, paymentTypeTable())
{
}

void PaymentTypesLogic::openScreen()
{
    // Read before the records open; if this throws, the screen's records are not opened.
    m_accounts = chartOfAccounts(connection());
    open();
}

QStringList PaymentTypesLogic::kinds()
{
    return {QString(), QStringLiteral("Gelir"), QStringLiteral("Gider"), QStringLiteral("Sayaç")};
}

void PaymentTypesLogic::chooseAccount(int index)
{
    // An index outside the list, such as -1 for no selection, changes nothing.
    if (index < 0 || index >= m_accounts.size())
        return;
    setValue(QStringLiteral("HESAPKODU"), m_accounts[index].code);
    setValue(QStringLiteral("HESAPADI"), m_accounts[index].name);
}

bool PaymentTypesLogic::loadChart()
{
    try {
        loadChartOfAccounts(connection());
        // Read again so the pick shows the new chart; if either call throws, m_accounts keeps its
        // earlier rows.
        m_accounts = chartOfAccounts(connection());
    } catch (const db::DbError &e) {
        prompt().error(e.message());
        return false;
    }
    return true;
}

// An empty result accepts the row; any text refuses it, including the message of a failed query.
// Blank codes pass unchecked, so several types may have none.
QString PaymentTypesLogic::check(const QVariantMap &row)
{
    // Every list joins debits and payments to their type on the code: a second type with the same
    // code would count each of those rows twice.
    const QString code = row.value(QStringLiteral("TURAD")).toString();
    if (code.trimmed().isEmpty())
        return {};
    // While editing, the row's own SIRA is passed along so that saving type 4 with its code
    // unchanged does not clash with itself; otherwise there is no row to exempt.
    const std::optional<QVariant> own =
        state() == State::Edit ? std::optional<QVariant>(row.value(QStringLiteral("SIRA"))) : std::nullopt;
    try {
        if (ledger::paymentTypeCodeTaken(connection(), code, own))
            return QStringLiteral("Bu Ödeme Tür No başka bir ödeme türünde kullanılıyor: %1").arg(code);
    } catch (const db::DbError &e) {
        return e.message();
    }
    return {};
}

}  // namespace charges
