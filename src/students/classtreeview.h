// The "Kat-Sınıf Tanımlama" dialog, and the filling of a tree widget from the class tree, which
// the student card's "Kat / Sınıf" pop-up uses too.
#pragma once

#include "classtreelogic.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace students {

// Fills `widget` with the tree, expanded; each item shows the node's name, and carries its
// SIRANO in Qt::UserRole and its label (what KART.GRUBU takes) in Qt::UserRole + 1.
void fillClassTree(QTreeWidget *widget, const ClassTree &tree);
// The item of that SIRANO, or nullptr.
QTreeWidgetItem *findClassItem(QTreeWidget *widget, int siraNo);

class ClassTreeDialog : public QDialog {
    Q_OBJECT
public:
    ClassTreeDialog(ClassTreeLogic &logic, QWidget *parent = nullptr);
    QTreeWidget *treeWidget() const { return m_tree; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *labelEdit() const { return m_label; }
    QLineEdit *keyEdit() const { return m_key; }
    QLineEdit *parentKeyEdit() const { return m_parentKey; }
    QAction *action(const QString &caption) const;

private:
    void showCurrent();

    ClassTreeLogic &m_logic;
    QTreeWidget *m_tree;
    QLineEdit *m_siraNo;
    QLineEdit *m_key;
    QLineEdit *m_name;
    QLineEdit *m_label;
    QLineEdit *m_parentKey;
    QList<QAction *> m_actions;
    bool m_syncing = false;
};

}  // namespace students
