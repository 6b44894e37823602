// The browsers' lists in the report catalogue: three of the accrual browser, six of the status
// screen and the yearly status book.
#include "browser.h"
#include "listprint.h"
#include "statusbrowser.h"

namespace accrual::browser {

// The screens call this before each preview, so it has to bear being repeated.
void registerReports()
{
    auto &catalogue = reports::ReportCatalogue::instance();
    // The first caller gets the claim; later calls leave here, so no report is added twice.
    if (!catalogue.claim(QStringLiteral("accrual/browser")))
        return;
    const QString statements = QStringLiteral("tahakkuk");
    // The builders run long after this loop has ended, so they capture the report and the data
    // set's name by value.
    for (const BrowserReport which : {BrowserReport::List, BrowserReport::English, BrowserReport::ByUser})
        catalogue.add({reportName(which), reportTitle(which), reportName(which), {QStringLiteral("okul"), statements},
                       browserFilters(), [which, statements](const reports::BuildContext &ctx, const reports::Filters &f) {
                           QString error;
                           // The select is made anew from the filters at each build, by the same
                           // conversions the screen uses, so equal filters give the same list from
                           // either side.
                           const auto select = ledger::statementSearch(searchOf(f), sortOf(f), &error);
                           return buildSearchList(ctx, reportName(which), statements, select, error);
                       }});
    const QString status = QStringLiteral("durum");
    // Unlike the accrual lists, the filters offered and the select both depend on which report is
    // asked for.
    for (const StatusReport which : {StatusReport::List, StatusReport::English, StatusReport::Debtors,
                                     StatusReport::Enforcement, StatusReport::Sued, StatusReport::Warned})
        catalogue.add({reportName(which), reportTitle(which), reportName(which), {QStringLiteral("okul"), status},
                       statusFilters(which), [which, status](const reports::BuildContext &ctx, const reports::Filters &f) {
                           QString error;
                           const auto select = reportSelect(which, f, &error);
                           return buildSearchList(ctx, reportName(which), status, select, error);
                       }});
    // The yearly book uses the same data set name as the status lists, but has its own filters and
    // select.
    catalogue.add({yearlyReportName(), yearlyReportTitle(), yearlyReportName(), {QStringLiteral("okul"), status},
                   yearlyFilters(), [status](const reports::BuildContext &ctx, const reports::Filters &f) {
                       QString error;
                       const auto select = yearlySelect(f, &error);
                       return buildSearchList(ctx, yearlyReportName(), status, select, error);
                   }});
}

}  // namespace accrual::browser
