// A mail command for tests: a small script that writes each argument it gets, NUL-separated,
// into a file, and exits with the code it was made with.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

class RecordingMailCommand {
public:
    explicit RecordingMailCommand(int exitCode = 0, const QString &folderName = QStringLiteral("posta programı"))
    {
        QDir(m_dir.path()).mkpath(folderName);
        m_script = m_dir.filePath(folderName + QStringLiteral("/kaydet.sh"));
        m_record = m_dir.filePath(QStringLiteral("arguments.bin"));
        QFile f(m_script);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '" + m_record.toUtf8() + "'; done\n");
        if (exitCode != 0)
            f.write("echo 'posta: gonderilemedi' >&2\nexit " + QByteArray::number(exitCode) + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The MailCommand that runs the script, quoted for its blank.
    QString command(const QString &fixedArguments = {}) const
    {
        QString c = QLatin1Char('"') + m_script + QLatin1Char('"');
        if (!fixedArguments.isEmpty())
            c += QLatin1Char(' ') + fixedArguments;
        return c;
    }
    bool ran() const { return QFile::exists(m_record); }
    QStringList arguments() const
    {
        QFile f(m_record);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        const QList<QByteArray> parts = f.readAll().split('\0');
        for (qsizetype i = 0; i + 1 < parts.size(); ++i)
            out << QString::fromUtf8(parts[i]);
        return out;
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_script;
    QString m_record;
};

}  // namespace testing_support
