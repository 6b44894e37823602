// The mail hand-off: what the mail command is given, and every way it refuses or fails said in
// Turkish, with the command never run through a shell.
#include "messaging/mailhandoff.h"
#include "recorder.h"
#include "support/testdb.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using messaging::handOffMail;
using messaging::MailMessage;
using testing_support::RecordingMailCommand;

// Puts a small file beside the recorder's script, so it is removed with the recorder's temporary
// folder. Tests that expect an attachment to pass need a real file, as a missing one is refused.
QString writeFile(const QString &folder, const QString &name)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4\n");
    return path;
}

TEST(MailHandOff, GivesTheMailProgramSubjectBodyCopiesAttachmentAndRecipient)
{
    RecordingMailCommand mail;
    const QString pdf = writeFile(mail.folder(), QStringLiteral("Cari Hesap.pdf"));
    MailMessage m;
    // The blanks around the address are trimmed before it is handed over, while the blank at the
    // end of the subject below is kept. The "ç" shows that letters outside ASCII are accepted
    // before the @.
    m.to = {QStringLiteral(" veli.çelik@example.com ")};
    m.cc = {QStringLiteral("muhasebe@okul.example")};
    m.bcc = {QStringLiteral("arsiv@okul.example")};
    m.from = QStringLiteral("okul@okul.example");
    m.subject = QStringLiteral("İhtar İkaz Yazısı ");
    m.body = QStringLiteral("Papatya Anaokulu İhtar İkaz Yazınız Ektedir.\nBilginize");
    m.attachments = {pdf};
    const messaging::MailResult r = handOffMail(m, mail.command());
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    // The order is part of the check: options first, each followed by its value, and the recipient
    // last without an option. The two-line body arrives as one argument because the recorder
    // separates arguments by NUL and not by line. The sender set above is not among them.
    EXPECT_EQ(mail.arguments(),
              (QStringList{"--utf8", "--cc", "muhasebe@okul.example", "--bcc", "arsiv@okul.example", "--subject",
                           "İhtar İkaz Yazısı ", "--body", "Papatya Anaokulu İhtar İkaz Yazınız Ektedir.\nBilginize",
                           "--attach", pdf, "veli.çelik@example.com"}));
}

// A MailCommand is a program (here in a folder with a blank) and fixed arguments; the message's
// texts reach it as they are, never interpreted by a shell.
TEST(MailHandOff, CommandIsSplitIntoProgramAndFixedArgumentsWithoutAShell)
{
    RecordingMailCommand mail;
    // This file would appear if a shell carried out either form of command substitution in the
    // subject.
    const QString marker = mail.folder() + QStringLiteral("/olmamali");
    MailMessage m;
    m.to = {QStringLiteral("veli@example.com")};
    m.subject = QStringLiteral("$(touch %1); `touch %1`").arg(marker);
    // The quoted pair of words must reach the program as one argument, without its quotes and
    // ahead of the arguments for the message.
    ASSERT_TRUE(handOffMail(m, mail.command(QStringLiteral("--hesap 'Okul Hesabı'"))).ok);
    // An empty body leaves out "--body" altogether, and no copies or attachments means no options
    // for them.
    EXPECT_EQ(mail.arguments(), (QStringList{"--hesap", "Okul Hesabı", "--utf8", "--subject", m.subject,
                                             "veli@example.com"}));
    EXPECT_FALSE(QFile::exists(marker));
}

