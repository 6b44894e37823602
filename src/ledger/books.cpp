/*
 * Each query here is put together in the same way. A Conditions object gathers SQL fragments and
 * the values for their placeholders, a helper sets them behind a FROM clause, and the calling
 * function adds its column list, grouping or order. General rows go through generalRows() and
 * student payments through paymentFrom(), while the two TAHAKKUK queries fill a Conditions of
 * their own. Filter values reach the server as bound parameters, so the joined text consists of
 * literals from this code. Totals and short lists come back in memory, whereas the select
 * functions leave an executed query on the caller's db::Query.
 */
#include "books.h"

#include "db/connection.h"
#include "db/query.h"
#include "rules.h"
#include "statements.h"

#include <QStringList>

#include <algorithm>

namespace ledger {

namespace {

// The conditions of a query and the values they bind.
struct Conditions {
    // Each placeholder named in a fragment needs its entry in params. The reverse need not hold:
    // statementPaidTotals() also keeps values there for placeholders in its column list.
    QStringList where;
    QVariantMap params;

    void add(const QString &condition) { where << condition; }
    void add(const QString &condition, const QString &name, const QVariant &value)
    {
        where << condition;
        // Inserting a name twice replaces the first value, so two conditions of one query must not
        // share a parameter name.
        params.insert(name, value);
    }
    void between(const QString &column, const QDate &from, const QDate &to)
    {
        // A range with one end missing adds no condition at all, so a lone start date does not
        // limit the rows.
        if (!from.isValid() || !to.isValid())
            return;
        where << column + QStringLiteral(" BETWEEN :PTAR1 AND :PTAR2");
        // The two parameter names are fixed, which leaves room for one date range per Conditions.
        params.insert(QStringLiteral("PTAR1"), from);
        params.insert(QStringLiteral("PTAR2"), to);
    }
    void equal(const QString &column, const QString &name, const QString &value)
    {
        // The empty string means "not asked", so this cannot be used to look for rows whose column
        // is empty.
        if (!value.isEmpty())
            add(column + QStringLiteral(" = :") + name, name, value);
    }
    // Gives an empty string when nothing was added; a caller for which that can happen has to
    // leave out the word WHERE too.
    QString text() const { return where.join(QStringLiteral(" AND ")); }
};

QString tableOf(GeneralKind kind) { return kind == GeneralKind::Expense ? QStringLiteral("BORC") : QStringLiteral("ODEME"); }

QString dateColumnOf(GeneralKind kind, GeneralDate date)
{
    // An expense asked for by GeneralDate::Paid falls back to ISLEMTAR, because BORC has no
    // ODEMETARIHI to name.
    return kind == GeneralKind::Income && date == GeneralDate::Paid ? QStringLiteral("G.ODEMETARIHI")
                                                                     : QStringLiteral("G.ISLEMTAR");
}

QString generalFrom(GeneralKind kind, const GeneralFilter &f, QVariantMap *params)
{
    // Hands on the text and the values but drops the date column; selectGeneralRows() gets that
    // again from dateColumnOf() for its ORDER BY.
    GeneralRows rows = generalRows(kind, f);
    *params = std::move(rows.params);
    return rows.from;
}

// "FROM ODEME O JOIN KART K ... WHERE ...": the students' payments of the filter. The class
// applies only when `withClass`.
QString paymentFrom(const StudentPaymentFilter &f, bool withType, bool withClass, Conditions &c)
{
    // Keeps the school's own income, which shares the ODEME table, out of the students' payments.
    // Conditions the caller put into `c` beforehand end up in the same WHERE; one added after this
    // call would be missing from the returned text.
    c.add(QStringLiteral("O.KARTID <> :GENEL"), QStringLiteral("GENEL"), GeneralAccountId);
    c.between(QStringLiteral("O.ODEMETARIHI"), f.from, f.to);
    if (withClass)
        c.equal(QStringLiteral("K.GRUBU"), QStringLiteral("PGRUBU"), f.className);
    c.equal(QStringLiteral("O.DEKONTNO"), QStringLiteral("PDEKONTNO"), f.paymentKind);
    // The join with TURTANIM is more than a source of names: it leaves out payments whose type
    // code is not defined there.
    return QStringLiteral(" FROM ODEME O JOIN KART K ON K.SIRA = O.KARTID")
           + (withType ? QStringLiteral(" JOIN TURTANIM T ON T.TURAD = O.ODEMETURU") : QString()) + QStringLiteral(" WHERE ")
           + c.text();
}

QVariant scalarOf(db::Connection &conn, const QString &sql, const QVariantMap &params)
{
    // A SUM without GROUP BY yields one row even when nothing matched, with null in it, so an
    // empty sum and a missing row both come back as a null QVariant.
    db::Query q(conn, sql);
    q.bindAll(params);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace

GeneralRows generalRows(GeneralKind kind, const GeneralFilter &f)
{
    Conditions c;
    // This condition is added whatever the filter holds, so the text after WHERE below is never
    // empty.
    c.add(QStringLiteral("G.KARTID = :GENEL"), QStringLiteral("GENEL"), GeneralAccountId);
    const QString date = dateColumnOf(kind, f.dateColumn);
    c.between(date, f.from, f.to);
    c.equal(QStringLiteral("G.ODEMETIPI"), QStringLiteral("PODEMETIPI"), f.paymentKind);
    c.equal(QStringLiteral("G.ODEMETURU"), QStringLiteral("PODEMETURU"), f.type);
    c.equal(QStringLiteral("G.OZELKOD"), QStringLiteral("POZELKOD"), f.group);
    c.equal(QStringLiteral("G.GRUP"), QStringLiteral("PGRUP"), f.company);
    // For expenses with both dates set and nothing else, this gives FROM BORC G JOIN TURTANIM T ON
    // T.TURAD = G.ODEMETURU WHERE G.KARTID = :GENEL AND G.ISLEMTAR BETWEEN :PTAR1 AND :PTAR2.
    return {QStringLiteral(" FROM %1 G JOIN TURTANIM T ON T.TURAD = G.ODEMETURU WHERE ").arg(tableOf(kind)) + c.text(), date,
            c.params};
}

void selectGeneralRows(db::Query &q, GeneralKind kind, const GeneralFilter &filter)
{
    QVariantMap params;
    const QString from = generalFrom(kind, filter, &params);
    // Income has one column more, in second place, so a reader by position finds EVRAKNO at 1 for
    // expenses and at 2 for income. SIRA settles the order within a day.
    q.prepare(QStringLiteral("SELECT G.ISLEMTAR, ") + (kind == GeneralKind::Income ? QStringLiteral("G.ODEMETARIHI, ") : QString())
              + QStringLiteral("G.EVRAKNO, T.ACIKLAMA AS TURACIKLAMA, G.ACIKLAMA, G.GRUP, G.OZELKOD, G.TUTAR")
              + from + QStringLiteral(" ORDER BY ") + dateColumnOf(kind, filter.dateColumn) + QStringLiteral(", G.SIRA"));
    q.bindAll(params);
    q.exec();
}

Rows generalTotalsByType(db::Connection &conn, GeneralKind kind, const GeneralFilter &filter, TypeOrder order)
{
    QVariantMap params;
    const QString from = generalFrom(kind, filter, &params);
    return readRows(conn,
                    QStringLiteral("SELECT T.TURAD, T.ACIKLAMA, SUM(G.TUTAR) AS TUTAR") + from
                        + QStringLiteral(" GROUP BY T.TURAD, T.ACIKLAMA ORDER BY ")
                        + (order == TypeOrder::ByCode ? QStringLiteral("T.TURAD, T.ACIKLAMA") : QStringLiteral("T.ACIKLAMA, T.TURAD")),
                    params);
}

QVariant generalTotal(db::Connection &conn, GeneralKind kind, const GeneralFilter &filter)
{
    QVariantMap params;
    const QString from = generalFrom(kind, filter, &params);
    return scalarOf(conn, QStringLiteral("SELECT SUM(G.TUTAR)") + from, params);
}

Rows feeIncomeByType(db::Connection &conn, const StudentPaymentFilter &filter)
{
    Conditions c;
    // Has to come before paymentFrom(), which turns the conditions into text.
    c.add(QStringLiteral("O.ODEMETURU <> :FAIZTURU"), QStringLiteral("FAIZTURU"), LateInterestType);
    const QString from = paymentFrom(filter, true, true, c);
    return readRows(conn,
                    QStringLiteral("SELECT O.ODEMETURU, T.ACIKLAMA AS ODEMEAD, SUM(O.TUTAR) AS ODENEN") + from
                        + QStringLiteral(" GROUP BY O.ODEMETURU, T.ACIKLAMA ORDER BY T.ACIKLAMA, O.ODEMETURU"),
                    c.params);
}

QVariant feeIncomeTotal(db::Connection &conn, const StudentPaymentFilter &filter)
{
    // Uses the conditions and joins of feeIncomeByType(), so over the same data the total equals
    // the sum of that list.
    Conditions c;
    c.add(QStringLiteral("O.ODEMETURU <> :FAIZTURU"), QStringLiteral("FAIZTURU"), LateInterestType);
    const QString from = paymentFrom(filter, true, true, c);
    return scalarOf(conn, QStringLiteral("SELECT SUM(O.TUTAR)") + from, c.params);
}

QVariant lateInterestPaid(db::Connection &conn, const StudentPaymentFilter &filter)
{
    Conditions c;
    c.add(QStringLiteral("O.ODEMETURU = :FAIZTURU"), QStringLiteral("FAIZTURU"), LateInterestType);
    // Without the type join, interest payments count even if TURTANIM does not define their type.
    const QString from = paymentFrom(filter, false, false, c);
    return scalarOf(conn, QStringLiteral("SELECT SUM(O.TUTAR)") + from, c.params);
}

Lines studentPaymentLines(db::Connection &conn, const QDate &from, const QDate &to)
{
    Conditions c;
    const QString rows = paymentFrom({from, to, {}, {}}, true, false, c);
    // The sort below finds its keys by position: ODEMETARIHI must stay the first column and SIRA
    // the last, index 8 of these nine.
    db::Query q(conn, QStringLiteral("SELECT O.ODEMETARIHI, O.MAKBUZNO, T.ACIKLAMA AS TURACIKLAMA, O.ACIKLAMA, O.TUTAR, K.ADI, "
                                     "K.SOYADI, K.GRUBU, O.SIRA")
                          + rows);
    q.bindAll(c.params);
    q.exec();
    Lines out;
    for (int i = 0; i < q.columnCount(); ++i)
        out.columns << q.columnName(i);
    out.rows = q.fetchAll();
    // Sorted here rather than by the server: its sort carries every printed column of tens of
    // thousands of payments and took longer than reading them. The keys are a date and a number.
    const int sira = int(out.columns.size()) - 1;
    // Payments of 3 May with SIRA 12, 2 May with SIRA 40 and 3 May with SIRA 7 come out as 40, 7,
    // 12: the date decides first, and SIRA only within one date.
    std::stable_sort(out.rows.begin(), out.rows.end(), [sira](const QVariantList &a, const QVariantList &b) {
        const QDate da = a[0].toDate(), db = b[0].toDate();
        return da != db ? da < db : a[sira].toLongLong() < b[sira].toLongLong();
    });
    return out;
}

void selectPaidStatementRows(db::Query &q, const QDate &from, const QDate &to)
{
    Conditions c;
    // Being unconditional, this also keeps the WHERE below from standing empty when the dates are
    // not both valid.
    c.add(QStringLiteral("D.ISLEMTUR = :ODENEN"), QStringLiteral("ODENEN"), PaymentKind);
    c.between(QStringLiteral("D.ISLEMTARIHI"), from, to);
    q.prepare(QStringLiteral("SELECT D.ISLEMTARIHI, D.ODEMEAD, D.MAKBUZNO, D.ODENEN, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU "
                             "FROM TAHAKKUK D JOIN KART K ON K.SIRA = D.KARTID WHERE ")
              + c.text() + QStringLiteral(" ORDER BY D.ISLEMTARIHI, D.AY, K.CARIKODU, K.GRUBU, D.SIRAKOD"));
    q.bindAll(c.params);
    q.exec();
}

StatementPaidTotals statementPaidTotals(db::Connection &conn, const QDate &from, const QDate &to)
{
    Conditions c;
    c.between(QStringLiteral("D.ISLEMTARIHI"), from, to);
    // These values belong to the CASE expressions, not to the WHERE, so they go straight into
    // params. A payment line with ODENEN 500 of an ordinary type adds 500 to the fees, a paid late
    // interest line with TUTAR 40 adds 40 to the interest, and a debit line adds to neither. A
    // CASE without ELSE gives null, which SUM skips, so a sum that no line matched stays null
    // instead of 0.
    c.params.insert(QStringLiteral("BORC"), DebitKind);
    c.params.insert(QStringLiteral("ODENEN"), PaymentKind);
    c.params.insert(QStringLiteral("FAIZTURU"), LateInterestType);
    // Both sums in one pass: the statement table is the largest the books read.
    db::Query q(conn, QStringLiteral("SELECT SUM(CASE WHEN D.ISLEMTUR <> :BORC AND D.ODEMETURU <> :FAIZTURU THEN D.ODENEN END), "
                                     "SUM(CASE WHEN D.ISLEMTUR = :ODENEN AND D.ODEMETURU = :FAIZTURU THEN D.TUTAR END) "
                                     "FROM TAHAKKUK D JOIN KART K ON K.SIRA = D.KARTID")
                          + (c.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.text()));
    q.bindAll(c.params);
    q.exec();
    StatementPaidTotals out;
    if (q.next()) {
        out.fees = q.value(0);
        out.interest = q.value(1);
    }
    return out;
}

}  // namespace ledger
