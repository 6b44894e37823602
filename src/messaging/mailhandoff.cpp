/*
 * Turns a message into one run of the configured mail program and reports how that went.
 * handOffMail does its checks first, so a bad recipient, address, attachment or command is refused
 * before a process exists. splitMailCommand then supplies the program with its fixed arguments,
 * and mailArguments adds those of the message. A refusal is a MailResult with ok false and a
 * Turkish text for the user. The process object must outlive the call when the program stays open,
 * and that decides who deletes it.
 */
#include "mailhandoff.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace messaging {

namespace {

MailResult refused(const QString &message) { return {false, message}; }

QString programName(const QString &program) { return QFileInfo(program).fileName(); }

}  // namespace

// Walks the text once with a quote state; a word ends at a blank outside quotes, and quoted and
// bare parts that touch join up, so mail "a b"c gives the two words mail and a bc.
QStringList splitMailCommand(const QString &mailCommand)
{
    QStringList words;
    QString word;
    // Kept apart from word being empty, so that a quoted empty argument survives: x "" y gives
    // three words, the second empty, while a run of blanks adds none.
    bool inWord = false;
    enum class Quote { None, Single, Double } quote = Quote::None;
    for (qsizetype i = 0; i < mailCommand.size(); ++i) {
        const QChar c = mailCommand.at(i);
        if (quote == Quote::Single) {
            if (c == QLatin1Char('\''))
                quote = Quote::None;
            else
                word += c;
        } else if (quote == Quote::Double) {
            if (c == QLatin1Char('"'))
                quote = Quote::None;
            else if (c == QLatin1Char('\\') && i + 1 < mailCommand.size()
                     && QStringLiteral("\"\\$`").contains(mailCommand.at(i + 1)))
                word += mailCommand.at(++i);
            else
                word += c;
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == QLatin1Char('\''))
                quote = Quote::Single;
            else if (c == QLatin1Char('"'))
                quote = Quote::Double;
            else if (c == QLatin1Char('\\') && i + 1 < mailCommand.size())
                word += mailCommand.at(++i);
            else
                word += c;
        }
    }
    // An unclosed quote leaves the command unreadable: nothing is run.
    if (quote != Quote::None)
        return {};
    if (inWord)
        words << word;
    return words;
}

// The recipients go last, as bare arguments without an option name. Addresses are trimmed here
// because addressRefusal judges the trimmed form: what was checked is what is passed.
QStringList mailArguments(const MailMessage &m)
{
    // The subject and body hold Turkish letters; without --utf8 xdg-email reads them in the
    // locale's encoding.
    QStringList args{QStringLiteral("--utf8")};
    for (const QString &a : m.cc)
        args << QStringLiteral("--cc") << a.trimmed();
    for (const QString &a : m.bcc)
        args << QStringLiteral("--bcc") << a.trimmed();
    if (!m.subject.isEmpty())
        args << QStringLiteral("--subject") << m.subject;
    if (!m.body.isEmpty())
        args << QStringLiteral("--body") << m.body;
    for (const QString &f : m.attachments)
        args << QStringLiteral("--attach") << f;
    for (const QString &a : m.to)
        args << a.trimmed();
    return args;
}

QString addressRefusal(const QString &address)
{
    // One plain address: no blanks, separators, quotes or URL signs, not starting like an option.
    static const QRegularExpression plain(QStringLiteral("^[^\\s@,;:?&=<>\"'()\\[\\]\\\\/-][^\\s@,;:?&=<>\"'()\\[\\]\\\\/]*"
                                                         "@[^\\s@,;:?&=<>\"'()\\[\\]\\\\/-][^\\s@,;:?&=<>\"'()\\[\\]\\\\/]*$"));
    const QString a = address.trimmed();
    if (!plain.match(a).hasMatch() || !a.section(QLatin1Char('@'), 1).contains(QLatin1Char('.')))
        return QStringLiteral("\"%1\" geçerli bir e-posta adresi değil.").arg(a);
    return {};
}

MailResult handOffMail(const MailMessage &m, const QString &mailCommand, int waitMs)
{
    QStringList to;
    for (const QString &a : m.to)
        if (!a.trimmed().isEmpty())
            to << a;
    if (to.isEmpty())
        return refused(QStringLiteral("E-postanın alıcısı yok: öğrencinin E-Mail adresi girilmemiş."));
    // Blank entries in cc and bcc are refused here, whereas blank ones in the recipient list were
    // dropped above.
    for (const QStringList *list : {static_cast<const QStringList *>(&to), &m.cc, &m.bcc})
        for (const QString &a : *list)
            if (const QString why = addressRefusal(a); !why.isEmpty())
                return refused(why);
    for (const QString &f : m.attachments) {
        const QFileInfo info(f);
        if (!info.isAbsolute() || !info.isFile() || !info.isReadable())
            return refused(QStringLiteral("Ek dosyası bulunamadı: %1").arg(f));
    }
    QStringList command = splitMailCommand(mailCommand);
    if (command.isEmpty())
        return refused(QStringLiteral("E-posta programı ayarlanmamış ya da okunamıyor (ayar: MailCommand)."));
    // Taking the program off the front leaves its fixed arguments in command, and these go before
    // the message's own.
    const QString program = command.takeFirst();

    MailMessage message = m;
    message.to = to;
    // On the heap and without a parent, because destroying a QProcess kills a program that is
    // still running. Each path below must therefore delete it, at once or when the program
    // finishes.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(command + mailArguments(message));
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return refused(QStringLiteral("E-posta programı \"%1\" bulunamadı ya da başlatılamadı (ayar: MailCommand).")
                           .arg(programName(program)));
    }
    if (!process->waitForFinished(waitMs)) {
        // The mail program is still open in front of the user: leave it so.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return {true, QStringLiteral("E-posta, gözden geçirip göndermeniz için e-posta programında açıldı.")};
    }
    const bool crashed = process->exitStatus() == QProcess::CrashExit;
    const int code = process->exitCode();
    // The first line of the error output alone, cut to 300 characters below, so a long trace can't
    // fill the message box. It is shown for a failed run only; exit code 0 counts as handed over
    // whatever was printed.
    const QString errors = QString::fromLocal8Bit(process->readAllStandardError()).trimmed().section(QLatin1Char('\n'), 0, 0);
    delete process;
    if (crashed || code != 0) {
        QString text = crashed ? QStringLiteral("E-posta programı \"%1\" beklenmedik biçimde kapandı.").arg(programName(program))
                               : QStringLiteral("E-posta programı \"%1\" hata ile sonlandı (çıkış kodu %2).")
                                     .arg(programName(program))
                                     .arg(code);
        if (!errors.isEmpty())
            text += QLatin1Char('\n') + errors.left(300);
        return refused(text);
    }
    return {true, QStringLiteral("E-posta, gözden geçirip göndermeniz için e-posta programına iletildi.")};
}

}  // namespace messaging
