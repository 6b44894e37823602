/*
 * Recomputes a student's statement (TAHAKKUK) and status (DURUM) from the debits in BORC and the
 * payments in ODEME. A run clears the old rows, reads the school's interest mode, rate and day
 * count, and then handles the cards one after another, monthly or daily. Sums are queried afresh
 * each time, and the interest total is read from the rows already written, so the order of the
 * inserts decides the balances. Last, the running balance of one student may be rewritten, and
 * everything is committed.
 */
#include "reference.h"

#include "db/connection.h"
#include "db/query.h"
#include "support/seed.h"

#include <QStringList>
#include <QVariantMap>
#include <cmath>

namespace reference {

namespace {

const QString Interest = QStringLiteral("Gecikme Faizi");
const QStringList Months = {"Ocak", "Şubat", "Mart",  "Nisan", "Mayıs", "Haziran",
                            "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};

QDate lastDayOfMonth(const QDate &d) { return QDate(d.year(), d.month(), 1).addMonths(1).addDays(-1); }

// So 2.5 becomes 2 and 3.5 becomes 4.
double rounded(double rate) { return std::nearbyint(rate); }  // the default mode rounds halves to even

// One card during one run. T is the accrual date, G the number of days by which month ends are
// shifted, and R0 the school's rounded rate. The object holds no totals: each sum comes from the
// tables at the moment it is asked for.
struct Student {
    db::Connection &c;
    qint64 s;
    QDate T;
    bool single;
    bool exempt;
    int G;
    double R0;

    // Adds the card number to the parameters of a query, so each statement only names what is
    // special to it.
    QVariantMap k(const QVariantMap &more = {}) const
    {
        QVariantMap p = more;
        p.insert(QStringLiteral("K"), s);
        return p;
    }
    double sum(const char *sql, const QDate &x) const
    {
        return c.scalar(QString::fromUtf8(sql), k({{QStringLiteral("X"), x}})).toDouble();
    }
    double D(const QDate &x) const { return sum("SELECT SUM(TUTAR) FROM BORC WHERE KARTID = :K AND ISLEMTAR <= :X", x); }
    // Leaves out payments of type 25, the interest type. A payment whose type is NULL drops out
    // too, as the comparison is then not true; Pall counts both.
    double P(const QDate &x) const
    {
        return sum("SELECT SUM(TUTAR) FROM ODEME WHERE KARTID = :K AND ODEMETARIHI <= :X AND ODEMETURU <> '25'", x);
    }
    double Pall(const QDate &x) const
    {
        return sum("SELECT SUM(TUTAR) FROM ODEME WHERE KARTID = :K AND ODEMETARIHI <= :X", x);
    }
    // Interest written so far in this run, since the old rows are deleted first. It grows with
    // each interest row, so a balance depends on when it is computed.
    double F() const { return c.scalar(QStringLiteral("SELECT SUM(FAIZ) FROM TAHAKKUK WHERE KARTID = :K"), k()).toDouble(); }
    // The rate of the latest debit up to x; on the same day the highest SIRA wins. Without such a
    // debit the rate is 0 and no interest follows.
    double rateOn(const QDate &x) const
    {
        db::Query q(c, QStringLiteral("SELECT FIRST 1 ORAN FROM BORC WHERE KARTID = :K AND ISLEMTAR <= :X "
                                      "ORDER BY ISLEMTAR DESC, SIRA DESC"));
        q.bindAll(k({{QStringLiteral("X"), x}})).exec();
        return q.next() ? rounded(q.value(0).toDouble()) : 0;
    }

    // Writes one statement row under the next free number, 1 in an empty table. The name, cut to
    // 80 characters, and the colour come from the first definition of the payment type; an unknown
    // type leaves both unset. A run for a single student overrides the currency with TL.
    void insert(QVariantMap row) const
    {
        const QVariant max = c.scalar(QStringLiteral("SELECT MAX(SIRAKOD) FROM TAHAKKUK"));
        db::Query t(c, QStringLiteral("SELECT FIRST 1 ACIKLAMA, RENGI FROM TURTANIM WHERE TURAD = :T ORDER BY SIRA"));
        t.bind(QStringLiteral("T"), row.value(QStringLiteral("ODEMETURU"))).exec();
        if (t.next()) {
            row.insert(QStringLiteral("ODEMEAD"), t.value(0).isNull() ? QVariant() : QVariant(t.value(0).toString().left(80)));
            row.insert(QStringLiteral("RENGI"), t.value(1));
        }
        if (single)
            row.insert(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
        seed::accrual(c, max.isNull() ? 1 : max.toLongLong() + 1, s, row);
    }

    // Call it after the last interest row, because the interest total is read here. With 1000
    // owed, 400 paid and 15 interest, TOPLAM is 615.
    void status(double borc, double alacak, QVariant birim, QVariant ytoplam) const
    {
        const QVariant max = c.scalar(QStringLiteral("SELECT MAX(SIRA) FROM DURUM"));
        const double faiz = F();
        seed::status(c, max.isNull() ? 1 : max.toLongLong() + 1, s,
                     {{"TAHAKKUK TARIHI", T},
                      {"BORC", borc},
                      {"ALACAK", alacak},
                      {"FAIZ", faiz},
                      {"TOPLAM", borc - alacak + faiz},
                      {"BIRIM", birim},
                      {"YTOPLAM", ytoplam}});
    }

    // The row builders read these columns by position, so the order of the SELECT must match them.
    // All rows are fetched at once, before the callers query and insert in their loops.
    QList<QVariantList> debits() const
    {
        db::Query q(c, QStringLiteral("SELECT ISLEMTAR, TUTAR, ODEMETURU, ODEMETIPI, PARABIRIMI, KULLANICI FROM BORC "
                                      "WHERE KARTID = :K AND ISLEMTAR <= :T ORDER BY ISLEMTAR, SIRA"));
        q.bindAll(k({{QStringLiteral("T"), T}})).exec();
        return q.fetchAll();
    }
    // Chosen by payment date but ordered by VADETAR, so the rows get their numbers in that order.
    QList<QVariantList> payments() const
    {
        db::Query q(c, QStringLiteral("SELECT ODEMETARIHI, TUTAR, ODEMETURU, DEKONTNO, MAKBUZNO, KULLANICI, PARABIRIMI "
                                      "FROM ODEME WHERE KARTID = :K AND ODEMETARIHI <= :T ORDER BY VADETAR, SIRA"));
        q.bindAll(k({{QStringLiteral("T"), T}})).exec();
        return q.fetchAll();
    }

    QVariantMap debitRow(const QVariantList &d, double kalan, bool monthly) const
    {
        const QDate date = d[0].toDate();
        QVariantMap r{{"ISLEMTUR", QStringLiteral("Borç")}, {"TAHAKKUKTARIH", T},     {"ISLEMTARIHI", date},
                      {"ODEMETURU", d[2]},                 {"AY", Months[date.month() - 1]}, {"TUTAR", d[1]},
                      {"BORC", d[1]},                      {"KALAN", kalan},         {"KULLANICI", d[5]},
                      {"PARABIRIMI", d[4]}};
        if (monthly) {
            r.insert("MAY", date.month());
            r.insert("ODEMETIPI", d[3]);
        }
        return r;
    }
    QVariantMap paymentRow(const QVariantList &p, double kalan, bool monthly) const
    {
        const QDate date = p[0].toDate();
        QVariantMap r{{"ISLEMTUR", QStringLiteral("Ödenen")}, {"TAHAKKUKTARIH", T},    {"ISLEMTARIHI", date},
                      {"ODEMETURU", p[2]},                   {"AY", Months[date.month() - 1]}, {"TUTAR", p[1]},
                      {"ODENEN", p[1]},                      {"KALAN", kalan},        {"ISLEMADI", p[3]},
                      {"KULLANICI", p[5]},                   {"PARABIRIMI", p[6]}};
        if (monthly) {
            r.insert("MAY", date.month());
            r.insert("ODEMETIPI", p[3]);
            // Keeps a missing receipt number NULL; converting it to text would store an empty
            // string instead.
            r.insert("MAKBUZNO", p[4].isNull() ? QVariant() : QVariant(p[4].toString()));
        }
        return r;
    }

    // Interest by month end. Debits come first, each followed by its month's interest if due, then
    // the payments, then the months after the last debit. The payments' balances thus include the
    // interest of the first stage but not of the last.
    void monthly() const
    {
        double r = exempt ? 0 : R0;
        // A date before any real month end, so the first interest row is not held back by the
        // checks against L.
        QDate L(1899, 12, 30);
        QDate E;
        for (const QVariantList &d : debits()) {
            E = lastDayOfMonth(d[0].toDate());
            insert(debitRow(d, D(E) - P(E) + F(), true));
            // Interest is due only with an open balance, once per month end, and when T has
            // reached the month end plus G days.
            if (D(E) - P(E) > 0 && E != L && T >= E.addDays(G)) {
                // Debits count up to G days before the month end, payments up to G days after it.
                // For 31.01.2026 and G = 5 that is 26.01 and 05.02. With 1000 owed and 400 paid, B
                // is 600; at rate 5 the interest is 30 and KALAN 630.
                const double B = D(E.addDays(-G)) - P(E.addDays(G));
                r = exempt ? 0 : rateOn(E.addDays(-G));
                if (r != 0 && B * r / 100 > 0 && L.addDays(G) < E) {
                    insert({{"ISLEMTUR", Interest}, {"TAHAKKUKTARIH", T}, {"ISLEMTARIHI", E.addDays(G)},
                            {"ODEMETURU", "25"}, {"AY", Months[E.month() - 1]}, {"MAY", E.month()},
                            {"TUTAR", B * r / 100}, {"FAIZ", B * r / 100}, {"KALAN", B * r / 100 + B},
                            {"PARABIRIMI", d[4]}});
                    // Set only when a row was written, so a later debit of the same month can
                    // still bring the interest if the first one did not.
                    L = E;
                }
            }
        }
        for (const QVariantList &p : payments())
            insert(paymentRow(p, D(p[0].toDate()) - P(p[0].toDate()) + F(), true));
        // Invalid when the card had no debit up to T; there is then no month to go on from.
        if (E.isValid()) {
            const QVariant lastCurrency = c.scalar(QStringLiteral("SELECT FIRST 1 PARABIRIMI FROM BORC WHERE KARTID = :K "
                                                                  "AND ISLEMTAR IS NOT NULL ORDER BY ISLEMTAR DESC, SIRA DESC"),
                                                   k());
            // Up to 36 further month ends after the last debit's month. E moves on even when
            // nothing is written, and r comes over from the first stage.
            for (int step = 0; step < 36; ++step) {
                E = lastDayOfMonth(QDate(E.year(), E.month(), 1).addMonths(1));
                if (T >= E.addDays(G)) {
                    const double B = D(E.addDays(-G)) - P(E.addDays(G));
                    if (B * r / 100 > 0 && r != 0) {
                        const QVariant latest = c.scalar(
                            QStringLiteral("SELECT MAX(ISLEMTAR) FROM BORC WHERE KARTID = :K AND ISLEMTAR <= :X"),
                            k({{QStringLiteral("X"), E}}));
                        // The old rate decides whether a row is written, the new one sets its
                        // amounts. Once r is 0 the check above fails for all later months.
                        r = (latest.isNull() || exempt) ? 0 : rateOn(latest.toDate().addDays(1));
                        // TUTAR also charges interest on the earlier interest, FAIZ only on B.
                        // With B 600, F() 30 and rate 5 they are 31.5 and 30; F() is read before
                        // this row exists.
                        insert({{"ISLEMTUR", Interest}, {"TAHAKKUKTARIH", T}, {"ISLEMTARIHI", E.addDays(G)},
                                {"ODEMETURU", "25"}, {"AY", Months[E.month() - 1]}, {"MAY", E.month()},
                                {"TUTAR", (F() + B) * r / 100}, {"FAIZ", B * r / 100}, {"KALAN", B * r / 100 + B},
                                {"PARABIRIMI", lastCurrency}});
                    }
                }
            }
        }
        // Unlike D(T) this has no date limit, so debits after T count as well.
        const QVariant all = c.scalar(QStringLiteral("SELECT SUM(TUTAR) FROM BORC WHERE KARTID = :K"), k());
        status(D(T), Pall(T), single ? QVariant() : QVariant(QStringLiteral("TL")),
               single ? QVariant() : QVariant(all.toDouble()));
    }

    // Interest by days from the debit's month end to the day the balance was paid off, or to T.
    // The school's rate holds throughout; the rates of the debits are not used.
    void daily() const
    {
        const double r = exempt ? 0 : R0;
        for (const QVariantList &d : debits()) {
            const QDate E = lastDayOfMonth(d[0].toDate());
            insert(debitRow(d, D(E) - P(E) + F(), false));
            double B = D(E) - Pall(E);
            if (B <= 0)
                continue;
            QDate X = T;
            db::Query q(c, QStringLiteral("SELECT ODEMETARIHI, TUTAR FROM ODEME WHERE KARTID = :K AND ODEMETARIHI > :E "
                                          "ORDER BY ODEMETARIHI, SIRA"));
            q.bindAll(k({{QStringLiteral("E"), E}})).exec();
            while (q.next()) {
                B -= q.value(1).toDouble();
                // A remainder below 1 ends the search, but only a balance of 0 or less moves the
                // end day to that payment; with 0.50 left the days still run to T.
                if (B < 1) {
                    if (B <= 0)
                        X = q.value(0).toDate();
                    break;
                }
            }
            // The payments above are not limited to T, so a later one may have closed the balance.
            if (X > T)
                X = T;
            const qint64 days = E.daysTo(X);
            if (days > 0 && !d[1].isNull() && d[1].toDouble() > 0) {
                // The balance decides how long, but the debit's own amount is charged: 1000 at
                // rate 5 over 30 days gives 1000 * 150 / 3000 = 50.
                const double amount = d[1].toDouble() * (r * days / 3000);
                insert({{"ISLEMTUR", Interest}, {"TAHAKKUKTARIH", E}, {"ISLEMTARIHI", E}, {"ODEMETURU", "25"},
                        {"AY", Months[E.month() - 1]}, {"TUTAR", amount}, {"FAIZ", amount}, {"KALAN", d[1]},
                        {"KULLANICI", d[5]}, {"PARABIRIMI", d[4]}});
            }
        }
        for (const QVariantList &p : payments()) {
            // Balances are taken as of the day after the payment, unlike in monthly().
            const QDate q = p[0].toDate().addDays(1);
            insert(paymentRow(p, D(q) - P(q) + F(), false));
        }
        // Differs from monthly(): type 25 payments are left out, and the unit is set for a single
        // run, not a bulk one.
        status(D(T), P(T), single ? QVariant(QStringLiteral("TL")) : QVariant(), QVariant());
    }
};

// Replaces each KALAN with the total up to that row. A debit of 1000, a payment of 400 and
// interest of 30 give 1000, 600 and 630. SIRAKOD comes last in the order so that ties fall the
// same way each time.
void runningBalance(db::Connection &c, qint64 s)
{
    db::Query q(c, QStringLiteral("SELECT SIRAKOD, BORC, ODENEN, FAIZ FROM TAHAKKUK WHERE KARTID = :K "
                                  "ORDER BY ISLEMTARIHI, ODEMETURU, ODENEN, SIRAKOD"));
    q.bind(QStringLiteral("K"), s).exec();
    const QList<QVariantList> rows = q.fetchAll();
    double total = 0;
    for (const QVariantList &r : rows) {
        total += r[1].toDouble() - r[2].toDouble() + r[3].toDouble();
        c.execute(QStringLiteral("UPDATE TAHAKKUK SET KALAN = :V WHERE SIRAKOD = :S"), {{"V", total}, {"S", r[0]}});
    }
}

// With only set, one student's rows are replaced, otherwise those of all cards. An unknown school
// or mode writes no new rows, yet the deletion is still committed.
void run(db::Connection &c, const QDate &T, const QString &school, std::optional<qint64> only,
         std::optional<qint64> current)
{
    if (only) {
        c.execute(QStringLiteral("DELETE FROM TAHAKKUK WHERE KARTID = :K"), {{"K", *only}});
        c.execute(QStringLiteral("DELETE FROM DURUM WHERE KARTID = :K"), {{"K", *only}});
    } else {
        c.execute(QStringLiteral("DELETE FROM TAHAKKUK"));
        c.execute(QStringLiteral("DELETE FROM DURUM"));
    }
    db::Query k(c, QStringLiteral("SELECT FAIZTIPI, FAIZORANI, OPSIYONGUN FROM KOOPERATIF WHERE BLGLKODU = :K"));
    k.bind(QStringLiteral("K"), school.toDouble()).exec();
    if (k.next()) {
        const QString mode = k.value(0).toString();
        const double R0 = rounded(k.value(1).toDouble());
        const int G = k.value(2).toInt();
        db::Query cards(c, only ? QStringLiteral("SELECT SIRA, OZEL_KODU2 FROM KART WHERE SIRA = :K ORDER BY SIRA")
                                : QStringLiteral("SELECT SIRA, OZEL_KODU2 FROM KART ORDER BY SIRA"));
        if (only)
            cards.bind(QStringLiteral("K"), *only);
        cards.exec();
        for (const QVariantList &card : cards.fetchAll()) {
            const Student st{c, card[0].toLongLong(), T, only.has_value(),
                             card[1].toString() == QStringLiteral("Faiz İşlemesin"), G, R0};
            if (mode == QStringLiteral("Aylık"))
                st.monthly();
            else if (mode == QStringLiteral("Günlük"))
                st.daily();
        }
    }
    // Has to follow the inserts, since it overwrites the balances they stored.
    if (current)
        runningBalance(c, *current);
    c.commit();
}

}  // namespace

void runBulk(db::Connection &conn, const QDate &T, const QString &schoolCode, std::optional<qint64> currentStudent)
{
    run(conn, T, schoolCode, std::nullopt, currentStudent);
}

void runSingle(db::Connection &conn, const QDate &T, const QString &schoolCode, qint64 student)
{
    // The student is both the one computed and the one whose balance is rewritten.
    run(conn, T, schoolCode, student, student);
}

}  // namespace reference
