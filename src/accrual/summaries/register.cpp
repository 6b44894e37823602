#include "register.h"

#include "summaryviews.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "shell/screens.h"

namespace accrual::summaries {

void registerScreens()
{
    // Every report mode opens the same screen; the mode comes in through the session.
    shell::ScreenRegistry::instance().add(reportScreen(), [](shell::ScreenContext &ctx, const shell::Command &) {
        try {
            SummaryDialog dialog(ctx);
            dialog.exec();
        } catch (const db::DbError &e) {
            ctx.prompt.error(e.message());
        }
    });
    shell::ScreenRegistry::instance().add(receiptScreen(), [](shell::ScreenContext &ctx, const shell::Command &) {
        AccrualReceiptDialog dialog(ctx);
        dialog.exec();
    });
}

}  // namespace accrual::summaries
