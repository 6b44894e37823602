// The dialog "Ödeme Giriş İşlemi" (frmodeme): the student tab, the editable payment grid, the
// tool bar with its receipt menu, and the hand-overs to the document and receipt screens.
#pragma once

#include "paymentreceipts.h"

#include "charges/debit/entrygrid.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QTabWidget;

namespace shell {
class FooterGrid;
class RecordToolBar;
struct ScreenContext;
}

namespace charges::payment {

class PaymentEntryLogic;
class PaymentTableModel;

// Prints one receipt form of a payment row; unset, the form's command is shown disabled.
using ReceiptPrinter = std::function<void(ReceiptForm form, qint64 paymentId, QWidget *parent)>;

class PaymentEntryDialog : public QDialog {
    Q_OBJECT
public:
    PaymentEntryDialog(PaymentEntryLogic &logic, shell::ScreenContext &ctx, ReceiptPrinter printer,
                       QWidget *parent = nullptr);

    static QString caption() { return QStringLiteral("Ödeme Giriş İşlemi"); }

    // Tool-bar commands and the receipt menu's commands by caption.
    QAction *action(const QString &caption) const;
    QMenu *receiptMenu() const { return m_receiptMenu; }
    shell::FooterGrid *grid() const { return m_grid; }
    PaymentTableModel *model() const { return m_model; }
    QTabWidget *tabs() const { return m_tabs; }
    QLineEdit *studentField(const QString &caption) const { return m_studentFields.value(caption); }

    // The drop-down of "Ödeme Türü" on the current row: the type at `row` of the logic's list.
    void choosePaymentType(int row);
    // The buttons of the current row's cells.
    void pressDocumentButton();
    void pressReceiptNumberButton();

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildReceiptMenu();
    void openReceiptScreen(const QString &screen, int reportMode);
    void buildStudentTab(QWidget *page);
    void showStudent();
    void commitEditor();
    void refresh(int column = -1);
    void followCursor(int row);
    void distribute();
    void pickPaymentType();

    PaymentEntryLogic &m_logic;
    shell::ScreenContext &m_ctx;
    ReceiptPrinter m_printer;
    QTabWidget *m_tabs;
    shell::FooterGrid *m_grid;
    PaymentTableModel *m_model;
    QMenu *m_receiptMenu = nullptr;
    shell::RecordToolBar *m_toolBar;
    QHash<QString, QLineEdit *> m_studentFields;
    std::unique_ptr<charges::debit::EntryGridCursor> m_cursor;
};

}  // namespace charges::payment
