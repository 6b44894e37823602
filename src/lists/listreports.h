// The student lists in the report catalogue: one entry per list mode, with the filter screen's
// captions as its filters.
#pragma once

#include "studentlists.h"

#include "reports/catalogue.h"

namespace lists {

void registerReports();

// The screen's filter boxes as the catalogue filters of list `mode` (without the order the
// blood-group list ignores), and back.
reports::Filters catalogueFilters(int mode, const ListFilters &filters);
ListFilters listFilters(const reports::Filters &filters);

// The list of `mode` with its rows, built from the filter values; used by the screen through
// the catalogue.
reports::BuildResult buildListReport(const reports::BuildContext &context, int mode, const ListFilters &filters);

}  // namespace lists
