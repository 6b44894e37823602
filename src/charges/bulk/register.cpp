/*
 * Registers the three bulk screens under their captions. Each entry, when run, creates the logic,
 * loads its lines and then runs the dialog modally on top of it, so all objects live exactly as
 * long as the screen is open. Database errors that escape from any of these steps are shown
 * through the prompt.
 */
#include "register.h"

#include "bulkdebit.h"
#include "bulkdebitview.h"
#include "bulkpayment.h"
#include "bulkpaymentview.h"
#include "quickfee.h"
#include "quickfeereceipt.h"
#include "quickfeeview.h"

#include "reports/view/catalogpreview.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "shell/screens.h"

namespace charges::bulk {

namespace {

// Builds the logic on the screen's connection, reads its lines and runs the dialog; a database
// error is shown instead of a half-filled screen.
template <typename Logic, typename Dialog>
void addScreen(const QString &caption)
{
    shell::ScreenRegistry::instance().add(caption, [](shell::ScreenContext &ctx, const shell::Command &) {
        try {
            // The logic is declared before the dialog because the dialog keeps a reference to it;
            // being destroyed in reverse order, the dialog goes first.
            Logic logic(ctx.conn, ctx.session, ctx.prompt);
            logic.load();
            Dialog dialog(logic, ctx.conn, ctx.prompt, ctx.parent);
            dialog.exec();
        } catch (const db::DbError &e) {
            ctx.prompt.error(e.message());
        }
    });
}

}  // namespace

void registerScreens()
{
    addScreen<BulkDebitLogic, BulkDebitDialog>(BulkDebitLogic::caption());
    addScreen<BulkPaymentLogic, BulkPaymentDialog>(BulkPaymentLogic::caption());
    // Written out instead of using addScreen(), because this dialog's constructor takes a print
    // callback and no connection.
    shell::ScreenRegistry::instance().add(QuickFeeLogic::caption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        try {
            QuickFeeLogic logic(ctx.conn, ctx.session, ctx.prompt);
            logic.load();
            // The context is captured by reference, which holds because the callback is used by a
            // dialog that ends within this function. The owner is copied, and its workstation
            // limits the receipt to this screen's own lines.
            const auto print = [&ctx, owner = logic.owner()](qint64 student, QWidget *parent) {
                registerReports();  // a no-op once the program registered its reports
                reports::Filters filters;
                filters.set(ReceiptStudentFilter, QString::number(student));
                filters.set(ReceiptWorkstationFilter, owner.workstation);
                reports::previewCatalogueReport(ctx, QuickFeeReceiptReport, filters, {NoQuickFeeReceiptMessage}, parent);
            };
            QuickFeeDialog dialog(logic, ctx.prompt, print, ctx.parent);
            dialog.exec();
        } catch (const db::DbError &e) {
            ctx.prompt.error(e.message());
        }
    });
}

}  // namespace charges::bulk
