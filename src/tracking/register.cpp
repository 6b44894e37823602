/*
 * Gives the shell's registry an opener for each tracking screen. Running an opener builds the
 * dialog on the stack from the screen context and shows it modally, so the dialog is gone once
 * exec() has returned and the opener ends.
 */
#include "register.h"

#include "dailyviews.h"
#include "trackingviews.h"
#include "shell/screens.h"

namespace tracking {

void registerScreens()
{
    auto &r = shell::ScreenRegistry::instance();
    r.add(QStringLiteral("Telefon Görüşmesi"), [](shell::ScreenContext &ctx, const shell::Command &) {
        PhoneCallDialog d(ctx);
        d.exec();
    });
    // Held in a variable because two keys, the decision book and its "Hazırla" command, open the
    // same dialog.
    const auto decisions = [](shell::ScreenContext &ctx, const shell::Command &) {
        DecisionDialog d(ctx);
        d.exec();
    };
    r.add(DecisionBook, decisions);
    r.add(QStringLiteral("Toplantı Karar Defteri Hazırla"), decisions);
    r.add(ShuttleScreen, [](shell::ScreenContext &ctx, const shell::Command &) {
        ShuttleDialog d(ctx);
        d.exec();
    });
    r.add(EventsScreen, [](shell::ScreenContext &ctx, const shell::Command &) {
        EventDialog d(ctx);
        d.exec();
    });
    r.add(WeeklyMenuScreen, [](shell::ScreenContext &ctx, const shell::Command &) {
        WeeklyMenuDialog d(ctx);
        d.exec();
    });
    r.add(MonthlyMenuScreen, [](shell::ScreenContext &ctx, const shell::Command &) {
        MonthlyMenuDialog d(ctx);
        d.exec();
    });
    r.add(AssetsScreen, [](shell::ScreenContext &ctx, const shell::Command &) {
        AssetDialog d(ctx);
        d.exec();
    });
}

}  // namespace tracking
