// The main window's home page as data: the lines a subsystem reads for the active school, each
// opening a command of the command table on a double click. The window shows them beside the
// school's picture; what they say comes from whichever subsystem sets the source.
#pragma once

#include "commands.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}
namespace session {
class Session;
class Settings;
}

namespace shell {

struct HomeLine {
    HomeLine() = default;
    explicit HomeLine(QString line, bool isHeading = false) : text(std::move(line)), heading(isHeading) {}
    QString text;
    bool heading = false;       // a group's caption
    QString command;            // the command table's caption a double click runs; empty: none
    QList<Handover> handovers;  // added to the command's own for this opening
    bool todayDates = false;    // the screen opened on today's dates
};

// Reads one section's lines for the session's school. Throws db::DbError.
using HomePageSource =
    std::function<QList<HomeLine>(db::Connection &, const session::Session &, const session::Settings &)>;

// A section of the page, placed by `order` (the day's summary 10, the last backup 20).
void addHomePageSection(int order, HomePageSource source);
// False until a subsystem adds a section; the window then shows the picture alone.
bool hasHomePage();
// Every section's lines in order. Throws db::DbError.
QList<HomeLine> readHomePage(db::Connection &conn, const session::Session &session, const session::Settings &settings);

// The command a line opens: the table's command of that caption with the line's hand-overs
// added. Nothing when the line opens nothing or the table has no such command.
std::optional<Command> homeLineCommand(const HomeLine &line);

}  // namespace shell
