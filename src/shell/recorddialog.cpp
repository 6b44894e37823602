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

RecordDialog::RecordDialog(RecordLogic &logic, const RecordCaptions &captions, QList<RecordListModel::Column> columns,
                           QWidget *parent)
    : QDialog(parent),
      m_logic(logic),
      m_binder(logic),
      m_toolBar(new RecordToolBar(logic, m_binder, captions, this)),
      m_model(new RecordListModel(logic, std::move(columns), this)),
      m_grid(new QTableView(this))
{
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    connect(m_toolBar, &RecordToolBar::exitRequested, this, &QDialog::reject);
    connect(m_toolBar, &RecordToolBar::moved, this, &RecordDialog::showCurrent);
    connect(m_toolBar->action(captions.newRecord), &QAction::triggered, this, [this] {
        if (m_first)
            m_first->setFocus();
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_syncing || !current.isValid() || (current.row() == m_logic.currentIndex() && !m_logic.isEditing()))
                    return;
                // A failed post keeps the edited row; showCurrent() puts the grid back on it.
                run([&] { m_logic.moveTo(current.row()); });
            });
}

void RecordDialog::build(const QString &tabCaption, QWidget *editors, QWidget *first, const QSize &size)
{
    m_first = first;
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(editors);
    pageLayout->addWidget(m_grid, 1);
    tabs->addTab(page, tabCaption);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(tabs, 1);
    placeCentred(this, size);
    EnterMovesFocus::install(this);
    showCurrent();
    if (first)
        first->setFocus();
}

void RecordDialog::hideColumn(const QString &column) { m_grid->setColumnHidden(m_model->columnOf(column), true); }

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
    m_model->refresh();
    selectCurrentRow(m_grid, m_logic);
    m_syncing = false;
}

}  // namespace shell
