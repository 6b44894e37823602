// The one way the browsers' lists are built: the template, the school's heading, and the rows of
// a search select in its order as the list's dataset.
#pragma once

#include "ledger/statements.h"
#include "reports/catalogue.h"

#include <optional>

namespace accrual::browser {

// Fails with `error` when there is no select (a field that cannot be read).
reports::BuildResult buildSearchList(const reports::BuildContext &ctx, const QString &templateName, const QString &dataset,
                                     const std::optional<ledger::StatementSelect> &select, const QString &error);

}  // namespace accrual::browser
