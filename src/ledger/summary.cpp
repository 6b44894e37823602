/*
 * Collects the figures of one school's day in a single pass of separate queries, each filling its
 * own part of the summary. Counting and adding up is left to the database, while birthdays are
 * fetched by day of the year and then measured again in code. The day comes in as a parameter and
 * is used throughout, so all parts speak of the same date. An error in one query ends the whole
 * reading.
 */
#include "summary.h"

#include "rules.h"

#include "db/connection.h"
#include "db/query.h"

#include <QStringList>
#include <QVariantMap>
#include <algorithm>

namespace ledger {

namespace {

// 29 February in a year without it counts as 28 February, as the greeting lists count it.
QDate anniversaryIn(const QDate &date, int year)
{
    // QDate(2025, 2, 29) would be an invalid date, and the comparison and day count built on it
    // would be meaningless.
    const int day = date.month() == 2 && date.day() == 29 && !QDate::isLeapYear(year) ? 28 : date.day();
    return QDate(year, date.month(), day);
}

// Expects the columns currency, count and sum, in that order; a null currency becomes empty text.
QList<CurrencyTotal> totalsByCurrency(db::Query &q)
{
    QList<CurrencyTotal> out;
    while (q.next())
        out.append({q.value(0).toString().trimmed(), q.value(1).toInt(), q.value(2).toDouble()});
    return out;
}

}  // namespace

int daysToAnniversary(const QDate &date, const QDate &today)
{
    if (!date.isValid() || !today.isValid())
        return -1;
    QDate next = anniversaryIn(date, today.year());
    // Strictly earlier, so a birthday today stays at 0. For 5 March seen from 30 December 2024,
    // this year's has passed and 5 March 2025 is 65 days off. Next year's date is worked out
    // afresh from `date`, so 29 February returns in a leap year.
    if (next < today)
        next = anniversaryIn(date, today.year() + 1);
    return static_cast<int>(today.daysTo(next));
}

SchoolSummary readSchoolSummary(db::Connection &conn, const QString &schoolCode, const QDate &today)
{
    SchoolSummary s;
    const QString school = QStringLiteral("OKUL");
    {
        db::Query q(conn, QStringLiteral("SELECT SUM(IIF(ISLEM = :NORMAL, 1, 0)), SUM(IIF(ISLEM = :AYRILDI, 1, 0)) "
                                         "FROM KART WHERE KOOPID = :OKUL"));
        q.bind(QStringLiteral("NORMAL"), EnrolledState).bind(QStringLiteral("AYRILDI"), WithdrawnState).bind(school, schoolCode);
        q.exec();
        // With no cards both sums are null and read as 0. A card whose ISLEM is neither state
        // counts in neither.
        if (q.next()) {
            s.enrolled = q.value(0).toInt();
            s.withdrawn = q.value(1).toInt();
        }
    }
    {
        // Ids repeat across the schools of one file: a payment belongs to the school whose card
        // has its KARTID. Interest ("25") and untyped rows are no money received.
        // KART has no index on SIRA: an inner join is hashed, where an outer join or a subquery
        // would read KART once per payment.
        db::Query q(conn, QStringLiteral(
                              "SELECT 1, O.PARABIRIMI, COUNT(*), SUM(O.TUTAR) FROM ODEME O "
                              "JOIN KART K ON K.SIRA = O.KARTID AND K.KOOPID = :OKUL "
                              "WHERE O.ODEMETARIHI = :BUGUN AND O.KARTID <> 0 AND O.ODEMETURU <> :FAIZ GROUP BY 2 "
                              "UNION ALL SELECT 0, PARABIRIMI, COUNT(*), SUM(TUTAR) FROM ODEME "
                              "WHERE ODEMETARIHI = :BUGUN AND KARTID = 0 GROUP BY 2 ORDER BY 1, 2"));
        q.bind(QStringLiteral("BUGUN"), today).bind(QStringLiteral("FAIZ"), LateInterestType).bind(school, schoolCode);
        q.exec();
        // The first column tells the halves of the UNION apart: 1 for students' payments, 0 for
        // general income. Rows with KARTID 0 have no card to join, so general income is not
        // narrowed to the school.
        while (q.next()) {
            const CurrencyTotal t{q.value(1).toString().trimmed(), q.value(2).toInt(), q.value(3).toDouble()};
            (q.value(0).toInt() == 0 ? s.generalIncome : s.studentPayments).append(t);
        }
    }
    {
        db::Query q(conn, QStringLiteral("SELECT PARABIRIMI, COUNT(*), SUM(TUTAR) FROM BORC WHERE KARTID = 0 AND "
                                         "ISLEMTAR = :BUGUN GROUP BY 1 ORDER BY 1"));
        q.bind(QStringLiteral("BUGUN"), today);
        q.exec();
        s.generalExpenses = totalsByCurrency(q);
    }
    {
        // Without GROUP BY this gives one row even for no students: the count 0 makes `accrued`
        // false and the null date an invalid one. Status rows of 0.50, 1 and 300 give one debtor
        // owing 300.
        db::Query q(conn, QStringLiteral("SELECT COUNT(*), MAX(D.\"TAHAKKUK TARIHI\"), SUM(IIF(D.TOPLAM > 1, 1, 0)), "
                                         "SUM(IIF(D.TOPLAM > 1, D.TOPLAM, 0)) FROM DURUM D "
                                         "JOIN KART K ON K.SIRA = D.KARTID AND K.KOOPID = :OKUL"));
        q.bind(school, schoolCode);
        q.exec();
        if (q.next()) {
            s.accrued = q.value(0).toInt() > 0;
            s.lastAccrual = q.value(1).toDate();
            s.debtors = q.value(2).toInt();
            s.owed = q.value(3).toDouble();
        }
    }
    {
        // The days of the window as month * 100 + day; a 29 February joins 1 March's day in a
        // year without one.
        QStringList dayParams;
        QVariantMap params{{school, schoolCode}, {QStringLiteral("NORMAL"), EnrolledState}};
        // Both ends count, so eight days are looked up, each with its own parameter G0, G1 and so
        // on. From 27 February 2025 the keys are 227, 228, 301, 229, 302 up to 306.
        for (int i = 0; i <= BirthdayWindowDays; ++i) {
            const QDate d = today.addDays(i);
            QList<int> keys{d.month() * 100 + d.day()};
            if (d.month() == 3 && d.day() == 1 && !QDate::isLeapYear(d.year()))
                keys << 229;
            for (int key : keys) {
                const QString name = QStringLiteral("G%1").arg(dayParams.size());
                dayParams << QLatin1Char(':') + name;
                params.insert(name, key);
            }
        }
        db::Query q(conn, QStringLiteral("SELECT SIRA, ADI, SOYADI, DOGUMTARIHI FROM KART WHERE KOOPID = :OKUL AND "
                                         "ISLEM = :NORMAL AND EXTRACT(MONTH FROM DOGUMTARIHI) * 100 + "
                                         "EXTRACT(DAY FROM DOGUMTARIHI) IN (%1)")
                              .arg(dayParams.join(QStringLiteral(", "))));
        q.bindAll(params);
        q.exec();
        while (q.next()) {
            const QDate born = q.value(3).toDate();
            const int left = daysToAnniversary(born, today);
            // The keys can fetch too much: on 1 March 2025 the key 229 finds a 29 February birth,
            // whose day fell on 28 February, so 364 days are left and it is dropped.
            if (left < 0 || left > BirthdayWindowDays)
                continue;
            s.birthdays.append({static_cast<qint64>(q.value(0).toDouble()),
                                (q.value(1).toString().trimmed() + QLatin1Char(' ') + q.value(2).toString().trimmed()).trimmed(),
                                today.addDays(left), left});
        }
        // Names on the same day compare by character code, not by Turkish order, so Ç comes after
        // Z.
        std::stable_sort(s.birthdays.begin(), s.birthdays.end(), [](const UpcomingBirthday &a, const UpcomingBirthday &b) {
            return a.daysLeft != b.daysLeft ? a.daysLeft < b.daysLeft : a.name < b.name;
        });
    }
    return s;
}

}  // namespace ledger
