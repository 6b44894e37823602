/*
 * Registers the three browser screens, their reports and the home page section. The registry gets
 * a function for each caption; when run, it reads what the screen needs, builds the dialog on the
 * stack and stays in exec() until the screen closes. Where there is a logic object, it is declared
 * before its dialog because the dialog keeps a reference to it.
 */
#include "register.h"

#include "browserview.h"
#include "homepage.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "shell/commands.h"
#include "shell/screens.h"

#include <QCheckBox>

namespace accrual::browser {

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

// The first hand-over with this field name decides; a missing one counts as false.
bool handsOver(const shell::Command &command, const QString &field)
{
    for (const shell::Handover &h : command.handovers)
        if (h.field == field)
            return h.value == QLatin1String("True");
    return false;
}

}  // namespace

void registerScreens()
{
    registerReports();
    shell::addHomePageSection(10, [](db::Connection &conn, const session::Session &session, const session::Settings &) {
        return readDaySummary(conn, session);
    });
    auto &registry = shell::ScreenRegistry::instance();
    registry.add(browserScreen(), [](shell::ScreenContext &ctx, const shell::Command &) {
        guarded(ctx, [&] {
            StatementBrowserLogic logic(ctx.conn, ctx.prompt);
            logic.open();
            StatementBrowserDialog dialog(ctx, logic);
            dialog.exec();
        });
    });
    registry.add(statusScreen(), [](shell::ScreenContext &ctx, const shell::Command &command) {
        guarded(ctx, [&] {
            StatusBrowserLogic logic(ctx.conn, ctx.prompt);
            logic.open();
            const bool debtors = handsOver(command, QLatin1String(DebtorsOnlyHandover));
            // open() has already listed everything; filtering before the dialog is built replaces
            // those rows, so the dialog starts over the debtors.
            if (debtors) {
                StatusFields f;
                f.debtors = true;
                logic.filter(f);
            }
            StatusBrowserDialog dialog(ctx, logic);
            // filter() does not touch the panel, so the box is ticked here to match the rows
            // listed.
            if (debtors)
                dialog.check(QStringLiteral("Borcu Olan Öğrencileri Listele"))->setChecked(true);
            dialog.exec();
        });
    });
    registry.add(yearlyScreen(), [](shell::ScreenContext &ctx, const shell::Command &) {
        guarded(ctx, [&] {
            YearlyBookDialog dialog(ctx, readYearlyPickers(ctx.conn));
            dialog.exec();
        });
    });
}

}  // namespace accrual::browser
