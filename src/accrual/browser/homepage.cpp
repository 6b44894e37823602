/*
 * Turns a school's summary into the lines of the home page: headed blocks for students, today's
 * money, debtors and coming birthdays. readDaySummary() fetches the summary for the session's
 * active school and hands it to homePageLines(), which touches no database and works from its
 * arguments. Lines that open a screen carry its caption as their command. The debtor line adds a
 * hand-over that the status screen's function in register.cpp reads back.
 */
#include "homepage.h"

#include "register.h"
#include "statusbrowser.h"

#include "session/session.h"
#include "shell/format.h"

#include <QStringList>

namespace accrual::browser {

namespace {

const QString PaymentList = QStringLiteral("Öğrenci Ödeme Listesi");
const QString BirthdayList = QStringLiteral("Doğum Günü Yaklaşan Öğrenciler");

shell::HomeLine heading(const QString &text) { return shell::HomeLine(text, true); }

// Money of different currencies is not added together: each total keeps its own entry, with the
// currency after the amount unless it is empty.
QString amounts(const QList<ledger::CurrencyTotal> &totals)
{
    QStringList parts;
    for (const ledger::CurrencyTotal &t : totals)
        parts << (t.currency.isEmpty() ? shell::formatMoney(t.total) : shell::formatMoney(t.total) + QLatin1Char(' ') + t.currency);
    return parts.join(QStringLiteral(", "));
}

int countOf(const QList<ledger::CurrencyTotal> &totals)
{
    int n = 0;
    for (const ledger::CurrencyTotal &t : totals)
        n += t.count;
    return n;
}

// Counts are added over the currencies while the amounts stay apart: 3 payments in TL and 1 in $
// read as 4 payments followed by two amounts. No totals at all gives the "yok" form instead of a
// zero.
QString moneyLine(const QString &caption, const QList<ledger::CurrencyTotal> &totals, const QString &what)
{
    if (totals.isEmpty())
        return QStringLiteral("%1: %2 yok").arg(caption, what);
    return QStringLiteral("%1: %2 %3, %4").arg(caption).arg(countOf(totals)).arg(what, amounts(totals));
}

}  // namespace

QList<shell::HomeLine> homePageLines(const ledger::SchoolSummary &s, const QDate &today)
{
    QList<shell::HomeLine> out;
    out << heading(QStringLiteral("Öğrenciler"));
    out << shell::HomeLine(QStringLiteral("Kayıtlı öğrenci: %1").arg(s.enrolled));
    out << shell::HomeLine(QStringLiteral("Ayrılan öğrenci: %1").arg(s.withdrawn));

    out << heading(QStringLiteral("Bugün (%1)").arg(today.toString(QStringLiteral("dd.MM.yyyy"))));
    shell::HomeLine payments(moneyLine(QStringLiteral("Öğrenci ödemeleri"), s.studentPayments, QStringLiteral("ödeme")));
    payments.command = PaymentList;
    payments.todayDates = true;
    out << payments;
    out << shell::HomeLine(moneyLine(QStringLiteral("Genel gelirler"), s.generalIncome, QStringLiteral("kayıt")));
    out << shell::HomeLine(moneyLine(QStringLiteral("Genel giderler"), s.generalExpenses, QStringLiteral("kayıt")));

    out << heading(QStringLiteral("Borçlular"));
    if (!s.accrued) {
        out << shell::HomeLine(QStringLiteral("Tahakkuk yapılmadı"));
    } else {
        shell::HomeLine debtors(QStringLiteral("1 TL'den fazla borcu olan: %1 öğrenci, toplam %2 TL")
                                    .arg(s.debtors)
                                    .arg(shell::formatMoney(s.owed)));
        debtors.command = statusScreen();
        // handsOver() in register.cpp compares with exactly "True"; any other spelling would open
        // the screen with its full list.
        debtors.handovers << shell::Handover{QString::fromLatin1(DebtorsOnlyHandover), QStringLiteral("True")};
        out << debtors;
        if (s.lastAccrual.isValid())
            out << shell::HomeLine(QStringLiteral("Son tahakkuk: %1").arg(s.lastAccrual.toString(QStringLiteral("dd.MM.yyyy"))));
    }

    out << heading(QStringLiteral("Yaklaşan Doğum Günleri"));
    if (s.birthdays.isEmpty())
        out << shell::HomeLine(QStringLiteral("Önümüzdeki %1 günde doğum günü yok").arg(ledger::BirthdayWindowDays));
    // A long week stays readable: the rest are one line that opens the whole list.
    constexpr int Shown = 15;
    // With 20 birthdays, 15 get a line of their own and one more line says 5 others; with exactly
    // 15 there is no such extra line.
    for (int i = 0; i < s.birthdays.size() && i < Shown; ++i) {
        const ledger::UpcomingBirthday &b = s.birthdays[i];
        const QString when = b.daysLeft == 0 ? QStringLiteral("bugün") : QStringLiteral("%1 gün kaldı").arg(b.daysLeft);
        // One arg() call for all three, so a percent sign and digit inside a name are not taken
        // for a marker.
        shell::HomeLine line(QStringLiteral("%1 – %2 (%3)").arg(b.name, b.day.toString(QStringLiteral("dd.MM")), when));
        line.command = BirthdayList;
        out << line;
    }
    if (s.birthdays.size() > Shown) {
        shell::HomeLine more(QStringLiteral("ve %1 öğrenci daha").arg(s.birthdays.size() - Shown));
        more.command = BirthdayList;
        out << more;
    }
    return out;
}

QList<shell::HomeLine> readDaySummary(db::Connection &conn, const session::Session &session)
{
    // Read once, so that the query and the printed date agree even when midnight passes in
    // between.
    const QDate today = QDate::currentDate();
    return homePageLines(ledger::readSchoolSummary(conn, session.ActiveSchoolCode, today), today);
}

}  // namespace accrual::browser
