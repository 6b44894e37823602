// The dialog the three staging screens share: the record tool bar with the screen's own
// commands before "Çıkış", the editable grid of the owner's lines with Enter walking the cells,
// drop-downs on chosen columns (double click, F4 or Alt+Down), and a send behind a progress
// display whose "İptal" undoes it.
#pragma once

#include "charges/debit/entrygrid.h"
#include "charges/debit/entrymodel.h"
#include "staging.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QAction;
class QTableView;

namespace db {
class Connection;
}
namespace session {
class Prompt;
}
namespace shell {
class FooterGrid;
class RecordToolBar;
}

namespace charges::bulk {

// The grid's model over a staging screen's lines.
class StagingTableModel : public charges::debit::EntryTableModel {
    Q_OBJECT
public:
    StagingTableModel(StagingLogic &logic, const QList<Column> &columns, QObject *parent);
    int columnOf(const QString &name) const { return columnIn(m_columnList, name); }

protected:
    QString typeName(const QString &code) const override { return m_logic.paymentTypeName(code); }
    void writeCell(const QString &column, const QVariant &value) override { m_logic.setCell(column, value); }

private:
    StagingLogic &m_logic;
    const QList<Column> &m_columnList;
};

class StagingDialog : public QDialog {
    Q_OBJECT
public:
    ~StagingDialog() override;

    shell::RecordToolBar *toolBar() const { return m_toolBar; }
    QAction *action(const QString &caption) const;
    shell::FooterGrid *grid() const { return m_grid; }
    QTableView *view() const;
    StagingTableModel *model() const { return m_model; }
    // After a command: reread the grid and put its cursor on the logic's current line, in
    // the cell bound to `column` when given.
    void refresh(const QString &column = {});
    // Opens the drop-down of the current cell's column; false when it has none.
    bool openDropDown();
    // The screen's own drop-down of `column`: shows the choices and applies the one taken.
    using DropDown = std::function<void()>;
    // The drop-down of "Ödeme Türü": the type at `row` of the logic's choices into the line,
    // then the cursor to the cell the screen names.
    void choosePaymentType(int row);

protected:
    // `columns` outlive the dialog (the screens keep them in a static list).
    StagingDialog(StagingLogic &logic, session::Prompt &prompt, const QString &title,
                  const QList<charges::debit::EntryTableModel::Column> &columns, QWidget *parent);
    // Adds a command of the screen before "Çıkış"; an open cell is stored first.
    QAction *addCommand(const QString &caption, const std::function<void()> &run);
    void setDropDown(const QString &column, DropDown dropDown);
    // The "Ödeme Türü" drop-down with its two column captions; a choice moves on to `nextColumn`.
    void setTypeDropDown(const QString &codeCaption, const QString &nameCaption, const QString &nextColumn);
    // "Dağıtım": the shared instalment dialog, then `stage` writes the lines of its plan.
    void distributeWith(db::Connection &conn, const std::function<int()> &stage);
    // Column widths in pixels, by table column.
    void setColumnWidths(const QList<std::pair<QString, int>> &widths);
    // Lays the screen out at `size` (within the screen), centred, with the focus on the grid.
    void finish(const QSize &size);
    // Runs a send with a progress display; true when it was written (the screen then closes).
    bool runSend(const std::function<SendResult(const SendProgress &)> &send);
    // A pop-up grid of `headers` x `rows`; the chosen row, or -1.
    int choose(const QString &title, const QStringList &headers, const QList<QStringList> &rows);
    // The cell bound to `column` on the current line becomes the grid's current cell.
    void focusColumn(const QString &column);
    void commitEditor();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;
    // What closing does with the lines: the bulk screens delete them, quick fee entry keeps them.
    virtual void closing() {}

    StagingLogic &m_logic;
    session::Prompt &m_prompt;

private:
    shell::RecordToolBar *m_toolBar;
    shell::FooterGrid *m_grid;
    StagingTableModel *m_model;
    std::unique_ptr<charges::debit::EntryGridCursor> m_cursor;
    QHash<QString, DropDown> m_dropDowns;
    QString m_afterType;
    bool m_closed = false;
};

}  // namespace charges::bulk
