/*
 * Lays out the grid of staged payment lines and connects the two commands to the logic object it
 * is given. The constructor hands the column list to the base dialog, then adds commands, widths
 * and the type drop-down. Both commands pass the logic's call as a callback to a base-class
 * helper, so this class writes nothing to the database itself.
 */
#include "bulkpaymentview.h"

namespace charges::bulk {

using Column = charges::debit::EntryTableModel::Column;
using Kind = charges::debit::EntryTableModel::Kind;

const QList<Column> &BulkPaymentDialog::columnList()
{
    // Built on the first call and kept for the rest of the run, so the reference given to the base
    // class does not dangle.
    static const QList<Column> columns{
        {col::Date, QStringLiteral("İşlem Tarihi"), Kind::Date},
        {col::Type, QStringLiteral("Ödeme Türü"), Kind::Text},
        // Bound to OZELKOD, it shows the name of the line's payment type.
        {col::Code, QStringLiteral("Ödeme Adı"), Kind::TypeName, false},
        {col::Amount, QStringLiteral("Tutar"), Kind::Money},
        {col::Currency, QStringLiteral("Para Birimi"), Kind::Text},
        {col::Bank, QStringLiteral("Banka No"), Kind::Text},
        {col::Description, QStringLiteral("Açıklama"), Kind::Text},
        {col::Slip, QStringLiteral("Dekont No"), Kind::Text, true, true},
        {col::Due, QStringLiteral("Vade Tarihi"), Kind::Date, true, true},
    };
    return columns;
}

BulkPaymentDialog::BulkPaymentDialog(BulkPaymentLogic &logic, db::Connection &conn, session::Prompt &prompt,
                                     QWidget *parent)
    : StagingDialog(logic, prompt, BulkPaymentLogic::caption(), columnList(), parent), m_bulk(logic)
{
    setObjectName(QStringLiteral("frmtopluodeme"));
    addCommand(QStringLiteral("Gönder"), [this] { sendPayments(); });
    // The connection is captured by reference and used at each click, so it must outlive the
    // dialog, as must the logic behind m_bulk.
    addCommand(QStringLiteral("Dağıtım"), [this, &conn] { distributeWith(conn, [this] { return m_bulk.distribute(); }); });
    setColumnWidths({{col::Date, 110}, {col::Type, 100}, {col::Code, 200}, {col::Amount, 130}, {col::Currency, 100}, {col::Bank, 100}});
    setTypeDropDown(QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı"), col::Amount);
    finish(QSize(1100, 600));
}

bool BulkPaymentDialog::sendPayments()
{
    return runSend([this](const SendProgress &progress) { return m_bulk.sendPayments(progress); });
}

}  // namespace charges::bulk
