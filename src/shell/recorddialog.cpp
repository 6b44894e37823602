#include "recorddialog.h"

#include "focus.h"
#include "recordlogic.h"
#include "widgets.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <utility>
#include <QVBoxLayout>

namespace shell {

void selectCurrentRow(QTableView *grid, const RecordLogic &logic)
{
    // A row being added is not in the list yet.
    if (logic.state() == RecordLogic::State::Insert || logic.currentIndex() < 0) {
        grid->clearSelection();
        grid->setCurrentIndex({});
    } else {
        const QModelIndex at = grid->model()->index(logic.currentIndex(), 0);
        grid->setCurrentIndex(at);
        grid->scrollTo(at);
    }
}

RecordDialog::RecordDialog(RecordLogic &logic, const RecordCaptions &captions, QWidget *parent)
    : QDialog(parent), m_logic(logic), m_binder(logic), m_toolBar(new RecordToolBar(logic, m_binder, captions, this))
{
    connect(m_toolBar, &RecordToolBar::exitRequested, this, &QDialog::reject);
    connect(m_toolBar, &RecordToolBar::moved, this, &RecordDialog::showCurrent);
    connect(m_toolBar->action(captions.newRecord), &QAction::triggered, this, [this] {
        if (m_first)
            m_first->setFocus();
    });
}

RecordDialog::RecordDialog(RecordLogic &logic, const RecordCaptions &captions, QList<RecordListModel::Column> columns,
                           QWidget *parent)
    : RecordDialog(logic, captions, parent)
{
    m_model = new RecordListModel(logic, std::move(columns), this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The row being added, last in an editable grid, is no row of the logic yet.
                if (m_syncing || !current.isValid() || current.row() >= m_logic.rowCount() ||
                    (current.row() == m_logic.currentIndex() && !m_logic.isEditing()))
                    return;
                // Leaving the row posts it: not with the value a box showed before a text it
                // refuses (an impossible date), which stays in its box to be mended.
                if (!checkedEditsAccept(this)) {
                    QMetaObject::invokeMethod(this, [this] { syncGrid(); }, Qt::QueuedConnection);
                    return;
                }
                // A failed post keeps the edited row; showCurrent() puts the grid back on it.
                const int row = current.row();
                if (m_grid->editTriggers() == QAbstractItemView::NoEditTriggers) {
                    run([&] { m_logic.moveTo(row); });
                    return;
                }
                // An editable grid is still moving its cell cursor: it is put on the row afterwards.
                runShowingErrors(m_logic.prompt(), [&] { m_logic.moveTo(row); });
                QMetaObject::invokeMethod(this, [this] { showCurrent(); }, Qt::QueuedConnection);
            });
}

void RecordDialog::build(const QString &tabCaption, QWidget *editors, QWidget *first, const QSize &size)
{
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(editors);
    // A card without a grid keeps its editors at the top.
    if (m_grid)
        pageLayout->addWidget(m_grid, 1);
    else
        pageLayout->addStretch(1);
    tabs->addTab(page, tabCaption);
    build(tabs, first, size);
}

void RecordDialog::build(QWidget *body, QWidget *first, const QSize &size)
{
    m_first = first;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(body, 1);
    placeCentred(this, size);
    EnterMovesFocus::install(this);
    showCurrent();
    if (first)
        first->setFocus();
}

void RecordDialog::hideColumn(const QString &column)
{
    if (m_grid)
        m_grid->setColumnHidden(m_model->columnOf(column), true);
}

QLineEdit *RecordDialog::textEditor(int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}

QLineEdit *RecordDialog::idEditor(int width, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(width);
    return e;
}

bool RecordDialog::run(const std::function<void()> &command)
{
    const bool ok = runShowingErrors(m_logic.prompt(), command);
    showCurrent();
    return ok;
}

void RecordDialog::showCurrent()
{
    m_syncing = true;
    m_binder.load();
    if (m_grid)
        m_model->refresh();
    syncGrid();
    m_syncing = false;
    currentShown();
}

void RecordDialog::syncGrid()
{
    if (!m_grid)
        return;
    const bool syncing = std::exchange(m_syncing, true);
    if (m_grid->editTriggers() == QAbstractItemView::NoEditTriggers) {
        selectCurrentRow(m_grid, m_logic);
    } else if (const int row = m_model->currentRow(); row >= 0) {
        // An editable grid shows the row being added as its last row, and keeps its cursor there.
        const QModelIndex at = m_model->index(row, 0);
        m_grid->setCurrentIndex(at);
        m_grid->scrollTo(at);
    }
    m_syncing = syncing;
}

}  // namespace shell
