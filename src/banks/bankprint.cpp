/*
 * Turns query rows into filled bank reports and printed cheques or notes, and enters both kinds in
 * the report catalogue. A catalogue entry's callback converts the generic filters, runs the query,
 * stops with a message if no rows come back, and otherwise loads a template and attaches the rows
 * as a dataset. Caption constants tie the filter editors to the values read from them, and dataset
 * names tie the catalogue entries to the reports built here. Both sets have to stay in step.
 */
#include "bankprint.h"

#include "reports/dataset.h"

namespace banks {

namespace {

// Rows of maps as a dataset, with every column of the first row; `extra` columns are computed.
reports::Dataset toDataset(const QList<QVariantMap> &rows, const QStringList &extra = {})
{
    // The first row decides the columns, in the map's key order, which is alphabetical. A key
    // found only in a later row is dropped, and a key missing from a later row gives a null cell.
    // Without rows only the extra columns remain.
    QStringList columns = rows.isEmpty() ? QStringList() : rows.first().keys();
    columns += extra;
    QList<QVariantList> out;
    out.reserve(rows.size());
    for (const QVariantMap &r : rows) {
        QVariantList line;
        line.reserve(columns.size());
        for (const QString &c : columns)
            line << r.value(c);
        out << line;
    }
    return reports::Dataset(columns, out);
}

// Deposits minus withdrawals of each line, so a sum over lines gives a balance.
QList<QVariantMap> withNet(QList<QVariantMap> rows)
{
    // The list is taken by value, so the caller's rows do not gain the column. Empty amounts count
    // as 0: a deposit of 300 gives 300, a withdrawal of 120 gives -120, and the two lines add up
    // to 180.
    for (QVariantMap &r : rows)
        r.insert(QStringLiteral("NET"),
                 r.value(QStringLiteral("BORCTUTAR")).toDouble() - r.value(QStringLiteral("ALACAKTUTAR")).toDouble());
    return rows;
}

}  // namespace

// The name serves both as the catalogue key and as the template to load, so changing it here
// changes both.
QString templateName(BankReport report)
{
    switch (report) {
    case BankReport::Movements:
        return QStringLiteral("frmbankarapor_hareket_listesi");
    case BankReport::Banks:
        return QStringLiteral("frmbankarapor_bankalarin_listesi");
    case BankReport::AccountStatus:
        return QStringLiteral("frmbankarapor_hesap_durum");
    case BankReport::Detail:
        return QStringLiteral("frmbankarapor_detay");
    }
    return {};
}

QString templateName(PaperKind kind)
{
    return kind == PaperKind::Cheque ? QStringLiteral("frmcekislemi_cek") : QStringLiteral("frmsenetislemi_senet");
}

// Expects rows that runReportQuery has already filtered for the same report. A failed load or fill
// returns nullopt, with the reason left to `error`; the rows are attached only after both have
// succeeded.
std::optional<reports::Report> bankReport(db::Connection &conn, const QString &dataFolder, const QString &schoolCode,
                                          BankReport report, const QList<QVariantMap> &rows, QString *error)
{
    auto r = reports::Report::load(templateName(report), dataFolder, error);
    if (!r)
        return std::nullopt;
    if (!r->fill(conn, {{QStringLiteral("OKUL"), reports::schoolParameter(schoolCode)}}, error))
        return std::nullopt;
    switch (report) {
    // These two differ in their template only; both read the dataset "hareket" with the added NET
    // column.
    case BankReport::Movements:
    case BankReport::Detail:
        r->setDataset(QStringLiteral("hareket"), toDataset(withNet(rows)));
        break;
    case BankReport::Banks:
        r->setDataset(QStringLiteral("banka"), toDataset(bankLines(rows)));
        break;
    // The status lines are structures, so each is flattened into a map first. Four columns are
    // copied from the bank's card, and the three sums are added under the names BORC, ALACAK and
    // KALAN.
    case BankReport::AccountStatus: {
        QList<QVariantMap> lines;
        for (const AccountStatusLine &l : accountStatus(rows)) {
            QVariantMap m;
            for (const char *c : {"BANKANO", "BANKAAD", "SUBE", "HESAPNO"})
                m.insert(QString::fromLatin1(c), l.bank.value(QString::fromLatin1(c)));
            m.insert(QStringLiteral("BORC"), l.sums.deposits);
            m.insert(QStringLiteral("ALACAK"), l.sums.withdrawals);
            m.insert(QStringLiteral("KALAN"), l.sums.balance());
            lines << m;
        }
        r->setDataset(QStringLiteral("durum"), toDataset(lines));
        break;
    }
    }
    return r;
}

// Unlike bankReport this takes no connection and runs no fill step: whatever the paper prints has
// to be in `rows` already.
std::optional<reports::Report> paperReport(const QString &dataFolder, PaperKind kind, const QList<QVariantMap> &rows,
                                           QString *error)
{
    auto r = reports::Report::load(templateName(kind), dataFolder, error);
    if (!r)
        return std::nullopt;
    // The same dataset name is declared for the kind in registerReports; the two have to match.
    r->setDataset(kind == PaperKind::Cheque ? QStringLiteral("cek") : QStringLiteral("senet"), toDataset(rows));
    return r;
}

namespace {

// These captions are keys as well as labels: filtersOf declares the editors with them,
// catalogueFilters writes under them and bankFilters reads them back. Using a different text in
// one of those places would lose the value silently.
const QString BankNoCaption = QStringLiteral("Banka No");
const QString BankNameCaption = QStringLiteral("Banka Adı");
const QString BranchCaption = QStringLiteral("Şube Adı");
const QString DatesCaption = QStringLiteral("Baş Tar-Bit Tar");
const QString OrderCaption = QStringLiteral("Sıralama Şekli");
// Keys of the two ids that a cheque or note entry needs; the callback reads them back with the
// same constants.
const QString StudentField = QStringLiteral("CurrentStudentId");
const QString PaymentField = QStringLiteral("PaymentRowId");

// Reads all captions regardless of the report, including those that filtersOf does not offer for
// it.
BankReportFilters bankFilters(const reports::Filters &f)
{
    BankReportFilters out;
    out.bankNoFrom = f.from(BankNoCaption);
    out.bankNoTo = f.to(BankNoCaption);
    out.bankNameFrom = f.from(BankNameCaption);
    out.bankNameTo = f.to(BankNameCaption);
    out.branchFrom = f.from(BranchCaption);
    out.branchTo = f.to(BranchCaption);
    out.dateFrom = f.dateFrom(DatesCaption);
    out.dateTo = f.dateTo(DatesCaption);
    out.order = f.choice(OrderCaption, 0);
    return out;
}

// The editors of "Banka Raporları" that the report uses: the list of banks has no dates, and
// the account status always runs in bank-number order.
QList<reports::FilterSpec> filtersOf(BankReport report)
{
    using Type = reports::FilterSpec::Type;
    // Three text ranges are common to all reports. Movements and Detail end up with five editors,
    // while Banks (no dates) and AccountStatus (no order) have four each.
    QList<reports::FilterSpec> out{{BankNoCaption, Type::Text, true, {}},
                                   {BankNameCaption, Type::Text, true, {}},
                                   {BranchCaption, Type::Text, true, {}}};
    if (report != BankReport::Banks)
        out.append({DatesCaption, Type::Date, true, {}});
    if (report != BankReport::AccountStatus)
        out.append({OrderCaption, Type::Choice, false, orderNames()});
    return out;
}

// The second name in each list has to be the one bankReport passes to setDataset for that report.
QStringList datasetsOf(BankReport report)
{
    switch (report) {
    case BankReport::Movements:
    case BankReport::Detail:
        return {QStringLiteral("okul"), QStringLiteral("hareket")};
    case BankReport::Banks:
        return {QStringLiteral("okul"), QStringLiteral("banka")};
    case BankReport::AccountStatus:
        return {QStringLiteral("okul"), QStringLiteral("durum")};
    }
    return {};
}

}  // namespace

// The reverse of bankFilters, for callers that already hold typed filters. Dates and order are
// left out under the same conditions as in filtersOf, so no value is set for an editor the report
// lacks.
reports::Filters catalogueFilters(BankReport report, const BankReportFilters &f)
{
    reports::Filters out;
    out.setRange(BankNoCaption, f.bankNoFrom, f.bankNoTo);
    out.setRange(BankNameCaption, f.bankNameFrom, f.bankNameTo);
    out.setRange(BranchCaption, f.branchFrom, f.branchTo);
    if (report != BankReport::Banks)
        out.setRange(DatesCaption, f.dateFrom, f.dateTo);
    if (report != BankReport::AccountStatus)
        out.set(OrderCaption, f.order);
    return out;
}

void registerReports()
{
    // A refused claim means nothing is added, which keeps a repeated call from entering the
    // reports twice.
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("banks")))
        return;
    auto &catalogue = reports::ReportCatalogue::instance();
    for (const BankReport report :
         {BankReport::Movements, BankReport::Banks, BankReport::AccountStatus, BankReport::Detail}) {
        // The callback runs after this loop has ended, so it captures `report` by value; a
        // reference to the loop variable would dangle.
        catalogue.add({templateName(report), reportTitle(report), templateName(report), datasetsOf(report),
                       filtersOf(report), [report](const reports::BuildContext &ctx, const reports::Filters &f) {
                           const QList<QVariantMap> rows = runReportQuery(ctx.conn, report, bankFilters(f));
                           // Checked before the template is loaded, so an empty selection gives a
                           // plain message instead of a blank report.
                           if (rows.isEmpty())
                               return reports::BuildResult::nothing(NoMovementMessage);
                           QString error;
                           auto r = bankReport(ctx.conn, ctx.dataFolder, ctx.schoolCode, report, rows, &error);
                           return reports::BuildResult::from(std::move(r), error);
                       }});
    }
    for (const PaperKind kind : {PaperKind::Cheque, PaperKind::Note}) {
        const QString dataset = kind == PaperKind::Cheque ? QStringLiteral("cek") : QStringLiteral("senet");
        // Papers have an empty title and take two ids in place of ranges: the student and the
        // payment row.
        catalogue.add({templateName(kind), QString(), templateName(kind), {dataset},
                       {{StudentField, reports::FilterSpec::Type::Number, false, {}},
                        {PaymentField, reports::FilterSpec::Type::Number, false, {}}},
                       [kind](const reports::BuildContext &ctx, const reports::Filters &f) {
                           // The school code comes from the build context and not from the
                           // filters, so a caller supplies only the two ids.
                           const QList<QVariantMap> rows =
                               paperPrintRows(ctx.conn, ctx.schoolCode, f.id(StudentField), kind, f.id(PaymentField));
                           if (rows.isEmpty())
                               return reports::BuildResult::nothing(NoPaperMessage);
                           QString error;
                           auto r = paperReport(ctx.dataFolder, kind, rows, &error);
                           return reports::BuildResult::from(std::move(r), error);
                       }});
    }
}

}  // namespace banks
