// Widgets shared by the student entry screens (debits and payments): the cell editors of their
// grids, the grid's set-up from its column table and the read-only student tab.
#pragma once

#include "entrymodel.h"
#include "shell/widgets.h"

#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

class QDialog;
class QLineEdit;
class QTableView;

namespace session {
class Prompt;
}
namespace shell {
class RecordToolBar;
}

namespace charges::debit {

class StudentEntryLogic;

// A cell that takes one of a fixed list of texts.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    ChoiceDelegate(QStringList choices, QObject *parent) : QStyledItemDelegate(parent), m_choices(std::move(choices)) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QStringList m_choices;
};

using shell::DateDelegate;
using shell::NumberDelegate;

// One cell selected at a time, edited by typing, the hidden columns hidden, and a date or
// number editor on every date, money and number column (owned by `owner`).
void setUpEntryGrid(QTableView *view, const QList<EntryTableModel::Column> &columns, session::Prompt &prompt,
                    QObject *owner);
// Closes an open cell editor of the view, keeping what was typed.
void commitGridEditor(QTableView *view);
// Enter in the grid: the next visible cell, and from the last one the next row's first.
void moveToNextCell(QTableView *view);

// Keeps the grid's cursor and the logic's current row together on an entry screen.
class EntryGridCursor {
public:
    // `context` is the screen, which outlives the queued refresh after a post.
    EntryGridCursor(StudentEntryLogic &logic, QTableView *view, EntryTableModel *model, QObject *context);
    // Over any record logic, `select` making a row current (posting the one being edited).
    EntryGridCursor(shell::RecordLogic &logic, std::function<bool(int)> select, QTableView *view,
                    EntryTableModel *model, QObject *context)
        : m_logic(logic), m_select(std::move(select)), m_view(view), m_model(model), m_context(context)
    {
    }
    // After a command: reread the grid and put its cursor on the logic's current row, in
    // `column` or else the column it was in.
    void refresh(int column = -1);
    // The user moved the grid's cursor to `row`: the logic follows (posting the row left).
    void follow(int row);
    // A record command: the row at `index`, when there is one.
    void move(int index);

private:
    shell::RecordLogic &m_logic;
    std::function<bool(int)> m_select;
    QTableView *m_view;
    EntryTableModel *m_model;
    QObject *m_context;
    bool m_syncing = false;
};

// The record tool bar of an entry screen, with the entry screens' captions.
shell::RecordToolBar *entryToolBar(StudentEntryLogic &logic, QDialog *screen);
// Its record commands go through the grid's cursor, the open cell kept first: moves, delete,
// and the screen's own `newRow` (true when a row was added; the cursor goes to `newColumn`)
// and `save`. The exit closes the screen.
void routeThroughCursor(shell::RecordToolBar *bar, shell::RecordLogic &logic, QDialog *screen, QTableView *view,
                        EntryGridCursor &cursor, int newColumn, std::function<bool()> newRow, std::function<void()> save);

// The student tab's read-only fields by caption, each bound to a KART column.
QHash<QString, QLineEdit *> buildStudentFields(QWidget *page);
void showStudentFields(const QHash<QString, QLineEdit *> &fields, const QVariantMap &student);

}  // namespace charges::debit
