/*
 * Keeps the home page's sections in one map by order number, reads them one after another and
 * turns a line into a command ready to run.
 */
#include "homepage.h"

#include <QMap>

namespace shell {

namespace {

QMap<int, HomePageSource> &sections()
{
    static QMap<int, HomePageSource> s;
    return s;
}

}  // namespace

// An order number already taken gets the new source in place of the old one.
void addHomePageSection(int order, HomePageSource source) { sections().insert(order, std::move(source)); }

bool hasHomePage() { return !sections().isEmpty(); }

QList<HomeLine> readHomePage(db::Connection &conn, const session::Session &session, const session::Settings &settings)
{
    QList<HomeLine> out;
    for (const HomePageSource &section : std::as_const(sections()))
        out += section(conn, session, settings);
    return out;
}

std::optional<Command> homeLineCommand(const HomeLine &line)
{
    if (line.command.isEmpty())
        return std::nullopt;
    const Command *c = findCommand(line.command);
    if (!c)
        return std::nullopt;
    Command out = *c;
    // Added to a copy, so the table's own command keeps its hand-overs unchanged for the next
    // opening.
    out.handovers += line.handovers;
    out.todayDates = out.todayDates || line.todayDates;
    return out;
}

}  // namespace shell
