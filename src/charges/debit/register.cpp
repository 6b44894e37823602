#include "register.h"

#include "debitentry.h"
#include "debitprint.h"
#include "debitentryview.h"
#include "instalmentdialog.h"
#include "reportpreview.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "reports/document.h"
#include "reports/view/previewwindow.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/screens.h"

namespace charges::debit {

namespace {

// Lays the report out and previews it; an empty report shows a message instead of a window.
void preview(shell::ScreenContext &ctx, std::optional<reports::Report> report, const QString &error,
             const QString &emptyMessage, QWidget *parent)
{
    if (!report) {
        ctx.prompt.error(error);
        return;
    }
    previewReport(ctx.prompt, *report, [&ctx, &emptyMessage] { ctx.prompt.information(emptyMessage); }, parent);
}

DebitPrinting printing(shell::ScreenContext &ctx, qint64 studentId)
{
    DebitPrinting p;
    p.debtList = [&ctx, studentId](QWidget *parent) {
        try {
            QString error;
            auto report = debtListReport({ctx.conn, studentId, ctx.session.ActiveSchoolCode, ctx.settings.dataFolder()}, &error);
            preview(ctx, std::move(report), error,
                    QStringLiteral("Öğrencinin listelenecek borcu yok (ödeme türü tanımlı borç bulunamadı)."), parent);
        } catch (const db::DbError &e) {
            ctx.prompt.error(e.message());
        }
    };
    p.promissoryNotes = [&ctx, studentId](const QDate &from, const QDate &to, QWidget *parent) {
        try {
            QString error;
            auto report = promissoryNoteReport({ctx.conn, studentId, ctx.session.ActiveSchoolCode, ctx.settings.dataFolder()},
                                               from, to, QDate::currentDate(), &error);
            preview(ctx, std::move(report), error, QStringLiteral("Senedi basılacak borç bulunamadı."), parent);
        } catch (const db::DbError &e) {
            ctx.prompt.error(e.message());
        }
    };
    return p;
}

}  // namespace

void registerScreens()
{
    shell::ScreenRegistry::instance().add(DebitEntryDialog::caption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        try {
            DebitEntryLogic logic(ctx.conn, ctx.session, ctx.prompt);
            if (!logic.load())
                return;
            DebitEntryDialog dialog(logic, ctx.conn, ctx.session, ctx.prompt, printing(ctx, logic.studentId()), ctx.parent);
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
