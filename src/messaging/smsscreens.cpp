/*
 * Prepares the data behind the messaging screens: it stages bulk recipients in a table, chooses
 * and words the messages, and composes the bulk e-mail, but sends nothing itself. A bulk list goes
 * from the student cards into TEMPSMS, is ticked there and comes back as SmsMessage values. The
 * greeting lists and preWrittenSms meet in the session, where SmsBalance is both an amount and a
 * marker for the kind of text. For mail, bulkMailRefusal checks the input that bulkMail then takes
 * as it is.
 */
#include "smsscreens.h"

#include "ledger/summary.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "ledger/staging.h"
#include "ledger/students.h"
#include "session/session.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace messaging {

QString singleSmsCaption() { return QStringLiteral("Tek Tek Sms Yollama"); }
QString bulkSmsCaption() { return QStringLiteral("Toplu Sms Atma İşlemi"); }
QString birthdayCaption() { return QStringLiteral("Doğum Günü Yaklaşan Öğrenciler"); }
QString anniversaryCaption() { return QStringLiteral("Evlilik Yıldönümü Yaklaşan Veliler"); }
QString bulkMailCaption() { return QStringLiteral("Toplu Mail Gönderme İşlemi"); }

QString noSmsAccountMessage()
{
    return QStringLiteral("Sms hesabı tanımlanmamış: hesabı \"Sms Hesabı Tanımlama\" ekranında girin. Mesaj gönderilmedi.");
}

namespace {

shell::RecordTable plainTable(const QString &table)
{
    shell::RecordTable t;
    t.table = table;
    t.keyColumn = QStringLiteral("SIRA");
    t.idScope = db::IdScope::allRows(table);
    t.variant = shell::RecordVariant::Plain;
    return t;
}

// Ticks are stored as these words and compared as text, so the statements that write SMS and the
// SELECT in tickedMessages must share one spelling.
const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");

}  // namespace

SmsAccountLogic::SmsAccountLogic(db::Connection &conn, session::Prompt &prompt)
    : RecordLogic(conn, prompt, plainTable(QStringLiteral("SMSCONNECT")))
{
}

QStringList SmsAccountLogic::origins()
{
    return {QStringLiteral("Cmfcell"), QStringLiteral("Mobil Dev"), QStringLiteral("Kaynak Sms")};
}

QString schoolTitle(db::Connection &conn, const QString &schoolCode)
{
    return ledger::schoolRow(conn, schoolCode).value(QStringLiteral("UNVANI")).toString().trimmed();
}

QString schoolMail(db::Connection &conn, const QString &schoolCode)
{
    return ledger::schoolRow(conn, schoolCode).value(QStringLiteral("EMAIL")).toString().trimmed();
}

// SmsBalance alone decides: 1234.5 gives a reminder over "1.234,5 TL", -2 or -3 gives the greeting
// that handOver left in SmsText, and 0 or -1 gives an empty text even if SmsText is still filled.
QString preWrittenSms(const session::Session &s, const QDate &today)
{
    if (s.SmsBalance > 0)
        return balanceReminder(s.PersonName, s.PersonSurname, s.SmsBalance, today);
    if (s.SmsBalance == -2 || s.SmsBalance == -3)
        return prepareSmsText(s.SmsText);
    return {};
}

namespace {

// The column of TEMPSMS that names the workstation a row belongs to (30 characters).
const QString OwnerColumn = QStringLiteral("DEGER1");
// Must stay below OwnerColumn: constants of one file are initialised in the order they are
// written, and this one is built from the other.
const QString OwnerCondition = OwnerColumn + QStringLiteral(" = :SMS_WS");

shell::RecordTable ownedTempSms(const QString &workstation)
{
    shell::RecordTable t = plainTable(QStringLiteral("TEMPSMS"));
    t.condition = OwnerCondition;
    t.params = {{QStringLiteral("SMS_WS"), workstation}};
    return t;
}

// The cut to 30 characters happens here once, so the value written to DEGER1 and the value
// compared with it are the same even for a longer machine name.
QString workstationOrThis(const QString &workstation)
{
    return (workstation.isEmpty() ? ledger::StagingOwner::thisWorkstation({}).workstation : workstation).left(30);
}

}  // namespace

// The name is worked out twice because the base class is constructed before m_workstation has a
// value.
TempSmsLogic::TempSmsLogic(db::Connection &conn, session::Prompt &prompt, const QString &workstation)
    : RecordLogic(conn, prompt, ownedTempSms(workstationOrThis(workstation))), m_workstation(workstationOrThis(workstation))
{
}

