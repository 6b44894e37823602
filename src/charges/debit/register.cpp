#include "register.h"

#include "debitentry.h"
#include "debitentryview.h"
#include "instalmentdialog.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/screens.h"

namespace charges::debit {

namespace {

// The debit reports print through the report engine once it is part of the program; until
// then their commands are shown disabled.
DebitPrinting printing(shell::ScreenContext &)
{
    return {};
}

}  // namespace

void registerScreens()
{
    shell::ScreenRegistry::instance().add(DebitEntryDialog::caption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        try {
            DebitEntryLogic logic(ctx.conn, ctx.session, ctx.prompt);
            if (!logic.load())
                return;
            DebitEntryDialog dialog(logic, ctx.conn, ctx.session, ctx.prompt, printing(ctx), ctx.parent);
            dialog.exec();
        } catch (const db::DbError &e) {
            ctx.prompt.error(e.message());
        }
    });
    // Other screens may open the dialog by its caption and read the plan from the session.
    shell::ScreenRegistry::instance().add(InstalmentDialog::caption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        runInstalmentDialog(ctx.conn, ctx.session.Plan, ctx.prompt, ctx.parent);
    });
}

}  // namespace charges::debit
