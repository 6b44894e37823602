// The screens that address many parents at once: the bulk SMS, the two greeting lists and the
// bulk e-mail.
#pragma once

#include "smsscreens.h"

#include "shell/recorddialog.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace shell {
struct ScreenContext;
class PictureBox;
class RecordToolBar;
}

namespace messaging {

// "Toplu Sms Atma İşlemi" over TEMPSMS.
class BulkSmsDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    BulkSmsDialog(TempSmsLogic &logic, shell::ScreenContext &ctx, QWidget *parent);
    QPlainTextEdit *messageEditor() const { return m_text; }
    QPlainTextEdit *log() const { return m_log; }
    void sendTicked();
    void remindDebtors();

private:
    TempSmsLogic &m_logic;
    shell::ScreenContext &m_ctx;
    QLineEdit *m_from;
    QPlainTextEdit *m_text, *m_log;
};

// "Doğum Günü Yaklaşan Öğrenciler" and "Evlilik Yıldönümü Yaklaşan Veliler".
class GreetingListDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    GreetingListDialog(GreetingListLogic &logic, shell::ScreenContext &ctx, QWidget *parent);
    QPlainTextEdit *greetingEditor() const { return m_greeting; }
    QLabel *daysLine() const { return m_days; }
    void sendGreeting();

protected:
    void currentShown() override;

private:
    GreetingListLogic &m_logic;
    shell::ScreenContext &m_ctx;
    shell::PictureBox *m_picture;
    QLabel *m_fullName, *m_date, *m_days;
    QPlainTextEdit *m_greeting;
};

// "Toplu Mail Gönderme İşlemi": nothing is stored; the message goes to the mail program.
class BulkMailDialog : public QDialog {
    Q_OBJECT
public:
    BulkMailDialog(shell::ScreenContext &ctx, QWidget *parent);
    QLineEdit *fromEditor() const { return m_from; }
    QLineEdit *subjectEditor() const { return m_subject; }
    QListWidget *recipients() const { return m_recipients; }
    QListWidget *attachments() const { return m_attachments; }
    QPlainTextEdit *bodyEditor() const { return m_body; }
    QLabel *counter() const { return m_counter; }
    shell::RecordToolBar *toolBar() const { return m_toolBar; }

    QList<MailEntry> entries() const;
    void addAllMembers(bool replace);
    void addMember();
    void removeSelected();
    void removeAll();
    void addFiles(const QStringList &paths);
    void removeFile();
    void send();

private:
    void addEntry(const MailEntry &entry);
    void updateCounter();
    shell::ScreenContext &m_ctx;
    shell::RecordToolBar *m_toolBar;
    QLineEdit *m_from, *m_subject;
    QListWidget *m_recipients, *m_attachments;
    QPlainTextEdit *m_body;
    QLabel *m_counter;
    QAction *m_removeFile = nullptr;
    QWidget *m_removeFileButton = nullptr;
};

}  // namespace messaging
