// "Yedek Al" and "Yedekten Geri Yükle": the administrator's backups of the main file and every
// school's file, and the daily automatic backup at the first exit of the day.
#pragma once

#include "backup.h"

#include "shell/screens.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace admin {

class BackupDialog : public QDialog {
    Q_OBJECT
public:
    BackupDialog(shell::ScreenContext &context, const QList<KnownDatabase> &databases);

    QListWidget *files() const { return m_files; }
    QLineEdit *folder() const { return m_folder; }
    // Backs up every ticked file into the folder; says what was written and what failed.
    void run();

private:
    shell::ScreenContext &m_context;
    QList<KnownDatabase> m_databases;
    QListWidget *m_files;
    QLineEdit *m_folder;
};

class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    RestoreDialog(shell::ScreenContext &context, const QList<KnownDatabase> &databases);

    QLineEdit *backupFile() const { return m_file; }
    QComboBox *target() const { return m_target; }
    // Restores the chosen backup onto the chosen database, asking first when it replaces one.
    void run();

private:
    shell::ScreenContext &m_context;
    QList<KnownDatabase> m_databases;
    QLineEdit *m_file;
    QComboBox *m_target;
};

// The last start's failed automatic backup, shown once.
void showBackupFailures(shell::ScreenContext &context);
// At the program's exit: backs up each of `used` that has no backup of today yet, with a
// progress window; failures are remembered for the next start.
void runDailyBackups(shell::ScreenContext &context, const QList<db::ConnectionParams> &used);

void registerBackupScreens();

}  // namespace admin
