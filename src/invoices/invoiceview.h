// The dialog "Fatura İşlemi" (Tfrmfatura): the invoice tool bar over the header editors, the
// lines' own tool bar over the editable grid of the current invoice's lines.
#pragma once

#include "shell/recorddialog.h"

#include <QHash>
#include <memory>

class QLineEdit;
class QMenu;
class QTableView;

namespace charges::debit {
class EntryGridCursor;
}
namespace shell {
class FooterGrid;
struct ScreenContext;
}

namespace invoices {

class InvoiceLogic;
class InvoiceLineModel;

class InvoiceDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    // `print` and `design` are "Fatura Basım İşlemi" and "Fatura Dizayn İşlemi", `lists` opens
    // "Fatura Sorgula" in a list mode; a command left unset is shown disabled.
    struct Commands {
        std::function<void(InvoiceDialog &)> print;
        std::function<void(InvoiceDialog &)> design;
        std::function<void(InvoiceDialog &, int reportMode)> lists;
    };

    InvoiceDialog(InvoiceLogic &logic, shell::ScreenContext &ctx, Commands commands, QWidget *parent = nullptr);
    ~InvoiceDialog() override;

    static QString caption() { return QStringLiteral("Fatura İşlemi"); }

    InvoiceLogic &logic() { return m_logic; }
    shell::ScreenContext &context() { return m_ctx; }
    shell::RecordToolBar *linesToolBar() const { return m_linesBar; }
    QTableView *linesView() const;
    shell::FooterGrid *linesGrid() const { return m_grid; }
    QMenu *listMenu() const { return m_listMenu; }
    QLineEdit *editor(const QString &column) const { return m_editors.value(column); }

    // The student drop-down's choice, the payment drop-down's choice (as a double click does).
    void chooseStudent(int index);
    void choosePayment(int index);
    // Opens the drop-downs (F4 or Alt+Down in their field, a double click, the field's button).
    void pickStudent(const QString &filter = {});
    void pickPayment();
    // Closes an open cell editor, keeping what was typed, and posts the line being edited.
    void commitLines();
    // After any command: the header, the lines and their totals as the logic stands.
    void refreshAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    QWidget *buildHeader();
    QWidget *buildLines();
    void addUpperCommands();

    InvoiceLogic &m_logic;
    shell::ScreenContext &m_ctx;
    Commands m_commands;
    shell::RecordToolBar *m_linesBar = nullptr;
    shell::FooterGrid *m_grid = nullptr;
    InvoiceLineModel *m_model = nullptr;
    std::unique_ptr<charges::debit::EntryGridCursor> m_cursor;
    QMenu *m_listMenu = nullptr;
    QHash<QString, QLineEdit *> m_editors;
    QLineEdit *m_studentNo = nullptr;
};

}  // namespace invoices
