/*
 * Ties the administration captions to functions that open the matching dialogs and wait in exec()
 * until they close. The dialogs live on the stack of the call, so they do not outlast it. They
 * work on the caller's context, except that the users screen gets one with the connection that
 * usersConnection() returns.
 */
#include "register.h"

#include "backupview.h"
#include "schoolviews.h"
#include "sqlconsoleview.h"
#include "usersview.h"

#include "db/connection.h"
#include "session/prompt.h"
#include "shell/mainlogic.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

namespace admin {

void registerScreens()
{
    shell::ScreenRegistry &registry = shell::ScreenRegistry::instance();
    registry.add(schoolDefinitionCaption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        SchoolDefinitionDialog dialog(ctx);
        dialog.exec();
    });
    registry.add(schoolSelectionCaption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        SchoolSelectionDialog dialog(ctx);
        dialog.exec();
        if (dialog.closeProgramRequested()) {
            // Once the start-up steps have returned: the main window closes as at "Çıkış".
            QWidget *window = ctx.parent ? ctx.parent->window() : nullptr;
            // Without a parent window there is nothing to close, so the application itself is told
            // to quit.
            if (window)
                QTimer::singleShot(0, window, &QWidget::close);
            else
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    });
    registry.add(usersCaption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        // Declared before the context and the dialog, so it is destroyed after them:
        // usersConnection() receives it and the dialog may be working on it.
        db::Connection own;
        shell::ScreenContext users{usersConnection(ctx.conn, ctx.settings, own), ctx.session, ctx.settings, ctx.prompt,
                                   ctx.parent};
        UsersDialog dialog(users);
        dialog.exec();
    });
    registry.add(sqlConsoleCaption(), [](shell::ScreenContext &ctx, const shell::Command &) {
        // Typed SQL can read and change anything: the administrator's session only.
        if (!SqlConsoleLogic::isAllowed(ctx.session)) {
            ctx.prompt.message(shell::permissionDeniedMessage());
            return;
        }
        SqlConsoleDialog dialog(ctx);
        dialog.exec();
    });
    registerBackupScreens();
}

}  // namespace admin
