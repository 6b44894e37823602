/*
 * Ties each messaging caption to a function that builds its screen and runs it modally. Nothing is
 * opened at registration; a screen's logic and dialog are created on the stack when its command is
 * run, and are gone once the dialog closes. Where a screen has a logic object, it is opened before
 * the dialog is built on it.
 */
#include "register.h"

#include "bulkviews.h"
#include "smsviews.h"

#include "shell/recordlogic.h"
#include "shell/screens.h"

namespace messaging {

void registerScreens()
{
    auto &registry = shell::ScreenRegistry::instance();
    registry.add(smsAccountCaption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        // The logic is declared before the dialog that refers to it, so it is destroyed after it;
        // keep this order in the other screens too.
        shell::runShowingErrors(ctx.prompt, [&] {
            SmsAccountLogic logic(ctx.conn, ctx.prompt);
            logic.open();
            SmsAccountDialog dialog(logic, ctx.parent);
            dialog.exec();
        });
    });
    registry.add(singleSmsCaption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        shell::runShowingErrors(ctx.prompt, [&] {
            SingleSmsDialog dialog(ctx, ctx.parent);
            dialog.exec();
        });
    });
    registry.add(bulkSmsCaption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        shell::runShowingErrors(ctx.prompt, [&] {
            TempSmsLogic logic(ctx.conn, ctx.prompt);
            logic.open(false);
            BulkSmsDialog dialog(logic, ctx, ctx.parent);
            dialog.exec();
        });
    });
    // Both greeting lists share one logic and one dialog class and differ in kind alone. It is
    // captured by value because the loop variable is gone by the time a screen is opened.
    for (const Greeting kind : {Greeting::Birthday, Greeting::Anniversary})
        registry.add(kind == Greeting::Birthday ? birthdayCaption() : anniversaryCaption(),
                     [kind](shell::ScreenContext &ctx, const shell::Command &) {
                         shell::runShowingErrors(ctx.prompt, [&] {
                             GreetingListLogic logic(ctx.conn, ctx.prompt, kind);
                             logic.open(false);
                             GreetingListDialog dialog(logic, ctx, ctx.parent);
                             dialog.exec();
                         });
                     });
    registry.add(bulkMailCaption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        shell::runShowingErrors(ctx.prompt, [&] {
            BulkMailDialog dialog(ctx, ctx.parent);
            dialog.exec();
        });
    });
}

}  // namespace messaging
