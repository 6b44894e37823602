/*
 * Fills the two debit templates with rows from the database and offers both reports to the
 * catalogue. Each builder loads its template first, so a template that cannot be read ends the
 * work before any query runs. The rows then become datasets whose names the template refers to.
 * The catalogue entries call the same builders, taking the student, dates and folder from the
 * filters and the build context.
 */
#include "debitprint.h"

#include "debitreports.h"

#include "ledger/money.h"
#include "ledger/students.h"

namespace charges::debit {

namespace {

// Lays the rows out in the order of `columns`. A field missing from a row becomes an empty value,
// so each line has as many values as there are columns.
reports::Dataset datasetOf(const QList<QVariantMap> &rows, const QStringList &columns)
{
    QList<QVariantList> values;
    for (const QVariantMap &row : rows) {
        QVariantList line;
        for (const QString &c : columns)
            line << row.value(c);
        values << line;
    }
    return reports::Dataset(columns, values);
}

reports::Dataset datasetOf(const QVariantMap &row)
{
    // An empty map means no record was found; it gives a dataset without lines, not one blank
    // line.
    return row.isEmpty() ? reports::Dataset(row.keys(), {}) : datasetOf({row}, row.keys());
}

}  // namespace

std::optional<reports::Report> debtListReport(const DebitReportSource &source, QString *error)
{
    auto report = reports::Report::load(DebtListTemplate, source.dataFolder, error);
    if (!report)
        return std::nullopt;
    const QList<QVariantMap> rows = ledger::debtListRows(source.conn, source.studentId);
    report->setDataset(QStringLiteral("okul"), datasetOf(schoolRow(source.conn, source.schoolCode)));
    report->setDataset(QStringLiteral("ogrenci"), datasetOf(ledger::studentRow(source.conn, source.studentId)));
    // The column names come from the first row, so an empty list must be caught before first() is
    // called; the dataset then has neither columns nor lines.
    report->setDataset(QStringLiteral("borc"), datasetOf(rows, rows.isEmpty() ? QStringList() : rows.first().keys()));
    return report;
}

std::optional<reports::Report> promissoryNoteReport(const DebitReportSource &source, const QDate &from, const QDate &to,
                                                    const QDate &printDate, QString *error)
{
    auto report = reports::Report::load(PromissoryNoteTemplate, source.dataFolder, error);
    if (!report)
        return std::nullopt;
    const QVariantMap school = schoolRow(source.conn, source.schoolCode);
    // Names and values are matched by position only: the second name, LIRA, belongs to
    // n.amount.lira in the list below, and the tenth, TUTAR, to n.amountText. A column added here
    // needs its value at the same place there.
    const QStringList columns{QStringLiteral("ODEMETURU"), QStringLiteral("LIRA"),  QStringLiteral("KURUS"),
                              QStringLiteral("METIN"),     QStringLiteral("DUZENLEME"), QStringLiteral("ISIM"),
                              QStringLiteral("ADRES"),     QStringLiteral("TCNO"),  QStringLiteral("VADE"),
                              QStringLiteral("TUTAR")};
    QList<QVariantList> notes;
    for (const QVariantMap &row : ledger::promissoryNoteRows(source.conn, source.studentId, from, to)) {
        const PromissoryNote n = promissoryNote(row, school, printDate);
        notes << QVariantList{n.paymentType, n.amount.lira, n.amount.kurus, n.legalText, n.issueDate,
                              n.debtorName,  n.debtorAddress, n.debtorIdNo, n.dueDate,  n.amountText};
    }
    report->setDataset(QStringLiteral("okul"), datasetOf(school));
    report->setDataset(QStringLiteral("senet"), reports::Dataset(columns, notes));
    // The date is the caller's and the time of day is the present one, so the report's print date
    // agrees with the issue date on the notes.
    report->setPrintTime(QDateTime(printDate, QTime::currentTime()));
    return report;
}

void registerReports()
{
    // When the claim is refused nothing is added, which keeps a repeated call from entering the
    // reports twice.
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("charges/debit")))
        return;
    using Type = reports::FilterSpec::Type;
    auto &catalogue = reports::ReportCatalogue::instance();
    // The dataset names listed here have to match those the builder passes to setDataset().
    catalogue.add({DebtListTemplate, QString(), DebtListTemplate,
                   {QStringLiteral("okul"), QStringLiteral("ogrenci"), QStringLiteral("borc")},
                   {{StudentFilter, Type::Number, false, {}}},
                   [](const reports::BuildContext &ctx, const reports::Filters &f) {
                       QString error;
                       // The source holds the connection by reference and lives only for this
                       // call; the report comes back by value, so nothing keeps hold of the
                       // source.
                       auto r = debtListReport({ctx.conn, f.id(StudentFilter), ctx.schoolCode, ctx.dataFolder}, &error);
                       return reports::BuildResult::from(std::move(r), error);
                   }});
    catalogue.add({PromissoryNoteTemplate, QString(), PromissoryNoteTemplate,
                   {QStringLiteral("okul"), QStringLiteral("senet")},
                   {{StudentFilter, Type::Number, false, {}}, {NoteDatesFilter, Type::Date, true, {}}},
                   [](const reports::BuildContext &ctx, const reports::Filters &f) {
                       QString error;
                       // The issue date is taken from the context's print time, so the notes carry
                       // the date of the catalogue's run.
                       auto r = promissoryNoteReport({ctx.conn, f.id(StudentFilter), ctx.schoolCode, ctx.dataFolder},
                                                     f.dateFrom(NoteDatesFilter), f.dateTo(NoteDatesFilter),
                                                     ctx.printTime.date(), &error);
                       return reports::BuildResult::from(std::move(r), error);
                   }});
}

}  // namespace charges::debit