// Any statement that contains OwnerCondition needs this parameter; the name SMS_WS has to match
// the placeholder there.
QVariantMap TempSmsLogic::ownerParams() const { return {{QStringLiteral("SMS_WS"), m_workstation}}; }

// The delete and the inserts share one unit of work with a single commit at its end. The inner
// block closes that unit before open(false) loads the new list.
void TempSmsLogic::addAllMembers()
{
    db::Connection &conn = connection();
    discard();
    {
        db::UnitOfWork work(conn);
        // Rows of an older program carry no workstation: they go with this list.
        conn.execute(QStringLiteral("DELETE FROM TEMPSMS WHERE ") + OwnerCondition + QStringLiteral(" OR ") + OwnerColumn +
                         QStringLiteral(" IS NULL"),
                     ownerParams());
        int sira = 0;
        // The trimmed names serve the test only; the row takes the card's own text, cut to 30
        // characters. A card without a mobile number is still added, with CEPTEL empty. SIRA is
        // raised only for rows that are inserted, so skipped cards leave no gap in the numbering.
        for (const QVariantMap &card : ledger::studentContacts(conn)) {
            const QString name = card.value(QStringLiteral("ADI")).toString().trimmed();
            const QString surname = card.value(QStringLiteral("SOYADI")).toString().trimmed();
            if (name.isEmpty() || surname.isEmpty())
                continue;
            conn.execute(QStringLiteral("INSERT INTO TEMPSMS (SIRA, UYENO, AD, SOYAD, CEPTEL, GRUBU, SMS, DEGER1, DEGER2, DEGER3) "
                                        "VALUES (:SIRA, :UYENO, :AD, :SOYAD, :CEPTEL, :GRUBU, :SMS, :SMS_WS, :KARTID, :KOOPID)"),
                         {{QStringLiteral("SMS_WS"), m_workstation},
                          {QStringLiteral("KARTID"), QString::number(card.value(QStringLiteral("SIRA")).toLongLong())},
                          {QStringLiteral("KOOPID"), card.value(QStringLiteral("KOOPID")).toString().trimmed().left(30)},
                          {QStringLiteral("SIRA"), ++sira},
                          {QStringLiteral("UYENO"), card.value(QStringLiteral("CARIKODU")).toString().left(30)},
                          {QStringLiteral("AD"), card.value(QStringLiteral("ADI")).toString().left(30)},
                          {QStringLiteral("SOYAD"), card.value(QStringLiteral("SOYADI")).toString().left(30)},
                          {QStringLiteral("CEPTEL"), card.value(QStringLiteral("EVCEP")).toString().left(30)},
                          {QStringLiteral("GRUBU"), card.value(QStringLiteral("GRUBU")).toString().left(30)},
                          {QStringLiteral("SMS"), True}});
        }
        work.commit();
    }
    open(false);
}

// Outside a unit of work, so it commits by itself before reloading. Rows without a workstation
// stay here, while addAllMembers deletes them.
void TempSmsLogic::removeAll()
{
    discard();
    connection().execute(QStringLiteral("DELETE FROM TEMPSMS WHERE ") + OwnerCondition, ownerParams());
    connection().commit();
    open(false);
}

// A row that moveTo cannot reach changes nothing. The tick is saved at once, because
// tickedMessages reads the table.
void TempSmsLogic::setTicked(int row, bool ticked)
{
    if (!moveTo(row))
        return;
    setValue(QStringLiteral("SMS"), ticked ? True : False);
    save();
}

// The text is prepared once and shared by all the messages. With no ticked row the list is empty.
QList<SmsMessage> TempSmsLogic::tickedMessages(const QString &text)
{
    // Read from the table, not the grid, so that every stored tick counts once.
    save();
    db::Query q(connection(), QStringLiteral("SELECT CEPTEL FROM TEMPSMS WHERE SMS = :SMS AND ") + OwnerCondition +
                                  QStringLiteral(" ORDER BY SIRA"));
    q.bind(QStringLiteral("SMS"), True);
    q.bind(QStringLiteral("SMS_WS"), m_workstation);
    q.exec();
    const QString prepared = prepareSmsText(text);
    QList<SmsMessage> out;
    while (q.next())
        out << SmsMessage{q.value(0).toString().trimmed(), prepared};
    connection().commit();
    return out;
}

