/*
 * Builds a dialog in stages around a tool bar and a grid of filters. The constructor makes the bar
 * and the tab with an empty grid, a derived dialog then adds its commands and filter rows, and
 * finish() comes last, since it stretches the row after those already there and sizes the window.
 * Commands run through one wrapper that shows database errors in the context's prompt. The context
 * is held by reference, so it must outlive the dialog.
 */
#include "bookdialog.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "shell/focus.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace books::journals {

BookDialog::BookDialog(shell::ScreenContext &context, const QString &title, const QString &objectName,
                       const QString &tabCaption)
    : QDialog(context.parent), m_context(context)
{
    setObjectName(objectName);
    setWindowTitle(title);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_tabs = new QTabWidget(this);
    m_page = new QWidget(m_tabs);
    m_tabs->addTab(m_page, tabCaption);
    m_grid = new QGridLayout(m_page);
}

// Compares captions exactly. The bar's own actions are searched before the menus, so a bar command
// wins over a menu item with the same caption.
QAction *BookDialog::command(const QString &caption) const
{
    for (QAction *a : m_toolBar->actions())
        if (a->text() == caption)
            return a;
    for (QAction *a : m_toolBar->actions())
        if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(a)); button && button->menu())
            for (QAction *item : button->menu()->actions())
                if (item->text() == caption)
                    return item;
    return nullptr;
}

namespace {

// Only db::DbError is turned into a message. `run` has to deal with other exceptions itself,
// because Qt does not support exceptions leaving a slot.
void runShowingErrors(session::Prompt &prompt, const std::function<void()> &run)
{
    try {
        run();
    } catch (const db::DbError &e) {
        prompt.error(e.message());
    }
}

}  // namespace

QAction *BookDialog::addCommand(const QString &caption, const std::function<void()> &run)
{
    QAction *a = m_toolBar->addAction(caption);
    // The lambda copies `run`, so the caller may pass a temporary.
    connect(a, &QAction::triggered, this, [this, run] { runShowingErrors(m_context.prompt, run); });
    return a;
}

QToolButton *BookDialog::addMenu(const QString &caption, const QList<std::pair<QString, std::function<void()>>> &commands)
{
    auto *button = new QToolButton(m_toolBar);
    button->setText(caption);
    button->setPopupMode(QToolButton::InstantPopup);
    // QToolButton::setMenu() takes no ownership, so the button is made the menu's parent and
    // deletes it.
    auto *menu = new QMenu(button);
    for (const auto &[text, run] : commands) {
        QAction *a = menu->addAction(text);
        connect(a, &QAction::triggered, this, [this, run] { runShowingErrors(m_context.prompt, run); });
    }
    button->setMenu(menu);
    m_toolBar->addWidget(button);
    return button;
}

void BookDialog::addExit(const QString &caption)
{
    QAction *a = m_toolBar->addAction(caption);
    connect(a, &QAction::triggered, this, &QDialog::reject);
}

// `dates` must have room for two pointers. The editors belong to the page, so the caller does not
// delete them.
void BookDialog::addDateRow(int row, const QString &caption, shell::NullableDateEdit *dates[2])
{
    m_grid->addWidget(new QLabel(caption, m_page), row, 0);
    auto *pair = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        dates[i] = new shell::NullableDateEdit(m_page);
        dates[i]->setPrompt(&m_context.prompt);
        dates[i]->setObjectName(i == 0 ? QStringLiteral("ilkTarih") : QStringLiteral("sonTarih"));
        pair->addWidget(dates[i]);
    }
    pair->addStretch();
    m_grid->addLayout(pair, row, 1);
}

void BookDialog::finish(QWidget *below, const QSize &size)
{
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(m_toolBar);
    // Without a widget below, the tabs take the spare height; with one, that widget takes it.
    layout->addWidget(m_tabs, below ? 0 : 1);
    if (below)
        layout->addWidget(below, 1);
    // rowCount() is the index of the first unused row: with filters on rows 0 to 2 the stretch
    // goes to row 3, which keeps the filters together at the top.
    m_grid->setRowStretch(m_grid->rowCount(), 1);
    shell::EnterMovesFocus::install(this);
    shell::placeCentred(this, size);
}

bool BookDialog::editorsAccept() { return shell::checkedEditsAccept(this); }

}  // namespace books::journals
