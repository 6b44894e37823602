#include "register.h"

#include "generalentryview.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/screens.h"

namespace books::expenses {

namespace {

void openEntry(shell::ScreenContext &ctx, GeneralKind kind)
{
    try {
        GeneralEntryLogic logic(ctx.conn, ctx.session, ctx.prompt, kind);
        logic.load();
        GeneralEntryDialog dialog(ctx, logic);
        dialog.exec();
    } catch (const db::DbError &e) {
        // A screen that cannot read its rows says why instead of opening half-filled.
        ctx.prompt.error(e.message());
    }
}

}  // namespace

void registerScreens()
{
    auto &registry = shell::ScreenRegistry::instance();
    registry.add(expenseScreen(), [](shell::ScreenContext &ctx, const shell::Command &) { openEntry(ctx, GeneralKind::Expense); });
    registry.add(incomeScreen(), [](shell::ScreenContext &ctx, const shell::Command &) { openEntry(ctx, GeneralKind::Income); });
}

}  // namespace books::expenses
