// The dialog "Toplu Borçlandırma İşlemi": the debit lines of this workstation, "Gönder" and "Dağıtım".
#pragma once

#include "bulkdebit.h"
#include "stagingview.h"

namespace charges::bulk {

class BulkDebitDialog : public StagingDialog {
    Q_OBJECT
public:
    BulkDebitDialog(BulkDebitLogic &logic, db::Connection &conn, session::Prompt &prompt, QWidget *parent = nullptr);
    static const QList<charges::debit::EntryTableModel::Column> &columnList();

    // "Gönder" with a progress display; true when the debits were written and the screen closed.
    bool sendDebits();

protected:
    void closing() override { m_bulk.clearLines(); }

private:
    BulkDebitLogic &m_bulk;
};

}  // namespace charges::bulk
