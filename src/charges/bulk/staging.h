// What the three staging screens share without widgets (bulk debiting, bulk collection, quick
// fee entry): their owner's lines of a staging table as records, the payment types and banks
// their cells are checked against, the instalment run that stages lines, and the send that
// writes every line's rows in one unit of work or none of them.
#pragma once

#include "charges/debit/instalment.h"
#include "ledger/money.h"
#include "ledger/staging.h"
#include "ledger/students.h"
#include "shell/recordlogic.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace session {
class Session;
struct InstalmentPlan;
}

namespace charges::bulk {

using charges::debit::LookupItem;

// Told every few rows of a send how many of `total` are written; returning false cancels the send.
using SendProgress = std::function<bool(qint64 done, qint64 total)>;

enum class SendResult {
    Sent,       // every row written and the lines gone: the screen closes
    Nothing,    // no row to write (said so); nothing written
    Declined,   // the question was answered No
    Cancelled,  // stopped from the progress display; nothing written
    Failed,     // a line was refused (said so); nothing written, the lines stay
};

// The send's question and its report afterwards.
QString sendQuestion(qint64 students, qint64 rows);
QString sentMessage(qint64 rows);
QString nothingToSendMessage();
QString cancelledMessage();

// The bank movement's DEKONT holds 30 characters of a line's description (the payment keeps all of
// it): a longer description would otherwise refuse the whole send.
QString movementSlipText(const QVariant &description);

class StagingLogic : public shell::RecordLogic {
public:
    const ledger::StagingOwner &owner() const { return m_owner; }
    const QString &stagingTable() const { return table().table; }
    // The session's instalment plan, which "Dağıtım" fills and "Gönder" reads.
    session::InstalmentPlan &sessionPlan();

    // Reads the payment types and the owner's lines.
    virtual void load();

    // "Para Birimi".
    static QStringList currencies();

    // The types the "Ödeme Türü" drop-down offers.
    const QList<LookupItem> &typeChoices() const { return m_choices; }
    // The ACIKLAMA of the payment type with this TURAD (of any kind); empty when there is none.
    QString paymentTypeName(const QString &code) const;

    // Writes a cell of the current line (putting it into edit mode).
    virtual void setCell(const QString &column, const QVariant &value);
    // The drop-down's double click: the type's code into ODEMETURU.
    virtual void choosePaymentType(const QString &code);

    // Deletes every line of this owner (the bulk screens do so when they close).
    void clearLines();

    // The date "Yeni Kayıt" counts from; today unless set (tests fix it).
    void setToday(const QDate &today) { m_today = today; }
    QDate today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }

    // How often a send reports its progress, in rows.
    static constexpr int ProgressStep = 250;

protected:
    StagingLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt, const QString &table,
                 ledger::StagingOwner owner, shell::RecordVariant variant, const QString &savedMessage = {});

    // A new line's values besides its SIRA and owner.
    virtual void lineDefaults(QVariantMap &line) { Q_UNUSED(line); }
    // Which kinds the drop-down offers: empty for every type.
    virtual QString typeKind() const { return {}; }

    void applyDefaults(QVariantMap &row) override;
    QString check(const QVariantMap &row) override;

    // "Dağıtım" after the dialog: one line per instalment date of the plan, each filled by
    // `fill`, all stored or none; the last becomes current. The number of lines written.
    int stageInstalments(const session::InstalmentPlan &plan,
                         const std::function<void(QVariantMap &line, const QDate &date)> &fill);
    // What every instalment line takes from the plan: description, group (OZELKOD), type, amount,
    // currency, and `date` as its transaction and due date.
    static void fillFromPlan(QVariantMap &line, const session::InstalmentPlan &plan, const QDate &date);

    // The send: says so when `rows` is 0, asks once with the counts, then runs `write` in one unit
    // of work with the owner's lines deleted after it. `write` calls `tick` after every row; a
    // refused row or a cancel undoes all of it and leaves the lines as they were.
    SendResult send(qint64 students, qint64 rows, const SendProgress &progress,
                    const std::function<void(const std::function<void()> &tick)> &write);
    // Runs `write` for one line, naming the line in a database error it throws.
    static void writeLine(const QVariantMap &line, const std::function<void()> &write);

    // The school's interest rate as a whole percent; null without a school row (and, when
    // `unsetIsNull`, without a rate in it).
    QVariant schoolRate(bool unsetIsNull);
    // The currency a sent row takes: the plan's, whatever the line shows; the line's own when no
    // plan has set one in this session (lines typed by hand), so no row goes out without one.
    QVariant sentCurrency(const QVariantMap &line) const;
    // The owner's lines in staging order, as stored.
    ledger::Rows lines();

    session::Session &m_session;

private:
    ledger::StagingOwner m_owner;
    QList<LookupItem> m_types;
    QList<LookupItem> m_choices;
    QDate m_today;
};

// Columns of the staging tables the screens bind by name.
namespace col {
inline const QString Sira = QStringLiteral("SIRA");
inline const QString Amount = QStringLiteral("TUTAR");
inline const QString Date = QStringLiteral("ISLEMTAR");
inline const QString Due = QStringLiteral("VADETAR");
inline const QString Type = QStringLiteral("ODEMETURU");
inline const QString Description = QStringLiteral("ACIKLAMA");
inline const QString Currency = QStringLiteral("PARABIRIMI");
inline const QString Bank = QStringLiteral("BANKNO");
inline const QString Code = QStringLiteral("OZELKOD");
inline const QString Student = QStringLiteral("KARTID");
inline const QString Number = QStringLiteral("ORTAKNO");
inline const QString Name = QStringLiteral("EVRAKNO");
inline const QString Slip = QStringLiteral("DEKONTNO");
inline const QString Receipt = QStringLiteral("MAKBUZNO");
}  // namespace col

}  // namespace charges::bulk
