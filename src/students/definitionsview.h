// The dialogs of the definition lists: "Grup Tanım" (class list or student groups) and
// "Amaç ve Kazanımlar". Thin views over GroupListLogic and ObjectivesLogic.
#pragma once

#include "definitions.h"

#include "shell/recorddialog.h"

class QLineEdit;
class QComboBox;

namespace students {

class GroupListDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    GroupListDialog(GroupListLogic &logic, QWidget *parent = nullptr);
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *descriptionEdit() const { return m_description; }

private:
    QLineEdit *m_id;
    QLineEdit *m_name;
    QLineEdit *m_description;
};

class ObjectivesDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    ObjectivesDialog(ObjectivesLogic &logic, QWidget *parent = nullptr);
    QComboBox *ageBandBox() const { return m_ageBand; }
    QComboBox *areaBox() const { return m_area; }
    QComboBox *objectiveBox() const { return m_objective; }
    QLineEdit *descriptionEdit() const { return m_description; }

private:
    QLineEdit *m_id;
    QComboBox *m_ageBand;
    QComboBox *m_area;
    QComboBox *m_objective;
    QLineEdit *m_description;
};

}  // namespace students
