/*
 * Ties four screens to their captions in the screen registry: the family screen, the family list,
 * withdrawal and re-admission. Each handler builds its logic and dialog on the stack, runs the
 * dialog modally and drops both when it closes, so nothing is kept between two openings. A
 * database error raised along the way ends in the prompt. The two family dialogs also receive a
 * callback that previews reports from the catalogue.
 */
#include "register.h"

#include "enrolmentview.h"
#include "familyprints.h"
#include "familyview.h"

#include "db/dberror.h"
#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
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

QString nothingToPrintMessage() { return QStringLiteral("Yazdırılacak kayıt bulunamadı."); }

// Builds the catalogue's report and shows it in the preview; the data folder's template of the same name wins.
FamilyPrinter printerFor(shell::ScreenContext &ctx)
{
    // The context is captured by reference, so the callback must not outlive the handler's call;
    // the dialog holding it is a local of that handler.
    return [&ctx](const QString &name, const reports::Filters &filters, QWidget *parent) {
        registerReports();  // a no-op once the program registered its reports
        reports::previewCatalogueReport(ctx, name, filters, {nothingToPrintMessage()}, parent);
    };
}

}  // namespace

void registerScreens()
{
    auto &registry = shell::ScreenRegistry::instance();
    registry.add(familyScreenCaption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        const qint64 student = studentIdFromText(ctx.session.CardLinkId);
        // Zero or a negative id means that no student is chosen, and the handler leaves before any
        // logic or dialog exists.
        if (student <= 0) {
            ctx.prompt.message(QStringLiteral("Aile bilgileri için önce öğrenci kaydını seçiniz."));
            return;
        }
        guarded(ctx, [&] {
            // The dialog keeps a reference to the logic, so the logic is declared first and
            // destroyed last.
            FamilyLogic logic(ctx.conn, ctx.prompt, student);
            // Opened before the dialog is built: a DbError thrown here skips the dialog
            // altogether.
            logic.open();
            FamilyDialog dialog(logic, ctx.prompt, printerFor(ctx), ctx.parent);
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
        // The kind is captured by value because the loop variable is gone by the time the handler
        // runs.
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
