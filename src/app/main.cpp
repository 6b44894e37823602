// The desktop program: settings, the main file, the login, then the main window.
#include "shell/loginview.h"
#include "shell/mainwindow.h"
#include "shell/screens.h"
#include "shell/widgetprompt.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "session/login.h"
#include "session/session.h"
#include "session/settings.h"
#include "session/startup.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// `--screenshot FILE`: logs in with the built-in credential, grabs the main window, ends.
int screenshot(shell::ScreenContext &ctx, session::LoginLogic &login, const QString &file)
{
    if (!login.login(ctx.settings.firstRunCredential(), ctx.settings.firstRunCredential()))
        return 1;
    shell::MainWindow window(ctx);
    window.resize(1280, 800);
    window.show();
    int rc = 1;
    QTimer::singleShot(300, &window, [&] {
        rc = window.grab().save(file) ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return rc;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setApplicationDisplayName(shell::applicationTitle());

    session::Settings settings;
    db::Connection conn;
    try {
        session::openMainDatabase(settings, conn);
    } catch (const db::DbError &e) {
        QMessageBox::critical(nullptr, shell::applicationTitle(), e.message());
        return 1;
    }

    session::Session current;
    shell::WidgetPrompt prompt;
    shell::ScreenContext context{conn, current, settings, prompt, nullptr};
    session::LoginLogic login(conn, settings, current, prompt);

    const QStringList args = QApplication::arguments();
    const int shot = static_cast<int>(args.indexOf(QStringLiteral("--screenshot")));
    if (shot > 0 && shot + 1 < args.size())
        return screenshot(context, login, args[shot + 1]);

    std::function<void()> sqlConsole;
    if (shell::ScreenRegistry::instance().has(QStringLiteral("SQL Ekranı")))
        sqlConsole = [&] {
            shell::Command c;
            c.screen = QStringLiteral("SQL Ekranı");
            shell::ScreenRegistry::instance().open(c.screen, context, c);
        };
    shell::LoginDialog dialog(login, sqlConsole);
    if (dialog.exec() != QDialog::Accepted)
        return 0;

    shell::MainWindow window(context);
    prompt.setParent(&window);
    window.showMaximized();
    const int rc = QApplication::exec();
    try {
        conn.close();
    } catch (const db::DbError &) {
    }
    return rc;
}
