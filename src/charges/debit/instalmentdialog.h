// "Dağıtım Bilgileri": the instalment dialog that debit entry, payment entry, quick fee entry,
// bulk debiting and bulk collection show before they write their instalments.
#pragma once

#include "instalment.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace session {
class Prompt;
}
namespace shell {
class NullableDateEdit;
}

namespace charges::debit {

// The whole hand-over for a caller: resets the plan as every caller does, shows the dialog and
// returns true when "Dağıt" filled the plan (false for "Kapat" or when the lists could not be
// read, which is shown through `prompt`).
bool runInstalmentDialog(db::Connection &conn, session::InstalmentPlan &plan, session::Prompt &prompt,
                         QWidget *parent);

class InstalmentDialog : public QDialog {
    Q_OBJECT
public:
    // `logic` has loaded its lists.
    InstalmentDialog(InstalmentDialogLogic &logic, session::InstalmentPlan &plan, QWidget *parent = nullptr);

    static QString caption() { return QStringLiteral("Dağıtım Bilgileri"); }

    // "Dağıt": the editors into the plan, then close.
    void distribute();

    // For tests and callers that preset the editors.
    void showEditors();
    QWidget *editor(const QString &caption) const;
    QPushButton *distributeButton() const { return m_distribute; }
    QPushButton *closeButton() const { return m_close; }
    // The drop-downs of "Ödeme Türü" and "Banka": the chosen row's code into the edit, then
    // the focus to the next editor, as their double click does.
    void choosePaymentType(int row);
    void chooseBank(int row);

private:
    void readEditors();
    void pickPaymentType();
    void pickBank();

    InstalmentDialogLogic &m_logic;
    session::InstalmentPlan &m_plan;
    shell::NullableDateEdit *m_firstDate;
    QSpinBox *m_count;
    QSpinBox *m_monthStep;
    QSpinBox *m_dayStep;
    QDoubleSpinBox *m_amount;
    QComboBox *m_currency;
    QLineEdit *m_type;
    QLineEdit *m_bank;
    QComboBox *m_group;
    QComboBox *m_class;
    QLineEdit *m_description;
    QComboBox *m_method;
    QPushButton *m_distribute;
    QPushButton *m_close;
    QHash<QString, QWidget *> m_editors;
};

}  // namespace charges::debit
