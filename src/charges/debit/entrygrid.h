// Widgets shared by the student entry screens (debits and payments): the cell editors of their
// grids, the grid's set-up from its column table and the read-only student tab.
#pragma once

#include "entrymodel.h"
#include "instalment.h"
#include "shell/widgets.h"

#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

class QDialog;
class QEvent;
class QLineEdit;
class QTableView;

namespace session {
class Prompt;
}
namespace shell {
class RecordLogic;
class RecordToolBar;
}

namespace charges::debit {

class StudentEntryLogic;

using shell::ChoiceDelegate;
using shell::DateDelegate;
using shell::NumberDelegate;

// One cell selected at a time, edited by typing, the hidden columns hidden, and a date or
// number editor on every date, money and number column (owned by `owner`).
void setUpEntryGrid(QTableView *view, const QList<EntryTableModel::Column> &columns, session::Prompt &prompt,
                    QObject *owner);
// Closes an open cell editor of the view, keeping what was typed.
void commitGridEditor(QTableView *view);
using shell::moveToNextCell;
// The grid events every entry screen handles alike: a double click, F4 or Alt+Down on
// `typeColumn` opens the payment-type drop-down (`pick`); Enter moves to the next cell.
// True when the event was handled.
bool handleEntryGridEvent(QTableView *view, QObject *watched, QEvent *event, int typeColumn,
                          const std::function<void()> &pick);
// The payment-type drop-down: the row of `types` chosen, or -1. `withCode` shows each type's
// code ("Tür No") before its name ("Açıklama"); without it the list shows the names only.
int pickPaymentTypeRow(const QList<LookupItem> &types, bool withCode, QWidget *parent);
// The type at `row` of the logic's list into the current row (the open cell kept first), then
// the cursor to `nextColumn`. Nothing for a row out of the list or without a current row.
void choosePaymentType(StudentEntryLogic &logic, EntryTableModel *model, QTableView *view, int row, int nextColumn);

// Keeps the grid's cursor and the logic's current row together on an entry screen.
class EntryGridCursor {
public:
    // `context` is the screen, which outlives the queued refresh after a post.
    EntryGridCursor(shell::RecordLogic &logic, QTableView *view, EntryTableModel *model, QObject *context)
        : m_logic(logic), m_view(view), m_model(model), m_context(context)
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
    QTableView *m_view;
    EntryTableModel *m_model;
    QObject *m_context;
    bool m_syncing = false;
};

// The record tool bar of an entry screen, with the entry screens' captions.
shell::RecordToolBar *entryToolBar(shell::RecordLogic &logic, QDialog *screen);
// Its record commands go through the grid's cursor, the open cell kept first: moves, delete,
// and the screen's own `newRow` (true when a row was added; the cursor goes to `newColumn`)
// and `save`. The exit closes the screen.
void routeThroughCursor(shell::RecordToolBar *bar, shell::RecordLogic &logic, QDialog *screen, QTableView *view,
                        EntryGridCursor &cursor, int newColumn, std::function<bool()> newRow, std::function<void()> save);

// The student tab's read-only fields by caption, each bound to a KART column.
QHash<QString, QLineEdit *> buildStudentFields(QWidget *page);
void showStudentFields(const QHash<QString, QLineEdit *> &fields, const QVariantMap &student);

}  // namespace charges::debit
