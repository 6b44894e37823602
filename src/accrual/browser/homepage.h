// The main window's home page for the active school: what the day's summary says, line by line,
// and which screen each line opens.
#pragma once

#include "ledger/summary.h"
#include "shell/homepage.h"

namespace accrual::browser {

// The lines of `summary` read on `today`.
QList<shell::HomeLine> homePageLines(const ledger::SchoolSummary &summary, const QDate &today);

// The home page's first section: the summary of the session's school today. Throws db::DbError.
QList<shell::HomeLine> readDaySummary(db::Connection &conn, const session::Session &session);

}  // namespace accrual::browser
