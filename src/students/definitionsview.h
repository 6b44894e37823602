// The dialogs of the definition lists: "Grup Tanım" (class list or student groups) and
// "Amaç ve Kazanımlar". Thin views over GroupListLogic and ObjectivesLogic.
#pragma once

#include "definitions.h"

#include "shell/recordmodel.h"
#include "shell/recordtoolbar.h"

#include <QDialog>

class QLineEdit;
class QComboBox;
class QTableView;

namespace students {

// Editors above, the record tool bar, and the list of all rows on the same cursor below.
class DefinitionDialog : public QDialog {
    Q_OBJECT
public:
    shell::RecordToolBar *toolBar() const { return m_toolBar; }
    QTableView *grid() const { return m_grid; }
    shell::RecordListModel *model() const { return m_model; }
    // Shows the logic's current row in the editors and the grid.
    void showCurrent();

protected:
    DefinitionDialog(shell::RecordLogic &logic, const shell::RecordCaptions &captions,
                     QList<shell::RecordListModel::Column> columns, QWidget *parent);
    // Lays out the tab with `editors` over the grid; `first` gets the focus after "Yeni".
    void build(const QString &tabCaption, QWidget *editors, QWidget *first);
    shell::RecordBinder &binder() { return m_binder; }

private:
    shell::RecordLogic &m_logic;
    shell::RecordBinder m_binder;
    shell::RecordToolBar *m_toolBar;
    shell::RecordListModel *m_model;
    QTableView *m_grid;
    QWidget *m_first = nullptr;
    bool m_syncing = false;
};

class GroupListDialog : public DefinitionDialog {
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

class ObjectivesDialog : public DefinitionDialog {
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
