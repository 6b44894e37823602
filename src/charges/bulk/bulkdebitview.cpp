/*
 * Puts the debit staging on the screen: the base dialog gets the columns and the commands, and the
 * work stays in BulkDebitLogic. Sending and distributing go through the base's runSend() and
 * distributeWith(), which take the logic's methods as callbacks. The base and m_bulk refer to the
 * same logic object.
 */
#include "bulkdebitview.h"

namespace charges::bulk {

using Column = charges::debit::EntryTableModel::Column;
using Kind = charges::debit::EntryTableModel::Kind;

// A static method, because the base class's constructor needs the columns before this object is
// built.
const QList<Column> &BulkDebitDialog::columnList()
{
    static const QList<Column> columns{
        {col::Date, QStringLiteral("İşlem Tarihi"), Kind::Date},
        {col::Type, QStringLiteral("Ödeme Türü"), Kind::Text},
        {col::Amount, QStringLiteral("Tutar"), Kind::Money},
        {col::Currency, QStringLiteral("Para Birimi"), Kind::Text},
        {col::Description, QStringLiteral("Açıklama"), Kind::Text},
        {col::Due, QStringLiteral("Vade Tarihi"), Kind::Date, true, true},
        {col::Code, QStringLiteral("Ev Sahibi / Kiraci"), Kind::Text, true, true},
    };
    return columns;
}

BulkDebitDialog::BulkDebitDialog(BulkDebitLogic &logic, db::Connection &conn, session::Prompt &prompt, QWidget *parent)
    : StagingDialog(logic, prompt, BulkDebitLogic::caption(), columnList(), parent), m_bulk(logic)
{
    setObjectName(QStringLiteral("frmtopluborc"));
    addCommand(QStringLiteral("Gönder"), [this] { sendDebits(); });
    // The connection is captured by reference, so it must outlive the dialog. The plan is reset
    // before distributeWith(), since distribute() reads that same plan afterwards.
    addCommand(QStringLiteral("Dağıtım"), [this, &conn] {
        m_bulk.prepareDistribution();
        distributeWith(conn, [this] { return m_bulk.distribute(); });
    });
    setColumnWidths({{col::Date, 110}, {col::Type, 110}, {col::Amount, 130}, {col::Currency, 100}});
    setTypeDropDown(QStringLiteral("Ödeme Tür"), QStringLiteral("Açıklama"), col::Type);
    finish(QSize(1000, 600));
}

bool BulkDebitDialog::sendDebits()
{
    return runSend([this](const SendProgress &progress) { return m_bulk.sendDebits(progress); });
}

}  // namespace charges::bulk
