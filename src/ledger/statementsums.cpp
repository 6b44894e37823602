/*
 * Adds up the statement rows for lists and reports, by student, payment type, month or period, and
 * also reads single lines for statements and receipts. The select functions run their query on the
 * caller's db::Query and leave the rows to be fetched there, while statementTotals only returns
 * the SQL and its values. The rebuild functions empty a table, fill it from fresh sums and return
 * the number of rows written; the select that belongs to each reads what the last rebuild left, so
 * the rebuild has to come first. Conditions come from statementConditions, with those on rows and
 * those on cards kept apart for groupedSums.
 */
#include "statementsums.h"

#include "convert.h"
#include "rules.h"

#include "db/connection.h"
#include "db/query.h"

#include <QHash>
#include <QStringList>
#include <QtMath>

namespace ledger {

namespace {

// selectStatementSums splits this text at ", " and uses the parts both to select and to group, so
// the separator must stay exactly that and no column may be renamed with AS.
const char *const CardColumns = "K.SIRA, K.CARIKODU, K.GRUBU, K.OZEL_KODU3, K.ADI, K.SOYADI, K.UNVANI";

// An empty amount counts 0 in every sum.
QString amount(const char *column) { return QStringLiteral("COALESCE(D.%1, 0)").arg(QLatin1String(column)); }
// BORC 500, an empty ODENEN and FAIZ 20 give 520. Without the COALESCE in amount() the one empty
// value would make the whole expression NULL, and SUM would skip the row. The text has no outer
// brackets, so it belongs inside SUM(...) or after THEN, not next to another operator.
QString balance() { return amount("BORC") + QLatin1String(" - ") + amount("ODENEN") + QLatin1String(" + ") + amount("FAIZ"); }

void open(db::Query &q, const QString &sql, const QVariantMap &params)
{
    q.prepare(sql);
    q.bindAll(params);
    q.exec();
}

// The sums BORC, ALACAK (of ODENEN), FAIZ and TUTAR (BORC - ALACAK + FAIZ) of the matching rows,
// empty values counting 0, per `groups` (columns of the cards K and of the rows D, where D offers
// KARTID and `rowKeys`), selecting `columns` (the same, perhaps renamed). The rows are summed per
// card and key first and joined to their cards after: sorting every statement row on the cards'
// wide texts took several times longer. Without ORDER BY.
QString groupedSums(const StatementConditions &c, const QStringList &rowKeys, const QStringList &groups,
                    const QStringList &columns)
{
    // D.KARTID leads the keys even when `rowKeys` is empty, because the join to the cards needs
    // it.
    const QString keys = (QStringList{QStringLiteral("D.KARTID")} + rowKeys).join(QStringLiteral(", "));
    QString rows = QStringLiteral("SELECT %1, SUM(%2) AS BORC, SUM(%3) AS ALACAK, SUM(%4) AS FAIZ, SUM(%5) AS TUTAR "
                                  "FROM TAHAKKUK D")
                       .arg(keys, amount("BORC"), amount("ODENEN"), amount("FAIZ"), balance());
    // Conditions on the rows have to go inside: the outer select sees only the keys and the four
    // sums, so a column such as D.ISLEMTARIHI no longer exists there.
    if (!c.lineConditions.isEmpty())
        rows += QStringLiteral(" WHERE ") + c.lineConditions.join(QStringLiteral(" AND "));
    rows += QStringLiteral(" GROUP BY ") + keys;
    // The summed rows are named D again, so a grouping column such as D.AY is written the same
    // inside and outside. Rows of BORC 500 and ODENEN 200 with the same card and key arrive here
    // as one row: BORC 500, ALACAK 200, FAIZ 0, TUTAR 300.
    QString sql = QStringLiteral("SELECT %1, SUM(D.BORC) AS BORC, SUM(D.ALACAK) AS ALACAK, SUM(D.FAIZ) AS FAIZ, "
                                 "SUM(D.TUTAR) AS TUTAR FROM (%2) D JOIN KART K ON D.KARTID = K.SIRA")
                      .arg(columns.join(QStringLiteral(", ")), rows);
    if (!c.cardConditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.cardConditions.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
}

}  // namespace

// In calendar order, with month 1 at index 0. rebuildMonthlyDebts looks these names up among the
// AY values, so the spelling must be the one stored in TAHAKKUK.
QStringList monthNames()
{
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << monthName(m);
    return out;
}

// The columns of TAHAKKUKAY, in the same order as monthNames(): the two lists are paired by index,
// and moving an entry in one alone would put amounts under the wrong month.
QStringList monthColumns()
{
    return {QStringLiteral("OCAK"), QStringLiteral("SUBAT"), QStringLiteral("MART"),    QStringLiteral("NISAN"),
            QStringLiteral("MAYIS"), QStringLiteral("HAZIRAN"), QStringLiteral("TEMMUZ"), QStringLiteral("AGUSTOS"),
            QStringLiteral("EYLUL"), QStringLiteral("EKIM"),   QStringLiteral("KASIM"),  QStringLiteral("ARALIK")};
}

// The subselect picks a single DURUM row per card; joined without it, a card with three status
// rows would print each of its lines three times. The status amounts are named DBORC, DALACAK and
// so on to keep them apart from the line's own, and they repeat on every line of the card. Rows
// whose payment type is not in TURTANIM are left out by the join.
void selectStatementLines(db::Query &q, const StatementConditions &c)
{
    // A card's status row is its first; a card without one still prints its lines.
    open(q,
         QStringLiteral("SELECT D.SIRAKOD, D.KARTID, D.TAHAKKUKTARIH, D.ISLEMTARIHI, D.ISLEMTUR, D.ODEMETURU, D.ODEMEAD, "
                        "D.TUTAR, D.BORC, D.ODENEN, D.FAIZ, D.KALAN, %1, K.ISLEM, TT.ACIKLAMA AS TURACIKLAMA, "
                        "S.BORC AS DBORC, S.ALACAK AS DALACAK, S.FAIZ AS DFAIZ, S.TOPLAM AS DTOPLAM, "
                        "S.\"TAHAKKUK TARIHI\" AS DTARIH FROM TAHAKKUK D JOIN KART K ON D.KARTID = K.SIRA "
                        "JOIN TURTANIM TT ON TT.TURAD = D.ODEMETURU "
                        "LEFT JOIN DURUM S ON S.KARTID = K.SIRA AND S.SIRA = (SELECT MIN(S2.SIRA) FROM DURUM S2 "
                        "WHERE S2.KARTID = K.SIRA)")
                 .arg(QLatin1String(CardColumns)) +
             c.where + QStringLiteral(" ORDER BY K.CARIKODU, K.SIRA, D.ISLEMTARIHI, D.ODEMETURU, D.SIRAKOD"),
         c.params);
}

void selectStatementSums(db::Query &q, const StatementConditions &c, StatementGrouping grouping)
{
    // rowKeys are the columns the statement rows are summed by, and extra the columns added to
    // those of the card in the result. They differ for Student alone, where K.ISLEM comes from the
    // card and the rows are summed per card only.
    QStringList rowKeys, extra;
    QString order;
    switch (grouping) {
    case StatementGrouping::StudentMonth:
        rowKeys = extra = {QStringLiteral("D.AY"), QStringLiteral("D.MAY")};
        // MAY sorts before AY because AY holds month names, which would otherwise come out in
        // alphabetical order.
        order = QStringLiteral("K.CARIKODU, K.SIRA, D.MAY, D.AY");
        break;
    case StatementGrouping::TypeStudent:
        rowKeys = extra = {QStringLiteral("D.ODEMETURU"), QStringLiteral("D.ODEMEAD")};
        order = QStringLiteral("K.SIRA, K.CARIKODU, D.ODEMETURU, D.ODEMEAD");
        break;
    case StatementGrouping::StudentType:
        rowKeys = extra = {QStringLiteral("D.ODEMETURU"), QStringLiteral("D.ODEMEAD")};
        order = QStringLiteral("K.CARIKODU, K.SIRA, D.ODEMETURU, D.ODEMEAD");
        break;
    case StatementGrouping::Student:
        extra = {QStringLiteral("K.ISLEM")};
        order = QStringLiteral("K.CARIKODU, K.SIRA");
        break;
    }
    // One list serves as both the select and the GROUP BY columns, so every plain column selected
    // is also grouped, as SQL requires.
    const QStringList keys = QString::fromLatin1(CardColumns).split(QStringLiteral(", ")) + extra;
    open(q, groupedSums(c, rowKeys, keys, keys) + QStringLiteral(" ORDER BY ") + order, c.params);
}

// Every card gets a row, including one without statement rows, which shows twelve zeros. Amounts
// are gathered by the month name in AY alone, so rows of the same month in different years add up
// in one column.
qint64 rebuildMonthlyDebts(db::Connection &conn)
{
    conn.execute(QStringLiteral("DELETE FROM TAHAKKUKAY"));
    // One pass over the statement rows for every card's months; a join of every card to its rows
    // would scan the rows once per card.
    QHash<qint64, QHash<QString, double>> byCard;
    // Read completely into byCard before the cards are gone through, so each card's months are
    // then a lookup in memory.
    db::Query sums(conn, QStringLiteral("SELECT D.KARTID, D.AY, SUM(%1) FROM TAHAKKUK D GROUP BY D.KARTID, D.AY").arg(balance()));
    sums.exec();
    while (sums.next())
        byCard[idOf(sums.value(0))][sums.value(1).toString()] = sums.value(2).toDouble();

    const QStringList columns = monthColumns();
    QStringList params;
    // Gives :M1 to :M12, matching the column list by position: :M1 fills OCAK and :M12 fills
    // ARALIK.
    for (int m = 1; m <= 12; ++m)
        params << QStringLiteral(":M%1").arg(m);
    db::Query cards(conn, QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI FROM KART ORDER BY SIRA, KOOPID"));
    cards.exec();
    db::Query insert(conn, QStringLiteral("INSERT INTO TAHAKKUKAY (KARTID, CARIKODU, ADSOYAD, %1) VALUES (:KARTID, :CARIKODU, "
                                          ":ADSOYAD, %2)")
                               .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    const QStringList names = monthNames();
    qint64 written = 0;
    while (cards.next()) {
        // A card without statement rows gets an empty hash here, not an error.
        const QHash<QString, double> months = byCard.value(idOf(cards.value(0)));
        insert.bind(QStringLiteral("KARTID"), cards.value(0))
            .bind(QStringLiteral("CARIKODU"), cards.value(1))
            .bind(QStringLiteral("ADSOYAD"), cards.value(2).toString() + QLatin1Char(' ') + cards.value(3).toString());
        // The index counts from 0 and the parameters from 1, so m = 0 binds M1 with the amount of
        // names[0]. A month that is not in the hash gives 0.0.
        for (int m = 0; m < 12; ++m)
            insert.bind(QStringLiteral("M%1").arg(m + 1), months.value(names[m]));
        insert.exec();
        ++written;
    }
    return written;
}

// TUTAR adds the twelve month columns within the row. Each goes through COALESCE, since a single
// empty month would otherwise make the whole total NULL.
void selectMonthlyDebts(db::Query &q)
{
    QStringList year;
    for (const QString &c : monthColumns())
        year << QStringLiteral("COALESCE(%1, 0)").arg(c);
    open(q,
         QStringLiteral("SELECT KARTID, CARIKODU, ADSOYAD, %1, %2 AS TUTAR FROM TAHAKKUKAY ORDER BY CARIKODU, KARTID")
             .arg(monthColumns().join(QStringLiteral(", ")), year.join(QStringLiteral(" + "))),
         {});
}

// With a period from 1 March, a February debt of 500 and payment of 200 and a March debt of 100
// give GDONEM 300 and KALAN 100. The period is applied inside the sums and not as a condition,
// because the earlier rows are still needed for GDONEM. For the same reason `c` should carry no
// dates of its own: they would remove those rows before they are summed.
qint64 rebuildPeriodBalances(db::Connection &conn, const StatementConditions &c, const QDate &from, const QDate &to)
{
    conn.execute(QStringLiteral("DELETE FROM AYLIKBAKIYE"));
    QVariantMap params = c.params;
    // Carried over: the rows before the period; without a start there is nothing before it.
    QString carried = QStringLiteral("0");
    QStringList inPeriod;
    if (from.isValid()) {
        // Strictly before the start, while the period itself begins with >=, so a row dated on the
        // first day counts once, in the period.
        carried = QStringLiteral("SUM(CASE WHEN D.ISLEMTARIHI < :DONEM1 THEN %1 ELSE 0 END)").arg(balance());
        inPeriod << QStringLiteral("D.ISLEMTARIHI >= :DONEM1");
        params.insert(QStringLiteral("DONEM1"), from);
    }
    if (to.isValid()) {
        inPeriod << QStringLiteral("D.ISLEMTARIHI <= :DONEM2");
        params.insert(QStringLiteral("DONEM2"), to);
    }
    // Sums `value` over the rows inside the period, or over all rows when neither date is given.
    // Once a date is set, a row without ISLEMTARIHI adds 0, because its comparison is not true.
    // Rows after `to` count neither here nor in the carried amount.
    auto period = [&](const QString &value) {
        return inPeriod.isEmpty() ? QStringLiteral("SUM(%1)").arg(value)
                                  : QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)")
                                        .arg(inPeriod.join(QStringLiteral(" AND ")), value);
    };
    db::Query sums(conn);
    open(sums,
         QStringLiteral("SELECT K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, %1, %2, %3, %4 "
                        "FROM KART K JOIN TAHAKKUK D ON D.KARTID = K.SIRA%5 "
                        "GROUP BY K.SIRA, K.KOOPID, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3 "
                        "ORDER BY K.SIRA, K.KOOPID")
                 .arg(carried, period(amount("BORC")), period(amount("ODENEN")), period(amount("FAIZ")), c.where),
         params);
    db::Query insert(conn, QStringLiteral("INSERT INTO AYLIKBAKIYE (SIRA, CARIKODU, ADSOYAD, BLOK, GRUBU, GDONEM, BORC, "
                                          "ODENEN, FAIZ, KALAN) VALUES (:SIRA, :CARIKODU, :ADSOYAD, :BLOK, :GRUBU, :GDONEM, "
                                          ":BORC, :ODENEN, :FAIZ, :KALAN)"));
    constexpr int BlockWidth = 50;  // AYLIKBAKIYE.BLOK; a longer class name is cut, not refused
    qint64 written = 0;
    while (sums.next()) {
        // Read by position: 0 to 4 are the card's columns, 5 the carried balance, and 6 to 8 the
        // period's BORC, ODENEN and FAIZ.
        const double gdonem = sums.value(5).toDouble();
        const double borc = sums.value(6).toDouble(), odenen = sums.value(7).toDouble(), faiz = sums.value(8).toDouble();
        // The balance of the period alone. The test below uses it together with the carried
        // amount: 100 carried and -100 in the period cancel out and the card is skipped, as is one
        // in credit, while a remainder of 0.02 rounds to 2 cents and stays.
        const double kalan = borc - odenen + faiz;
        // Who owes nothing (to the cent) is left out.
        if (qRound64((gdonem + kalan) * 100.0) <= 0)
            continue;
        // SIRA is raised only for cards that are kept, so the lines are numbered 1, 2, 3 without
        // gaps and the last number is also the count returned. The names shift between the tables:
        // the card's GRUBU goes into BLOK, and its OZEL_KODU3 into GRUBU.
        insert.bind(QStringLiteral("SIRA"), ++written)
            .bind(QStringLiteral("CARIKODU"), sums.value(0))
            .bind(QStringLiteral("ADSOYAD"), sums.value(1).toString() + QLatin1Char(' ') + sums.value(2).toString())
            .bind(QStringLiteral("BLOK"), sums.value(3).isNull() ? QVariant() : QVariant(sums.value(3).toString().left(BlockWidth)))
            .bind(QStringLiteral("GRUBU"), sums.value(4))
            .bind(QStringLiteral("GDONEM"), gdonem)
            .bind(QStringLiteral("BORC"), borc)
            .bind(QStringLiteral("ODENEN"), odenen)
            .bind(QStringLiteral("FAIZ"), faiz)
            .bind(QStringLiteral("KALAN"), kalan);
        insert.exec();
    }
    return written;
}

// TOPLAM is what is owed at the end of the period: GDONEM 300 and KALAN 100 give 400. Sorting by
// SIRA keeps the order in which the rebuild wrote the lines.
void selectPeriodBalances(db::Query &q)
{
    open(q,
         QStringLiteral("SELECT SIRA, CARIKODU, ADSOYAD, BLOK, GRUBU, GDONEM, BORC, ODENEN, FAIZ, KALAN, "
                        "COALESCE(GDONEM, 0) + COALESCE(KALAN, 0) AS TOPLAM FROM AYLIKBAKIYE ORDER BY SIRA"),
         {});
}

// Takes every row of the student that is not a debit, so interest rows come along with the
// payments. IS DISTINCT FROM also keeps rows with an empty ISLEMTUR, which <> would drop. The
// parameter :BORC holds the debit kind's text, not an amount.
void selectReceiptLines(db::Query &q, qint64 studentId, const QDate &from, const QDate &to)
{
    QVariantMap params{{QStringLiteral("KARTID"), studentId}, {QStringLiteral("BORC"), DebitKind}};
    QString dates;
    // One date alone sets no limit; both are needed, and both days are included.
    if (from.isValid() && to.isValid()) {
        dates = QStringLiteral(" AND D.ISLEMTARIHI BETWEEN :ILKTARIH AND :SONTARIH");
        params.insert(QStringLiteral("ILKTARIH"), from);
        params.insert(QStringLiteral("SONTARIH"), to);
    }
    open(q,
         QStringLiteral("SELECT D.SIRAKOD, D.ISLEMTARIHI, D.ISLEMTUR, D.ODEMETURU, D.ODEMEAD, D.MAKBUZNO, D.TUTAR, "
                        "D.PARABIRIMI FROM TAHAKKUK D WHERE D.KARTID = :KARTID AND D.ISLEMTUR IS DISTINCT FROM :BORC") +
             dates + QStringLiteral(" ORDER BY D.ODEMEAD, D.ISLEMTARIHI, D.SIRAKOD"),
         params);
}


namespace {

// The grouping columns of each arrangement, in their order; the month list has no payment columns.
QStringList groupingOf(StatementArrangement a)
{
    // The sequence of each list matters as well as its content, since statementTotals also sorts
    // by it. The D. columns must be the ones statementTotals passes as row keys, because the
    // summed rows offer no others. K.SIRA is in every list so that two cards with the same number
    // and names stay separate lines.
    switch (a) {
    case StatementArrangement::Plain:
        return {"K.SIRA", "K.CARIKODU", "K.GRUBU", "K.OZEL_KODU3", "K.ADI", "K.SOYADI", "K.UNVANI", "D.ODEMETURU", "D.ODEMEAD"};
    case StatementArrangement::ByStudent:
        return {"K.CARIKODU", "K.ADI", "K.SOYADI", "K.UNVANI", "K.GRUBU", "K.OZEL_KODU3", "D.ODEMETURU", "D.ODEMEAD", "K.SIRA"};
    case StatementArrangement::ByPaymentName:
        return {"D.ODEMEAD", "K.CARIKODU", "K.GRUBU", "K.OZEL_KODU3", "K.ADI", "K.SOYADI", "K.UNVANI", "D.ODEMETURU", "K.SIRA"};
    case StatementArrangement::ByClass:
        return {"K.GRUBU", "K.CARIKODU", "K.OZEL_KODU3", "K.ADI", "K.SOYADI", "K.UNVANI", "D.ODEMETURU", "D.ODEMEAD", "K.SIRA"};
    case StatementArrangement::ByGroup:
        return {"K.OZEL_KODU3", "K.CARIKODU", "K.GRUBU", "K.ADI", "K.SOYADI", "K.UNVANI", "D.ODEMETURU", "D.ODEMEAD", "K.SIRA"};
    case StatementArrangement::ByMonth:
        return {"D.AY", "K.CARIKODU", "K.GRUBU", "K.OZEL_KODU3", "K.ADI", "K.SOYADI", "K.UNVANI", "K.SIRA"};
    }
    return {};
}

// The plain list's "Sırala": the chosen columns first, then the grouping's own order. A grouped
// line has no single accrual date, so the student-number order goes on by payment type instead.
QStringList plainOrder(StatementTotalsOrder order)
{
    // Only columns that Plain groups by may be named here, as a grouped select cannot sort by any
    // other plain column. An empty list leaves the order to the grouping.
    switch (order) {
    case StatementTotalsOrder::Grouping: return {};
    case StatementTotalsOrder::ByNumber: return {"K.CARIKODU", "D.ODEMETURU", "D.ODEMEAD"};
    case StatementTotalsOrder::ByName: return {"K.ADI", "K.SOYADI"};
    case StatementTotalsOrder::BySurname: return {"K.SOYADI", "K.ADI"};
    case StatementTotalsOrder::ByClass: return {"K.GRUBU"};
    case StatementTotalsOrder::ByGroup: return {"K.OZEL_KODU3"};
    }
    return {};
}

}  // namespace

// Builds the select without running it and leaves byKeys and the lead fields empty. `order` has an
// effect for Plain only; the other arrangements sort by their own grouping. A failure in
// statementConditions is passed on as an empty result, with its `error`.
std::optional<StatementSelect> statementTotals(const StatementSearch &search, StatementArrangement arrangement,
                                               StatementTotalsOrder order, QString *error)
{
    const std::optional<StatementConditions> condition = statementConditions(search, error);
    if (!condition)
        return std::nullopt;
    // The month list sums by AY alone, so a student's payment types come together in one line per
    // month.
    const QStringList rowKeys = arrangement == StatementArrangement::ByMonth
                                    ? QStringList{"D.AY"}
                                    : QStringList{"D.ODEMETURU", "D.ODEMEAD"};
    const QStringList grouping = groupingOf(arrangement);
    QStringList columns;
    // The new name applies to the select list only; GROUP BY and ORDER BY go on using K.SIRA.
    for (const QString &g : grouping)
        columns << (g == QLatin1String("K.SIRA") ? QStringLiteral("K.SIRA AS KARTID") : g);
    StatementSelect out;
    out.select = groupedSums(*condition, rowKeys, grouping, columns);
    out.params = condition->params;
    // The chosen columns come first and the remaining grouping columns follow, none of them twice.
    // ByClass gives K.GRUBU, K.SIRA, K.CARIKODU, K.OZEL_KODU3 and so on. As every grouping column
    // ends up in the order, no two lines tie, and reading in chunks neither repeats nor skips one.
    QStringList orderBy = arrangement == StatementArrangement::Plain ? plainOrder(order) : QStringList();
    for (const QString &g : grouping)
        if (!orderBy.contains(g))
            orderBy << g;
    out.orderBy = orderBy.join(QStringLiteral(", "));
    return out;
}

}  // namespace ledger
