/*
 * Picks the kind of Qt application the command line needs, hands the arguments to cli::run and
 * returns its result as the exit code.
 */
#include "cli.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    // Reports are painted, which needs a GUI application; without a display it paints offscreen.
    bool report = false;
    for (int i = 1; i < argc; ++i)
        report = report || std::strcmp(argv[i], "report") == 0 || std::strcmp(argv[i], "print") == 0
                 || std::strcmp(argv[i], "reports") == 0;
    // QGuiApplication reads the variable while it is constructed, so this has to come first; a
    // platform chosen by the user is kept.
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = report ? std::make_unique<QGuiApplication>(argc, argv)
                                                   : std::make_unique<QCoreApplication>(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app->arguments();
    args.removeFirst();
    const int rc = cli::run(args, out, err);
    out.flush();
    err.flush();
    return rc;
}
