/*
 * Registers the account reports, then the screen's command. The command opens the logic before the
 * dialog is built, so an open that returns false shows no window, and a database error is told
 * through the prompt.
 */
#include "register.h"

#include "accountview.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "shell/screens.h"

namespace accrual::account {

void registerScreens()
{
    registerReports();
    shell::ScreenRegistry::instance().add(accountScreen(), [](shell::ScreenContext &ctx, const shell::Command &) {
        try {
            AccountLogic logic(ctx.conn, ctx.session, ctx.prompt);
            if (!logic.open())
                return;
            AccountDialog dialog(logic, ctx, ctx.parent);
            dialog.exec();
        } catch (const db::DbError &e) {
            ctx.prompt.error(e.message());
        }
    });
}

}  // namespace accrual::account
