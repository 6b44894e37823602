#include "register.h"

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
    const auto decisions = [](shell::ScreenContext &ctx, const shell::Command &) {
        DecisionDialog d(ctx);
        d.exec();
    };
    r.add(DecisionBook, decisions);
    r.add(QStringLiteral("Toplantı Karar Defteri Hazırla"), decisions);
}

}  // namespace tracking
