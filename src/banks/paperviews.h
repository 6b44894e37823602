// "Çek İşlemi" (Tfrmcekislemi) and "Senet İşlemi" (Tfrmsenetislemi).
#pragma once

#include "paperlogic.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace shell {
struct ScreenContext;
class RecordBinder;
}

namespace banks {

class PaperDialog : public QDialog {
    Q_OBJECT
public:
    PaperDialog(shell::ScreenContext &context, PaperKind kind);
    // False when the payment's date could not be read; the dialog is then not shown.
    bool start();
    PaperLogic &logic() { return m_logic; }
    QPushButton *printButton() const { return m_print; }
    // "Çek Basımı" / "Senet Basımı": stores the paper and shows the printout.
    bool print();

private:
    shell::ScreenContext &m_context;
    void load();
    // False (with an error) when the amount typed is not a number.
    bool commitAmount();
    PaperLogic m_logic;
    shell::RecordBinder *m_binder = nullptr;
    QWidget *m_formPlace;
    QLineEdit *m_amount = nullptr;
    QWidget *m_required = nullptr;  // "Banka" or "Senet No"
    QWidget *m_first = nullptr;     // "Keşide Yeri" or "Senet No"
    QPushButton *m_print;
};

}  // namespace banks
