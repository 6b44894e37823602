/*
 * Builds the receipt for one student's staged lines and offers it to the report catalogue.
 * quickFeeReceipt() loads the template, reads the lines, fills the report and attaches the lines
 * as the "makbuz" dataset, giving up at the first step that fails. The catalogue entry calls it
 * with the filter values and turns its result into ready, nothing or failed.
 */
#include "quickfeereceipt.h"

#include "quickfee.h"
#include "reports/catalogue.h"

namespace charges::bulk {

std::optional<reports::Report> quickFeeReceipt(db::Connection &conn, const QString &workstation, qint64 studentId,
                                               const QString &schoolCode, const QString &dataFolder, QString *error)
{
    auto report = reports::Report::load(QuickFeeReceiptReport, dataFolder, error);
    if (!report)
        return std::nullopt;
    const ledger::Rows lines = ledger::quickFeeReceiptRows(
        conn, {workstation, QuickFeeLogic::screenTag()}, studentId, schoolCode);
    if (lines.isEmpty()) {
        if (error)
            *error = NoQuickFeeReceiptMessage;
        return std::nullopt;
    }
    if (!report->fill(conn, {{QStringLiteral("OKUL"), schoolCode.toDouble()}}, error))
        return std::nullopt;
    // The first line's keys fix the column order, and each row is then read by those names, so
    // values and headings stay aligned. A key absent from a later line yields a null value.
    const QStringList columns = lines.first().keys();
    QList<QVariantList> rows;
    for (const QVariantMap &line : lines) {
        QVariantList values;
        for (const QString &c : columns)
            values << line.value(c);
        rows << values;
    }
    report->setDataset(QStringLiteral("makbuz"), reports::Dataset(columns, rows));
    return report;
}

void registerReports()
{
    // The quick fee screen calls registerReports() at each print, so the claim keeps the report
    // from being added twice.
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("charges/bulk")))
        return;
    reports::ReportCatalogue::instance().add(
        {QuickFeeReceiptReport, QStringLiteral("Tahsilat Makbuzu"), QuickFeeReceiptReport,
         {QStringLiteral("makbuz"), QStringLiteral("okul")},
         {{ReceiptStudentFilter, reports::FilterSpec::Type::Number, false, {}},
          {ReceiptWorkstationFilter, reports::FilterSpec::Type::Text, false, {}}},
         [](const reports::BuildContext &ctx, const reports::Filters &f) {
             QString error;
             auto r = quickFeeReceipt(ctx.conn, f.text(ReceiptWorkstationFilter).trimmed(), f.id(ReceiptStudentFilter),
                                      ctx.schoolCode, ctx.dataFolder, &error);
             if (r)
                 return reports::BuildResult::ready(std::move(*r));
             // "Nothing to print" is told from a real failure by comparing the text, so
             // quickFeeReceipt() must report an empty result with exactly this message.
             return error == NoQuickFeeReceiptMessage ? reports::BuildResult::nothing(error)
                                                      : reports::BuildResult::failed(error);
         }});
}

}  // namespace charges::bulk
