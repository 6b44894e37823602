// The accrual of one student computed without a database: the rules' edge cases and every column.
#include "accrual/engine.h"

#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace accrual;

namespace {

QDate day(int y, int m, int d) { return QDate(y, m, d); }

// Defaults to rate 2, type "1" and TL, so a case spells out only what it is about. An empty oran
// stands for a debit without a rate.
BorcRow debit(qint64 sira, const QDate &date, double amount, Amount oran = 2.0, const QString &currency = "TL")
{
    BorcRow d;
    d.SIRA = sira;
    d.ISLEMTAR = date;
    d.TUTAR = amount;
    d.ORAN = oran;
    d.ODEMETURU = QStringLiteral("1");
    d.PARABIRIMI = currency;
    return d;
}

// The due date equals the payment date here; FullStudent sets them apart to show which one a row
// uses. Passing std::nullopt as type gives a payment without a type, which is not the same as an
// empty text.
OdemeRow payment(qint64 sira, const QDate &date, double amount, Text type = QStringLiteral("1"))
{
    OdemeRow p;
    p.SIRA = sira;
    p.ODEMETARIHI = date;
    p.VADETAR = date;
    p.TUTAR = amount;
    p.ODEMETURU = type;
    p.PARABIRIMI = QStringLiteral("TL");
    return p;
}

// The default rates differ, 2 for monthly and 3 for daily, and neither has grace days unless a
// case asks for them.
SchoolRates monthly(double rate = 2, int grace = 0) { return schoolRates(MonthlyMode, rate, grace); }
SchoolRates daily(double rate = 3, int grace = 0) { return schoolRates(DailyMode, rate, grace); }

// The parts of a row the edge cases are about.
struct Line {
    QString kind;
    QDate date;
    double tutar;
    // Empty means the row must have no FAIZ at all, which is different from a FAIZ of 0.
    Amount faiz;
    double kalan;
};

// The figures of the DURUM row. In all the cases below toplam is borc - alacak + faiz, for example
// 300 - 299.5 + 8.7 = 9.2.
struct Totals {
    double borc, alacak, faiz, toplam;
};

// One account, the date T it is accrued to, and the exact rows expected in the order the engine
// gives them, which is not always date order.
struct Case {
    const char *name;
    SchoolRates rates;
    StudentAccount student;
    QDate T;
    std::vector<Line> lines;
    std::optional<Totals> totals;  // none: no DURUM row
};

// The SIRA of 7 must come back as KARTID in the rows and in the status.
StudentAccount account(std::vector<BorcRow> debits, std::vector<OdemeRow> payments = {}, bool exempt = false)
{
    StudentAccount s;
    s.SIRA = 7;
    s.exempt = exempt;
    s.debits = std::move(debits);
    s.payments = std::move(payments);
    return s;
}

const QString D = DebitKind, I = InterestKind, P = PaymentKind;

std::vector<Case> edgeCases()
{
    std::vector<Case> c;
    // Without an interest mode there are no rows and no status, not even the debit itself. An
    // empty text and a missing value, the next case, behave alike.
    c.push_back({"empty FAIZTIPI writes nothing", schoolRates(QString(), 2.0, 0),
                 account({debit(1, day(2023, 1, 5), 100)}), day(2023, 3, 31), {}, std::nullopt});
    c.push_back({"unset FAIZTIPI writes nothing", schoolRates(std::nullopt, 2.0, 0),
                 account({debit(1, day(2023, 1, 5), 100)}), day(2023, 3, 31), {}, std::nullopt});
    // Interest for a debit month falls due at the month end plus the grace days: 31 March + 10 =
    // 10 April. On 9 April only the debit is listed.
    c.push_back({"grace 10, 9 April: no interest yet", monthly(2, 10), account({debit(1, day(2023, 3, 5), 100)}),
                 day(2023, 4, 9), {{D, day(2023, 3, 5), 100, {}, 100}}, Totals{100, 0, 0, 100}});
    // On the due day itself the interest is charged, 100 x 2% = 2, and the row is dated 10 April,
    // not 31 March.
    c.push_back({"grace 10, 10 April: one interest row", monthly(2, 10), account({debit(1, day(2023, 3, 5), 100)}),
                 day(2023, 4, 10), {{D, day(2023, 3, 5), 100, {}, 100}, {I, day(2023, 4, 10), 2, 2, 102}},
                 Totals{100, 0, 2, 102}});
    // The next interest belongs to 30 April and falls due on 10 May, so one day earlier the result
    // is the same as on 10 April.
    c.push_back({"grace 10, 9 May: the walk waits for 10 May", monthly(2, 10), account({debit(1, day(2023, 3, 5), 100)}),
                 day(2023, 5, 9), {{D, day(2023, 3, 5), 100, {}, 100}, {I, day(2023, 4, 10), 2, 2, 102}},
                 Totals{100, 0, 2, 102}});
    // In the month walk TUTAR is reckoned on the base plus earlier interest, (100 + 2) x 2% =
    // 2.04, while FAIZ stays 100 x 2% = 2. The status adds up FAIZ, giving 4 and not 4.04.
    c.push_back({"grace 10, 10 May: walk row for 30 April", monthly(2, 10), account({debit(1, day(2023, 3, 5), 100)}),
                 day(2023, 5, 10),
                 {{D, day(2023, 3, 5), 100, {}, 100}, {I, day(2023, 4, 10), 2, 2, 102}, {I, day(2023, 5, 10), 2.04, 2, 102}},
                 Totals{100, 0, 4, 104}});
    // TUTAR grows with the interest already charged: 2, then 102 x 2% = 2.04, then 104 x 2% =
    // 2.08. FAIZ is 2 each time, so the total is 6, and KALAN of an interest row is the base plus
    // its own FAIZ, 102.
    c.push_back({"5 January, rate 2, accrued 31 March", monthly(), account({debit(1, day(2023, 1, 5), 100)}),
                 day(2023, 3, 31),
                 {{D, day(2023, 1, 5), 100, {}, 100},
                  {I, day(2023, 1, 31), 2, 2, 102},
                  {I, day(2023, 2, 28), 2.04, 2, 102},
                  {I, day(2023, 3, 31), 2.08, 2, 102}},
                 Totals{100, 0, 6, 106}});
    // Interest is charged once per month on all its debits, 150 x 2% = 3, and its row follows the
    // month's first debit. The second debit therefore comes after a row with a later date, and its
    // KALAN of 153 already holds that interest. The first debit's KALAN of 150 counts both debits.
    c.push_back({"two debits in one month: one interest row", monthly(),
                 account({debit(1, day(2023, 1, 5), 100), debit(2, day(2023, 1, 20), 50)}), day(2023, 1, 31),
                 {{D, day(2023, 1, 5), 100, {}, 150}, {I, day(2023, 1, 31), 3, 3, 153}, {D, day(2023, 1, 20), 50, {}, 153}},
                 Totals{150, 0, 3, 153}});
    // Rates become whole numbers by rounding halves to the even side, so 2.5 gives 2 and, in the
    // next case, 3.5 gives 4.
    c.push_back({"debit ORAN 2.5 charges 2%", monthly(), account({debit(1, day(2023, 1, 5), 100, 2.5)}),
                 day(2023, 1, 31), {{D, day(2023, 1, 5), 100, {}, 100}, {I, day(2023, 1, 31), 2, 2, 102}},
                 Totals{100, 0, 2, 102}});
    c.push_back({"debit ORAN 3.5 charges 4%", monthly(), account({debit(1, day(2023, 1, 5), 100, 3.5)}),
                 day(2023, 1, 31), {{D, day(2023, 1, 5), 100, {}, 100}, {I, day(2023, 1, 31), 4, 4, 104}},
                 Totals{100, 0, 4, 104}});
    // Daily interest runs from the month end of the debit: 31 January to 1 March is 29 days, and
    // 300 x 2 x 29 / 3000 = 5.8. The rate of 2.5 was rounded to 2 first. KALAN of a daily interest
    // row leaves the interest out, hence 300.
    c.push_back({"FAIZORANI 2.5 charges 2% a month (daily)", daily(2.5), account({debit(1, day(2023, 1, 10), 300)}),
                 day(2023, 3, 1), {{D, day(2023, 1, 10), 300, {}, 300}, {I, day(2023, 1, 31), 5.8, 5.8, 300}},
                 Totals{300, 0, 5.8, 305.8}});
    // The same 29 days at the rounded rate of 4: 300 x 4 x 29 / 3000 = 11.6.
    c.push_back({"FAIZORANI 3.5 charges 4% a month (daily)", daily(3.5), account({debit(1, day(2023, 1, 10), 300)}),
                 day(2023, 3, 1), {{D, day(2023, 1, 10), 300, {}, 300}, {I, day(2023, 1, 31), 11.6, 11.6, 300}},
                 Totals{300, 0, 11.6, 311.6}});
    // The two modes treat an exempt student differently. Monthly writes no interest row, whereas
    // daily, in the next case, writes one with TUTAR and FAIZ of 0.
    c.push_back({"exempt student, monthly: no interest", monthly(),
                 account({debit(1, day(2023, 1, 5), 100)}, {}, true), day(2023, 3, 31),
                 {{D, day(2023, 1, 5), 100, {}, 100}}, Totals{100, 0, 0, 100}});
    c.push_back({"exempt student, daily: interest rows of 0", daily(),
                 account({debit(1, day(2023, 1, 10), 300)}, {}, true), day(2023, 3, 1),
                 {{D, day(2023, 1, 10), 300, {}, 300}, {I, day(2023, 1, 31), 0, 0, 300}}, Totals{300, 0, 0, 300}});
    // The payment clears the balance, so interest stops on its date: 31 January to 20 February is
    // 20 days, and 300 x 3 x 20 / 3000 = 6. What is left after the payment is that interest.
    c.push_back({"daily: paid 300 on 20 February", daily(),
                 account({debit(1, day(2023, 1, 10), 300)}, {payment(1, day(2023, 2, 20), 300)}), day(2023, 3, 1),
                 {{D, day(2023, 1, 10), 300, {}, 300}, {I, day(2023, 1, 31), 6, 6, 300}, {P, day(2023, 2, 20), 300, {}, 6}},
                 Totals{300, 300, 6, 6}});
    // A remainder of 0.50 is enough to keep the interest running to T. It is still reckoned on the
    // whole 300, 300 x 3 x 29 / 3000 = 8.7, and the payment row ends at 0.5 + 8.7 = 9.2.
    c.push_back({"daily: 299.50 paid leaves 0.50, interest to T (29 days)", daily(),
                 account({debit(1, day(2023, 1, 10), 300)}, {payment(1, day(2023, 2, 20), 299.5)}), day(2023, 3, 1),
                 {{D, day(2023, 1, 10), 300, {}, 300},
                  {I, day(2023, 1, 31), 8.7, 8.7, 300},
                  {P, day(2023, 2, 20), 299.5, {}, 9.2}},
                 Totals{300, 299.5, 8.7, 9.2}});
    // The payment of 20 April lies behind T, so it is neither listed nor counted in ALACAK, and
    // the days stop at T: 29 again, not the 79 up to the payment.
    c.push_back({"daily: a payment after T does not stretch the interest past T", daily(),
                 account({debit(1, day(2023, 1, 10), 300)}, {payment(1, day(2023, 4, 20), 300)}), day(2023, 3, 1),
                 {{D, day(2023, 1, 10), 300, {}, 300}, {I, day(2023, 1, 31), 8.7, 8.7, 300}}, Totals{300, 0, 8.7, 308.7}});
    // A student without debits still gets payment rows and a status; the balance simply goes below
    // zero.
    c.push_back({"payments without debits: negative balance, no interest", monthly(),
                 account({}, {payment(1, day(2023, 1, 10), 50)}), day(2023, 3, 31), {{P, day(2023, 1, 10), 50, {}, -50}},
                 Totals{0, 50, 0, -50}});
    // The interest falls due on 10 February, and the 40 paid two days earlier counts: (100 - 40) x
    // 2% = 1.2. The interest row still precedes the payment, since the debit months are written
    // first.
    c.push_back({"payment within the grace days lowers the base", monthly(2, 10),
                 account({debit(1, day(2023, 1, 5), 100)}, {payment(1, day(2023, 2, 8), 40)}), day(2023, 2, 10),
                 {{D, day(2023, 1, 5), 100, {}, 100}, {I, day(2023, 2, 10), 1.2, 1.2, 61.2}, {P, day(2023, 2, 8), 40, {}, 61.2}},
                 Totals{100, 40, 1.2, 61.2}});
    // The base stays 100 and the payment row's KALAN stays 102, but the status does count the 40
    // in ALACAK: 100 - 40 + 2 = 62. The last KALAN and TOPLAM therefore differ.
    c.push_back({"an interest payment (type 25) never lowers the base", monthly(2, 10),
                 account({debit(1, day(2023, 1, 5), 100)}, {payment(1, day(2023, 2, 8), 40, QStringLiteral("25"))}),
                 day(2023, 2, 10),
                 {{D, day(2023, 1, 5), 100, {}, 100}, {I, day(2023, 2, 10), 2, 2, 102}, {P, day(2023, 2, 8), 40, {}, 102}},
                 Totals{100, 40, 2, 62}});
    // P leaves out "25" and payments without a type; Pall (monthly DURUM) counts them all.
    c.push_back({"monthly: untyped and interest payments stay in the base", monthly(),
                 account({debit(1, day(2023, 1, 5), 100)},
                         {payment(1, day(2023, 1, 10), 30, std::nullopt), payment(2, day(2023, 1, 11), 20, QStringLiteral("25")),
                          payment(3, day(2023, 1, 12), 10)}),
                 day(2023, 1, 31),
                 {{D, day(2023, 1, 5), 100, {}, 90},
                  {I, day(2023, 1, 31), 1.8, 1.8, 91.8},
                  {P, day(2023, 1, 10), 30, {}, 101.8},
                  {P, day(2023, 1, 11), 20, {}, 101.8},
                  {P, day(2023, 1, 12), 10, {}, 91.8}},
                 Totals{100, 60, 1.8, 41.8}});
    // ALACAK is 10 here, where the monthly case before it has 60: the daily status leaves out the
    // payments of 30 and 20. No interest row appears, as the month end is T itself and no day has
    // passed.
    c.push_back({"daily: untyped and interest payments are not money received, an empty type is", daily(),
                 account({debit(1, day(2023, 1, 5), 100)},
                         {payment(1, day(2023, 1, 10), 30, std::nullopt), payment(2, day(2023, 1, 11), 20, QStringLiteral("25")),
                          payment(3, day(2023, 1, 12), 10, QString())}),
                 day(2023, 1, 31),
                 {{D, day(2023, 1, 5), 100, {}, 90},
                  {P, day(2023, 1, 10), 30, {}, 100},
                  {P, day(2023, 1, 11), 20, {}, 90},  // balance of 12 January: the untyped "" payment counts
                  {P, day(2023, 1, 12), 10, {}, 90}},
                 Totals{100, 10, 0, 90}});
    // The debit of 5 April is missing from the rows, from the interest base and from BORC.
    c.push_back({"a debit after T is neither listed nor charged", monthly(),
                 account({debit(1, day(2023, 1, 5), 100), debit(2, day(2023, 4, 5), 500)}), day(2023, 1, 31),
                 {{D, day(2023, 1, 5), 100, {}, 100}, {I, day(2023, 1, 31), 2, 2, 102}}, Totals{100, 0, 2, 102}});
    // Interest is written for months that have a debit, and the month walk starts only after the
    // last of them. February and March get nothing, and April charges 200 x 2% = 4. Its KALAN of
    // 204 leaves out January's 2, which the status does include.
    c.push_back({"months between two debit months get no interest", monthly(),
                 account({debit(1, day(2023, 1, 5), 100), debit(2, day(2023, 4, 5), 100)}), day(2023, 4, 30),
                 {{D, day(2023, 1, 5), 100, {}, 100},
                  {I, day(2023, 1, 31), 2, 2, 102},
                  {D, day(2023, 4, 5), 100, {}, 202},
                  {I, day(2023, 4, 30), 4, 4, 204}},
                 Totals{200, 0, 6, 206}});
    // The latest debit has no rate, so February, its own month, gets no interest and no walk
    // follows up to 31 May. The 2 charged for January remain.
    c.push_back({"a latest debit without a rate ends the interest", monthly(),
                 account({debit(1, day(2023, 1, 5), 100), debit(2, day(2023, 2, 5), 100, std::nullopt)}), day(2023, 5, 31),
                 {{D, day(2023, 1, 5), 100, {}, 100}, {I, day(2023, 1, 31), 2, 2, 102}, {D, day(2023, 2, 5), 100, {}, 202}},
                 Totals{200, 0, 2, 202}});
    return c;
}

TEST(AccrualEngine, EdgeCasesOfTheRules)
{
    for (const Case &c : edgeCases()) {
        SCOPED_TRACE(c.name);
        const StudentStatement s = accrue(c.student, c.rates, PaymentTypes(), c.T, RunKind::Bulk);
        // The sizes must agree before rows are read by index. A failed ASSERT ends the whole test,
        // so later cases are not run then.
        ASSERT_EQ(s.rows.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            SCOPED_TRACE(i);
            const TahakkukRow &r = s.rows[i];
            const Line &l = c.lines[i];
            EXPECT_EQ(r.ISLEMTUR, l.kind);
            EXPECT_EQ(r.ISLEMTARIHI, l.date);
            // Both amounts are optional and are dereferenced next, so they must be present.
            ASSERT_TRUE(r.TUTAR && r.KALAN);
            EXPECT_DOUBLE_EQ(*r.TUTAR, l.tutar);
            EXPECT_DOUBLE_EQ(*r.KALAN, l.kalan);
            // Whether FAIZ is there is checked apart from its value, which tells a row without
            // interest from one with interest of 0.
            EXPECT_EQ(r.FAIZ.has_value(), l.faiz.has_value());
            if (r.FAIZ && l.faiz) {
                EXPECT_DOUBLE_EQ(*r.FAIZ, *l.faiz);
            }
        }
        // Stops here if just one side has a status, since the block below dereferences both.
        ASSERT_EQ(s.status.has_value(), c.totals.has_value());
        if (c.totals) {
            EXPECT_EQ(s.status->KARTID, 7);
            EXPECT_EQ(s.status->TAHAKKUK_TARIHI, c.T);
            EXPECT_DOUBLE_EQ(s.status->BORC, c.totals->borc);
            EXPECT_DOUBLE_EQ(s.status->ALACAK, c.totals->alacak);
            EXPECT_DOUBLE_EQ(s.status->FAIZ, c.totals->faiz);
            EXPECT_DOUBLE_EQ(s.status->TOPLAM, c.totals->toplam);
        }
    }
}

TEST(AccrualEngine, MonthWalkStopsAfterThirtySixMonths)
{
    const StudentStatement s =
        accrue(account({debit(1, day(2020, 1, 5), 100)}), monthly(), PaymentTypes(), day(2035, 6, 30), RunKind::Bulk);
    // The walk covers February 2020 to January 2023 and then ends, although T is in 2035.
    ASSERT_EQ(s.rows.size(), 1u + 1u + 36u);  // debit, debit-pass interest, 36 walk rows
    EXPECT_EQ(s.rows.back().ISLEMTARIHI, day(2023, 1, 31));
    // One charge of 2 from the debit month and 36 from the walk, 37 in all.
    EXPECT_DOUBLE_EQ(s.status->FAIZ, 2.0 * 37);
}

TEST(AccrualEngine, RatesRoundHalfToEven)
{
    const struct {
        double in, out;
    } rows[] = {{2.5, 2}, {3.5, 4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {5, 5}, {0, 0}};
    for (const auto &r : rows)
        EXPECT_EQ(roundRate(r.in), r.out) << r.in;
    // A missing rate or a missing number of grace days counts as 0 instead of making the settings
    // unusable.
    EXPECT_EQ(schoolRates(MonthlyMode, std::nullopt, std::nullopt).rate, 0);
    EXPECT_EQ(schoolRates(DailyMode, 4.5, std::nullopt).graceDays, 0);
}

TEST(AccrualEngine, MonthEndsAndNames)
{
    // February of a leap year ends on the 29th; a date that is already the month end, as 31
    // December below, is returned unchanged.
    EXPECT_EQ(monthEnd(day(2024, 2, 10)), day(2024, 2, 29));
    EXPECT_EQ(monthEnd(day(2023, 2, 1)), day(2023, 2, 28));
    EXPECT_EQ(monthEnd(day(2023, 12, 31)), day(2023, 12, 31));
    EXPECT_EQ(monthName(1), "Ocak");
    EXPECT_EQ(monthName(2), "Şubat");
    EXPECT_EQ(monthName(8), "Ağustos");
    EXPECT_EQ(monthName(12), "Aralık");
    // Blanks after the code are ignored but blanks before it are not, and a missing type is no
    // interest type.
    EXPECT_TRUE(isLateInterestType(QStringLiteral("25 ")));
    EXPECT_FALSE(isLateInterestType(QStringLiteral(" 25")));
    EXPECT_FALSE(isLateInterestType(std::nullopt));
    // The two texts differ by a few letters and mean the opposite, so both are checked.
    EXPECT_TRUE(isExempt(QStringLiteral("Faiz İşlemesin")));
    EXPECT_FALSE(isExempt(QStringLiteral("Faiz İşlesin")));
}

// One student with every column filled, so each row kind's columns can be checked one by one.
struct FullStudent {
    StudentAccount s;
    PaymentTypes types;
    FullStudent()
    {
        // The debit is in $ and the payment in €, so a row that took its currency from the wrong
        // record, or fell back to TL, is noticed.
        BorcRow d = debit(1, day(2023, 1, 5), 100, 2.0, QStringLiteral("$"));
        d.ODEMETIPI = QStringLiteral("Nakit");
        d.KULLANICI = QStringLiteral("ayşe");
        OdemeRow p = payment(4, day(2023, 2, 10), 30);
        p.DEKONTNO = QStringLiteral("Kredi Kartı");
        p.MAKBUZNO = 117;
        p.KULLANICI = QStringLiteral("mehmet");
        p.PARABIRIMI = QStringLiteral("€");
        // Five days after the payment date; the payment row is expected on 10 February, which
        // shows that the due date is not the one used.
        p.VADETAR = day(2023, 2, 15);
        s = account({d}, {p});
        types.add(QStringLiteral("1"), {QStringLiteral("Aidat"), QStringLiteral("Mavi")});
        // A second entry for the same code must not replace the first: the rows are expected to
        // say Aidat and Mavi.
        types.add(QStringLiteral("1"), {QStringLiteral("Second row of the code"), QStringLiteral("Yeşil")});
        types.add(QStringLiteral("25"), {QStringLiteral("Gecikme Faizi"), QStringLiteral("Kırmızı")});
    }
};

// A null expected means that the value must be missing. Otherwise a missing value is compared as
// the text <empty>, so it fails with a readable message and is not taken for an empty string.
void expectText(const Text &actual, const char *expected)
{
    if (!expected) {
        EXPECT_FALSE(actual.has_value()) << actual.value_or(QString()).toStdString();
    } else {
        EXPECT_EQ(actual.value_or(QStringLiteral("<empty>")), QString::fromUtf8(expected));
    }
}

void expectAmount(const Amount &actual, std::optional<double> expected)
{
    // This ASSERT leaves only the helper; the calling test goes on with its next column.
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
        EXPECT_DOUBLE_EQ(*actual, *expected);
    }
}

TEST(AccrualEngine, MonthlyRowsCarryEveryColumnOfTheirKind)
{
    const FullStudent f;
    const QDate T = day(2023, 3, 31);
    const StudentStatement st = accrue(f.s, monthly(), f.types, T, RunKind::Bulk);
    // The debit month comes first with its interest, then the payment, then the walk for the
    // months after the last debit.
    ASSERT_EQ(st.rows.size(), 5u);  // M-D, M-I, M-P, M-W (February), M-W (March)

    const TahakkukRow &md = st.rows[0];
    EXPECT_EQ(md.KARTID, 7);
    EXPECT_EQ(md.TAHAKKUKTARIH, T);
    EXPECT_EQ(md.ISLEMTARIHI, day(2023, 1, 5));
    EXPECT_EQ(md.ISLEMTUR, "Borç");
    expectText(md.ODEMETURU, "1");
    expectText(md.ODEMEAD, "Aidat");
    expectText(md.RENGI, "Mavi");
    expectText(md.ODEMETIPI, "Nakit");
    // A debit row has no ISLEMADI and no MAKBUZNO; those are filled on payment rows.
    expectText(md.ISLEMADI, nullptr);
    expectText(md.MAKBUZNO, nullptr);
    expectAmount(md.TUTAR, 100);
    expectAmount(md.BORC, 100);
    expectAmount(md.ODENEN, std::nullopt);
    expectAmount(md.FAIZ, std::nullopt);
    expectAmount(md.KALAN, 100);
    expectText(md.AY, "Ocak");
    EXPECT_EQ(md.MAY, 1);
    expectText(md.KULLANICI, "ayşe");
    expectText(md.PARABIRIMI, "$");

    const TahakkukRow &mi = st.rows[1];
    EXPECT_EQ(mi.TAHAKKUKTARIH, T);
    EXPECT_EQ(mi.ISLEMTARIHI, day(2023, 1, 31));
    EXPECT_EQ(mi.ISLEMTUR, "Gecikme Faizi");
    expectText(mi.ODEMETURU, "25");
    // Name and colour of an interest row come from the entry for type 25, not from the debit it
    // was charged on.
    expectText(mi.ODEMEAD, "Gecikme Faizi");
    expectText(mi.RENGI, "Kırmızı");
    expectText(mi.ODEMETIPI, nullptr);
    expectText(mi.ISLEMADI, nullptr);
    expectAmount(mi.TUTAR, 2);
    expectAmount(mi.BORC, std::nullopt);
    expectAmount(mi.ODENEN, std::nullopt);
    expectAmount(mi.FAIZ, 2);
    expectAmount(mi.KALAN, 102);
    expectText(mi.AY, "Ocak");
    EXPECT_EQ(mi.MAY, 1);
    expectText(mi.KULLANICI, nullptr);
    // The interest takes the currency of the debit, though the payment is in another one.
    expectText(mi.PARABIRIMI, "$");

    const TahakkukRow &mp = st.rows[2];
    EXPECT_EQ(mp.TAHAKKUKTARIH, T);
    EXPECT_EQ(mp.ISLEMTARIHI, day(2023, 2, 10));
    EXPECT_EQ(mp.ISLEMTUR, "Ödenen");
    expectText(mp.ODEMETURU, "1");
    expectText(mp.ODEMEAD, "Aidat");
    // The payment's DEKONTNO fills both ODEMETIPI and ISLEMADI in the monthly mode; the daily mode
    // fills only the latter.
    expectText(mp.ODEMETIPI, "Kredi Kartı");
    expectText(mp.ISLEMADI, "Kredi Kartı");
    // The receipt number 117 is a number in the payment and a text in the row.
    expectText(mp.MAKBUZNO, "117");
    expectAmount(mp.TUTAR, 30);
    expectAmount(mp.BORC, std::nullopt);
    expectAmount(mp.ODENEN, 30);
    expectAmount(mp.FAIZ, std::nullopt);
    // January's interest of 2 is included: 100 - 30 + 2 = 72.
    expectAmount(mp.KALAN, 100 - 30 + 2);
    expectText(mp.AY, "Şubat");
    EXPECT_EQ(mp.MAY, 2);
    expectText(mp.KULLANICI, "mehmet");
    expectText(mp.PARABIRIMI, "€");

    // The walk's TUTAR includes the interest already charged (F), its FAIZ does not.
    const TahakkukRow &mw = st.rows[3];
    EXPECT_EQ(mw.TAHAKKUKTARIH, T);
    EXPECT_EQ(mw.ISLEMTARIHI, day(2023, 2, 28));
    EXPECT_EQ(mw.ISLEMTUR, "Gecikme Faizi");
    expectText(mw.ODEMETURU, "25");
    expectText(mw.ODEMEAD, "Gecikme Faizi");
    // The base is 100 - 30 = 70. TUTAR is (2 + 70) x 2% = 1.44, FAIZ 70 x 2% = 1.4, and KALAN
    // 71.4.
    expectAmount(mw.TUTAR, (2 + 70) * 2 / 100.0);
    expectAmount(mw.FAIZ, 70 * 2 / 100.0);
    expectAmount(mw.KALAN, 70 * 2 / 100.0 + 70);
    expectAmount(mw.BORC, std::nullopt);
    expectText(mw.AY, "Şubat");
    EXPECT_EQ(mw.MAY, 2);
    expectText(mw.KULLANICI, nullptr);
    expectText(mw.PARABIRIMI, "$");
    // The earlier interest is carried on as FAIZ, 2 + 1.4, and not as February's TUTAR of 1.44:
    // 73.4 x 2% = 1.468.
    expectAmount(st.rows[4].TUTAR, (2 + 1.4 + 70) * 2 / 100.0);
    EXPECT_EQ(st.rows[4].ISLEMTARIHI, T);

    // The sum of the FAIZ column, 4.8. Adding TUTAR instead would give 2 + 1.44 + 1.468 = 4.908.
    EXPECT_DOUBLE_EQ(st.status->FAIZ, 2 + 1.4 + 1.4);
    expectText(st.status->BIRIM, "TL");
    expectAmount(st.status->YTOPLAM, 100);
}

TEST(AccrualEngine, DailyRowsCarryEveryColumnOfTheirKind)
{
    const FullStudent f;
    const QDate T = day(2023, 3, 1);
    const StudentStatement st = accrue(f.s, daily(), f.types, T, RunKind::Bulk);
    // The daily mode has no month walk: one interest row covers all the days from the month end
    // onwards.
    ASSERT_EQ(st.rows.size(), 3u);  // G-D, G-I, G-P

    const TahakkukRow &gd = st.rows[0];
    EXPECT_EQ(gd.TAHAKKUKTARIH, T);
    EXPECT_EQ(gd.ISLEMTUR, "Borç");
    // The debit does have an ODEMETIPI, Nakit, but daily rows leave the column empty, as they do
    // MAY.
    expectText(gd.ODEMETIPI, nullptr);
    EXPECT_FALSE(gd.MAY.has_value());
    expectText(gd.AY, "Ocak");
    expectAmount(gd.BORC, 100);
    expectAmount(gd.KALAN, 100);
    expectText(gd.KULLANICI, "ayşe");
    expectText(gd.PARABIRIMI, "$");

    // Balance 100 is not cleared by the payment of 30, so interest runs to T: 29 days.
    const TahakkukRow &gi = st.rows[1];
    // The interest row carries its month end in TAHAKKUKTARIH, while the debit row above carries
    // T. A query for the rows of one run by that date would miss it.
    EXPECT_EQ(gi.TAHAKKUKTARIH, day(2023, 1, 31));
    EXPECT_EQ(gi.ISLEMTARIHI, day(2023, 1, 31));
    EXPECT_EQ(gi.ISLEMTUR, "Gecikme Faizi");
    expectText(gi.ODEMETURU, "25");
    expectText(gi.ODEMEAD, "Gecikme Faizi");
    expectText(gi.RENGI, "Kırmızı");
    // 100 x 3 x 29 / 3000 = 2.9; the payment of 30 on 10 February does not lower the amount
    // charged.
    expectAmount(gi.TUTAR, 100 * (3 * 29 / 3000.0));
    expectAmount(gi.FAIZ, 100 * (3 * 29 / 3000.0));
    expectAmount(gi.KALAN, 100);
    expectAmount(gi.BORC, std::nullopt);
    expectText(gi.AY, "Ocak");
    EXPECT_FALSE(gi.MAY.has_value());
    // A daily interest row names the user of the debit, whereas the monthly one leaves KULLANICI
    // empty.
    expectText(gi.KULLANICI, "ayşe");
    expectText(gi.PARABIRIMI, "$");

    // The payment row's balance is taken on the day after the payment.
    const TahakkukRow &gp = st.rows[2];
    EXPECT_EQ(gp.ISLEMTUR, "Ödenen");
    expectText(gp.ODEMETIPI, nullptr);
    expectText(gp.ISLEMADI, "Kredi Kartı");
    // The payment has receipt number 117, but only the monthly mode passes it on.
    expectText(gp.MAKBUZNO, nullptr);
    EXPECT_FALSE(gp.MAY.has_value());
    expectAmount(gp.ODENEN, 30);
    // 100 - 30 + 2.9 = 72.9, so the interest charged up to T is in the balance of a payment made
    // before T.
    expectAmount(gp.KALAN, 100 - 30 + 2.9);
    expectText(gp.PARABIRIMI, "€");

    expectText(st.status->BIRIM, nullptr);
    expectAmount(st.status->YTOPLAM, std::nullopt);
}

TEST(AccrualEngine, PaymentRowBalanceOfTheDailyModeCountsThatDayOnly)
{
    // A debit on the day after a payment is in the payment row's balance (q is the next day).
    StudentAccount s = account({debit(1, day(2023, 1, 10), 100), debit(2, day(2023, 1, 21), 40)},
                               {payment(1, day(2023, 1, 20), 10)});
    // With rate 0 and T before the month end no interest can enter the balance, so the expected
    // amount depends on debits and payments alone.
    const StudentStatement st = accrue(s, daily(0), PaymentTypes(), day(2023, 1, 25), RunKind::Bulk);
    ASSERT_EQ(st.rows.back().ISLEMTUR, PaymentKind);
    // The debit of 21 January counts, giving 130; a balance taken on the payment's own day would
    // be 90.
    EXPECT_DOUBLE_EQ(*st.rows.back().KALAN, 100 + 40 - 10);
}

TEST(AccrualEngine, SingleRunDiffersInCurrencyAndStatusColumns)
{
    const FullStudent f;
    StudentAccount s = f.s;
    s.debits.push_back(debit(9, day(2024, 6, 1), 500, 2.0, QStringLiteral("GBP")));  // after T: only in YTOPLAM
    // All four pairs of mode and run kind. BIRIM is filled for monthly bulk and daily single,
    // YTOPLAM for monthly bulk alone, and the rows keep their own currency in bulk runs only.
    const struct {
        const char *name;
        SchoolRates rates;
        RunKind run;
        const char *birim;
        std::optional<double> ytoplam;
        bool currencyFromRows;
    } rows[] = {
        {"monthly bulk", monthly(), RunKind::Bulk, "TL", 600, true},
        {"monthly single", monthly(), RunKind::Single, nullptr, std::nullopt, false},
        {"daily bulk", daily(), RunKind::Bulk, nullptr, std::nullopt, true},
        {"daily single", daily(), RunKind::Single, "TL", std::nullopt, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // T is 1 March 2023, so YTOPLAM of 600 is the debit of 100 plus the 500 dated 2024.
        const StudentStatement st = accrue(s, r.rates, f.types, day(2023, 3, 1), r.run);
        ASSERT_GE(st.rows.size(), 3u);
        for (const TahakkukRow &row : st.rows) {
            if (r.currencyFromRows) {
                // The debit is in $ and the payment in €, so TL in a bulk row could not have come
                // from the student's records.
                EXPECT_NE(row.PARABIRIMI.value_or(QString()), "TL");
            } else {
                expectText(row.PARABIRIMI, "TL");
            }
        }
        expectText(st.status->BIRIM, r.birim);
        expectAmount(st.status->YTOPLAM, r.ytoplam);
        // BORC stops at T in every combination, whatever YTOPLAM does.
        EXPECT_DOUBLE_EQ(st.status->BORC, 100);
    }
}

TEST(AccrualEngine, MissingTypeLeavesNameEmptyAndLongNamesAreCut)
{
    PaymentTypes types;
    // Ninety characters, each of which takes two bytes in UTF-8, so a limit counted in bytes would
    // leave another length than the 80 characters expected below.
    types.add(QStringLiteral("1"), {QString(90, QChar(u'Ş')), QStringLiteral("Mavi")});
    StudentAccount s = account({debit(1, day(2023, 1, 5), 100)}, {payment(1, day(2023, 1, 6), 5, QStringLiteral("99"))});
    const StudentStatement st = accrue(s, monthly(), types, day(2023, 1, 10), RunKind::Bulk);
    // T lies before the month end, so no interest row comes between the debit and the payment.
    ASSERT_EQ(st.rows.size(), 2u);
    EXPECT_EQ(st.rows[0].ODEMEAD->size(), 80);
    // Type 99 has no entry: the payment is still listed, with name and colour missing instead of
    // empty texts.
    expectText(st.rows[1].ODEMEAD, nullptr);
    expectText(st.rows[1].RENGI, nullptr);
}

TEST(AccrualEngine, EmptyDatesAndAmountsAreLeftOutOfTheSums)
{
    BorcRow undated = debit(2, QDate(), 1000);
    BorcRow noAmount = debit(3, day(2023, 1, 6), 0);
    // Amount missing, not zero: the helper takes a plain number, so the value is removed
    // afterwards.
    noAmount.TUTAR.reset();
    OdemeRow undatedPayment = payment(1, QDate(), 70);
    StudentAccount s = account({debit(1, day(2023, 1, 5), 100), undated, noAmount}, {undatedPayment});
    const StudentStatement st = accrue(s, monthly(), PaymentTypes(), day(2023, 1, 31), RunKind::Bulk);
    ASSERT_EQ(st.rows.size(), 3u);  // two dated debits and one interest row; the undated rows are not listed
    // The debit without an amount comes last, behind the month's interest row, and its TUTAR stays
    // missing instead of turning into 0.
    EXPECT_FALSE(st.rows[2].TUTAR.has_value());
    EXPECT_DOUBLE_EQ(st.status->BORC, 100);
    EXPECT_DOUBLE_EQ(st.status->ALACAK, 0);
    // YTOPLAM is not bound to a date, so the undated 1000 counts here, 100 + 1000, although BORC
    // leaves it out.
    EXPECT_DOUBLE_EQ(*st.status->YTOPLAM, 1100);
}

}  // namespace
