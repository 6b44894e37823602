// velmora-cli run as a separate program, as scripts run it, with a settings file of the test's
// own whose data folder is `veri` beside it.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace report_test {

struct CliResult {
    int code;
    QString out;
    QString err;
};

class CliRunner {
public:
    CliRunner()
    {
        QFile ini(dir.filePath("velmora.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[General]\nDataFolder=" + dir.filePath("veri") + "\n").toUtf8());
        ini.close();
        QDir().mkpath(dir.filePath("veri"));
    }

    CliResult operator()(const QStringList &args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELMORA_SETTINGS", dir.filePath("velmora.ini"));
        env.remove("QT_QPA_PLATFORM");  // the program chooses offscreen painting itself
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VELMORA_CLI), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    QTemporaryDir dir;
};

}  // namespace report_test
