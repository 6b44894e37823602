/*
 * Builds the student accounts in memory from three queries. The cards come first and fix the order
 * of the result; the debits and payments are then read in turn and each row is attached to its
 * card through a hash from id to position. With `only` set, all three queries are narrowed to that
 * one card.
 */
#include "accounts.h"

#include "convert.h"
#include "rules.h"

#include "db/query.h"

#include <QHash>

namespace ledger {

std::vector<StudentAccount> readAccounts(db::Connection &conn, std::optional<qint64> only)
{
    std::vector<StudentAccount> students;
    // Holds positions rather than pointers, because the vector may move its elements as it grows.
    // Cards 5, 5, 9 give 5 at 0 and 9 at 1.
    QHash<qint64, size_t> index;
    const QString where = only ? QStringLiteral(" WHERE SIRA = :K") : QString();
    {
        db::Query q(conn, QStringLiteral("SELECT SIRA, OZEL_KODU2 FROM KART") + where + QStringLiteral(" ORDER BY SIRA"));
        if (only)
            q.bind(QStringLiteral("K"), *only);
        q.exec();
        while (q.next()) {
            if (q.value(0).isNull())
                continue;
            const qint64 sira = idOf(q.value(0));
            // Two cards with one id would get the same statement twice.
            if (index.contains(sira))
                continue;
            // Must come before the push_back: the size at this moment is the position the new
            // account will take.
            index.insert(sira, students.size());
            StudentAccount s;
            s.SIRA = sira;
            s.exempt = isInterestExempt(textOf(q.value(1)));
            students.push_back(std::move(s));
        }
    }
    // Without cards no row could be attached, so the other two tables are not queried.
    if (students.empty())
        return students;

    // The rows of one table for the students read, KARTID in the first column; a row of a
    // student not read is passed over.
    const QString byStudent = only ? QStringLiteral(" WHERE KARTID = :K") : QStringLiteral(" WHERE KARTID IS NOT NULL");
    // Runs one select and hands each row to `take` with the account it belongs to. The select must
    // have KARTID as its first column and no WHERE of its own, since the condition is appended to
    // it.
    auto eachRow = [&](const QString &select, const auto &take) {
        db::Query q(conn, select + byStudent);
        if (only)
            q.bind(QStringLiteral("K"), *only);
        q.exec();
        while (q.next()) {
            const auto it = index.constFind(idOf(q.value(0)));
            if (it != index.constEnd())
                take(q, students[*it]);
        }
    };
    // The values are read by position, so the column list and the indexes below must change
    // together.
    eachRow(QStringLiteral("SELECT KARTID, SIRA, ISLEMTAR, TUTAR, ODEMETURU, ODEMETIPI, PARABIRIMI, KULLANICI, ORAN FROM BORC"),
            [](db::Query &q, StudentAccount &s) {
                BorcRow d;
                d.SIRA = idOf(q.value(1));
                d.ISLEMTAR = q.value(2).toDate();
                d.TUTAR = amountOf(q.value(3));
                d.ODEMETURU = textOf(q.value(4));
                d.ODEMETIPI = textOf(q.value(5));
                d.PARABIRIMI = textOf(q.value(6));
                d.KULLANICI = textOf(q.value(7));
                d.ORAN = amountOf(q.value(8));
                s.debits.push_back(std::move(d));
            });
    eachRow(QStringLiteral("SELECT KARTID, SIRA, ODEMETARIHI, TUTAR, ODEMETURU, DEKONTNO, MAKBUZNO, KULLANICI, PARABIRIMI, "
                           "VADETAR FROM ODEME"),
            [](db::Query &q, StudentAccount &s) {
                OdemeRow p;
                p.SIRA = idOf(q.value(1));
                p.ODEMETARIHI = q.value(2).toDate();
                p.TUTAR = amountOf(q.value(3));
                p.ODEMETURU = textOf(q.value(4));
                p.DEKONTNO = textOf(q.value(5));
                p.MAKBUZNO = wholeOf(q.value(6));
                p.KULLANICI = textOf(q.value(7));
                p.PARABIRIMI = textOf(q.value(8));
                p.VADETAR = q.value(9).toDate();
                s.payments.push_back(std::move(p));
            });
    return students;
}

}  // namespace ledger