// Nothing is handed over, and the mail program is not even started, when the message cannot be
// sent as it is.
TEST(MailHandOff, CommandWordsAreSplitAsAShellWouldQuoteThem)
{
    // Quotes group words and are dropped, and a backslash keeps a blank inside a word. Quoted and
    // bare pieces that touch are joined, so ab'c d'e becomes "abc de". Nothing is expanded: $(...)
    // and ; stay plain text. A quote left open gives an empty list, not a best guess.
    const struct {
        const char *command;
        QStringList words;
    } cases[] = {
        {"xdg-email", {"xdg-email"}},
        {"  /usr/bin/xdg-email   --utf8 ", {"/usr/bin/xdg-email", "--utf8"}},
        {"'/opt/posta programı/gonder' -a 'b c'", {"/opt/posta programı/gonder", "-a", "b c"}},
        {"\"/opt/x y/z\" \"a \\\"q\\\" b\"", {"/opt/x y/z", "a \"q\" b"}},
        {"/opt/x\\ y/z ab'c d'e", {"/opt/x y/z", "abc de"}},
        {"'$(rm -rf x)' ;", {"$(rm -rf x)", ";"}},
        {"prog 'unclosed", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(messaging::splitMailCommand(QString::fromUtf8(c.command)), c.words) << c.command;
}

TEST(MailHandOff, RefusesWhatCannotBeSentWithAReason)
{
    RecordingMailCommand mail;
    const QString pdf = writeFile(mail.folder(), QStringLiteral("odeme.pdf"));
    // Each row has one thing wrong and the rest valid, so the refusal can only come from that. An
    // address starting with "--" matters because recipients are passed as bare arguments, where a
    // mail program would take it for an option; a mailto: link could bring extra fields along, and
    // a comma a second recipient.
    const struct {
        const char *name;
        QStringList to;
        QStringList attachments;
        QString command;
        // A part of the expected message, enough to tell which reason was given without fixing the
        // whole sentence.
        const char *says;
    } cases[] = {
        {"no recipient", {}, {pdf}, mail.command(), "alıcısı yok"},
        {"blank recipient", {QStringLiteral("  ")}, {pdf}, mail.command(), "alıcısı yok"},
        {"option-like address", {QStringLiteral("--attach=/etc/passwd@x.com")}, {pdf}, mail.command(), "geçerli bir e-posta"},
        {"mailto with fields", {QStringLiteral("mailto:a@b.com?attach=/etc/passwd")}, {pdf}, mail.command(), "geçerli bir e-posta"},
        {"two addresses in one", {QStringLiteral("a@b.com,c@d.com")}, {pdf}, mail.command(), "geçerli bir e-posta"},
        {"no domain", {QStringLiteral("veli@")}, {pdf}, mail.command(), "geçerli bir e-posta"},
        {"missing attachment", {QStringLiteral("veli@example.com")}, {mail.folder() + "/yok.pdf"}, mail.command(), "Ek dosyası bulunamadı"},
        {"empty command", {QStringLiteral("veli@example.com")}, {pdf}, QStringLiteral("  "), "MailCommand"},
        {"unclosed quote", {QStringLiteral("veli@example.com")}, {pdf}, mail.command() + QStringLiteral(" 'x"), "MailCommand"},
    };
    for (const auto &c : cases) {
        MailMessage m;
        m.to = c.to;
        m.attachments = c.attachments;
        const messaging::MailResult r = handOffMail(m, c.command);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.says))) << c.name << ": " << r.message.toStdString();
    }
    // The recorder is shared by all the rows, so a single start in any of them would have left the
    // record file behind.
    EXPECT_FALSE(mail.ran());
}

TEST(MailHandOff, AMissingOrFailingMailProgramIsToldNotIgnored)
{
    MailMessage m;
    m.to = {QStringLiteral("veli@example.com")};
    // The message names only the last part of the path, here "program".
    const messaging::MailResult missing = handOffMail(m, QStringLiteral("/yok/boyle/bir/program --x"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.contains(QStringLiteral("\"program\" bulunamadı"))) << missing.message.toStdString();

    // This script starts and records as usual, then writes a line to its error output and ends
    // with code 4. Both must reach the user: the code tells that it failed, the line tells why.
    RecordingMailCommand failing(4);
    const messaging::MailResult failed = handOffMail(m, failing.command());
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message.contains(QStringLiteral("çıkış kodu 4"))) << failed.message.toStdString();
    EXPECT_TRUE(failed.message.contains(QStringLiteral("posta: gonderilemedi"))) << failed.message.toStdString();
}

}  // namespace
