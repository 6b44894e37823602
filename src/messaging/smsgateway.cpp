/*
 * Sends text messages through one of two web providers and prepares the texts and debtor list that
 * reminders need. The account row decides the provider, and with it the address, the XML document,
 * the encoding and the pace of sending. sendSms blocks its caller in a local event loop while post
 * fills one SmsResult per request, and SmsRun then sums these up. Failures of a request are
 * recorded in its result, so one refused number does not stop the others.
 */
#include "smsgateway.h"

#include "db/connection.h"
#include "db/query.h"
#include "session/settings.h"

#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QXmlStreamWriter>

#include <cmath>
#include <optional>

namespace messaging {

// Trims the text and swaps twelve Turkish letters one for one, so the length after trimming stays
// the same: Şükrü becomes Sukru. Other characters pass unchanged.
QString prepareSmsText(const QString &text)
{
    static const std::pair<QChar, QChar> letters[] = {
        {u'Ş', u'S'}, {u'Ç', u'C'}, {u'Ö', u'O'}, {u'Ü', u'U'}, {u'Ğ', u'G'}, {u'İ', u'I'},
        {u'ü', u'u'}, {u'ç', u'c'}, {u'ö', u'o'}, {u'ğ', u'g'}, {u'ı', u'i'}, {u'ş', u's'},
    };
    QString prepared = text.trimmed();
    for (const auto &[turkish, latin] : letters)
        prepared.replace(turkish, latin);
    return prepared;
}

// Any origin other than CMFCELL, an empty one included, means NetGSM; case and surrounding blanks
// don't matter.
SmsProvider SmsAccount::provider() const
{
    return origin.trimmed().compare(QLatin1String("CMFCELL"), Qt::CaseInsensitive) == 0 ? SmsProvider::CmfCell
                                                                                          : SmsProvider::NetGsm;
}

// An empty table gives nullopt, which callers must tell apart from an account with blank fields.
std::optional<SmsAccount> loadSmsAccount(db::Connection &conn)
{
    // Table order, as the account screen shows the rows; later rows are never used.
    db::Query q(conn, QStringLiteral("SELECT FIRST 1 KULLANICI, SIFRE, CLIENT, ORGIN FROM SMSCONNECT"));
    q.exec();
    std::optional<SmsAccount> account;
    if (q.next())
        account = SmsAccount{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    conn.commit();
    return account;
}

QString smsAccountCaption() { return QStringLiteral("Sms Hesabı Tanımlama"); }

namespace {

// Element content through the XML writer, without a declaration: the providers read the bare
// document.
class Document {
public:
    // The writer appends to m_bytes through this pointer, so m_bytes must stay declared before
    // m_writer. The calls return the document itself to allow chaining, and each open needs its
    // own close before bytes is read.
    Document() : m_writer(&m_bytes) {}
    Document &open(const char *name)
    {
        m_writer.writeStartElement(QString::fromLatin1(name));
        return *this;
    }
    Document &close()
    {
        m_writer.writeEndElement();
        return *this;
    }
    Document &element(const char *name, const QString &text)
    {
        // writeTextElement would write an empty element as <X/>; the providers expect <X></X>.
        m_writer.writeStartElement(QString::fromLatin1(name));
        // Escapes markup characters, so a password with & or < in it can't break the document.
        m_writer.writeCharacters(text);
        m_writer.writeEndElement();
        return *this;
    }
    Document &cdata(const char *name, const QString &text)
    {
        m_writer.writeStartElement(QString::fromLatin1(name));
        // Qt splits "]]>" across two sections itself.
        m_writer.writeCDATA(text);
        m_writer.writeEndElement();
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QXmlStreamWriter m_writer;
};

QString shortDate(const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace

// The number must come without the leading 90, which is put in front unconditionally. The stop
// date is the day after today, so 31.12.2024 gives 01.01.2025.
QByteArray netgsmDocument(const SmsAccount &account, const QString &message, const QString &number, const QDate &today)
{
    Document d;
    d.open("mainbody")
        .open("header")
        .element("company", QStringLiteral("NETGSM"))
        .element("usercode", account.user)
        .element("password", account.password)
        .element("startdate", shortDate(today))
        .element("stopdate", shortDate(today.addDays(1)))
        .element("type", QStringLiteral("1:n"))
        .element("msgheader", account.client)
        .close()
        .open("body")
        .cdata("msg", message)
        .element("no", QStringLiteral("90") + number)
        .close()
        .close();
    return d.bytes();
}

// Unlike the NetGSM document, this one joins user and client into a single name with a hyphen,
// passes the number as it stands and sends the text as escaped characters instead of CDATA.
QByteArray cmfcellDocument(const SmsAccount &account, const QString &message, const QString &number)
{
    Document d;
    d.open("MainmsgBody")
        .element("UserName", account.user + QLatin1Char('-') + account.client)
        .element("PassWord", account.password)
        .element("Action", QStringLiteral("1"))
        .open("Messages")
        .open("Message")
        .element("Mesgbody", message)
        .element("Number", number)
        .close()
        .close()
        .element("Originator", QString())
        .element("SDate", QString())
        .close();
    return d.bytes();
}

// A missing address becomes an empty URL, which sendSms later reports for each message.
SmsEndpoints SmsEndpoints::fromSettings(const session::Settings &settings)
{
    SmsEndpoints e;
    e.netgsm = QUrl(settings.value(QStringLiteral("SmsNetgsmUrl")).toString().trimmed());
    e.cmfcell = QUrl(settings.value(QStringLiteral("SmsCmfcellUrl")).toString().trimmed());
    bool ok = false;
    const int seconds = settings.value(QStringLiteral("SmsTimeoutSeconds"), 20).toInt(&ok);
    // A timeout that is zero, negative or not a number falls back to 20 seconds, that is 20000 ms.
    e.timeoutMs = (ok && seconds > 0 ? seconds : 20) * 1000;
    return e;
}

QString SmsResult::logLine() const
{
    // Both values go into one arg call, which replaces the markers in a single pass; chained calls
    // would also replace a %2 that happened to stand in the provider's answer.
    if (sent)
        return QStringLiteral("%1: gönderildi%2").arg(number, response.trimmed().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(response.trimmed()));
    return QStringLiteral("%1: gönderilemedi (%2)").arg(number, error);
}

int SmsRun::sentCount() const
{
    return static_cast<int>(std::count_if(results.begin(), results.end(), [](const SmsResult &r) { return r.sent; }));
}

int SmsRun::failedCount() const { return static_cast<int>(results.size()) - sentCount(); }

// The plain success text needs at least one result, no failure and no cancel. Otherwise the counts
// are given: three results with one failure read as 2 sent and 1 not sent. Messages never started
// because of a cancel are in neither count.
QString SmsRun::summary() const
{
    if (!cancelled && failedCount() == 0 && !results.isEmpty())
        return QStringLiteral("Mesaj Atma İşlemi başarı ile tamamlandı.");
    if (results.isEmpty())
        return cancelled ? QStringLiteral("Gönderim durduruldu; hiç mesaj gönderilmedi.")
                         : QStringLiteral("Gönderilecek mesaj yok.");
    QString text = QStringLiteral("%1 mesaj gönderildi, %2 mesaj gönderilemedi.").arg(sentCount()).arg(failedCount());
    if (cancelled)
        text += QStringLiteral(" Gönderim durduruldu.");
    return text;
}

namespace {

// Drops one trailing slash from the base path so that the join has no double slash: /api/ and
// /x.asp give /api/x.asp.
QUrl endpoint(const QUrl &base, const char *path)
{
    QUrl url = base;
    QString p = url.path();
    if (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    url.setPath(p + QString::fromLatin1(path));
    return url;
}

// NetGSM answers a refused message with HTTP 200 and an error code alone ("30"), an accepted
// one with "00", "01" or "02" and the job's number: the refusal in Turkish, or empty.
QString netgsmRefusal(const QString &response)
{
    static const QHash<QString, QString> codes{
        {QStringLiteral("20"), QStringLiteral("mesaj metni hatalı ya da çok uzun")},
        {QStringLiteral("30"), QStringLiteral("kullanıcı adı, şifre ya da API erişim izni geçersiz")},
        {QStringLiteral("40"), QStringLiteral("mesaj başlığı (gönderici adı) sağlayıcıda tanımlı değil")},
        {QStringLiteral("50"), QStringLiteral("hesap bu gönderime izin vermiyor (İYS)")},
        {QStringLiteral("51"), QStringLiteral("hesapta İYS marka bilgisi yok")},
        {QStringLiteral("70"), QStringLiteral("istekte hatalı ya da eksik alan var")},
        {QStringLiteral("80"), QStringLiteral("gönderim sınırı aşıldı")},
        {QStringLiteral("85"), QStringLiteral("aynı numaraya gönderim sınırı aşıldı")},
    };
    // The whole trimmed answer must equal a code, so a 30 inside the job number of an accepted
    // message is not taken for a refusal.
    const QString code = response.trimmed();
    const auto it = codes.constFind(code);
    return it == codes.constEnd() ? QString() : QStringLiteral("sağlayıcı %1 koduyla reddetti: %2").arg(code, it.value());
}

// One request in flight; its result is filled when the reply ends.
void post(QNetworkAccessManager &network, const QNetworkRequest &request, const QByteArray &body, bool netgsm,
          SmsResult &result, const std::function<void()> &done)
{
    // The handler keeps a reference to result, so the caller must keep that element in place until
    // done has been called; done itself is copied.
    QNetworkReply *reply = network.post(request, body);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, netgsm, &result, done] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.response = QString::fromUtf8(reply->readAll());
        // The order of these tests matters. Timeouts come first because they are network errors
        // too; then a status above 0 tells an HTTP error from a connection that never got an
        // answer. The body is searched for a refusal code only after a 2xx status, and for NetGSM
        // alone.
        if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError) {
            result.error = QStringLiteral("sağlayıcı zamanında yanıt vermedi");
        } else if (reply->error() != QNetworkReply::NoError) {
            result.error = status > 0 ? QStringLiteral("sağlayıcı HTTP %1 ile yanıt verdi").arg(status)
                                      : QStringLiteral("bağlantı kurulamadı: %1").arg(reply->errorString());
        } else if (status < 200 || status >= 300) {
            result.error = QStringLiteral("sağlayıcı HTTP %1 ile yanıt verdi").arg(status);
        } else if (const QString refused = netgsm ? netgsmRefusal(result.response) : QString(); !refused.isEmpty()) {
            result.error = refused;
        } else {
            result.sent = true;
        }
        // The reply is still emitting its signal here, so it can't be deleted directly. done comes
        // last because it may post the next message or end the loop.
        reply->deleteLater();
        done();
    });
}

}  // namespace

SmsRun sendSms(const SmsAccount &account, const SmsEndpoints &endpoints, const QList<SmsMessage> &messages,
               const SmsOptions &options)
{
    SmsRun run;
    const bool cmf = account.provider() == SmsProvider::CmfCell;
    const QUrl base = cmf ? endpoints.cmfcell : endpoints.netgsm;
    const QString setting = cmf ? QStringLiteral("SmsCmfcellUrl") : QStringLiteral("SmsNetgsmUrl");
    // Without a usable address nothing is sent and progress is not called, but each message still
    // gets a failed result, so the log names every number.
    if (!base.isValid() || base.scheme().isEmpty() || base.host().isEmpty()) {
        for (const SmsMessage &m : messages)
            run.results << SmsResult{m.number, false, {},
                                     QStringLiteral("SMS sağlayıcısının adresi ayarlanmamış (ayar dosyasında %1)").arg(setting)};
        return run;
    }
    QNetworkRequest request(endpoint(base, cmf ? "/httppost/requestxml.aspx" : "/xmlbulkhttppost.asp"));
    request.setTransferTimeout(endpoints.timeoutMs);
    if (!cmf)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    else
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain; charset=utf-8"));

    QNetworkAccessManager network;
    QEventLoop loop;
    const int total = static_cast<int>(messages.size());
    // Sized in full before the first request, since post holds references into it; growing or
    // shrinking it while requests are in flight would leave them dangling.
    QList<SmsResult> results(total);
    int next = 0, finished = 0, inFlight = 0;
    // Read once, so that a run passing midnight gives all its messages the same dates.
    const QDate today = QDate::currentDate();
    // Declared ahead of oneDone because the two call each other; it gets its body before the loop
    // runs.
    std::function<void()> startMore;
    const auto oneDone = [&] {
        ++finished;
        --inFlight;
        if (options.progress && !options.progress(finished, total))
            run.cancelled = true;
        // CMFCELL gets its pause between one answer and the next request. The timer has the loop
        // as its context, so it can't fire once the loop is gone.
        if (cmf && !run.cancelled && next < total)
            QTimer::singleShot(options.cmfcellPauseMs, &loop, [&] { startMore(); });
        else
            startMore();
    };
    // Fills the free slots, then ends the loop when nothing is in flight and nothing is left to
    // start. With five messages and a limit of two, two are posted at once and each answer lets
    // one more go. A cancel starts no more but still waits for the requests already out.
    startMore = [&] {
        // At least 1, because a limit of 0 would post nothing and leave the loop waiting for ever.
        const int parallel = cmf ? 1 : std::max(1, options.netgsmParallel);
        while (!run.cancelled && next < total && inFlight < parallel) {
            const SmsMessage &m = messages[next];
            SmsResult &r = results[next];
            r.number = m.number;
            ++next;
            ++inFlight;
            // The NetGSM document is turned back into a string first, since toPercentEncoding
            // takes text and encodes it as UTF-8 itself.
            const QByteArray body = cmf ? cmfcellDocument(account, m.text, m.number)
                                        : QUrl::toPercentEncoding(QString::fromUtf8(netgsmDocument(account, m.text, m.number, today)));
            post(network, request, body, !cmf, r, oneDone);
        }
        if (inFlight == 0 && (run.cancelled || next >= total))
            loop.quit();
    };
    // Started from inside the loop, because a quit called before exec has no effect. While it
    // runs, the loop also delivers the events of the caller's windows.
    QTimer::singleShot(0, &loop, [&] { startMore(); });
    if (total > 0)
        loop.exec();
    results.resize(next);  // what a cancel left unsent is not a result
    run.results = results;
    if (cmf && !run.cancelled && total > 0) {
        // The pause after the last request, as after every other.
        QEventLoop pause;
        QTimer::singleShot(options.cmfcellPauseMs, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return run;
}

// Works in whole cents to avoid binary fractions, with a dot between thousands and a comma before
// the cents. 1234567.5 is 123456750 cents, giving 1.234.567 and ,5 once the last zero is dropped.
// Below one there are no whole digits: 0.05 becomes ,05.
QString reminderAmount(double amount)
{
    const bool negative = amount < 0;
    const qint64 cents = std::llround(std::fabs(amount) * 100.0);
    const qint64 whole = cents / 100;
    const int fraction = static_cast<int>(cents % 100);
    QString digits = whole == 0 ? QString() : QString::number(whole);
    // Inserts from the right, so the positions still to come don't shift: seven digits get dots at
    // 4 and then at 1.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    QString text = digits;
    if (fraction != 0) {
        QString f = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        if (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        text += QLatin1Char(',') + f;
    }
    if (text.isEmpty())
        text = QStringLiteral("0");
    return negative ? QLatin1Char('-') + text : text;
}

QString balanceReminder(const QString &name, const QString &surname, double balance, const QDate &today)
{
    // The finished sentence is converted as a whole, so the fixed Turkish wording loses its
    // special letters along with the name.
    return prepareSmsText(QStringLiteral("Sayın ") + name + QLatin1Char(' ') + surname + QLatin1Char(' ') +
                          shortDate(today) + QStringLiteral(" tarihi itibariyle ") + reminderAmount(balance) +
                          QStringLiteral(" TL anaokulu aidat borcunuz bulunmaktadır. Bilginize"));
}

// Lists cards whose total is above 1, in card order; a balance of exactly 1 is left out. An empty
// school code means all schools.
QList<Debtor> smsDebtors(db::Connection &conn, const QString &schoolCode)
{
    QString sql = QStringLiteral("SELECT K.SIRA, K.ADI, K.SOYADI, K.EVCEP, D.TOPLAM FROM DURUM D "
                                 "JOIN KART K ON K.SIRA = D.KARTID WHERE D.TOPLAM > 1");
    if (!schoolCode.isEmpty())
        sql += QStringLiteral(" AND K.KOOPID = :SCHOOL");
    sql += QStringLiteral(" ORDER BY K.SIRA");
    db::Query q(conn, sql);
    // Bound under the same condition that put the parameter into the SQL; the two tests must
    // change together.
    if (!schoolCode.isEmpty())
        q.bind(QStringLiteral("SCHOOL"), schoolCode);
    q.exec();
    QList<Debtor> found;
    while (q.next())
        found << Debtor{q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                        q.value(3).toString().trimmed(), q.value(4).toDouble()};
    conn.commit();
    return found;
}

}  // namespace messaging
