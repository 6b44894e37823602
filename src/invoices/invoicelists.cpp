/*
 * Builds the invoice lists from one query, whose conditions follow the filled filters and whose
 * order follows the mode, and registers a catalogue report per mode. On the way to a report,
 * invoiceListFilters turns the screen's filters into caption-keyed reports::Filters; the
 * registered builder turns them back with filtersOf and passes them to invoiceListRows. The
 * captions are the keys on both sides and in the filter specs, so they have to stay the same in
 * all three places.
 */
#include "invoicelists.h"

#include "db/query.h"
#include "reports/report.h"

namespace invoices {

namespace {

const QString StudentCaption = QStringLiteral("Öğrenci No");
const QString NameCaption = QStringLiteral("Adı");
const QString SurnameCaption = QStringLiteral("Soyadı");
const QString DatesCaption = QStringLiteral("Fatura Tarihi");

// A code that does not parse as a number gives a null QVariant, since 0 would look like a real
// key.
QVariant schoolKey(const QString &code)
{
    bool ok = false;
    const double v = code.toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

// The values stand in the field order of InvoiceListFilters. The texts share one type, so swapping
// two of them would still compile and filter the wrong column.
InvoiceListFilters filtersOf(const reports::Filters &f)
{
    return {f.text(StudentCaption), f.text(NameCaption), f.text(SurnameCaption), f.dateFrom(DatesCaption),
            f.dateTo(DatesCaption)};
}

}  // namespace

InvoiceListMode invoiceListMode(int reportMode)
{
    switch (reportMode) {
    case 2:
        return InvoiceListMode::ByStudent;
    case 3:
        return InvoiceListMode::ByInvoice;
    default:
        return InvoiceListMode::Lines;
    }
}

// The inner join gives one row per invoice line with the invoice's columns repeated, so an invoice
// without lines does not appear. WHERE 1 = 1 lets each condition start with AND, whichever filters
// are filled.
reports::Dataset invoiceListRows(db::Connection &conn, const InvoiceListFilters &filters, InvoiceListMode mode)
{
    // Only fixed conditions are joined into the text; every value the user typed is bound.
    QString sql = QStringLiteral(
        "SELECT F.SIRA, F.TIPI, F.TESLIMNO, F.FATURANO, F.FATURATAR, F.CARIKOD, F.UNVANI, F.AD, F.SOYAD, F.VERGI_NO, "
        "F.VERGI_DAIRESI, FD.STOKKODU, FD.STOKADI, FD.MIKTARI, FD.FIYATI, FD.KDV AS KDV1, FD.TUTARI "
        "FROM FATURA F JOIN FATURADETAY FD ON F.SIRA = FD.SIRA WHERE 1 = 1");
    QVariantMap params;
    if (!filters.studentNumber.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND F.CARIKOD = :PCARI");
        params.insert(QStringLiteral("PCARI"), filters.studentNumber.trimmed());
    }
    // Not trimmed, unlike the student number: blanks are part of the pattern. Without % or _ LIKE
    // compares the whole name, so Ali does not find Aliye.
    if (!filters.name.isEmpty()) {
        sql += QStringLiteral(" AND F.AD LIKE :PAD");
        params.insert(QStringLiteral("PAD"), filters.name);
    }
    if (!filters.surname.isEmpty()) {
        sql += QStringLiteral(" AND F.SOYAD LIKE :PSOYAD");
        params.insert(QStringLiteral("PSOYAD"), filters.surname);
    }
    if (filters.from.isValid() && filters.to.isValid()) {
        sql += QStringLiteral(" AND F.FATURATAR BETWEEN :PBAS AND :PBIT");
        params.insert(QStringLiteral("PBAS"), filters.from);
        params.insert(QStringLiteral("PBIT"), filters.to);
    }
    switch (mode) {
    case InvoiceListMode::Lines:
        // RDB$DB_KEY is Firebird's internal record key; as the last sort field it settles the
        // order among the lines of one invoice.
        sql += QStringLiteral(" ORDER BY F.SIRA, FD.RDB$DB_KEY");
        break;
    case InvoiceListMode::ByStudent:
        // CARIKOD leads so that a student's rows stay together, and SIRA keeps two invoices of the
        // same day apart.
        sql += QStringLiteral(" ORDER BY F.CARIKOD, F.AD, F.SOYAD, F.FATURATAR, F.SIRA, FD.RDB$DB_KEY");
        break;
    case InvoiceListMode::ByInvoice:
        sql += QStringLiteral(" ORDER BY F.SIRA, F.AD, F.SOYAD, F.FATURATAR, FD.RDB$DB_KEY");
        break;
    }
    db::Query q(conn, sql);
    q.bindAll(params);
    q.exec();
    return reports::Dataset::fromQuery(q);
}

QString invoiceListReportName(InvoiceListMode mode)
{
    switch (mode) {
    case InvoiceListMode::ByStudent:
        return QStringLiteral("tfrmfaturasorgu_ogrenci_bazli_liste");
    case InvoiceListMode::ByInvoice:
        return QStringLiteral("tfrmfaturasorgu_fatura_bazli_liste");
    case InvoiceListMode::Lines:
        break;
    }
    return QStringLiteral("tfrmfaturasorgu_fatura_detay_listesi");
}

reports::Filters invoiceListFilters(const InvoiceListFilters &filters)
{
    reports::Filters f;
    f.set(StudentCaption, filters.studentNumber);
    f.set(NameCaption, filters.name);
    f.set(SurnameCaption, filters.surname);
    f.setRange(DatesCaption, filters.from, filters.to);
    return f;
}

void registerListReports()
{
    using Type = reports::FilterSpec::Type;
    auto &catalogue = reports::ReportCatalogue::instance();
    for (const InvoiceListMode mode : {InvoiceListMode::Lines, InvoiceListMode::ByStudent, InvoiceListMode::ByInvoice}) {
        // The same name identifies the catalogue entry and is what Report::load gets. The builder
        // captures it and the mode by value, because it can run after this loop has ended.
        const QString name = invoiceListReportName(mode);
        catalogue.add({name, QStringLiteral("FATURA LİSTESİ"), name, {QStringLiteral("okul"), QStringLiteral("fatura")},
                       {{StudentCaption, Type::Text, false, {}},
                        {NameCaption, Type::Text, false, {}},
                        {SurnameCaption, Type::Text, false, {}},
                        {DatesCaption, Type::Date, true, {}}},
                       [mode, name](const reports::BuildContext &ctx, const reports::Filters &f) {
                           reports::Dataset rows = invoiceListRows(ctx.conn, filtersOf(f), mode);
                           if (rows.isEmpty())
                               return reports::BuildResult::nothing(QStringLiteral("Aranan kriterlere uygun fatura bulunamadı."));
                           QString error;
                           auto report = reports::Report::load(name, ctx.dataFolder, &error);
                           // A failed fill drops the report, so from() receives either a filled
                           // report or none, together with the error text.
                           if (report && !report->fill(ctx.conn, {{QStringLiteral("OKUL"), schoolKey(ctx.schoolCode)}}, &error))
                               report.reset();
                           if (report)
                               report->setDataset(QStringLiteral("fatura"), std::move(rows));
                           return reports::BuildResult::from(std::move(report), error);
                       }});
    }
}

}  // namespace invoices
