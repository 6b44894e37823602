/*
 * Connects the screen names of general income and expenses to functions that open the dialogs.
 * registerScreens() fills the registry; when a screen is opened, its handler passes on the kind,
 * and the opener builds the logic, reads the data and runs the dialog until it closes.
 */
#include "register.h"

#include "generalentryview.h"
#include "generalreportsview.h"
#include "groupsview.h"

#include "session/prompt.h"
#include "session/session.h"
#include "shell/recordlogic.h"
#include "shell/screens.h"

namespace books::expenses {

namespace {

void openEntry(shell::ScreenContext &ctx, GeneralKind kind)
{
    // A screen that cannot read its rows says why instead of opening half-filled.
    shell::runShowingErrors(ctx.prompt, [&] {
        // Declared before the dialog, which keeps a reference to it: locals are destroyed in
        // reverse order, so the logic outlives its dialog.
        GeneralEntryLogic logic(ctx.conn, ctx.session, ctx.prompt, kind);
        logic.load();
        GeneralEntryDialog dialog(ctx, logic);
        dialog.exec();
    });
}

void openGroups(shell::ScreenContext &ctx, GeneralKind kind)
{
    // A screen that cannot read its rows says why instead of opening half-filled.
    shell::runShowingErrors(ctx.prompt, [&] {
        GroupsLogic logic(ctx.conn, ctx.prompt, kind);
        logic.open();
        GroupsDialog dialog(logic, ctx.parent);
        dialog.exec();
    });
}

// The mode is read from the session at the moment of opening, so it must be set before the screen
// is called. No error wrapper is needed around the pick lists, as the dialog has its own.
void openReports(shell::ScreenContext &ctx, GeneralKind kind)
{
    GeneralReportsDialog dialog(ctx, kind, ctx.session.ReportMode);
    dialog.exec();
}

}  // namespace

void registerScreens()
{
    auto &registry = shell::ScreenRegistry::instance();
    // The handlers capture nothing and ignore the command; expenses and income differ just in the
    // kind they pass.
    registry.add(expenseScreen(), [](shell::ScreenContext &ctx, const shell::Command &) { openEntry(ctx, GeneralKind::Expense); });
    registry.add(incomeScreen(), [](shell::ScreenContext &ctx, const shell::Command &) { openEntry(ctx, GeneralKind::Income); });
    registry.add(expenseGroupsScreen(), [](shell::ScreenContext &ctx, const shell::Command &) { openGroups(ctx, GeneralKind::Expense); });
    registry.add(reportsScreen(GeneralKind::Expense), [](shell::ScreenContext &ctx, const shell::Command &) { openReports(ctx, GeneralKind::Expense); });
    registry.add(reportsScreen(GeneralKind::Income), [](shell::ScreenContext &ctx, const shell::Command &) { openReports(ctx, GeneralKind::Income); });
    registry.add(incomeGroupsScreen(), [](shell::ScreenContext &ctx, const shell::Command &) { openGroups(ctx, GeneralKind::Income); });
}

}  // namespace books::expenses