// Matches the staged rows with the school's debtors through their index in `debtors`, where -1
// stands for no match. Debtors without a row in the list get no message, and the messages are
// returned rather than sent.
QList<SmsMessage> TempSmsLogic::tickDebtors(const QString &schoolCode, const QDate &today)
{
    db::Connection &conn = connection();
    discard();
    // A row names its card (DEGER2) and the card's school (DEGER3): numbers and ids repeat across
    // the schools of one file. Rows of an older list without them are matched by number; either
    // way each debtor is reminded once.
    QHash<QString, int> byCard, byNumber;
    const QList<Debtor> debtors = smsDebtors(conn, schoolCode);
    for (int i = 0; i < debtors.size(); ++i) {
        // The key must be formatted as addAllMembers writes DEGER2, a plain decimal number, or no
        // row would match.
        byCard.insert(QString::number(debtors[i].student), i);
        const QString number = ledger::studentRowPreferringSchool(conn, debtors[i].student, schoolCode)
                                   .value(QStringLiteral("CARIKODU"))
                                   .toString()
                                   .trimmed();
        // An empty number is left out, since it would match every old row whose UYENO is empty. If
        // two debtors share a number, the later one takes the entry.
        if (!number.isEmpty())
            byNumber.insert(number, i);
    }
    QList<SmsMessage> out;
    {
        db::UnitOfWork work(conn);
        db::Query q(conn, QStringLiteral("SELECT SIRA, UYENO, DEGER2, DEGER3 FROM TEMPSMS WHERE ") + OwnerCondition +
                              QStringLiteral(" ORDER BY SIRA"));
        q.bind(QStringLiteral("SMS_WS"), m_workstation);
        q.exec();
        struct Row {
            qint64 sira;
            QString number, card, school;
        };
        // The rows are read to the end before the first UPDATE, so the table is not changed while
        // the query is still being stepped through.
        QList<Row> rows;
        while (q.next())
            rows.append({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                         q.value(3).toString().trimmed()});
        QSet<int> reminded;
        for (const Row &r : std::as_const(rows)) {
            int debtor = -1;
            // A row that names a card never falls back to its number. With card 12 of school 02
            // while school 01 is reminded, the row stays unmatched even if student 12 of school 01
            // is a debtor.
            if (!r.card.isEmpty()) {
                if (r.school == schoolCode.trimmed())
                    debtor = byCard.value(r.card, -1);
            } else {
                debtor = byNumber.value(r.number, -1);
            }
            // Only the first row of a debtor counts. Rows for cards 15, 12 and 15 give two
            // messages, and the third row is unticked. An unmatched -1 passes through unchanged,
            // as it is never put into the set.
            if (reminded.contains(debtor))
                debtor = -1;
            // Runs for unmatched rows too, which clears ticks left from before. SIRA alone does
            // not name a row, because each workstation's list is numbered from 1; the owner
            // condition completes the key.
            conn.execute(QStringLiteral("UPDATE TEMPSMS SET SMS = :SMS WHERE SIRA = :SIRA AND ") + OwnerCondition,
                         {{QStringLiteral("SMS"), debtor >= 0 ? True : False}, {QStringLiteral("SIRA"), r.sira},
                          {QStringLiteral("SMS_WS"), m_workstation}});
            if (debtor < 0)
                continue;
            reminded.insert(debtor);
            const Debtor &d = debtors[debtor];
            // The number comes from the debtor record, not from the CEPTEL staged in the row, so a
            // number edited in the list has no effect on the reminder.
            out << SmsMessage{d.mobile, balanceReminder(d.name, d.surname, d.balance, today)};
        }
        work.commit();
    }
    open(false);
    return out;
}

QString birthdayDaysText(int days) { return QStringLiteral("Doğum Gününe %1 Gün Kaldı").arg(days); }
QString anniversaryDaysText(int days) { return QStringLiteral("Evlilik Yıl Dönümüne %1 Gün Kaldı").arg(days); }

QString birthdayGreeting()
{
    return QStringLiteral("Bugün bir yaşını daha doldurmanın mutluluğunu yaşarken geleceğin sana kalbindeki tüm "
                          "dilekleri  vermesini diliyoruz.");
}

// The Turkish letters stay as they are here; they are replaced when preWrittenSms prepares the
// text.
QString anniversaryGreeting()
{
    return QStringLiteral("Tüm yaşantınız boyunca en güzel günleri, en \nneşeli \nanları ve sevginin doruklarını beraber "
                          "\nyaşamanızı \ndileriz. Mutluluklar");
}

