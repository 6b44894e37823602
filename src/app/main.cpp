// The desktop program: settings, the main file, the login, then the main window.
#include "reports/view/previewwindow.h"
#include "shell/gridexport.h"
#include "shell/language.h"
#include "shell/loginview.h"
#include "shell/mainwindow.h"
#include "shell/screens.h"
#include "shell/widgetprompt.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "session/login.h"
#include "reports/catalogue.h"
#include "session/session.h"
#include "session/settings.h"
#include "session/startup.h"

#ifdef VELMORA_HAS_ADMIN
#include "admin/backupview.h"
#include "admin/schools.h"
#include "admin/register.h"
#endif
#ifdef VELMORA_HAS_STUDENTS
#include "students/register.h"
#endif
#ifdef VELMORA_HAS_STUDENTCARD
#include "studentcard/register.h"
#endif
#ifdef VELMORA_HAS_CHARGES
#include "charges/register.h"
#endif
#ifdef VELMORA_HAS_ACCRUAL
#include "accrual/register.h"
#endif
#ifdef VELMORA_HAS_BOOKS
#include "books/register.h"
#endif
#ifdef VELMORA_HAS_BANKS
#include "banks/register.h"
#endif
#ifdef VELMORA_HAS_SUPPLIERS
#include "suppliers/register.h"
#endif
#ifdef VELMORA_HAS_MESSAGING
#include "messaging/register.h"
#endif
#ifdef VELMORA_HAS_TRACKING
#include "tracking/register.h"
#endif
#ifdef VELMORA_HAS_LISTS
#include "lists/register.h"
#endif
#ifdef VELMORA_HAS_INVOICES
#include "invoices/register.h"
#endif

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGTERM (a shutdown, `kill`) ends the program as "Çıkış" does. The signal is blocked in every
// thread (the database engine's too, which would otherwise shut itself down under the program)
// and taken by a thread of its own, which hands it to the event loop through a socket.
class TerminationSignal : public QObject {
public:
    // Before any thread starts, so that all of them inherit the blocked signal.
    static void block()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
    }

    explicit TerminationSignal(std::function<void()> onSignal)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, m_fds) != 0)
            return;
        auto *notifier = new QSocketNotifier(m_fds[1], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, onSignal = std::move(onSignal)] {
            char byte = 0;
            if (::read(m_fds[1], &byte, 1) == 1)
                onSignal();
        });
        const int out = m_fds[0];
        std::thread([out] {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGTERM);
            for (int signal = 0;;) {
                if (sigwait(&set, &signal) == 0) {
                    const char byte = 1;
                    [[maybe_unused]] const ssize_t n = ::write(out, &byte, 1);
                }
            }
        }).detach();
    }

private:
    int m_fds[2] = {-1, -1};
};

// What a failed commit after the last window left says; no window can show it any more.
void reportClosingFailure(const db::DbError &e)
{
    std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
}

// Every subsystem built into this program adds its screens to the registry.
void registerScreens()
{
#ifdef VELMORA_HAS_ADMIN
    admin::registerScreens();
#endif
#ifdef VELMORA_HAS_STUDENTS
    students::registerScreens();
#endif
#ifdef VELMORA_HAS_STUDENTCARD
    studentcard::registerScreens();
#endif
#ifdef VELMORA_HAS_CHARGES
    charges::registerScreens();
#endif
#ifdef VELMORA_HAS_ACCRUAL
    accrual::registerScreens();
#endif
#ifdef VELMORA_HAS_BOOKS
    books::registerScreens();
#endif
#ifdef VELMORA_HAS_BANKS
    banks::registerScreens();
#endif
#ifdef VELMORA_HAS_SUPPLIERS
    suppliers::registerScreens();
#endif
#ifdef VELMORA_HAS_MESSAGING
    messaging::registerScreens();
#endif
#ifdef VELMORA_HAS_TRACKING
    tracking::registerScreens();
#endif
#ifdef VELMORA_HAS_LISTS
    lists::registerScreens();
#endif
#ifdef VELMORA_HAS_INVOICES
    invoices::registerScreens();
#endif
}

// `--screenshot FILE`: logs in with the built-in credential, grabs the main window, ends.
int screenshot(shell::ScreenContext &ctx, session::LoginLogic &login, const QString &file)
{
    if (!login.login(ctx.settings.firstRunCredential(), ctx.settings.firstRunCredential()))
        return 1;
    shell::MainWindow window(ctx);
    window.setRunStartSteps(false);
    window.resize(1600, 900);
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
    TerminationSignal::block();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setApplicationDisplayName(shell::applicationTitle());
    if (!shell::installTurkishTranslations(app))
        qWarning("Qt'nin Türkçe çevirileri (qtbase_tr.qm) bulunamadı; düğmeler İngilizce görünecek.");

    registerScreens();
    reports::registerProgramReports();
    session::Settings settings;
    reports::PreviewWindow::setExportFolder(settings.dataFolder());
    // Every table's right-click menu: "Excel'e Aktar", "CSV Olarak Kaydet".
    shell::installGridExport(app);
    shell::setGridExportFolder(settings.dataFolder());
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

    bool terminating = false;
    shell::MainWindow *mainWindow = nullptr;
    std::function<void()> endOnSignal = [&] {
        // A unit of work under way (a bulk run showing its progress) ends first: never half of it.
        if (conn.insideUnit()) {
            QTimer::singleShot(100, endOnSignal);
            return;
        }
        if (mainWindow) {
            mainWindow->logic().commitAtClose(false);
        } else {
            try {
                conn.commit();
            } catch (const db::DbError &e) {
                prompt.error(e.message());
            }
        }
        // Leaves the login, an open screen and the main window's loop alike.
        QApplication::exit(0);
    };
    TerminationSignal termination([&] {
        if (!terminating) {
            terminating = true;
            endOnSignal();
        }
    });
    const auto closeConnection = [&] {
        try {
            conn.close();
        } catch (const db::DbError &e) {
            reportClosingFailure(e);
            return 1;
        }
        return 0;
    };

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
    if (dialog.exec() != QDialog::Accepted || terminating)
        return closeConnection();

    shell::MainWindow window(context);
    mainWindow = &window;
    prompt.setParent(&window);
    window.showMaximized();
#ifdef VELMORA_HAS_ADMIN
    shell::ScreenContext windowContext{conn, current, settings, prompt, &window};
    QTimer::singleShot(0, &window, [&] { admin::showBackupFailures(windowContext); });
#endif
    // A signal during the start-up steps has ended their loops already.
    const int rc = terminating ? 0 : QApplication::exec();
    // The files this run worked on: the main file and the school's file connected at the end.
    QList<db::ConnectionParams> used{conn.params()};
#ifdef VELMORA_HAS_ADMIN
    used.prepend(admin::mainFileParams(conn, settings));
#endif
    const int closed = closeConnection();
#ifdef VELMORA_HAS_ADMIN
    // The first exit of the day leaves a checked backup of each (a signal's exit does not wait).
    if (!terminating && rc == 0)
        admin::runDailyBackups(windowContext, used);
#endif
    mainWindow = nullptr;
    return rc != 0 ? rc : closed;
}
