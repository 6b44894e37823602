/*
 * Builds the window around the command table: menus, two side panes and the home page all lead to
 * runCommand(). From there a command goes to MainLogic, which calls back through the opener set in
 * the constructor, and the screen registry opens the screen. Afterwards the title is redrawn from
 * what MainLogic holds and the home page is asked to read its lines again. The first show event
 * runs the start-up steps, and closing the window depends on the last commit.
 */
#include "mainwindow.h"

#include "homeview.h"
#include "loginview.h"
#include "screens.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "session/settings.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QHBoxLayout>
#include <QToolBox>
#include <QUrl>
#include <QVBoxLayout>

namespace shell {

MainWindow::MainWindow(ScreenContext &context, QWidget *parent)
    : QMainWindow(parent),
      m_context(context),
      m_logic(context.conn, context.session, context.prompt),
      m_title(new QLabel(this)),
      m_picture(new QLabel(this)),
      m_home(new HomeView(context, this))
{
    setObjectName(QStringLiteral("frmana"));
    setWindowTitle(applicationTitle());
    // A new context is made for each opening: the same connection, session, settings and prompt,
    // but with this window as the last member. The opener must be set before the window is first
    // shown, as the start-up steps use it.
    m_logic.setOpener([this](const QString &screen, const Command &command) {
        ScreenContext ctx{m_context.conn, m_context.session, m_context.settings, m_context.prompt, this};
        return ScreenRegistry::instance().open(screen, ctx, command);
    });

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    QFont big = m_title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_title->setFont(big);
    m_title->setAlignment(Qt::AlignCenter);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(320, 240);
    layout->addWidget(m_title);
    // The school's day at a glance beside its picture.
    auto *centre = new QHBoxLayout;
    centre->addWidget(m_picture, 1);
    centre->addWidget(m_home);
    layout->addLayout(centre, 1);
    connect(m_home, &HomeView::commandChosen, this, [this](const Command &command) { runCommand(command); });
    setCentralWidget(central);

    buildMenus();
    buildPanes();
    refreshTitle();
}

bool MainWindow::isAvailable(const Command &c) const
{
    // Tutorial videos and the exit command have no screen in the registry, so they would be greyed
    // out if they were looked up there.
    if (!c.video.isEmpty() || c.caption == QStringLiteral("Çıkış"))
        return true;
    return ScreenRegistry::instance().has(c.screen);
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("Ana Menü"));
    QHash<QString, QMenu *> menus;
    for (const QString &name : menuOrder())
        menus.insert(name, bar->addMenu(name));
    QHash<QString, QMenu *> submenus;
    for (const Command &c : commandTable()) {
        QAction *action = nullptr;
        // The exit entry has itself as its menu, so it becomes an action on the bar itself, and it
        // closes the window instead of running as a command. closeEvent() then still gets its say.
        if (c.caption == QStringLiteral("Çıkış") && c.menu == c.caption) {
            action = bar->addAction(c.caption);
            connect(action, &QAction::triggered, this, &QMainWindow::close);
            m_actions.insert(c.caption, action);
            continue;
        }
        // A table entry's menu must be one of menuOrder(); for another name this is null and the
        // calls below would go through a null pointer.
        QMenu *menu = menus.value(c.menu);
        if (!c.submenu.isEmpty()) {
            // The key holds both names, so submenus of the same name under two menus stay apart.
            // The submenu is made at its first command and reused for the later ones.
            const QString key = c.menu + QLatin1Char('/') + c.submenu;
            if (!submenus.contains(key))
                submenus.insert(key, menu->addMenu(c.submenu));
            menu = submenus.value(key);
        }
        action = menu->addAction(c.caption);
        action->setEnabled(isAvailable(c));
        if (!action->isEnabled())
            action->setToolTip(QStringLiteral("Bu ekran henüz hazır değil."));
        // The connection keeps a pointer to the table's entry, so the table must stay unchanged in
        // memory for as long as the window lives.
        const Command *command = &c;
        connect(action, &QAction::triggered, this, [this, command] { runCommand(*command); });
        // A caption may stand in several menus; the first action is kept for commandAction(),
        // though each of them works.
        if (!m_actions.contains(c.caption))
            m_actions.insert(c.caption, action);
    }
    // A QMenu does not show its actions' tooltips by default, so the reason for a greyed-out
    // command would stay hidden.
    for (QMenu *m : std::as_const(menus))
        m->setToolTipsVisible(true);
}

