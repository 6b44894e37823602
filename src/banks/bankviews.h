// The bank screens' dialogs: bank cards, the movement grids and the transfer dialog.
#pragma once

#include "banklogic.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableView;

namespace session {
class Prompt;
}
namespace shell {
struct ScreenContext;
class RecordBinder;
class RecordListModel;
class RecordToolBar;
}

namespace banks {


// "Banka İşlemleri".
class BankCardDialog : public QDialog {
    Q_OBJECT
public:
    explicit BankCardDialog(shell::ScreenContext &context);
    BankCardLogic &logic() { return m_logic; }
    // The "Hareket Detayları" boxes: "Borç Toplam", "Alacak Toplam", "Kalan".
    QStringList totalsShown() const;
    shell::RecordToolBar *toolBar() const { return m_toolBar; }
    QTableView *list() const { return m_list; }
    // "Para Yatırma" / "Para Çekme".
    void openMovements(const QString &kind);

private:
    void showCurrent();
    shell::ScreenContext &m_context;
    BankCardLogic m_logic;
    shell::RecordBinder *m_binder;
    shell::RecordToolBar *m_toolBar;
    shell::RecordListModel *m_listModel;
    QTableView *m_list;
    QLineEdit *m_debit;
    QLineEdit *m_credit;
    QLineEdit *m_remaining;
};

// "Banka Hareket" (SelectedBankNo set by the card) and "Banka Hareketleri" (every account).
class MovementDialog : public QDialog {
    Q_OBJECT
public:
    MovementDialog(shell::ScreenContext &context, bool perAccount);
    MovementLogic &logic() { return m_logic; }
    shell::RecordListModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }

private:
    void showCurrent();
    MovementLogic m_logic;
    shell::RecordListModel *m_model;
    QTableView *m_grid;
};

// "Banka İşlemi".
class TransferDialog : public QDialog {
    Q_OBJECT
public:
    explicit TransferDialog(shell::ScreenContext &context);
    // False when the payment's date could not be read; the dialog is then not shown.
    bool start();
    TransferLogic &logic() { return m_logic; }

private:
    void load();
    // False (with an error) when the amount typed is not a number.
    bool commitAmount();
    session::Prompt &m_prompt;
    TransferLogic m_logic;
    shell::RecordBinder *m_binder = nullptr;
    QComboBox *m_bank;
    QLineEdit *m_amount;
    QLineEdit *m_name;
    QLineEdit *m_id;
    QWidget *m_formPlace;
};

}  // namespace banks
