// The SMS screens: the account, the single SMS and the sending they share.
#pragma once

#include "smsscreens.h"

#include "shell/recorddialog.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace shell {
struct ScreenContext;
class RecordToolBar;
}

namespace messaging {

// Sends `messages` through the school's account with a progress window that can cancel, writes
// every number's result into `log` and ends with the run's summary. No account: says so, sends
// nothing. Returns the run (empty when nothing was sent).
SmsRun sendWithProgress(shell::ScreenContext &ctx, QWidget *parent, const QList<SmsMessage> &messages,
                        QPlainTextEdit *log);

class SmsAccountDialog : public shell::RecordDialog {
    Q_OBJECT
public:
    SmsAccountDialog(SmsAccountLogic &logic, QWidget *parent);
    QLineEdit *passwordEditor() const { return m_password; }

private:
    QLineEdit *m_id, *m_user, *m_password, *m_client;
    QComboBox *m_origin;
};

// "Tek Tek Sms Yollama", opened with what the session hands over (see preWrittenSms()).
class SingleSmsDialog : public QDialog {
    Q_OBJECT
public:
    SingleSmsDialog(shell::ScreenContext &ctx, QWidget *parent);
    QLineEdit *numberEditor() const { return m_number; }
    QListWidget *numbers() const { return m_numbers; }
    QPlainTextEdit *messageEditor() const { return m_text; }
    QPlainTextEdit *log() const { return m_log; }
    shell::RecordToolBar *toolBar() const { return m_toolBar; }
    void addNumber();
    void removeNumber();
    void send();

private:
    shell::ScreenContext &m_ctx;
    shell::RecordToolBar *m_toolBar;
    QLineEdit *m_number, *m_sender;
    QListWidget *m_numbers;
    QPlainTextEdit *m_text, *m_log;
};

}  // namespace messaging
