#include "register.h"

#include "debitentry.h"
#include "debitprint.h"
#include "debitentryview.h"
#include "instalmentdialog.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "reports/view/catalogpreview.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/screens.h"

namespace charges::debit {

namespace {

// Builds the catalogue's report and previews it; an empty report shows a message instead of a window.
void preview(shell::ScreenContext &ctx, const QString &name, const reports::Filters &filters, const QString &emptyMessage,
             QWidget *parent)
{
    registerReports();  // a no-op once the program registered its reports
    reports::previewCatalogueReport(ctx, name, filters, {emptyMessage}, parent);
}

DebitPrinting printing(shell::ScreenContext &ctx, qint64 studentId)
{
    DebitPrinting p;
    p.debtList = [&ctx, studentId](QWidget *parent) {
        reports::Filters filters;
        filters.set(StudentFilter, QString::number(studentId));
        preview(ctx, DebtListTemplate, filters,
                QStringLiteral("Öğrencinin listelenecek borcu yok (ödeme türü tanımlı borç bulunamadı)."), parent);
    };
    p.promissoryNotes = [&ctx, studentId](const QDate &from, const QDate &to, QWidget *parent) {
        reports::Filters filters;
        filters.set(StudentFilter, QString::number(studentId));
        filters.setRange(NoteDatesFilter, from, to);
        preview(ctx, PromissoryNoteTemplate, filters, QStringLiteral("Senedi basılacak borç bulunamadı."), parent);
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
