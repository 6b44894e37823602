// What the main window does without its widgets: school start-up steps, title, permissions, commands.
#pragma once

#include "commands.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace db {
class Connection;
}
namespace session {
class Prompt;
class Session;
}

namespace shell {

QString permissionDeniedMessage();

// Administrators pass; otherwise the flag must hold exactly "True" in the user's row.
bool isPermitted(const session::Session &s, const QVariantMap &userRow, const QString &flag);

class MainLogic {
public:
    // Opens a screen by its caption; returns false when that screen is not built (yet).
    using Opener = std::function<bool(const QString &screen, const Command &command)>;

    MainLogic(db::Connection &conn, session::Session &s, session::Prompt &prompt);

    void setOpener(Opener opener) { m_opener = std::move(opener); }

    // Steps run when the window is first shown: the screen to show first (school selection when
    // a school exists, else the school definition), then the school's title and picture.
    QString firstScreen();
    void start();
    // Read again after the active school (and with it the connected file) changed.
    void refreshSchool();

    // " - " and the school's name; a note follows while the program works on the local file
    // because the server could not be reached.
    QString titleLine() const;
    static QString localFileNote();

    // The last commit when the program ends. A failure is never dropped in silence: with
    // `mayStay` the user is asked whether to end anyway (No keeps the work pending, to retry);
    // without it the failure is shown and the work rolled back. True when the program may end.
    bool commitAtClose(bool mayStay);
    QByteArray schoolPicture() const { return m_schoolPicture; }
    // The logged-in user's row as the login read it from the main file.
    const QVariantMap &userRow() const;

    // Runs a command: the permission test, the hand-overs, then the screen. False when refused.
    bool run(const Command &command);

private:
    db::Connection &m_conn;
    session::Session &m_session;
    session::Prompt &m_prompt;
    Opener m_opener;
    QString m_schoolName;
    QByteArray m_schoolPicture;
};

}  // namespace shell
