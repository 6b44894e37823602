/*
 * Adds the bank, cheque and note screens to the shared screen registry. Each entry builds its
 * dialog on the stack and runs it modally, so a dialog lives for one command and is gone when the
 * user closes it.
 */
#include "register.h"

#include "bankviews.h"
#include "paperviews.h"
#include "reportview.h"
#include "shell/screens.h"

namespace banks {

void registerScreens()
{
    auto &r = shell::ScreenRegistry::instance();
    r.add(QStringLiteral("Banka İşlemleri"), [](shell::ScreenContext &ctx, const shell::Command &) {
        BankCardDialog d(ctx);
        d.exec();
    });
    // This entry and the next share one dialog class and differ in the flag passed to it.
    r.add(QStringLiteral("Banka Hareket"), [](shell::ScreenContext &ctx, const shell::Command &) {
        MovementDialog d(ctx, true);
        d.exec();
    });
    r.add(QStringLiteral("Banka Hareketleri"), [](shell::ScreenContext &ctx, const shell::Command &) {
        MovementDialog d(ctx, false);
        d.exec();
    });
    r.add(QStringLiteral("Banka İşlemi"), [](shell::ScreenContext &ctx, const shell::Command &) {
        TransferDialog d(ctx);
        if (d.start())
            d.exec();
    });
    // Run only after start() succeeds: on false the form has not been built and the error has been
    // shown.
    r.add(QStringLiteral("Çek İşlemi"), [](shell::ScreenContext &ctx, const shell::Command &) {
        PaperDialog d(ctx, PaperKind::Cheque);
        if (d.start())
            d.exec();
    });
    r.add(QStringLiteral("Senet İşlemi"), [](shell::ScreenContext &ctx, const shell::Command &) {
        PaperDialog d(ctx, PaperKind::Note);
        if (d.start())
            d.exec();
    });
    r.add(QStringLiteral("Banka Raporları"), [](shell::ScreenContext &ctx, const shell::Command &) {
        BankReportDialog d(ctx);
        d.exec();
    });
}

}  // namespace banks
