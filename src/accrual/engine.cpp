/*
 * Computes one student's statement rows and status totals as of an accrual date T, in memory.
 * accrue() sorts the student's dated debits and payments into a Ledger, which answers balance
 * questions for a given day, and hands it with a Writer to the monthly or the daily rules. Both
 * write debits with their interest first and payments after them. The monthly rules then add
 * interest for the months after the last debit. The Writer's running interest F feeds the balances
 * of later rows and the final totals, so the order of writing changes the figures.
 */
#include "engine.h"

#include <algorithm>
#include <cmath>

namespace accrual {

namespace {

constexpr int TypeNameWidth = 80;  // TAHAKKUK.ODEMEAD; TURTANIM.ACIKLAMA holds 90

// Cuts blanks at the end only; leading blanks and other white space stay. PaymentTypes uses it
// both to store and to look up a code, so "25" and "25  " meet at the same key.
QString trimmedRight(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// Sums "on or before day x" over rows sorted by date, by binary search in running totals.
class DatedSums {
public:
    void add(const QDate &date, double amount) { m_items.push_back({date, amount}); }
    // Must run after the last add() and before the first upTo(), which indexes m_prefix without a
    // check. Amounts 100 on 1 March and 50 on 10 March give the totals 0, 100, 150.
    void finish()
    {
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Item &a, const Item &b) { return a.date < b.date; });
        m_prefix.assign(1, 0.0);
        for (const Item &i : m_items)
            m_prefix.push_back(m_prefix.back() + i.amount);
    }
    double upTo(const QDate &x) const
    {
        // The position of the first row after x equals the number of rows on or before it, which
        // is the index of their total. With rows on 1 and 10 March, 5 March gives index 1; a day
        // before all rows gives index 0, a sum of 0.
        const auto it = std::upper_bound(m_items.begin(), m_items.end(), x,
                                         [](const QDate &d, const Item &i) { return d < i.date; });
        return m_prefix[static_cast<size_t>(it - m_items.begin())];
    }

private:
    struct Item {
        QDate date;
        double amount;
    };
    std::vector<Item> m_items;
    std::vector<double> m_prefix;
};

// One student's debits and payments, with the quantities D, P and Pall of the rules.
class Ledger {
public:
    // Keeps pointers into the account's debits and payments, so the account must outlive the
    // ledger and its lists must not change meanwhile. Rows without a date are left out of the
    // lists and the sums; an empty amount counts as 0.
    explicit Ledger(const StudentAccount &s)
    {
        for (const BorcRow &d : s.debits) {
            if (!d.ISLEMTAR.isValid())
                continue;  // an empty date is never "on or before" anything
            m_debits.push_back(&d);
            m_D.add(d.ISLEMTAR, d.TUTAR.value_or(0));
        }
        // latestDebit() searches this order by halves, and the accrual loops stop at the first
        // debit after T, so both depend on it.
        std::stable_sort(m_debits.begin(), m_debits.end(), [](const BorcRow *a, const BorcRow *b) {
            return a->ISLEMTAR != b->ISLEMTAR ? a->ISLEMTAR < b->ISLEMTAR : a->SIRA < b->SIRA;
        });
        for (const OdemeRow &p : s.payments) {
            if (!p.ODEMETARIHI.isValid())
                continue;
            m_payments.push_back(&p);
            const double amount = p.TUTAR.value_or(0);
            // Pall takes every dated payment, while P leaves out late-interest payments and those
            // without a type. The two therefore differ by exactly these amounts.
            m_Pall.add(p.ODEMETARIHI, amount);
            // The rule is the database's ODEMETURU <> '25', which an empty type fails too.
            if (p.ODEMETURU && !isLateInterestType(p.ODEMETURU))
                m_P.add(p.ODEMETARIHI, amount);
        }
        std::stable_sort(m_payments.begin(), m_payments.end(), [](const OdemeRow *a, const OdemeRow *b) {
            return a->ODEMETARIHI != b->ODEMETARIHI ? a->ODEMETARIHI < b->ODEMETARIHI : a->SIRA < b->SIRA;
        });
        m_D.finish();
        m_P.finish();
        m_Pall.finish();
    }