// The kind does not influence what is loaded: both lists read the same cards in the same order. It
// only selects the date column, the wording and the marker in handOver.
GreetingListLogic::GreetingListLogic(db::Connection &conn, session::Prompt &prompt, Greeting kind)
    : RecordLogic(conn, prompt,
                  [] {
                      shell::RecordTable t;
                      t.table = QStringLiteral("KART");
                      t.keyColumn = QStringLiteral("SIRA");
                      t.orderBy = QStringLiteral("DOGUMTARIHI DESC");
                      t.load = shell::RecordLoad::Keys;
                      return t;
                  }()),
      m_kind(kind)
{
    // dateColumn and handOver depend on columns of this list, among them OZEL_KODU1 and EVCEP;
    // keep them when shortening it.
    limitColumns({QStringLiteral("SIRA"), QStringLiteral("CARIKODU"), QStringLiteral("ADI"), QStringLiteral("SOYADI"),
                  QStringLiteral("OZEL_KODU1"), QStringLiteral("EVCEP"), QStringLiteral("E_MAIL"), QStringLiteral("GRUBU"),
                  QStringLiteral("DOGUMTARIHI"), QStringLiteral("KABULTARIHI"), QStringLiteral("KOOPID"), QStringLiteral("RESIM")});
}

QString GreetingListLogic::dateColumn() const
{
    return m_kind == Greeting::Birthday ? QStringLiteral("DOGUMTARIHI") : QStringLiteral("KABULTARIHI");
}

// A negative count means there is no day to show. On the day itself the count is 0 and the line
// still appears, with 0 in it.
QString GreetingListLogic::daysText(const QDate &date, const QDate &today) const
{
    const int days = ledger::daysToAnniversary(date, today);
    if (days < 0)
        return {};
    return m_kind == Greeting::Birthday ? birthdayDaysText(days) : anniversaryDaysText(days);
}

// Takes the person from the current row, so the list must stand on the wanted card. The values -2
// and -3 are the ones preWrittenSms tests for; change both places together.
void GreetingListLogic::handOver(session::Session &s, const QString &greeting) const
{
    s.SmsText = greeting;
    s.PersonName = value(QStringLiteral("OZEL_KODU1")).toString();
    // Cleared so that the surname of a person chosen earlier does not stay beside the new name.
    s.PersonSurname.clear();
    s.PersonMobile = value(QStringLiteral("EVCEP")).toString();
    s.SmsBalance = m_kind == Greeting::Birthday ? -2 : -3;
}

// One card gives one entry and one tick, even if its E_MAIL holds several addresses; bulkMail
// separates them at the ";".
QList<MailEntry> studentMailEntries(db::Connection &conn)
{
    QList<MailEntry> out;
    for (const QVariantMap &card : ledger::studentContacts(conn)) {
        const QString mail = card.value(QStringLiteral("E_MAIL")).toString().trimmed();
        if (!mail.isEmpty())
            out << MailEntry{mail + QLatin1Char(';'), true};
    }
    return out;
}

// Reports the first failed check only. An accepted mail returns field None with an empty message;
// the body is not checked.
MailRefusal bulkMailRefusal(const QString &from, const QList<MailEntry> &entries, const QString &subject)
{
    if (from.trimmed().isEmpty())
        return {MailField::From, QStringLiteral("Gönderenin Mail Adresi Girilmeli !...")};
    // Separators and blanks do not count as an address: " ; ;" splits into blank pieces, which
    // join and trim to nothing.
    const bool anyAddress = std::any_of(entries.cbegin(), entries.cend(), [](const MailEntry &e) {
        return e.ticked && !e.text.split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QString()).trimmed().isEmpty();
    });
    if (!anyAddress)
        return {MailField::Recipients, QStringLiteral("E-Postanın Kime Gideceği Girilmeli !...")};
    if (subject.trimmed().isEmpty())
        return {MailField::Subject, QStringLiteral("E-Postanın Konusu Girilmeli !...")};
    return {};
}

// Expects input that bulkMailRefusal has accepted: with an empty `from`, the To list would still
// hold one empty address.
MailMessage bulkMail(const QString &from, const QString &subject, const QString &body, const QList<MailEntry> &entries,
                     const QStringList &attachments)
{
    MailMessage m;
    m.from = from.trimmed();
    m.to = {m.from};
    for (const MailEntry &e : entries) {
        if (!e.ticked)
            continue;
        // An entry such as "x; y;" yields two blind copies, x and y; blank pieces are dropped.
        for (const QString &a : e.text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!a.trimmed().isEmpty())
                m.bcc << a.trimmed();
    }
    m.subject = subject;
    m.body = body;
    m.attachments = attachments;
    return m;
}

}  // namespace messaging
