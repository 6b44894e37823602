// The main window: menus and navigation panes over the command table, title line and picture.
#pragma once

#include "mainlogic.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;

namespace session {
class Settings;
}

namespace shell {

struct ScreenContext;
class HomeView;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(ScreenContext &context, QWidget *parent = nullptr);

    MainLogic &logic() { return m_logic; }
    // The menu action of a command caption (the first one of that caption).
    QAction *commandAction(const QString &caption) const { return m_actions.value(caption); }
    QString titleText() const;
    // Whether showing the window runs the school start-up steps (off for a rendered picture).
    void setRunStartSteps(bool run) { m_started = !run; }
    // Runs a command as its menu item or pane item does.
    void runCommand(const Command &command);

protected:
    void showEvent(QShowEvent *event) override;
    // Commits what is pending before the window goes; a failed commit is shown (see MainLogic).
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildPanes();
    void refreshTitle();
    bool isAvailable(const Command &command) const;
    void openVideo(const QString &file);

    ScreenContext &m_context;
    MainLogic m_logic;
    QLabel *m_title;
    QLabel *m_picture;
    HomeView *m_home;
    QHash<QString, QAction *> m_actions;
    bool m_started = false;
};

}  // namespace shell
