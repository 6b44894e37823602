// The "Ödeme Tür Tanımları" dialog: editors, the "Hesap Kodu" pop-up, "Hesapları Aktar", and the
// list of every type on the same cursor. A thin view over PaymentTypesLogic.
#pragma once

#include "paymenttypes.h"

#include "shell/recordmodel.h"
#include "shell/recordtoolbar.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace charges {

class PaymentTypesDialog : public QDialog {
    Q_OBJECT
public:
    PaymentTypesDialog(PaymentTypesLogic &logic, QWidget *parent = nullptr);

    shell::RecordToolBar *toolBar() const { return m_toolBar; }
    QTableView *grid() const { return m_grid; }
    QLineEdit *codeEdit() const { return m_code; }
    QLineEdit *nameEdit() const { return m_name; }
    QComboBox *kindBox() const { return m_kind; }
    QLineEdit *accountCodeEdit() const { return m_accountCode; }
    QLineEdit *accountNameEdit() const { return m_accountName; }
    QLineEdit *idEdit() const { return m_id; }
    QToolButton *accountButton() const { return m_accountButton; }
    QPushButton *loadChartButton() const { return m_loadChart; }

    // Opens the "Hesap Kodu" pop-up (also F4 in the field); a chosen account fills the row.
    void pickAccount();
    void showCurrent();

private:
    PaymentTypesLogic &m_logic;
    shell::RecordBinder m_binder;
    shell::RecordToolBar *m_toolBar;
    shell::RecordListModel *m_model;
    QTableView *m_grid;
    QLineEdit *m_id;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QComboBox *m_kind;
    QLineEdit *m_accountCode;
    QToolButton *m_accountButton;
    QLineEdit *m_accountName;
    QPushButton *m_loadChart;
    bool m_syncing = false;
};

}  // namespace charges
