#include "homepage.h"

namespace shell {

namespace {

HomePageSource &source()
{
    static HomePageSource s;
    return s;
}

}  // namespace

void setHomePageSource(HomePageSource s) { source() = std::move(s); }

const HomePageSource &homePageSource() { return source(); }

std::optional<Command> homeLineCommand(const HomeLine &line)
{
    if (line.command.isEmpty())
        return std::nullopt;
    const Command *c = findCommand(line.command);
    if (!c)
        return std::nullopt;
    Command out = *c;
    out.handovers += line.handovers;
    out.todayDates = out.todayDates || line.todayDates;
    return out;
}

}  // namespace shell
