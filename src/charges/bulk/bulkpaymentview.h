// The dialog "Toplu Ödeme İşlemi": the payment lines of this workstation, "Gönder" and "Dağıtım".
#pragma once

#include "bulkpayment.h"
#include "stagingview.h"

namespace charges::bulk {

class BulkPaymentDialog : public StagingDialog {
    Q_OBJECT
public:
    BulkPaymentDialog(BulkPaymentLogic &logic, db::Connection &conn, session::Prompt &prompt, QWidget *parent = nullptr);
    static const QList<charges::debit::EntryTableModel::Column> &columnList();

    // "Gönder" with a progress display; true when the payments were written and the screen closed.
    bool sendPayments();

protected:
    void closing() override { m_bulk.clearLines(); }

private:
    BulkPaymentLogic &m_bulk;
};

}  // namespace charges::bulk
