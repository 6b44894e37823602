// SMS to parents through the school's provider account: the text preparation every message
// gets, the two providers' request documents, and the sending with a result for every number.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

namespace db {
class Connection;
}
namespace session {
class Settings;
}

namespace messaging {

// Trims, then puts the plain Latin letter in place of each of the twelve Turkish ones.
QString prepareSmsText(const QString &text);

enum class SmsProvider { NetGsm, CmfCell };

// The school's account: the first SMSCONNECT row in table order.
struct SmsAccount {
    QString user;      // KULLANICI
    QString password;  // SIFRE: sent to the provider, never logged or shown
    QString client;    // CLIENT: NetGSM sender title, CMFcell second half of the user name
    QString origin;    // ORGIN
    SmsProvider provider() const;
};
// Empty when the table has no row.
std::optional<SmsAccount> loadSmsAccount(db::Connection &conn);

// "Sms Hesabı Tanımlama"
QString smsAccountCaption();

// The request documents, exactly as the providers read them. Values are escaped as XML element
// content; "]]>" in a NetGSM message is split across two CDATA sections.
QByteArray netgsmDocument(const SmsAccount &account, const QString &message, const QString &number, const QDate &today);
QByteArray cmfcellDocument(const SmsAccount &account, const QString &message, const QString &number);

// The providers' addresses are settings of the installation (SmsNetgsmUrl, SmsCmfcellUrl: the
// scheme and host, optionally a port; the paths are the providers' own), and SmsTimeoutSeconds.
struct SmsEndpoints {
    QUrl netgsm;
    QUrl cmfcell;
    int timeoutMs = 20000;
    static SmsEndpoints fromSettings(const session::Settings &settings);
};

struct SmsMessage {
    QString number;
    QString text;  // prepared already
};

struct SmsResult {
    QString number;
    bool sent = false;
    QString response;  // the provider's answer
    QString error;     // why it was not sent, in Turkish
    // One line for the screen's log: the number, "gönderildi" or "gönderilemedi", and why.
    QString logLine() const;
};

struct SmsRun {
    QList<SmsResult> results;  // in the order of the messages given
    bool cancelled = false;
    int sentCount() const;
    int failedCount() const;
    // "Mesaj Atma İşlemi başarı ile tamamlandı." only when every message went; otherwise how many
    // were sent and how many failed.
    QString summary() const;
};

struct SmsOptions {
    // Told after each message: done, total. Returning false cancels what is not sent yet.
    std::function<bool(int done, int total)> progress;
    int netgsmParallel = 6;       // requests in flight at once
    int cmfcellPauseMs = 100;     // the provider asks for a pause after each request
};

// Sends each message through the account's provider, waiting in a local event loop (the caller's
// window stays painted). Network errors, HTTP errors and timeouts count as not sent.
SmsRun sendSms(const SmsAccount &account, const SmsEndpoints &endpoints, const QList<SmsMessage> &messages,
               const SmsOptions &options = {});

// The balance reminder of the single-SMS screen, prepared: "Sayın AD SOYAD 21.12.2026 tarihi
// itibariyle 1.234,5 TL anaokulu aidat borcunuz bulunmaktadır. Bilginize".
QString balanceReminder(const QString &name, const QString &surname, double balance, const QDate &today);
// "#,###.##" in the Turkish form: dots between thousands, a comma before at most two decimals,
// no zeros that the pattern does not ask for (1234.5 → "1.234,5", 1000 → "1.000").
QString reminderAmount(double amount);

// A student whose DURUM.TOPLAM is above 1 in the school, with the mobile number the reminder goes to.
struct Debtor {
    qint64 student = 0;
    QString name, surname, mobile;
    double balance = 0;
};
QList<Debtor> smsDebtors(db::Connection &conn, const QString &schoolCode);

}  // namespace messaging
