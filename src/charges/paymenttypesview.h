// The "Ödeme Tür Tanımları" dialog: editors, the "Hesap Kodu" pop-up, "Hesapları Aktar", and the
// list of every type on the same cursor. A thin view over PaymentTypesLogic.
#pragma once

#include "paymenttypes.h"

#include "shell/recorddialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace charges {

class PaymentTypesDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    PaymentTypesDialog(PaymentTypesLogic &logic, QWidget *parent = nullptr);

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

private:
    PaymentTypesLogic &m_logic;
    QLineEdit *m_id;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QComboBox *m_kind;
    QLineEdit *m_accountCode;
    QToolButton *m_accountButton;
    QLineEdit *m_accountName;
    QPushButton *m_loadChart;
};

}  // namespace charges
