// The dialog of general expense entry (and its supplier mode) and general income entry: a thin
// view over GeneralEntryLogic.
#pragma once

#include "generalentry.h"
#include "shell/recorddialog.h"
#include "shell/screens.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace shell {
class NumberEdit;
class NullableDateEdit;
}

namespace books::expenses {

class GeneralEntryDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    GeneralEntryDialog(shell::ScreenContext &ctx, GeneralEntryLogic &logic);

    // The drop-downs, as their buttons, F4, Alt+Down and a double click open them.
    void pickType();
    void pickSupplier();
    void pickBank();
    // The small buttons beside the editors.
    QToolButton *definitionButton(const QString &screen) const;

    QLineEdit *typeEditor() const { return m_type; }
    QLineEdit *supplierEditor() const { return m_supplier; }
    QLineEdit *bankEditor() const { return m_bank; }
    QLineEdit *totalEditor() const { return m_total; }
    QLabel *footer() const { return m_footer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildDetails();
    QWidget *buildPrices();
    QWidget *pickerRow(QLineEdit *editor, void (GeneralEntryDialog::*pick)(), QWidget *beside, const QString &screen,
                       const std::function<void()> &reload);
    void addReportMenu();
    void printVoucher(int copies);
    void openReportScreen(int mode);
    void afterCommand();
    void showTotal();
    void chosen(QWidget *next);

    shell::ScreenContext &m_ctx;
    GeneralEntryLogic &m_logic;
    QLineEdit *m_type = nullptr;
    QLineEdit *m_typeName = nullptr;
    QWidget *m_invoiceNo = nullptr;
    QLineEdit *m_supplier = nullptr;
    QLineEdit *m_description = nullptr;
    QComboBox *m_group = nullptr;
    QLineEdit *m_bank = nullptr;
    QLineEdit *m_total = nullptr;
    QLabel *m_footer = nullptr;
    QHash<QString, QToolButton *> m_definitionButtons;
    QList<QWidget *> m_supplierWidgets;
};

}  // namespace books::expenses
