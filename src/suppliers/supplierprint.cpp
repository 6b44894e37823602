/*
 * Builds two supplier reports for the catalogue: the balance list of all suppliers and the
 * statement of one. The balance list is first written to the CARIDURUM table, and the same lines
 * are returned in memory for the template. The statement only reads, joining one card with its
 * totals, debts and paid expenses. Both take their sums from supplierTotals, so they agree with
 * the totals computed for the card screen, and both end in the step that loads a template and
 * attaches the datasets.
 */
#include "supplierprint.h"

#include "supplierlogic.h"

#include "db/connection.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "reports/dataset.h"

namespace suppliers {

namespace {

reports::Dataset selectAll(db::Connection &conn, const QString &sql, const QVariantMap &params = {})
{
    db::Query q(conn, sql);
    q.bindAll(params);
    q.exec();
    return reports::Dataset::fromQuery(q);
}

// Load and fill share one error text, and the test for a missing report comes first so that fill
// is never called on an empty result. The dataset names given here must match those listed in the
// report's catalogue entry.
reports::BuildResult withTemplate(const reports::BuildContext &ctx, const QString &name,
                                  const QList<std::pair<QString, reports::Dataset>> &datasets)
{
    QString error;
    auto r = reports::Report::load(name, ctx.dataFolder, &error);
    if (!r || !r->fill(ctx.conn, {{QStringLiteral("OKUL"), reports::schoolParameter(ctx.schoolCode)}}, &error))
        return reports::BuildResult::failed(error);
    for (const auto &d : datasets)
        r->setDataset(d.first, d.second);
    return reports::BuildResult::ready(std::move(*r));
}

}  // namespace

reports::Dataset rebuildBalanceList(db::Connection &conn)
{
    // The delete, the inserts and the id lock belong to one unit of work, so the old list is
    // replaced as a whole at the commit.
    db::UnitOfWork work(conn);
    // Taking the table's id lock makes this the one rebuild of the database until it commits:
    // two workstations never interleave their lines.
    conn.ids().next(db::IdScope::allRows(QStringLiteral("CARIDURUM")));
    conn.execute(QStringLiteral("DELETE FROM CARIDURUM"));
    db::Query cards(conn, QStringLiteral("SELECT BLRSKODU, CARIKODU, UNVANI, ADI, SOYADI FROM CARI ORDER BY CARIKODU, BLRSKODU"));
    cards.exec();
    // All cards are collected before the first insert, so the reading query is finished when the
    // per-supplier sums and inserts start.
    QList<QVariantList> lines;
    while (cards.next())
        lines << QVariantList{cards.value(0), cards.value(1), cards.value(2), cards.value(3), cards.value(4)};
    db::Query insert(conn, QStringLiteral("INSERT INTO CARIDURUM (SIRA, CARIKODU, UNVANI, AD, SOYADI, BORC, ODENEN, KALAN) "
                                          "VALUES (:SIRA, :CARIKODU, :UNVANI, :AD, :SOYADI, :BORC, :ODENEN, :KALAN)"));
    const QStringList columns{QStringLiteral("SIRA"), QStringLiteral("CARIKODU"), QStringLiteral("UNVANI"), QStringLiteral("AD"),
                              QStringLiteral("SOYADI"), QStringLiteral("BORC"), QStringLiteral("ODENEN"), QStringLiteral("KALAN")};
    QList<QVariantList> built;
    for (const QVariantList &c : std::as_const(lines)) {
        const SupplierTotals t = supplierTotals(conn, supplierKeyText(c[0]));
        // A missing sum becomes 0 here, so a supplier without any rows gets 0, 0, 0. With no debts
        // and 50 paid, the line shows 0, 50 and -50.
        const double debt = t.debt.toDouble();
        const double paid = t.paid.toDouble();
        // The values stand in the order of the column names above, since the loop below pairs them
        // by index. SIRA receives the supplier's own key, not the number drawn for the lock.
        const QVariantList line{c[0].toLongLong(), c[1], c[2], c[3], c[4], debt, paid, debt - paid};
        QVariantMap p;
        for (int i = 0; i < columns.size(); ++i)
            p.insert(columns[i], line[i]);
        insert.bindAll(p);
        insert.exec();
        built << line;
    }
    // The rows were numbered with supplier keys rather than drawn ids, so the id source must not
    // go on from what it held for this table.
    conn.ids().invalidate(QStringLiteral("CARIDURUM"));
    work.commit();
    return reports::Dataset(columns, built);
}

void registerReports()
{
    // The claim lets the registration run once; a later call leaves without adding the two reports
    // again.
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("suppliers")))
        return;
    auto &catalogue = reports::ReportCatalogue::instance();
    catalogue.add({BalanceListReport, QStringLiteral("FİRMA BORÇ ÖDENEN LİSTESİ"), BalanceListReport,
                   {QStringLiteral("okul"), QStringLiteral("durum")}, {},
                   [](const reports::BuildContext &ctx, const reports::Filters &) {
                       // Running this report rewrites the table and commits before the template is
                       // loaded, so a template failure does not undo the rebuild. Without
                       // suppliers the table is left empty and the message is returned.
                       reports::Dataset lines = rebuildBalanceList(ctx.conn);
                       if (lines.isEmpty())
                           return reports::BuildResult::nothing(NoSupplierMessage);
                       return withTemplate(ctx, BalanceListReport, {{QStringLiteral("durum"), lines}});
                   }});
    catalogue.add({StatementReport, QStringLiteral("FİRMA CARİ HESAP EKSTRESİ"), StatementReport,
                   {QStringLiteral("okul"), QStringLiteral("firma"), QStringLiteral("borc"), QStringLiteral("odeme")},
                   {{SupplierFilter, reports::FilterSpec::Type::Number, false, {}}},
                   [](const reports::BuildContext &ctx, const reports::Filters &f) {
                       // The same key is needed in two forms: as text such as "12" for CARINO, and
                       // as the number 12.0 for BLRSKODU, which is a floating column.
                       const QString key = QString::number(f.id(SupplierFilter));
                       reports::Dataset card = selectAll(ctx.conn, QStringLiteral("SELECT FIRST 1 * FROM CARI WHERE BLRSKODU = :K"),
                                                         {{QStringLiteral("K"), static_cast<double>(f.id(SupplierFilter))}});
                       if (card.isEmpty())
                           return reports::BuildResult::nothing(NoSupplierMessage);
                       // The closing block's totals ride on the supplier's line.
                       const SupplierTotals t = supplierTotals(ctx.conn, key);
                       // A copy is extended, because the loop below still counts the card's
                       // original columns. The three names added here and the three values
                       // appended after the loop must keep the same order.
                       QStringList columns = card.columns();
                       columns << QStringLiteral("TOPLAMBORC") << QStringLiteral("TOPLAMODENEN") << QStringLiteral("KALAN");
                       QVariantList line;
                       for (int i = 0; i < card.columns().size(); ++i)
                           line << card.value(0, i);
                       // Null totals print as 0 on the statement, including the remaining amount
                       // when the supplier has neither debts nor payments.
                       line << t.debt.toDouble() << t.paid.toDouble() << t.remaining.toDouble();
                       const reports::Dataset debts = selectAll(
                           ctx.conn, QStringLiteral("SELECT * FROM CARIKART WHERE CARINO = :K ORDER BY ISLEMTAR"), {{QStringLiteral("K"), key}});
                       // This filter repeats the condition behind the paid total; if one changes
                       // without the other, the listed payments no longer add up to TOPLAMODENEN.
                       const reports::Dataset payments = selectAll(
                           ctx.conn,
                           QStringLiteral("SELECT * FROM BORC WHERE KARTID = 0 AND CARINO = :K AND ODEME = :P ORDER BY ISLEMTAR, SIRA"),
                           {{QStringLiteral("K"), key}, {QStringLiteral("P"), QStringLiteral("Ödendi")}});
                       return withTemplate(ctx, StatementReport,
                                           {{QStringLiteral("firma"), reports::Dataset(columns, {line})},
                                            {QStringLiteral("borc"), debts},
                                            {QStringLiteral("odeme"), payments}});
                   }});
}

}  // namespace suppliers
