// The bank screens' dialogs: bank cards, the movement grids and the transfer dialog.
#pragma once

#include "banklogic.h"
#include "shell/recorddialog.h"

#include <QDialog>
#include <memory>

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
class BankCardDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    explicit BankCardDialog(shell::ScreenContext &context);
    BankCardLogic &logic() { return *m_logic; }
    // The "Hareket Detayları" boxes: "Borç Toplam", "Alacak Toplam", "Kalan".
    QStringList totalsShown() const;
    QTableView *list() const { return grid(); }
    // "Para Yatırma" / "Para Çekme".
    void openMovements(const QString &kind);

protected:
    void currentShown() override;

private:
    BankCardDialog(shell::ScreenContext &context, std::unique_ptr<BankCardLogic> logic);
    shell::ScreenContext &m_context;
    std::unique_ptr<BankCardLogic> m_logic;
    QLineEdit *m_debit;
    QLineEdit *m_credit;
    QLineEdit *m_remaining;
};

// "Banka Hareket" (SelectedBankNo set by the card) and "Banka Hareketleri" (every account).
class MovementDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    MovementDialog(shell::ScreenContext &context, bool perAccount);
    MovementLogic &logic() { return *m_logic; }

private:
    MovementDialog(shell::ScreenContext &context, bool perAccount, std::unique_ptr<MovementLogic> logic);
    std::unique_ptr<MovementLogic> m_logic;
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
