#include "bulkdebitview.h"

#include "charges/debit/instalmentdialog.h"
#include "session/session.h"
#include "shell/widgets.h"

#include <QAction>
#include <QTableView>

namespace charges::bulk {

using Column = charges::debit::EntryTableModel::Column;
using Kind = charges::debit::EntryTableModel::Kind;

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
    : StagingDialog(logic, prompt, BulkDebitLogic::caption(), columnList(), parent), m_bulk(logic), m_conn(conn)
{
    setObjectName(QStringLiteral("frmtopluborc"));
    addCommand(QStringLiteral("Gönder"), [this] { sendDebits(); });
    addCommand(QStringLiteral("Dağıtım"), [this] { distribute(); });
    QTableView *grid = view();
    grid->setItemDelegateForColumn(model()->columnOf(col::Currency),
                                   new charges::debit::ChoiceDelegate(BulkDebitLogic::currencies(), this));
    grid->setColumnWidth(model()->columnOf(col::Date), 110);
    grid->setColumnWidth(model()->columnOf(col::Type), 110);
    grid->setColumnWidth(model()->columnOf(col::Amount), 130);
    grid->setColumnWidth(model()->columnOf(col::Currency), 100);
    this->grid()->setSumColumns({model()->columnOf(col::Amount)});
    setDropDown(col::Type, [this] {
        QList<QStringList> rows;
        for (const LookupItem &t : m_bulk.typeChoices())
            rows << QStringList{t.code, t.name};
        choosePaymentType(choose(QStringLiteral("Ödeme Türü"), {QStringLiteral("Ödeme Tür"), QStringLiteral("Açıklama")}, rows));
    });
    finish(QSize(1000, 600));
}

void BulkDebitDialog::choosePaymentType(int row)
{
    const QList<LookupItem> &types = m_bulk.typeChoices();
    if (row < 0 || row >= types.size() || model()->currentGridRow() < 0)
        return;
    commitEditor();
    m_bulk.choosePaymentType(types[row].code);
    focusColumn(col::Type);
}

bool BulkDebitDialog::sendDebits()
{
    return runSend([this](const SendProgress &progress) { return m_bulk.sendDebits(progress); });
}

void BulkDebitDialog::distribute()
{
    commitEditor();
    m_bulk.prepareDistribution();
    charges::debit::runInstalmentDialog(m_conn, m_bulk.sessionPlan(), m_prompt, this);
    // "Kapat" leaves a plan of no instalments, which stages nothing.
    m_bulk.distribute();
    refresh();
}

void BulkDebitDialog::closing() { m_bulk.clearLines(); }

}  // namespace charges::bulk
