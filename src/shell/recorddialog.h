// The base of the record screens: the record tool bar over a tab with the screen's editors and
// the grid of its rows, all kept on the logic's current row. A screen makes its editors, binds
// them and calls build(); it adds only what it does differently.
#pragma once

#include "recordmodel.h"
#include "recordtoolbar.h"

#include <QDialog>
#include <QSize>
#include <functional>
#include <memory>

class QLineEdit;
class QTableView;

namespace shell {

// A screen's logic, opened, for a screen that owns its logic: `Screen(ctx) : Screen(ctx,
// openedLogic(std::make_unique<...>(...)))` builds it before the RecordDialog base takes it.
template <typename Logic>
std::unique_ptr<Logic> openedLogic(std::unique_ptr<Logic> logic)
{
    logic->open();
    return logic;
}

// Puts the grid of a record screen on the logic's current row (none while a row is being added).
void selectCurrentRow(QTableView *grid, const RecordLogic &logic);

class RecordDialog : public QDialog {
    Q_OBJECT
public:
    RecordToolBar *toolBar() const { return m_toolBar; }
    QTableView *grid() const { return m_grid; }
    RecordListModel *model() const { return m_model; }
    // Shows the logic's current row in the editors and the grid.
    void showCurrent();
    // Runs a command of the screen: a database error is shown as a message instead of ending the
    // program, and the screen shows the current row afterwards. False when an error was shown.
    bool run(const std::function<void()> &command);

protected:
    RecordDialog(RecordLogic &logic, const RecordCaptions &captions, QList<RecordListModel::Column> columns,
                 QWidget *parent);
    // A card without a grid of its rows (grid() and model() are null).
    RecordDialog(RecordLogic &logic, const RecordCaptions &captions, QWidget *parent);
    // Called at the end of showCurrent(): what else the screen shows of the current row (totals,
    // the field a refused save names).
    virtual void currentShown() {}
    // Lays out the tab `tabCaption` with `editors` over the grid, sizes the window to `size` (within
    // the screen) and centres it; `first` gets the focus on opening and after "Yeni".
    void build(const QString &tabCaption, QWidget *editors, QWidget *first, const QSize &size);
    // The same for a screen that lays out its own `body` (holding grid() where it wants it).
    void build(QWidget *body, QWidget *first, const QSize &size);
    RecordBinder &binder() { return m_binder; }
    const RecordBinder &binder() const { return m_binder; }
    RecordLogic &recordLogic() { return m_logic; }
    // Hides a grid column by its table column.
    void hideColumn(const QString &column);
    // A text editor taking at most `maxLength` characters (the column's width).
    static QLineEdit *textEditor(int maxLength, QWidget *parent);
    // The row id: shown, never typed, and skipped by Tab and Enter.
    static QLineEdit *idEditor(int width, QWidget *parent);

private:
    // The grid's cursor back on the logic's current row, the editors left as they are.
    void syncGrid();
    RecordLogic &m_logic;
    RecordBinder m_binder;
    RecordToolBar *m_toolBar;
    RecordListModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QWidget *m_first = nullptr;
    bool m_syncing = false;
};

}  // namespace shell
