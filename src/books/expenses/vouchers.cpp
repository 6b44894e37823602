/*
 * Builds the payment voucher of one general row and registers the voucher reports together with
 * the general ones. The row is read by its SIRA, extended with three columns that give both kinds
 * the same field names, and passed to the template as the dataset "makbuz". Four vouchers enter
 * the catalogue, one for each pairing of kind and number of copies.
 */
#include "vouchers.h"

#include "generalreports.h"

#include "db/query.h"
#include "reports/dataset.h"
#include "shell/format.h"

namespace books::expenses {

namespace {

// A count other than 2 falls back to the single form, here and in voucherReport, so name and
// template stay in step.
QString voucherTemplate(int copies)
{
    return copies == 2 ? QStringLiteral("genelgider_makbuz_2li") : QStringLiteral("genelgider_makbuz_1li");
}

}  // namespace

// The catalogue key of the voucher: income with 2 copies gives "frmgenelgelir_makbuz_2li".
QString voucherReport(GeneralKind kind, int copies)
{
    const QString base = kind == GeneralKind::Expense ? QStringLiteral("frmgenelgider_makbuz_") : QStringLiteral("frmgenelgelir_makbuz_");
    return base + (copies == 2 ? QStringLiteral("2li") : QStringLiteral("1li"));
}

reports::BuildResult buildVoucher(const reports::BuildContext &context, GeneralKind kind, int copies, qint64 sira)
{
    const bool expense = kind == GeneralKind::Expense;
    // The join on the type leaves out a row whose type code names no payment type.
    db::Query q(context.conn, expense ? QStringLiteral("SELECT O.*, G.ACIKLAMA AS TURACIKLAMA FROM BORC O, TURTANIM G "
                                                       "WHERE O.ODEMETURU = G.TURAD AND O.SIRA = :PODEME AND O.KARTID = 0")
                                      : QStringLiteral("SELECT O.*, G.ACIKLAMA AS TURACIKLAMA FROM ODEME O, TURTANIM G "
                                                       "WHERE O.ODEMETURU = G.TURAD AND O.SIRA = :PODEME AND O.KARTID = 0"));
    q.bind(QStringLiteral("PODEME"), sira);
    q.exec();
    QStringList columns;
    for (int i = 0; i < q.columnCount(); ++i)
        columns << q.columnName(i);
    // These three names follow the query's own columns, and the values below must be appended in
    // the same order, or they land under the wrong heading.
    columns << QStringLiteral("TARIH") << QStringLiteral("MASRAFADI") << QStringLiteral("TUTARYAZI");
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList line;
        for (int i = 0; i < q.columnCount(); ++i)
            line << q.value(i);
        // The date comes from a different column for each kind and is offered to the template as
        // TARIH.
        line << q.value(expense ? QStringLiteral("ISLEMTAR") : QStringLiteral("ODEMETARIHI"));
        // The two-copy income form names the type as the catalogue has it, the others as the row does.
        line << q.value(!expense && copies == 2 ? QStringLiteral("TURACIKLAMA") : QStringLiteral("ODEMEAD"));
        line << shell::formatMoney(q.value(QStringLiteral("TUTAR")).toDouble());
        rows << line;
    }
    // Reached when SIRA is unknown, belongs to a row with another KARTID, or has a type code that
    // the join does not find.
    if (rows.isEmpty())
        return reports::BuildResult::nothing(NoVoucherMessage);
    QString error;
    auto report = reports::Report::load(voucherTemplate(copies), context.dataFolder, &error);
    if (!report)
        return reports::BuildResult::failed(error);
    if (!report->fill(context.conn, {{QStringLiteral("OKUL"), reports::schoolParameter(context.schoolCode)}}, &error))
        return reports::BuildResult::failed(error);
    report->setDataset(QStringLiteral("makbuz"), reports::Dataset(columns, rows));
    return reports::BuildResult::ready(std::move(*report));
}

void registerReports()
{
    // The claim keeps the reports from being added twice; when it is refused, the general reports
    // at the end are skipped as well.
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("books/expenses")))
        return;
    auto &catalogue = reports::ReportCatalogue::instance();
    for (const GeneralKind kind : {GeneralKind::Expense, GeneralKind::Income})
        for (const int copies : {1, 2})
            catalogue.add({voucherReport(kind, copies), QStringLiteral("ÖDEME MAKBUZU"), voucherTemplate(copies),
                           {QStringLiteral("makbuz"), QStringLiteral("okul")},
                           {{VoucherRowFilter, reports::FilterSpec::Type::Number, false, {}}},
                           [kind, copies](const reports::BuildContext &ctx, const reports::Filters &f) {
                               // The filter carries the SIRA of the row to print.
                               return buildVoucher(ctx, kind, copies, f.id(VoucherRowFilter));
                           }});
    registerGeneralReports();
}

}  // namespace books::expenses
