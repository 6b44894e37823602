#include "register.h"

#include "enrolmentview.h"
#include "familyview.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "session/session.h"
#include "shell/screens.h"

namespace students::family {

namespace {

// A screen that cannot read its rows says why instead of opening half-filled.
template <typename Run>
void guarded(shell::ScreenContext &ctx, Run run)
{
    try {
        run();
    } catch (const db::DbError &e) {
        ctx.prompt.error(e.message());
    }
}

// The report engine is not built in yet: the print commands stay disabled.
FamilyPrinter printerFor(shell::ScreenContext &) { return {}; }

}  // namespace

void registerScreens()
{
    auto &registry = shell::ScreenRegistry::instance();
    registry.add(familyScreenCaption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        const qint64 student = studentIdFromText(ctx.session.CardLinkId);
        if (student <= 0) {
            ctx.prompt.message(QStringLiteral("Aile bilgileri için önce öğrenci kaydını seçiniz."));
            return;
        }
        guarded(ctx, [&] {
            FamilyLogic logic(ctx.conn, ctx.prompt, student);
            logic.open();
            FamilyDialog dialog(logic, ctx.prompt, ctx.session.ActiveSchoolCode, printerFor(ctx), ctx.parent);
            dialog.exec();
        });
    });
    registry.add(familyListCaption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        guarded(ctx, [&] {
            FamilyListLogic logic(ctx.conn, ctx.prompt);
            FamilyListDialog dialog(logic, printerFor(ctx), ctx.parent);
            dialog.exec();
        });
    });
    for (const auto kind : {EnrolmentDialog::Kind::Withdrawal, EnrolmentDialog::Kind::Readmission}) {
        const QString caption = kind == EnrolmentDialog::Kind::Withdrawal ? withdrawalCaption() : readmissionCaption();
        registry.add(caption, [kind](shell::ScreenContext &ctx, const shell::Command &) {
            guarded(ctx, [&] {
                EnrolmentLogic logic(ctx.conn, ctx.prompt);
                logic.load();
                EnrolmentDialog dialog(logic, kind, ctx.parent);
                dialog.exec();
            });
        });
    }
}

}  // namespace students::family
