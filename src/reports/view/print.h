// Printing a laid-out report on a printer. It lives with the views because QPrinter's library
// brings the widget libraries with it; the report engine itself paints on any paged device.
#pragma once

#include "reports/export.h"

class QPrinter;

namespace reports {

// Prints every page (or the printer's from/to range) on the printer's paper at true size.
ExportResult printDocument(Document &doc, QPrinter &printer);

}  // namespace reports
