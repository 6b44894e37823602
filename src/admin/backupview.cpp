/*
 * Lets an administrator back up or restore databases, and runs the daily backups with a progress
 * window. The registered commands check the permission, collect the known databases and open one
 * of two modal dialogs; these gather the input and leave copying and checking to backupDatabase
 * and restoreDatabase. The work blocks the window's thread, so the progress callback is what keeps
 * the screen painted. Failures of the daily run are not shown at once but put into the settings,
 * from where showBackupFailures takes them later.
 */
#include "backupview.h"

#include "users.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/focus.h"
#include "shell/mainlogic.h"
#include "shell/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace admin {

namespace {

// A backup or restore runs in the window's thread; the service reports at least once a second,
// and each report repaints the progress window.
class ByteProgress {
public:
    // The range 0 to 0 gives a busy bar, since the total size is not known beforehand. There is no
    // cancel button, because nothing in the callback could stop the work.
    ByteProgress(QWidget *parent, const QString &title) : m_dialog(title, QString(), 0, 0, parent)
    {
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(0);
        m_dialog.setCancelButton(nullptr);
        m_dialog.setMinimumWidth(480);
        m_dialog.show();
        // Paints the window before the blocking work begins. User input is held back, so a click
        // cannot start a second backup or close the dialog from inside the running one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Returns the callback for one piece of work. It holds a pointer to this object, so the
    // ByteProgress must live until the copying has returned.
    CopyProgress step(const QString &label)
    {
        m_dialog.setLabelText(label);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return [this, label](qint64 bytes) {
            // Whole megabytes, rounded down: 5500000 bytes show as 5 MB.
            m_dialog.setLabelText(QStringLiteral("%1 (%2 MB)").arg(label).arg(bytes / (1024 * 1024)));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }

private:
    QProgressDialog m_dialog;
};

// More than display text: RestoreDialog stores it as the data of its target entries and compares
// it again to find the known database behind a path.
QString shownPath(const db::ConnectionParams &p)
{
    return p.isRemote() ? p.attachString() : QDir::toNativeSeparators(p.database);
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QToolButton *browseButton(QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Seç"));
    return b;
}

}  // namespace

BackupDialog::BackupDialog(shell::ScreenContext &context, const QList<KnownDatabase> &databases)
    : QDialog(context.parent), m_context(context), m_databases(databases), m_files(new QListWidget(this)),
      m_folder(new QLineEdit(backupFolder(context.settings), this))
{
    setWindowTitle(backupCaption());
    // One row per database in the order of m_databases. run() finds the database by row number, so
    // the list must not be sorted or filtered.
    for (const KnownDatabase &d : m_databases) {
        auto *item = new QListWidgetItem(QStringLiteral("%1 — %2").arg(d.title, shownPath(d.params)), m_files);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    auto *browse = browseButton(this);
    connect(browse, &QToolButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Yedek Klasörü"), m_folder->text());
        if (!dir.isEmpty())
            m_folder->setText(QDir::toNativeSeparators(dir));
    });
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *start = buttons->addButton(QStringLiteral("Yedek Al"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, &BackupDialog::run);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Yedeklenecek dosyalar"), m_files);
    form->addRow(QStringLiteral("Yedek klasörü"), folderRow);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note(QStringLiteral("Her yedek bir kez geri yüklenip tablo tablo sayılarak denetlenir; "
                                          "tutmayan yedek kaydedilmez."),
                           this));
    layout->addWidget(buttons);
    shell::EnterMovesFocus::install(this);
    shell::placeCentred(this, QSize(760, 420));
}

// Checks the input, then backs up the ticked databases one after another and reports them
// together. The dialog stays open afterwards, so the user can correct something and start again.
void BackupDialog::run()
{
    const QString folder = m_folder->text().trimmed();
    if (folder.isEmpty()) {
        m_context.prompt.error(QStringLiteral("Yedek klasörünü giriniz."));
        m_folder->setFocus();
        return;
    }
    QList<KnownDatabase> chosen;
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->checkState() == Qt::Checked)
            chosen << m_databases[i];
    if (chosen.isEmpty()) {
        m_context.prompt.error(QStringLiteral("Yedeklenecek dosyaları işaretleyiniz."));
        return;
    }
    // The preset folder of a new installation exists only after the first daily backup: made
    // here. A folder typed by hand must exist, so a mistyped one is told, not created.
    if (QDir::fromNativeSeparators(folder) == QDir::fromNativeSeparators(backupFolder(m_context.settings)))
        QDir().mkpath(folder);
    QStringList written, failed;
    {
        // The block ends the progress window before the result message appears.
        ByteProgress progress(this, backupCaption());
        for (const KnownDatabase &d : chosen) {
            // The time is taken anew for each database, so every file carries the moment its own
            // backup began.
            const QString file = backupFileName(folder, d.params.database, QDateTime::currentDateTime());
            try {
                const BackupReport r = backupDatabase(d.params, file, progress.step(QStringLiteral("%1 yedekleniyor...").arg(d.title)));
                written << QDir::toNativeSeparators(r.file);
            } catch (const db::DbError &e) {
                // Caught inside the loop, so one failing database does not keep the following ones
                // from being backed up.
                failed << QStringLiteral("%1: %2").arg(d.title, e.message());
            }
        }
    }
    // At least one database was chosen, so at least one of the two lists has an entry. If anything
    // failed, the whole text goes out as an error, with the successful files listed first.
    QString text;
    if (!written.isEmpty())
        text += QStringLiteral("Yedek alındı ve denetlendi:\n%1").arg(written.join(QLatin1Char('\n')));
    if (!failed.isEmpty()) {
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                QStringLiteral("Yedek alınamadı:\n%1").arg(failed.join(QLatin1Char('\n')));
        m_context.prompt.error(text);
    } else {
        m_context.prompt.information(text);
    }
}

RestoreDialog::RestoreDialog(shell::ScreenContext &context, const QList<KnownDatabase> &databases)
    : QDialog(context.parent), m_context(context), m_databases(databases), m_file(new QLineEdit(this)),
      m_target(new QComboBox(this))
{
    setWindowTitle(restoreCaption());
    m_target->setEditable(true);
    // Each entry shows title and path but carries the bare path as its data, which run() needs
    // when an entry is picked instead of typed.
    for (const KnownDatabase &d : m_databases)
        m_target->addItem(QStringLiteral("%1 — %2").arg(d.title, shownPath(d.params)), shownPath(d.params));
    // Adding the first entry to an empty combo box selects it, so the selection is cleared after
    // the loop. run() refuses an empty target, which means one has to be picked or typed.
    m_target->setCurrentIndex(-1);
    m_target->setToolTip(QStringLiteral("Listeden bir dosya seçin ya da yeni bir dosyanın yolunu yazın."));

    auto *browse = browseButton(this);
    connect(browse, &QToolButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Yedek Dosyası"),
                                                          backupFolder(m_context.settings),
                                                          QStringLiteral("Yedekler (*.fbk);;Tüm dosyalar (*)"));
        if (!file.isEmpty())
            m_file->setText(QDir::toNativeSeparators(file));
    });
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *start = buttons->addButton(QStringLiteral("Geri Yükle"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
    connect(start, &QPushButton::clicked, this, &RestoreDialog::run);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Yedek dosyası"), fileRow);
    form->addRow(QStringLiteral("Geri yüklenecek dosya"), m_target);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note(QStringLiteral("Var olan bir dosyanın yerine konan yedek önce yanında tamamlanıp "
                                                "denetlenir; eski dosya \".eski-\" adıyla saklanır. Kullanımdaki bir "
                                          "dosyanın yerine geri yükleme yapılmaz."),
                           this));
    layout->addStretch(1);
    layout->addWidget(buttons);
    shell::EnterMovesFocus::install(this);
    shell::placeCentred(this, QSize(760, 240));
}

// Works out the target from the picked or typed text, asks before replacing an existing database
// and then runs the restore. A refusal by restoreDatabase arrives as db::DbError and is shown with
// its own text.
void RestoreDialog::run()
{
    const QString file = m_file->text().trimmed();
    if (file.isEmpty()) {
        m_context.prompt.error(QStringLiteral("Geri yüklenecek yedek dosyasını seçiniz."));
        m_file->setFocus();
        return;
    }
    // The box is editable, so the text decides, not the current index: an exact match with an
    // entry gives that entry's path, anything else is taken as a typed path.
    const int index = m_target->findText(m_target->currentText());
    const QString path = index >= 0 ? m_target->itemData(index).toString() : m_target->currentText().trimmed();
    if (path.isEmpty()) {
        m_context.prompt.error(QStringLiteral("Geri yüklenecek dosyayı seçiniz ya da yazınız."));
        m_target->setFocus();
        return;
    }
    // A typed path starts from the open connection's parameters, with the database replaced and
    // the server cleared. If the path is that of a known database, picked or typed in the same
    // form, that database's own parameters are used instead.
    db::ConnectionParams target = m_context.conn.params();
    target.database = QDir::fromNativeSeparators(path);
    target.server.clear();
    for (const KnownDatabase &d : m_databases)
        if (shownPath(d.params) == path)
            target = d.params;
    // The answer is also passed on as `replace`. Should the file appear only after this check,
    // restoreDatabase gets false and refuses, so nothing is replaced without the question having
    // been asked.
    const bool exists = target.isRemote() ? databaseExists(target) : QFileInfo::exists(target.database);
    if (exists && !m_context.prompt.confirm(QStringLiteral("%1 dosyasının yerine yedek konacak; eski dosya yanında "
                                                           "saklanacak. Devam edilsin mi?")
                                                .arg(path)))
        return;
    try {
        RestoreReport r;
        {
            // Scoped so that the progress window is gone before the message is shown; on an error
            // it is gone before the handler runs.
            ByteProgress progress(this, restoreCaption());
            r = restoreDatabase(file, target, exists, progress.step(QStringLiteral("Geri yükleniyor...")));
        }
        QString text = QStringLiteral("Geri yüklendi: %1").arg(QDir::toNativeSeparators(r.database));
        if (!r.keptFile.isEmpty())
            text += QStringLiteral("\nEski dosya saklandı: %1").arg(QDir::toNativeSeparators(r.keptFile));
        m_context.prompt.information(text);
    } catch (const db::DbError &e) {
        m_context.prompt.error(e.message());
    }
}

// Taking the text also clears it, so a failure is shown once and not again at every call.
void showBackupFailures(shell::ScreenContext &context)
{
    const QString text = takeBackupFailures(context.settings);
    if (!text.isEmpty())
        context.prompt.warning(text);
}

void runDailyBackups(shell::ScreenContext &context, const QList<db::ConnectionParams> &used)
{
    const QString folder = backupFolder(context.settings);
    QList<db::ConnectionParams> due;
    // Sorted out before the progress window is made, so no window flashes up when every database
    // already has its backup of the day. runAutomaticBackups tests the day again for itself.
    for (const db::ConnectionParams &p : used)
        if (lastBackupDay(folder, p.database) != QDate::currentDate())
            due << p;
    if (due.isEmpty())
        return;
    ByteProgress progress(context.parent, QStringLiteral("Günlük Yedek"));
    const AutomaticResult r = runAutomaticBackups(due, folder, QDate::currentDate(), backupKeep(context.settings),
                                                  progress.step(QStringLiteral("Günlük yedek alınıyor...")));
    // Written only when something failed; a run without failures leaves an earlier message waiting
    // until it is taken.
    if (!r.failures.isEmpty())
        rememberBackupFailures(context.settings, r.failures);
}

void registerBackupScreens()
{
    shell::ScreenRegistry &registry = shell::ScreenRegistry::instance();
    // Builds the handler for either screen. The flag is captured by value, because the handler
    // runs long after this function has returned.
    const auto open = [](bool restore) {
        return [restore](shell::ScreenContext &ctx, const shell::Command &) {
            // A backup holds every parent's data and a restore replaces it: the administrator only.
            if (!ctx.session.isAdministrator()) {
                ctx.prompt.message(shell::permissionDeniedMessage());
                return;
            }
            QList<KnownDatabase> databases;
            try {
                // Passed to usersConnection and gone at the end of the block. The list carries
                // connection parameters, not a connection, so it remains usable in the dialogs.
                db::Connection own;
                databases = knownDatabases(usersConnection(ctx.conn, ctx.settings, own), ctx.settings);
            } catch (const db::DbError &e) {
                ctx.prompt.error(e.message());
                return;
            }
            if (restore) {
                RestoreDialog dialog(ctx, databases);
                dialog.exec();
            } else {
                BackupDialog dialog(ctx, databases);
                dialog.exec();
            }
        };
    };
    registry.add(backupCaption(), open(false));
    registry.add(restoreCaption(), open(true));
    // The main window's home page ends with the day of the newest backup of the open file.
    shell::addHomePageSection(20, [](db::Connection &conn, const session::Session &, const session::Settings &settings) {
        // Worked out from the file names in the backup folder, so backups made by hand into that
        // folder count as well as the daily ones.
        return backupHomeLines(lastBackupDay(backupFolder(settings), conn.params().database));
    });
}

// Gives a heading and one line below it. A null date, which is what lastBackupDay returns without
// any backup, becomes "Yedek alınmadı".
QList<shell::HomeLine> backupHomeLines(const QDate &lastDay)
{
    shell::HomeLine line(lastDay.isValid() ? QStringLiteral("Son yedek: %1").arg(lastDay.toString(QStringLiteral("dd.MM.yyyy")))
                                           : QStringLiteral("Yedek alınmadı"));
    // Must equal the caption registered above, so that the line leads to the backup screen.
    line.command = backupCaption();
    return {shell::HomeLine(QStringLiteral("Yedek"), true), line};
}

}  // namespace admin
