#include "stagingview.h"

#include "charges/debit/instalmentdialog.h"
#include "session/prompt.h"
#include "shell/focus.h"
#include "shell/recordlogic.h"
#include "shell/recordtoolbar.h"
#include "shell/widgets.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace charges::bulk {

using charges::debit::EntryTableModel;

StagingTableModel::StagingTableModel(StagingLogic &logic, const QList<Column> &columns, QObject *parent)
    : EntryTableModel(logic, columns, parent), m_logic(logic), m_columnList(columns)
{
}

StagingDialog::StagingDialog(StagingLogic &logic, session::Prompt &prompt, const QString &title,
                             const QList<EntryTableModel::Column> &columns, QWidget *parent)
    : QDialog(parent), m_logic(logic), m_prompt(prompt)
{
    setWindowTitle(title);
    m_grid = new shell::FooterGrid(this);
    m_model = new StagingTableModel(logic, columns, this);
    m_grid->setModel(m_model);
    QTableView *grid = view();
    charges::debit::setUpEntryGrid(grid, columns, prompt, this);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setItemDelegateForColumn(m_model->columnOf(col::Currency),
                                   new charges::debit::ChoiceDelegate(StagingLogic::currencies(), this));
    m_grid->setSumColumns({m_model->columnOf(col::Amount)});
    m_cursor = std::make_unique<charges::debit::EntryGridCursor>(logic, grid, m_model, this);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_cursor->follow(current.row()); });
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);

    m_toolBar = charges::debit::entryToolBar(logic, this);
    // "Yeni Kayıt" opens a line after the stored ones; it is stored when saved or left.
    charges::debit::routeThroughCursor(
        m_toolBar, logic, this, grid, *m_cursor, 0,
        [&logic] {
            logic.newRecord();
            return logic.state() == shell::RecordLogic::State::Insert;
        },
        [&logic] { logic.save(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
}

StagingDialog::~StagingDialog() = default;

QAction *StagingDialog::action(const QString &caption) const { return m_toolBar->action(caption); }

QTableView *StagingDialog::view() const { return m_grid->view(); }

QAction *StagingDialog::addCommand(const QString &caption, const std::function<void()> &run)
{
    return m_toolBar->addCommand(caption, [this, run] {
        commitEditor();
        run();
        if (!m_closed)
            refresh();
    });
}

void StagingDialog::setDropDown(const QString &column, DropDown dropDown) { m_dropDowns.insert(column, std::move(dropDown)); }

void StagingDialog::setTypeDropDown(const QString &codeCaption, const QString &nameCaption, const QString &nextColumn)
{
    m_afterType = nextColumn;
    setDropDown(col::Type, [this, codeCaption, nameCaption] {
        QList<QStringList> rows;
        for (const LookupItem &t : m_logic.typeChoices())
            rows << QStringList{t.code, t.name};
        choosePaymentType(choose(QStringLiteral("Ödeme Türü"), {codeCaption, nameCaption}, rows));
    });
}

void StagingDialog::choosePaymentType(int row)
{
    const QList<LookupItem> &types = m_logic.typeChoices();
    if (row < 0 || row >= types.size() || m_model->currentGridRow() < 0)
        return;
    commitEditor();
    m_logic.choosePaymentType(types[row].code);
    focusColumn(m_afterType.isEmpty() ? col::Type : m_afterType);
}

void StagingDialog::distributeWith(db::Connection &conn, const std::function<int()> &stage)
{
    commitEditor();
    charges::debit::runInstalmentDialog(conn, m_logic.sessionPlan(), m_prompt, this);
    // "Kapat" leaves a plan of no instalments, which stages nothing.
    stage();
    refresh();
}

void StagingDialog::setColumnWidths(const QList<std::pair<QString, int>> &widths)
{
    for (const auto &[column, width] : widths)
        view()->setColumnWidth(m_model->columnOf(column), width);
}

void StagingDialog::finish(const QSize &size)
{
    shell::placeCentred(this, size);
    shell::EnterMovesFocus::install(this);
    refresh();
    view()->setFocus();
}

void StagingDialog::refresh(const QString &column) { m_cursor->refresh(column.isEmpty() ? -1 : m_model->columnOf(column)); }

void StagingDialog::focusColumn(const QString &column)
{
    refresh(column);
    view()->setFocus();
}

void StagingDialog::commitEditor() { charges::debit::commitGridEditor(view()); }

bool StagingDialog::openDropDown()
{
    const QModelIndex at = view()->currentIndex();
    if (!at.isValid())
        return false;
    const auto &columns = m_dropDowns;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        if (m_model->columnOf(it.key()) == at.column()) {
            commitEditor();
            it.value()();
            return true;
        }
    return false;
}

int StagingDialog::choose(const QString &title, const QStringList &headers, const QList<QStringList> &rows)
{
    QStandardItemModel model(int(rows.size()), int(headers.size()));
    model.setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < headers.size(); ++c)
            model.setItem(r, c, new QStandardItem(rows[r].value(c)));
    shell::LookupPopup popup(&model, this);
    popup.setWindowTitle(title);
    popup.view()->horizontalHeader()->setStretchLastSection(true);
    return popup.exec() == QDialog::Accepted ? popup.chosenRow() : -1;
}

bool StagingDialog::runSend(const std::function<SendResult(const SendProgress &)> &send)
{
    commitEditor();
    QProgressDialog progress(QStringLiteral("Satırlar yazılıyor..."), QStringLiteral("İptal"), 0, 100, this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    const SendProgress report = [&progress](qint64 done, qint64 total) {
        progress.setMaximum(int(std::min<qint64>(total, std::numeric_limits<int>::max())));
        progress.setValue(int(std::min<qint64>(done, progress.maximum())));
        progress.setLabelText(QStringLiteral("%1 / %2 satır yazıldı...").arg(done).arg(total));
        // A window-modal display hands the events on itself; the screen keeps painting.
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    SendResult result = SendResult::Failed;
    shell::runShowingErrors(m_prompt, [&] { result = send(report); });
    progress.close();
    if (result != SendResult::Sent)
        return false;
    m_closed = true;
    reject();
    return true;
}

bool StagingDialog::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    QTableView *grid = view();
    if (watched == grid->viewport() && type == QEvent::MouseButtonDblClick) {
        const QModelIndex at = grid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (at.isValid()) {
            grid->setCurrentIndex(at);
            if (openDropDown())
                return true;
        }
    }
    if (watched == grid && type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool dropDown = key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier);
        if (dropDown && openDropDown())
            return true;
        // Enter moves to the next cell, and from the last one to the next line's first.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && grid->currentIndex().isValid()) {
            charges::debit::moveToNextCell(grid);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void StagingDialog::reject()
{
    commitEditor();
    // Leaving drops a line not saved, as every record screen does.
    m_logic.discard();
    shell::runShowingErrors(m_prompt, [this] { closing(); });
    m_closed = true;
    QDialog::reject();
}

}  // namespace charges::bulk
