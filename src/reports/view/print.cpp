/*
 * Prints a laid-out report by setting up the printer and turning its page range into the indexes
 * that paintPages takes.
 */
#include "print.h"

#include "reports/document.h"

#include <QPrinter>

namespace reports {

ExportResult printDocument(Document &doc, QPrinter &printer)
{
    printer.setFullPage(true);
    if (printer.docName().isEmpty())
        printer.setDocName(doc.reportTemplate().title);
    // QPrinter counts pages from 1 and gives 0 for no range: 2 to 4 becomes 1 to 3.
    const int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int last = printer.toPage() > 0 ? printer.toPage() - 1 : -1;
    ExportResult r = paintPages(doc, printer, printer.printerName(), first, last);
    if (r.written())
        r.files = {printer.outputFileName()};
    return r;
}

}  // namespace reports
