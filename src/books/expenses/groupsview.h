// The dialog of the income and expense groups: a thin view over GroupsLogic.
#pragma once

#include "groups.h"
#include "shell/recorddialog.h"

namespace books::expenses {

class GroupsDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    GroupsDialog(GroupsLogic &logic, QWidget *parent = nullptr);
    QLineEdit *nameEditor() const { return m_name; }

private:
    QLineEdit *m_name;
};

}  // namespace books::expenses
