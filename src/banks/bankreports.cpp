/*
 * Turns the bank movements into the data behind four reports: one SELECT is built from the
 * filters, run into a list of maps keyed by column name, and then folded into card lines, per-card
 * blocks or per-account sums. The folding functions work on the rows alone and never go back to
 * the database. detailBlocks() and accountStatus() rely on the ORDER BY chosen for their report,
 * because they start a new group whenever the card changes from one row to the next. The last
 * functions read the filter choices and the school title with queries of their own.
 */
#include "bankreports.h"

#include "db/connection.h"
#include "db/query.h"

#include <QMap>

namespace banks {

namespace {

// Blanks alone count as empty, but the caller binds the text untrimmed.
bool filled(const QString &s) { return !s.trimmed().isEmpty(); }

// The key of a bank card within the report rows.
QString cardKey(const QVariantMap &row) { return row.value(QStringLiteral("SIRA")).toString(); }

// Detail and AccountStatus must begin with columns that keep a card's rows together, or the
// grouping below would split a card. An order outside the list, such as -1 or 4, falls back to the
// first entry.
QString orderClause(BankReport report, int order)
{
    switch (report) {
    case BankReport::Movements: {
        static const QStringList o = {QStringLiteral("H.KARTID, B.BANKANO, H.ODETAR"), QStringLiteral("B.BANKAAD, H.KARTID"),
                                      QStringLiteral("B.SUBE, H.KARTID"), QStringLiteral("H.ODETAR, H.KARTID")};
        return o.value(order, o.first());
    }
    case BankReport::Banks: {
        // Each card's movements stay together, so a card is listed once.
        static const QStringList o = {QStringLiteral("B.BANKANO, H.ODETAR"), QStringLiteral("B.BANKAAD, B.SIRA"),
                                      QStringLiteral("B.SUBE, B.SIRA"), QStringLiteral("B.SIRA")};
        return o.value(order, o.first());
    }
    case BankReport::AccountStatus:
        return QStringLiteral("B.BANKANO, B.SIRA, H.KARTID, H.ADSOYAD");
    case BankReport::Detail: {
        // A block per card: the card first, then the chosen order within it.
        static const QStringList o = {QStringLiteral("H.KARTID, B.BANKANO, H.ODETAR"), QStringLiteral("B.BANKAAD, H.KARTID"),
                                      QStringLiteral("B.SUBE"), QStringLiteral("H.ODETAR")};
        return QStringLiteral("B.BANKAAD, B.BANKANO, B.SIRA, ") + o.value(order, o.first());
    }
    }
    return QStringLiteral("B.BANKANO");
}

}  // namespace

QString reportTitle(BankReport report)
{
    switch (report) {
    case BankReport::Movements:
        return QStringLiteral("HAREKET LİSTESİ");
    case BankReport::Banks:
        return QStringLiteral("BANKALARIN LİSTESİ");
    case BankReport::AccountStatus:
        return QStringLiteral("BANKA HESAP DURUM LİSTESİ");
    case BankReport::Detail:
        return QStringLiteral("BANKA DETAY HAREKET LİSTESİ");
    }
    // Reached only by a value outside the enum, which gives an empty title.
    return {};
}

QString reportCaption(BankReport report)
{
    switch (report) {
    case BankReport::Movements:
        return QStringLiteral("Banka Hesap Raporları");
    case BankReport::Banks:
        return QStringLiteral("Banka Listesi");
    case BankReport::AccountStatus:
        return QStringLiteral("Banka Hesap Durum Listesi");
    case BankReport::Detail:
        return QStringLiteral("Banka Detay Dökümleri");
    }
    return {};
}

// The position in this list is BankReportFilters::order, so it must match the lists in
// orderClause(). A fifth name without a fifth clause there would sort by the first one.
QStringList orderNames()
{
    return {QStringLiteral("Banka No'suna Göre Sırala"), QStringLiteral("Banka Adına Göre Sırala"),
            QStringLiteral("Şube Adına Göre Sırala"), QStringLiteral("Ödeme Tarihine Göre Sırala")};
}

// If cards with SIRA 3 and 7 share a number, the subselect attaches their movements to 3, and 7
// appears in no report. PARABIRIMI1 keeps the movement's currency apart from a column of the same
// name in B.*, and WHERE 1 = 1 lets each filter simply append its AND.
BankReportQuery buildReportQuery(BankReport report, const BankReportFilters &f)
{
    BankReportQuery q;
    q.sql = QStringLiteral(
        "SELECT B.*, H.ADSOYAD, H.KARTID, H.ODETAR, H.PARABIRIMI AS PARABIRIMI1, H.BORCTUTAR, H.ALACAKTUTAR, "
        "H.ISLEMTIPI, H.DEKONT, H.ACIKLAMA "
        "FROM BANKAHAREKET H JOIN BANKA B ON B.BANKANO = H.BANKANO "
        "AND B.SIRA = (SELECT MIN(B2.SIRA) FROM BANKA B2 WHERE B2.BANKANO = H.BANKANO) "
        "WHERE 1 = 1");
    // The name is the stem of both placeholders: PTARIH gives :PTARIH_1 and :PTARIH_2, stored in
    // params without the colon. BETWEEN includes both ends, and a start above the end matches
    // nothing. The column goes into the SQL as text, so pass only literals.
    auto range = [&q](const QString &column, const QString &name, const QVariant &from, const QVariant &to) {
        q.sql += QStringLiteral(" AND %1 BETWEEN :%2_1 AND :%2_2").arg(column, name);
        q.params.insert(name + QStringLiteral("_1"), from);
        q.params.insert(name + QStringLiteral("_2"), to);
    };
    if (filled(f.bankNoFrom) && filled(f.bankNoTo))
        range(QStringLiteral("B.BANKANO"), QStringLiteral("PBANKANO"), f.bankNoFrom, f.bankNoTo);
    if (filled(f.bankNameFrom) && filled(f.bankNameTo))
        range(QStringLiteral("B.BANKAAD"), QStringLiteral("PBANKAAD"), f.bankNameFrom, f.bankNameTo);
    if (filled(f.branchFrom) && filled(f.branchTo))
        range(QStringLiteral("B.SUBE"), QStringLiteral("PSUBE"), f.branchFrom, f.branchTo);
    // The list of cards ignores the dates, even when both are filled.
    if (report != BankReport::Banks && f.dateFrom.isValid() && f.dateTo.isValid())
        range(QStringLiteral("H.ODETAR"), QStringLiteral("PTARIH"), f.dateFrom, f.dateTo);
    q.sql += QStringLiteral(" ORDER BY ") + orderClause(report, f.order);
    return q;
}

QList<QVariantMap> runReportQuery(db::Connection &conn, BankReport report, const BankReportFilters &filters)
{
    const BankReportQuery bq = buildReportQuery(report, filters);
    db::Query q(conn, bq.sql);
    q.bindAll(bq.params);
    q.exec();
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        // The map holds one value per name; a second column with the same name would replace the
        // first.
        for (int i = 0; i < q.columnCount(); ++i)
            row.insert(q.columnName(i), q.value(i));
        rows << row;
    }
    return rows;
}

