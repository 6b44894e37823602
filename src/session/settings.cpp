/*
 * Reads each setting from one INI file, with a default when the key is absent, and writes changes
 * straight back to it. Environment variables can choose the file and replace the database
 * password. Some defaults are built from another setting, so moving the data folder moves the
 * database and tutorial paths too, as long as these have no key of their own.
 */
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace session {

namespace {

QString defaultIniPath()
{
    const QString env = qEnvironmentVariable("VELMORA_SETTINGS");
    if (!env.isEmpty())
        return env;
    // Asked only for the path Qt would use; nothing is stored through it.
    QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmora"), QStringLiteral("velmora"));
    return probe.fileName();
}

}  // namespace

Settings::Settings() : Settings(defaultIniPath()) {}

Settings::Settings(const QString &iniPath) : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

// Defined here, where QSettings is a complete type, as the unique_ptr needs to delete it.
Settings::~Settings() = default;

QString Settings::filePath() const { return m_settings->fileName(); }

QVariant Settings::value(const QString &key, const QVariant &fallback) const
{
    return m_settings->value(key, fallback);
}

void Settings::setValue(const QString &key, const QVariant &value)
{
    // Must be looked up before sync() writes the file, or a new one would seem to have been there
    // already and miss its permissions; a file that existed keeps the ones it has.
    const bool existed = QFileInfo::exists(m_settings->fileName());
    m_settings->setValue(key, value);
    m_settings->sync();
    // The file holds the database password: one this program creates is its owner's alone.
    if (!existed && QFileInfo::exists(m_settings->fileName()))
        QFile::setPermissions(m_settings->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString Settings::dataFolder() const
{
    return value(QStringLiteral("DataFolder"), QDir::home().filePath(QStringLiteral("VelAnaOkulu"))).toString();
}

QString Settings::databasePath() const
{
    return value(QStringLiteral("DatabasePath"), QDir(dataFolder()).filePath(QStringLiteral("VELKOOP.GDB"))).toString();
}

QString Settings::databaseUser() const { return value(QStringLiteral("DatabaseUser"), QStringLiteral("SYSDBA")).toString(); }

QString Settings::databasePassword() const
{
    // Set in the environment, the password need not be written into the file or a command line.
    const QString env = qEnvironmentVariable("VELMORA_DB_PASSWORD");
    if (!env.isEmpty())
        return env;
    return value(QStringLiteral("DatabasePassword"), QStringLiteral("plumbtide")).toString();
}

QString Settings::firstRunCredential() const
{
    return value(QStringLiteral("FirstRunCredential"), QStringLiteral("BAVR")).toString();
}

QString Settings::tutorialFolder() const
{
    return value(QStringLiteral("TutorialFolder"), QDir(dataFolder()).filePath(QStringLiteral("AnaokuluVideo"))).toString();
}

QString Settings::mailCommand() const { return value(QStringLiteral("MailCommand"), QStringLiteral("xdg-email")).toString(); }

}  // namespace session
