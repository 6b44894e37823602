// The supplier screens: the card "Firma Kart Tanımı" with its debts and payments, the debt entry
// "Firma Borç Girişi", the search "Cari Kayıt Arama İşlemi" and the groups "Tip Tanım". Thin
// views over the logic of supplierlogic.h.
#pragma once

#include "supplierlogic.h"
#include "shell/recorddialog.h"
#include "shell/screens.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace shell {
class RecordBinder;
class RecordListModel;
class RecordToolBar;
}

namespace suppliers {

class SupplierCardDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    SupplierCardDialog(shell::ScreenContext &ctx, SupplierCardLogic &logic);
    ~SupplierCardDialog() override;

    QLabel *debtPanel() const { return m_debt; }
    QLabel *paidPanel() const { return m_paid; }
    QLabel *remainingPanel() const { return m_remaining; }
    QTabWidget *tabs() const { return m_tabs; }
    SupplierDebtsLogic &debts() { return *m_debts; }
    SupplierPaymentsLogic &payments() { return *m_payments; }
    shell::RecordToolBar *debtToolBar() const { return m_debtBar; }
    QTableView *debtGrid() const { return m_debtGrid; }
    QTableView *paymentGrid() const { return m_paymentGrid; }
    QAction *command(const QString &caption) const;

    // The totals, the debts and the payments of the current card, shown again.
    void refreshAccount();
    void search();
    void openDebtEntry();
    void openPaymentEntry();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildGeneral();
    QWidget *buildDebts();
    QWidget *buildPayments();
    QWidget *buildTotals();
    void addMenus();
    void pickDebtName();
    // Opens `screen` with the card handed over in the session, and takes the hand-over back.
    void openHandedOver(const QString &screen);
    void print(const QString &report);

    shell::ScreenContext &m_ctx;
    SupplierCardLogic &m_logic;
    std::unique_ptr<SupplierDebtsLogic> m_debts;
    std::unique_ptr<SupplierPaymentsLogic> m_payments;
    std::unique_ptr<shell::RecordBinder> m_debtBinder;
    shell::RecordToolBar *m_debtBar = nullptr;
    shell::RecordListModel *m_debtModel = nullptr;
    shell::RecordListModel *m_paymentModel = nullptr;
    QTableView *m_debtGrid = nullptr;
    QTableView *m_paymentGrid = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_debt = nullptr;
    QLabel *m_paid = nullptr;
    QLabel *m_remaining = nullptr;
    QLineEdit *m_code = nullptr;
    QHash<QString, QAction *> m_commands;
};

class DebtEntryDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    DebtEntryDialog(shell::ScreenContext &ctx, SupplierDebtsLogic &logic);
    QLineEdit *nameEditor() const { return m_name; }
    void pickName();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    shell::ScreenContext &m_ctx;
    SupplierDebtsLogic &m_logic;
    QLineEdit *m_name;
    QWidget *m_invoice;
};

// Returns the chosen supplier's BLRSKODU, or 0 when the dialog was closed without a choice.
class SupplierSearchDialog : public QDialog {
    Q_OBJECT
public:
    SupplierSearchDialog(db::Connection &conn, session::Prompt &prompt, qint64 current, QWidget *parent = nullptr);
    qint64 chosen() const { return m_chosen; }
    QLineEdit *searchBox() const { return m_search; }
    QTableView *grid() const { return m_grid; }
    void chooseRow(int row);

private:
    void fill();
    db::Connection &m_conn;
    session::Prompt &m_prompt;
    QLineEdit *m_search;
    QTableView *m_grid;
    QList<QVariantMap> m_rows;
    qint64 m_chosen = 0;
};

class SupplierGroupsDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    SupplierGroupsDialog(SupplierGroupsLogic &logic, QWidget *parent = nullptr);
};

}  // namespace suppliers
