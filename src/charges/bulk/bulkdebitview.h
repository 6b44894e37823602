// The dialog "Toplu Borçlandırma İşlemi": the debit lines of this workstation, "Gönder" and "Dağıtım".
#pragma once

#include "bulkdebit.h"
#include "stagingview.h"

namespace db {
class Connection;
}

namespace charges::bulk {

class BulkDebitDialog : public StagingDialog {
    Q_OBJECT
public:
    BulkDebitDialog(BulkDebitLogic &logic, db::Connection &conn, session::Prompt &prompt, QWidget *parent = nullptr);
    static const QList<charges::debit::EntryTableModel::Column> &columnList();

    // The drop-down of "Ödeme Türü": the type at `row` of the "Gider" types into the line.
    void choosePaymentType(int row);
    // "Gönder" with a progress display; true when the debits were written and the screen closed.
    bool sendDebits();
    void distribute();

protected:
    void closing() override;

private:
    BulkDebitLogic &m_bulk;
    db::Connection &m_conn;
};

}  // namespace charges::bulk
