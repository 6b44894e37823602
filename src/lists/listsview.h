// The dialog "Öğrenci Raporları" (Tfrmraporfihrist): filters, order and "Rapor Al" over StudentListsLogic.
#pragma once

#include "lists/studentlists.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace shell {
struct ScreenContext;
}

namespace lists {

class StudentListsDialog : public QDialog {
    Q_OBJECT
public:
    explicit StudentListsDialog(shell::ScreenContext &context);

    ListFilters filters() const;
    StudentListsLogic &logic() { return m_logic; }

    // "Rapor Al": shows the list; true when a preview was shown (the screen then closes).
    bool runReport();
    // The class tree's choice: the node's full label into "Kat Sınıf", focus on to "Ev İli".
    void chooseClass(const QString &label);

private:
    void showClassTree();

    shell::ScreenContext &m_context;
    StudentListsLogic m_logic;
    QComboBox *m_number[2] = {};
    QComboBox *m_name[2] = {};
    QComboBox *m_surname[2] = {};
    QLineEdit *m_teacher[2] = {};
    QLineEdit *m_identity[2] = {};
    QLineEdit *m_mother[2] = {};
    QLineEdit *m_father[2] = {};
    QLineEdit *m_class = nullptr;
    QLineEdit *m_homeCity[2] = {};
    QLineEdit *m_homeDistrict[2] = {};
    QLineEdit *m_workCity[2] = {};
    QLineEdit *m_workDistrict[2] = {};
    QComboBox *m_group = nullptr;
    QLineEdit *m_driver = nullptr;
    QComboBox *m_state = nullptr;
    QComboBox *m_order = nullptr;
    QPushButton *m_run = nullptr;
};

}  // namespace lists
