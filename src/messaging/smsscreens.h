// What the messaging screens do, without widgets: the SMS account list, the texts the single-SMS
// screen pre-writes, the bulk recipient list TEMPSMS, the days left to a birthday or a wedding
// anniversary, and the recipient list of the bulk e-mail.
#pragma once

#include "smsgateway.h"
#include "mailhandoff.h"

#include "shell/recordlogic.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace session {
class Session;
}

namespace messaging {

QString singleSmsCaption();     // "Tek Tek Sms Yollama"
QString bulkSmsCaption();       // "Toplu Sms Atma İşlemi"
QString birthdayCaption();      // "Doğum Günü Yaklaşan Öğrenciler"
QString anniversaryCaption();   // "Evlilik Yıldönümü Yaklaşan Veliler"
QString bulkMailCaption();      // "Toplu Mail Gönderme İşlemi"

// Told instead of sending when SMSCONNECT has no row.
QString noSmsAccountMessage();

// "Sms Hesabı Tanımlama": SMSCONNECT, SIRA the highest plus one; an empty table opens on a new row.
class SmsAccountLogic : public shell::RecordLogic {
public:
    SmsAccountLogic(db::Connection &conn, session::Prompt &prompt);
    // What the "Sms Tipi" editor offers.
    static QStringList origins();
};

// The active school's UNVANI, shown as the sender.
QString schoolTitle(db::Connection &conn, const QString &schoolCode);
// The active school's EMAIL, the preset sender of the bulk e-mail.
QString schoolMail(db::Connection &conn, const QString &schoolCode);

// The text the single-SMS screen opens with, prepared: the balance reminder when SmsBalance is
// above 0, the greeting SmsText for -2 (birthday) and -3 (anniversary), otherwise nothing.
QString preWrittenSms(const session::Session &session, const QDate &today);

// The bulk screen's recipients in TEMPSMS.
// TEMPSMS is shared by the workstations of a database: each row carries the workstation that
// staged it in DEGER1, and every load, tick, send and delete touches only this workstation's rows.
// DEGER2 and DEGER3 name the row's card and its school, for the debtor reminder.
class TempSmsLogic : public shell::RecordLogic {
public:
    // `workstation` empty: this machine's name.
    TempSmsLogic(db::Connection &conn, session::Prompt &prompt, const QString &workstation = {});
    // "Tüm Üyeleri Ekle": the list emptied, then every card with both names, ticked, SIRA 1, 2, 3 ...
    void addAllMembers();
    // "Tüm Üyeleri Sil"
    void removeAll();
    // Stores the tick of the grid row `row`.
    void setTicked(int row, bool ticked);
    // Every ticked row once, in list order, with `text` prepared and the number trimmed.
    QList<SmsMessage> tickedMessages(const QString &text);
    // "Borçlulara Hatırlatma": ticks exactly the rows of the school's debtors and gives each their
    // own reminder, in list order.
    QList<SmsMessage> tickDebtors(const QString &schoolCode, const QDate &today);

private:
    QVariantMap ownerParams() const;
    QString m_workstation;
};

// The days-left texts; the days come from ledger::daysToAnniversary().
QString birthdayDaysText(int days);      // "Doğum Gününe N Gün Kaldı"
QString anniversaryDaysText(int days);   // "Evlilik Yıl Dönümüne N Gün Kaldı"
QString birthdayGreeting();
QString anniversaryGreeting();

enum class Greeting { Birthday, Anniversary };

// The greeting lists: every card, latest birth date first.
class GreetingListLogic : public shell::RecordLogic {
public:
    GreetingListLogic(db::Connection &conn, session::Prompt &prompt, Greeting kind);
    Greeting kind() const { return m_kind; }
    QString dateColumn() const;  // DOGUMTARIHI or KABULTARIHI
    // The days-left line of a date (empty for no date).
    QString daysText(const QDate &date, const QDate &today) const;
    // "Kutlama Sms'i Gönder": what the single-SMS screen reads from the session.
    void handOver(session::Session &session, const QString &greeting) const;

private:
    Greeting m_kind;
};

// The recipient list of the bulk e-mail: each entry one address followed by ";", with a tick.
struct MailEntry {
    QString text;
    bool ticked = true;
};

// Every card's E_MAIL that is not empty, as ticked entries, in table order.
QList<MailEntry> studentMailEntries(db::Connection &conn);

// The checks of "Mail Gönder" in their order: the message and which field to focus, or empty. A
// list whose ticked entries hold no address counts as empty: the message would reach nobody.
enum class MailField { None, From, Recipients, Subject };
struct MailRefusal {
    MailField field = MailField::None;
    QString message;
};
MailRefusal bulkMailRefusal(const QString &from, const QList<MailEntry> &entries, const QString &subject);

// The message handed to the mail program: the ticked entries' addresses as blind copies (so no
// parent sees another's address), addressed to and sent from the "Kimden" address.
MailMessage bulkMail(const QString &from, const QString &subject, const QString &body, const QList<MailEntry> &entries,
                     const QStringList &attachments);

}  // namespace messaging
