// The home page in the main window's centre: the lines of the home page source, read again when
// asked, a double click (or Enter) on a line running its command as the menu does.
#pragma once

#include "homepage.h"

#include <QListWidget>

namespace shell {

struct ScreenContext;

class HomeView : public QListWidget {
    Q_OBJECT
public:
    explicit HomeView(ScreenContext &context, QWidget *parent = nullptr);
    // Reads the lines now; a database error is shown as one line, never as a box over the window.
    void refresh();
    // Reads them once the window has been drawn, so the window never waits for them.
    void refreshLater();
    const QList<HomeLine> &lines() const { return m_lines; }

signals:
    // A line's command, with the line's hand-overs, to be run as the menu runs it.
    void commandChosen(const shell::Command &command);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(QListWidgetItem *item);
    ScreenContext &m_context;
    QList<HomeLine> m_lines;
    bool m_pending = false;
};

}  // namespace shell
