/*
 * Adds the supplier card, debt entry and supplier group screens to the shared registry. Each
 * handler creates its logic, reads the rows and then runs a modal dialog over it, all inside a
 * wrapper that reports errors through the prompt.
 */
#include "register.h"

#include "supplierviews.h"

#include "session/prompt.h"
#include "session/session.h"
#include "shell/recordlogic.h"
#include "shell/screens.h"

namespace suppliers {

void registerScreens()
{
    auto &registry = shell::ScreenRegistry::instance();
    // A screen that cannot read its rows says why instead of opening half-filled.
    registry.add(cardScreen(), [](shell::ScreenContext &ctx, const shell::Command &) {
        shell::runShowingErrors(ctx.prompt, [&] {
            SupplierCardLogic logic(ctx.conn, ctx.prompt);
            logic.load();
            SupplierCardDialog dialog(ctx, logic);
            dialog.exec();
        });
    });
    registry.add(debtEntryScreen(), [](shell::ScreenContext &ctx, const shell::Command &) {
        shell::runShowingErrors(ctx.prompt, [&] {
            // The supplier comes from the session at the moment the screen opens, not at
            // registration. Its name is passed as the card's UNVANI, which new debts take as a
            // default; an empty code lists the debts with BILKOD 0.
            SupplierDebtsLogic logic(ctx.conn, ctx.prompt, SupplierDebtsLogic::Screen::DebtEntry, ctx.session.SupplierCode.trimmed(),
                                     {{QStringLiteral("UNVANI"), ctx.session.SupplierName}});
            logic.load();
            DebtEntryDialog dialog(ctx, logic);
            dialog.exec();
        });
    });
    registry.add(groupsScreen(), [](shell::ScreenContext &ctx, const shell::Command &) {
        shell::runShowingErrors(ctx.prompt, [&] {
            SupplierGroupsLogic logic(ctx.conn, ctx.prompt);
            logic.open();
            SupplierGroupsDialog dialog(logic, ctx.parent);
            dialog.exec();
        });
    });
}

}  // namespace suppliers
