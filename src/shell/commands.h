// The main window's commands as data: caption, menu place, screen, hand-overs and permission flag.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace session {
class Session;
}

namespace shell {

struct Handover {
    QString field;  // a session field's name
    QString value;
};

struct Command {
    QString menu;      // top-level menu caption
    QString submenu;   // sub-menu caption under "Raporlar{Dökümler}", or empty
    QString caption;
    QString screen;    // caption of the screen it opens; empty for videos and "Çıkış"
    QList<Handover> handovers;
    QString flag;      // PERSONEL column tested, or empty
    QString video;     // tutorial file name for the video menu
    bool todayDates = false;  // the cash book opened with both date boxes on today
};

const QList<Command> &commandTable();
// The top-level menus in menu-bar order (the command "Çıkış" comes last on its own).
QStringList menuOrder();

struct PaneGroup {
    int pane;  // 1 or 2
    QString group;
    QStringList captions;
};
const QList<PaneGroup> &paneGroups();

// First command with that caption, or nullptr.
const Command *findCommand(const QString &caption);

// Writes the command's hand-overs into the session.
void applyHandovers(const Command &command, session::Session &session);

}  // namespace shell
