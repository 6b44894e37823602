// The workstation's settings: one INI file per workstation, with the program's defaults.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace session {

class Settings {
public:
    // The file named by VELMORA_SETTINGS, else the user's standard settings place
    // (~/.config/Velmora/velmora.ini on Linux).
    Settings();
    explicit Settings(const QString &iniPath);
    ~Settings();

    QString filePath() const;

    QString dataFolder() const;        // DataFolder, default ~/VelAnaOkulu
    QString databasePath() const;      // DatabasePath, default <DataFolder>/VELKOOP.GDB
    QString databaseUser() const;      // DatabaseUser, default SYSDBA
    QString databasePassword() const;  // VELMORA_DB_PASSWORD when set, else DatabasePassword
    QString firstRunCredential() const;  // FirstRunCredential
    QString tutorialFolder() const;    // TutorialFolder, default <DataFolder>/AnaokuluVideo
    QString mailCommand() const;       // MailCommand, default xdg-email

    QVariant value(const QString &key, const QVariant &fallback = {}) const;
    // Writes at once; a file created by this is readable and writable by its owner only.
    void setValue(const QString &key, const QVariant &value);

private:
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace session