    double D(const QDate &x) const { return m_D.upTo(x); }
    double P(const QDate &x) const { return m_P.upTo(x); }
    double Pall(const QDate &x) const { return m_Pall.upTo(x); }

    // Dated debits in ISLEMTAR order (same day: by SIRA).
    const std::vector<const BorcRow *> &debits() const { return m_debits; }
    // Dated payments in ODEMETARIHI order (same day: by SIRA).
    const std::vector<const OdemeRow *> &paymentsByDate() const { return m_payments; }

    // The latest debit dated on or before x (the last of that day by SIRA), or none.
    const BorcRow *latestDebit(const QDate &x) const
    {
        const auto it = std::upper_bound(m_debits.begin(), m_debits.end(), x,
                                         [](const QDate &d, const BorcRow *b) { return d < b->ISLEMTAR; });
        return it == m_debits.begin() ? nullptr : *(it - 1);
    }
    // The rounded rate stored on the latest debit up to x. It is 0 when there is no such debit or
    // its rate is empty, which leads to no interest.
    double rateOn(const QDate &x) const
    {
        const BorcRow *d = latestDebit(x);
        return d ? roundRate(d->ORAN.value_or(0)) : 0;
    }
    // Looks at all dated debits, including those after the accrual date.
    const BorcRow *lastDebit() const { return m_debits.empty() ? nullptr : m_debits.back(); }

private:
    std::vector<const BorcRow *> m_debits;
    std::vector<const OdemeRow *> m_payments;
    DatedSums m_D, m_P, m_Pall;
};

// Rows of one student in the order they are written, with F (interest written so far).
class Writer {
public:
    // Holds references to the account and the payment types, so both must live as long as the
    // writer.
    Writer(const StudentAccount &s, const PaymentTypes &types, const QDate &T, RunKind run)
        : m_s(s), m_types(types), m_T(T), m_run(run)
    {
    }

    // Fills the columns common to all kinds of row and stores nothing. The caller completes the
    // row and passes it to write(), and may overwrite what is set here, as the interest rows do
    // with AY or TAHAKKUKTARIH.
    TahakkukRow row(const QString &kind, const QDate &date, const Text &type) const
    {
        TahakkukRow r;
        r.KARTID = m_s.SIRA;
        r.TAHAKKUKTARIH = m_T;
        r.ISLEMTARIHI = date;
        r.ISLEMTUR = kind;
        r.ODEMETURU = type;
        const PaymentType t = m_types.find(type);
        r.ODEMEAD = t.ACIKLAMA;
        // A type name may be longer than the statement's column; cut it rather than fail the run.
        if (r.ODEMEAD && r.ODEMEAD->size() > TypeNameWidth)
            r.ODEMEAD = r.ODEMEAD->left(TypeNameWidth);
        r.RENGI = t.RENGI;
        if (date.isValid())
            r.AY = monthName(date.month());
        return r;
    }

    // Adds the row's interest to F, so a balance that should not include this row's own interest
    // must be computed before the call. A single run replaces whatever currency the caller set.
    void write(TahakkukRow r)
    {
        if (m_run == RunKind::Single)
            r.PARABIRIMI = SingleRunCurrency;
        if (r.FAIZ)
            m_F += *r.FAIZ;
        m_rows.push_back(std::move(r));
    }