namespace {

// A pane's commands: one click or Enter runs one (a double click was needed), and never twice
// on a style that activates items on a single click.
class CommandList : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Must be set before the list is used, as calling an empty std::function throws; buildPanes()
    // sets it while building each list.
    std::function<void(QListWidgetItem *)> choose;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
            choose(currentItem());
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

}  // namespace

void MainWindow::buildPanes()
{
    QToolBox *panes[2] = {new QToolBox(this), new QToolBox(this)};
    for (const PaneGroup &g : paneGroups()) {
        // Panes are numbered from 1 in the table and from 0 here: pane 1 is panes[0] and docks on
        // the left, pane 2 is panes[1] on the right. Any other number would index outside the
        // array.
        auto *list = new CommandList(panes[g.pane - 1]);
        for (const QString &caption : g.captions) {
            auto *item = new QListWidgetItem(caption, list);
            const Command *c = findCommand(caption);
            if (!c || !isAvailable(*c))
                item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        }
        list->choose = [this](QListWidgetItem *item) {
            // Mouse and keyboard both end here, so the enabled flag is tested again: Enter acts on
            // the current item without looking at its flags. The command is found by the item's
            // text, which must therefore stay the exact caption.
            if (const Command *c = findCommand(item->text()); c && (item->flags() & Qt::ItemIsEnabled))
                runCommand(*c);
        };
        connect(list, &QListWidget::itemClicked, this, [list](QListWidgetItem *item) { list->choose(item); });
        panes[g.pane - 1]->addItem(list, g.group);
    }
    for (int i = 0; i < 2; ++i) {
        auto *dock = new QDockWidget(this);
        dock->setObjectName(QStringLiteral("pane%1").arg(i + 1));
        dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
        // An empty widget in place of the title bar hides it; the panes can be neither moved,
        // floated nor closed.
        dock->setTitleBarWidget(new QWidget(dock));
        dock->setWidget(panes[i]);
        addDockWidget(i == 0 ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, dock);
    }
}

void MainWindow::runCommand(const Command &command)
{
    // A video opens outside the program and changes no data, so the title and the home page are
    // left alone.
    if (!command.video.isEmpty()) {
        openVideo(command.video);
        return;
    }
    try {
        m_logic.run(command);
    } catch (const db::DbError &e) {
        // Catches what MainLogic::run() does not show itself, such as an error while the school is
        // read again after a change. The refresh below follows in either case.
        m_context.prompt.error(e.message());
    }
    refreshTitle();
    m_home->refreshLater();
}

void MainWindow::openVideo(const QString &file)
{
    const QString path = QDir(m_context.settings.tutorialFolder()).filePath(file);
    if (!QFileInfo::exists(path)) {
        m_context.prompt.warning(QStringLiteral("Video dosyası bulunamadı: %1").arg(path));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString MainWindow::titleText() const { return m_title->text(); }

void MainWindow::refreshTitle()
{
    m_title->setText(m_logic.titleLine());
    QPixmap picture;
    if (!m_logic.schoolPicture().isEmpty())
        picture.loadFromData(m_logic.schoolPicture());
    // Fitted to the label's size at this moment with its proportions kept: a 400 x 400 picture in
    // a 320 x 240 label becomes 240 x 240. Missing or unreadable data gives an empty pixmap, which
    // clears the previous school's picture.
    m_picture->setPixmap(picture.isNull() ? QPixmap()
                                          : picture.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The window may stay, so the user can answer No after a failed commit; ignoring the event
    // then keeps it open with the work still pending.
    if (!m_logic.commitAtClose(true)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Also covers later shows, which return just below without running the start-up steps.
    m_home->refreshLater();
    if (m_started)
        return;
    // Set before the steps, so a show event arriving while the first screen is open does not start
    // them again.
    m_started = true;
    try {
        m_logic.start();
    } catch (const db::DbError &e) {
        m_context.prompt.error(e.message());
    }
    refreshTitle();
    // Asked again because the first screen may have run an event loop in which the earlier request
    // was already served, before the school was chosen.
    m_home->refreshLater();
}

}  // namespace shell