// A missing or null amount converts to 0 and leaves the sum as it was.
void MovementSums::add(const QVariantMap &row)
{
    deposits += row.value(QStringLiteral("BORCTUTAR")).toDouble();
    withdrawals += row.value(QStringLiteral("ALACAKTUTAR")).toDouble();
}

MovementSums sumOf(const QList<QVariantMap> &rows)
{
    MovementSums s;
    for (const QVariantMap &r : rows)
        s.add(r);
    return s;
}

// Remembers the cards seen, so it works even when a card's rows are apart: cards 4, 7, 4 give two
// lines, each the card's first row.
QList<QVariantMap> bankLines(const QList<QVariantMap> &rows)
{
    QList<QVariantMap> out;
    QStringList seen;
    for (const QVariantMap &r : rows) {
        const QString key = cardKey(r);
        if (seen.contains(key))
            continue;
        seen << key;
        out << r;
    }
    return out;
}

// Compares each row with the last block only. Cards 4, 4, 7 give two blocks, of two lines and one;
// 4, 7, 4 would give three.
QList<DetailBlock> detailBlocks(const QList<QVariantMap> &rows)
{
    QList<DetailBlock> out;
    for (const QVariantMap &r : rows) {
        if (out.isEmpty() || cardKey(out.last().bank) != cardKey(r))
            out.append(DetailBlock{r, {}, {}});
        out.last().lines << r;
        out.last().sums.add(r);
    }
    return out;
}

// Groups like detailBlocks() and needs the same adjacency, but keeps only the first row and the
// sums.
QList<AccountStatusLine> accountStatus(const QList<QVariantMap> &rows)
{
    QList<AccountStatusLine> out;
    for (const QVariantMap &r : rows) {
        if (out.isEmpty() || cardKey(out.last().bank) != cardKey(r))
            out.append(AccountStatusLine{r, {}});
        out.last().sums.add(r);
    }
    return out;
}

FilterChoices filterChoices(db::Connection &conn)
{
    // A column name cannot be a bound parameter, so it is put into the SQL text; only the three
    // literals below are passed. NULLs are dropped by the query, blank texts by the loop.
    auto distinct = [&conn](const char *column) {
        db::Query q(conn, QStringLiteral("SELECT DISTINCT %1 FROM BANKA WHERE %1 IS NOT NULL ORDER BY %1")
                              .arg(QString::fromLatin1(column)));
        q.exec();
        QStringList out;
        while (q.next())
            if (!q.value(0).toString().trimmed().isEmpty())
                out << q.value(0).toString();
        return out;
    };
    // Filled by position, so the order must follow the members of FilterChoices.
    return {distinct("BANKANO"), distinct("BANKAAD"), distinct("SUBE")};
}

QString schoolTitle(db::Connection &conn, const QString &schoolCode)
{
    bool ok = false;
    const double code = schoolCode.toDouble(&ok);
    // An empty or non-numeric code ends here, before any query is run.
    if (!ok)
        return {};
    return conn.scalar(QStringLiteral("SELECT FIRST 1 UNVANI FROM KOOPERATIF WHERE BLGLKODU = :PKOOP"),
                       {{QStringLiteral("PKOOP"), code}})
        .toString();
}

}  // namespace banks