    double F() const { return m_F; }
    std::vector<TahakkukRow> take() { return std::move(m_rows); }

private:
    const StudentAccount &m_s;
    const PaymentTypes &m_types;
    QDate m_T;
    RunKind m_run;
    double m_F = 0;
    std::vector<TahakkukRow> m_rows;
};

// Payments listed on the statement: dated on or before T, in VADETAR order (empty first, as
// the database sorts them), same due date by SIRA.
std::vector<const OdemeRow *> listedPayments(const Ledger &ledger, const QDate &T)
{
    std::vector<const OdemeRow *> out;
    for (const OdemeRow *p : ledger.paymentsByDate())
        if (p->ODEMETARIHI <= T)
            out.push_back(p);
    std::stable_sort(out.begin(), out.end(), [](const OdemeRow *a, const OdemeRow *b) {
        if (a->VADETAR != b->VADETAR) {
            // Two empty dates compare equal and never get here, so at most one of the pair is
            // empty, and that one goes first.
            if (!a->VADETAR.isValid() || !b->VADETAR.isValid())
                return !a->VADETAR.isValid();
            return a->VADETAR < b->VADETAR;
        }
        return a->SIRA < b->SIRA;
    });
    return out;
}

TahakkukRow debitRow(const Writer &w, const BorcRow &d, double kalan, bool monthly)
{
    TahakkukRow r = w.row(DebitKind, d.ISLEMTAR, d.ODEMETURU);
    if (monthly) {
        r.MAY = d.ISLEMTAR.month();
        r.ODEMETIPI = d.ODEMETIPI;
    }
    r.TUTAR = d.TUTAR;
    r.BORC = d.TUTAR;
    r.KALAN = kalan;
    r.KULLANICI = d.KULLANICI;
    r.PARABIRIMI = d.PARABIRIMI;
    return r;
}

TahakkukRow paymentRow(const Writer &w, const OdemeRow &p, double kalan, bool monthly)
{
    TahakkukRow r = w.row(PaymentKind, p.ODEMETARIHI, p.ODEMETURU);
    if (monthly) {
        r.MAY = p.ODEMETARIHI.month();
        r.ODEMETIPI = p.DEKONTNO;
        if (p.MAKBUZNO)
            r.MAKBUZNO = QString::number(*p.MAKBUZNO);
    }
    r.ISLEMADI = p.DEKONTNO;
    r.TUTAR = p.TUTAR;
    r.ODENEN = p.TUTAR;
    r.KALAN = kalan;
    r.KULLANICI = p.KULLANICI;
    r.PARABIRIMI = p.PARABIRIMI;
    return r;
}

// Month-end interest row of the monthly mode (debit pass and month walk).
TahakkukRow monthlyInterestRow(const Writer &w, const QDate &E, int G, double tutar, double faiz, double B,
                               const Text &currency)
{
    TahakkukRow r = w.row(InterestKind, E.addDays(G), QStringLiteral("25"));
    r.AY = monthName(E.month());
    r.MAY = E.month();
    r.TUTAR = tutar;
    r.FAIZ = faiz;
    r.KALAN = faiz + B;
    r.PARABIRIMI = currency;
    return r;
}

// The date of the monthly rules' "L := 0": day 0 of the calendar the rules were written for.
const QDate NoInterestYet(1899, 12, 30);

// The first loop looks only at month ends of months that have a debit. Payments follow, and the
// last loop goes on from the month end where the first one stopped, with the rate r it left
// behind.
void accrueMonthly(const StudentAccount &s, const SchoolRates &rates, const QDate &T, const Ledger &ledger,
                   Writer &w, DurumRow &status)
{
    const int G = rates.graceDays;
    // The school's rate is only a starting value: it reaches the walk below if no month end in the
    // debit loop got as far as reading a debit's rate.
    double r = s.exempt ? 0 : rates.rate;
    QDate L = NoInterestYet;
    QDate E;

    for (const BorcRow *d : ledger.debits()) {
        if (d->ISLEMTAR > T)
            break;
        E = monthEnd(d->ISLEMTAR);
        // The balance is that of the month end, not of the debit's own day, so it already counts
        // later debits and payments of the same month. F holds the interest of the rows written
        // before this one.
        w.write(debitRow(w, *d, ledger.D(E) - ledger.P(E) + w.F(), true));
        if (ledger.D(E) - ledger.P(E) > 0 && E != L && T >= E.addDays(G)) {
            // Debits count up to G days before the month end and payments up to G days after it.
            // With G = 5 and E = 31 March, a debit of 28 March is not charged yet, and a payment
            // of 4 April still lowers the base.
            const double B = ledger.D(E.addDays(-G)) - ledger.P(E.addDays(G));
            r = s.exempt ? 0 : ledger.rateOn(E.addDays(-G));
            const double interest = B * r / 100;
            // L is the last month end charged, so a second debit in the same month adds no second
            // interest row. The gap must also exceed G days: with G = 30, a charge on 31 January
            // rules out the end of February but not 31 March.
            if (r != 0 && interest > 0 && L.addDays(G) < E) {
                w.write(monthlyInterestRow(w, E, G, interest, interest, B, d->PARABIRIMI));
                L = E;
            }
        }
    }

    for (const OdemeRow *p : listedPayments(ledger, T)) {
        const QDate q = p->ODEMETARIHI;
        // F holds the interest of the debit loop by now, so each payment's balance includes all of
        // it, even interest for months after the payment. The walk's interest is not in it yet.
        w.write(paymentRow(w, *p, ledger.D(q) - ledger.P(q) + w.F(), true));
    }

    // The walk charges the months after the last debit month, at most 36 of them.
    if (E.isValid()) {
        // A valid E means the loop passed at least one debit, so lastDebit() cannot be null here.
        const Text lastCurrency = ledger.lastDebit()->PARABIRIMI;
        for (int step = 0; step < 36; ++step) {
            // The day after a month end lies in the next month: 31 January leads to 1 February and
            // so to the end of February.
            E = monthEnd(E.addDays(1));
            if (!(T >= E.addDays(G)))
                continue;
            const double B = ledger.D(E.addDays(-G)) - ledger.P(E.addDays(G));
            // Tests the rate carried over from the step before; the new one is read only after
            // this passes. Once r is 0, no later month is charged.
            if (!(B * r / 100 > 0 && r != 0))
                continue;
            const BorcRow *latest = ledger.latestDebit(E);
            r = (!latest || s.exempt) ? 0 : ledger.rateOn(latest->ISLEMTAR.addDays(1));
            const double faiz = B * r / 100;
            // TUTAR also counts interest on the interest so far, but only FAIZ enters F. With B =
            // 1000, F = 20 and r = 2, TUTAR is 20.40, FAIZ 20 and KALAN 1020.
            w.write(monthlyInterestRow(w, E, G, (w.F() + B) * r / 100, faiz, B, lastCurrency));
        }
    }

    status.BORC = ledger.D(T);
    status.ALACAK = ledger.Pall(T);
    status.FAIZ = w.F();
    status.TOPLAM = ledger.D(T) - ledger.Pall(T) + status.FAIZ;
}

// Each debit with an open balance at its month end gets one interest row, from that month end to
// the day the balance is cleared or to T. The rate is the school's throughout; the debit's own
// rate is not used.
void accrueDaily(const StudentAccount &s, const SchoolRates &rates, const QDate &T, const Ledger &ledger,
                 Writer &w, DurumRow &status)
{
    const double r = s.exempt ? 0 : rates.rate;
    const auto &byDate = ledger.paymentsByDate();

    for (const BorcRow *d : ledger.debits()) {
        if (d->ISLEMTAR > T)
            break;
        const QDate E = monthEnd(d->ISLEMTAR);
        w.write(debitRow(w, *d, ledger.D(E) - ledger.P(E) + w.F(), false));

        double B = ledger.D(E) - ledger.Pall(E);
        if (B <= 0)
            continue;
        // The end date: the payment that clears the balance, else the accrual date.
        QDate X = T;
        // Starts at the first payment after the month end, since Pall(E) has already taken off the
        // earlier ones.
        auto it = std::upper_bound(byDate.begin(), byDate.end(), E,
                                   [](const QDate &x, const OdemeRow *p) { return x < p->ODEMETARIHI; });
        for (; it != byDate.end(); ++it) {
            B -= (*it)->TUTAR.value_or(0);
            // The search ends once less than 1 is left. A rest above 0 does not count as cleared,
            // so X stays at T.
            if (B < 1) {
                if (B <= 0)
                    X = (*it)->ODEMETARIHI;
                break;
            }
        }
        // A payment dated after the accrual date cannot stretch the interest past it.
        X = std::min(X, T);
        const qint64 days = E.daysTo(X);
        // No days are left when T is not after the debit's month end, so a debit of the current
        // month bears no interest yet.
        if (days > 0 && d->TUTAR && *d->TUTAR > 0) {
            // The rate is a percentage for 30 days, hence 30 * 100 = 3000. It applies to the
            // debit's full amount, not to the open balance: 1000 at 3 percent for 20 days gives
            // 1000 * (3 * 20 / 3000) = 20.
            const double amount = *d->TUTAR * (r * static_cast<double>(days) / 3000);
            TahakkukRow row = w.row(InterestKind, E, QStringLiteral("25"));
            row.TAHAKKUKTARIH = E;
            row.TUTAR = amount;
            row.FAIZ = amount;
            row.KALAN = d->TUTAR;
            row.KULLANICI = d->KULLANICI;
            row.PARABIRIMI = d->PARABIRIMI;
            w.write(std::move(row));
        }
    }

    for (const OdemeRow *p : listedPayments(ledger, T)) {
        // The balance is read one day after the payment, so debits and payments dated that next
        // day are in it too.
        const QDate q = p->ODEMETARIHI.addDays(1);
        w.write(paymentRow(w, *p, ledger.D(q) - ledger.P(q) + w.F(), false));
    }

    status.BORC = ledger.D(T);
    // Late-interest and untyped payments are not credited here, unlike in the monthly totals,
    // which use Pall.
    status.ALACAK = ledger.P(T);
    status.FAIZ = w.F();
    status.TOPLAM = ledger.D(T) - ledger.P(T) + status.FAIZ;
}

}  // namespace

