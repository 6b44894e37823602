// The hand-off of a message to the workstation's mail program (the setting MailCommand, xdg-email
// by default), which opens it for the user to review and send.
#pragma once

#include <QString>
#include <QStringList>

namespace messaging {

struct MailMessage {
    QStringList to, cc, bcc;
    QString from;  // the school's address; the mail program sends from the user's own account
    QString subject, body;
    QStringList attachments;  // full paths of files that must exist
};

struct MailResult {
    bool ok = false;
    QString message;  // Turkish: what happened, or why nothing was handed over
};

// The program and its fixed arguments of a MailCommand: split as a shell would split words
// (quotes and backslashes), never run through a shell.
QStringList splitMailCommand(const QString &mailCommand);

// The arguments xdg-email takes for `message`, after the command's own fixed arguments.
QStringList mailArguments(const MailMessage &message);

// Why `address` cannot be handed over, or empty. An address goes to the mail command as an
// argument of its own, so one that could read as an option or a mailto link with extra fields
// (an attachment of some other file) is refused.
QString addressRefusal(const QString &address);

// Checks the message (a recipient, every address, every attachment readable), runs the mail
// command with the message's arguments and waits for it up to `waitMs`. A command still running
// then (a mail program that stays in front until the user closes it) is left running and counts
// as handed over.
MailResult handOffMail(const MailMessage &message, const QString &mailCommand, int waitMs = 15000);

}  // namespace messaging