double roundRate(double rate)
{
    // NaN and infinity become 0, so a broken rate charges nothing.
    if (!std::isfinite(rate))
        return 0;
    const double down = std::floor(rate);
    const double rest = rate - down;
    if (rest > 0.5)
        return down + 1;
    if (rest < 0.5)
        return down;
    // Exactly half: an even lower neighbour stays, an odd one moves up. This holds below zero too:
    // -2.5 has the lower neighbour -3 and becomes -2.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

QDate monthEnd(const QDate &date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

QString monthName(int month) { return ledger::monthName(month); }

bool isLateInterestType(const Text &type) { return ledger::isLateInterestType(type); }

bool isExempt(const Text &interestSwitch) { return ledger::isInterestExempt(interestSwitch); }

// The mode text must match exactly. Any other or empty text leaves the mode at None, for which
// accrue() returns no rows and no status.
SchoolRates schoolRates(const Text &FAIZTIPI, const Amount &FAIZORANI, const std::optional<qint64> &OPSIYONGUN)
{
    SchoolRates s;
    if (FAIZTIPI == MonthlyMode)
        s.mode = InterestMode::Monthly;
    else if (FAIZTIPI == DailyMode)
        s.mode = InterestMode::Daily;
    s.rate = roundRate(FAIZORANI.value_or(0));
    s.graceDays = static_cast<int>(OPSIYONGUN.value_or(0));
    return s;
}

void PaymentTypes::add(const QString &TURAD, const PaymentType &type)
{
    const QString key = trimmedRight(TURAD);
    // QHash::insert would replace an existing entry, so this check is what lets the first row of a
    // code win.
    if (!m_types.contains(key))
        m_types.insert(key, type);
}

PaymentType PaymentTypes::find(const Text &code) const
{
    if (!code)
        return {};
    return m_types.value(trimmedRight(*code));
}

StudentStatement accrue(const StudentAccount &student, const SchoolRates &rates, const PaymentTypes &types,
                        const QDate &accrualDate, RunKind run)
{
    StudentStatement out;
    if (rates.mode == InterestMode::None || !accrualDate.isValid())
        return out;

    const Ledger ledger(student);
    Writer w(student, types, accrualDate, run);
    DurumRow status;
    status.KARTID = student.SIRA;
    status.TAHAKKUK_TARIHI = accrualDate;
    if (rates.mode == InterestMode::Monthly) {
        accrueMonthly(student, rates, accrualDate, ledger, w, status);
        if (run == RunKind::Bulk) {
            status.BIRIM = SingleRunCurrency;
            // Sums every debit, also undated ones and those after the accrual date, so YTOPLAM can
            // be larger than BORC.
            double all = 0;
            for (const BorcRow &d : student.debits)
                all += d.TUTAR.value_or(0);
            status.YTOPLAM = all;
        }
    } else {
        accrueDaily(student, rates, accrualDate, ledger, w, status);
        if (run == RunKind::Single)
            status.BIRIM = SingleRunCurrency;
    }
    out.rows = w.take();
    out.status = status;
    return out;
}

}  // namespace accrual
