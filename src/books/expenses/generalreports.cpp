/*
 * Turns the filters of a general income or expense report into SQL and a filled report. The
 * screen's values travel as GeneralReportFilters into catalogue filters through catalogueFilters;
 * when the catalogue builds the report, fromCatalogue reads them back and generalReportQuery makes
 * the query from them. Both directions depend on the same captions as keys. Which reports a kind
 * has is decided in reportsOf, which both the mode check and the registration walk. reportChoices
 * stands apart and supplies the pick lists of the screen.
 */
#include "generalreports.h"

#include "db/connection.h"
#include "db/query.h"
#include "ledger/books.h"
#include "reports/dataset.h"

namespace books::expenses {

namespace {

// The captions serve as labels and as lookup keys: filtersOf declares the filters under them,
// catalogueFilters writes to them and fromCatalogue reads from them. A caption spelled out
// separately in one of these places would cut the link between them. Index 0 is the expense date,
// index 1 the income date.
const QString DatesCaption[] = {QStringLiteral("İşlem Tarihi"), QStringLiteral("Ödeme Tarihi")};
const QString TypeCaption = QStringLiteral("Ödeme Türü");
const QString GroupCaption = QStringLiteral("Grup Kodu");
const QString CompanyCaption = QStringLiteral("Firma Adı");
const QString KindCaption = QStringLiteral("Ödeme Tipi");
const QString OrderCaption = QStringLiteral("Sıralama Şekli");

bool expense(GeneralKind kind) { return kind == GeneralKind::Expense; }
const QString &datesCaption(GeneralKind kind) { return DatesCaption[expense(kind) ? 0 : 1]; }

// Both kinds share a template, so whatever differs between income and expenses has to be set as
// text when the report is built.
QString templateOf(GeneralReport report)
{
    switch (report) {
    case GeneralReport::List:
        return QStringLiteral("genelrapor_liste");
    case GeneralReport::Totals:
        return QStringLiteral("genelrapor_toplam");
    case GeneralReport::ByPaymentType:
        return QStringLiteral("genelrapor_odeme_turleri");
    }
    return {};
}

// A report added here is accepted by hasReport and registered in the catalogue without further
// change there, but it also needs its case in templateOf, reportName, reportTitle and
// generalReportQuery.
QList<GeneralReport> reportsOf(GeneralKind kind)
{
    if (expense(kind))
        return {GeneralReport::List, GeneralReport::Totals, GeneralReport::ByPaymentType};
    return {GeneralReport::List, GeneralReport::Totals};
}

QList<reports::FilterSpec> filtersOf(GeneralKind kind, GeneralReport report)
{
    using Type = reports::FilterSpec::Type;
    QList<reports::FilterSpec> out{{datesCaption(kind), Type::Date, true, {}},
                                   {TypeCaption, Type::Text, false, {}},
                                   {GroupCaption, Type::Text, false, {}}};
    if (report == GeneralReport::List)
        out.append({CompanyCaption, Type::Text, false, {}});
    out.append({KindCaption, Type::Text, false, {}});
    if (report == GeneralReport::List)
        out.append({OrderCaption, Type::Choice, false, reportOrders()});
    return out;
}

// The reverse of catalogueFilters. Company and order are declared for the list only; they are read
// here for the other reports too, which has no effect because generalReportQuery looks at them
// just for the list.
GeneralReportFilters fromCatalogue(GeneralKind kind, const reports::Filters &f)
{
    GeneralReportFilters out;
    out.from = f.dateFrom(datesCaption(kind));
    out.to = f.dateTo(datesCaption(kind));
    out.type = f.text(TypeCaption).trimmed();
    out.group = f.text(GroupCaption).trimmed();
    out.company = f.text(CompanyCaption).trimmed();
    out.kind = f.text(KindCaption).trimmed();
    out.order = f.choice(OrderCaption, 0);
    return out;
}

}  // namespace

QString reportsScreen(GeneralKind kind)
{
    return expense(kind) ? QStringLiteral("Genel Gider Raporları") : QStringLiteral("Genel Gelir Raporları");
}

// Compares as integers, so a mode outside the enum gives false instead of being cast first. Mode 3
// is true for expenses and false for income, since reportsOf gives income no report by payment
// type.
bool hasReport(GeneralKind kind, int mode)
{
    for (const GeneralReport r : reportsOf(kind))
        if (static_cast<int>(r) == mode)
            return true;
    return false;
}

// The key under which the report is registered and later previewed, so both sides must take it
// from here. Expense totals, for example, give "frmgenelgiderrapor_toplam".
QString reportName(GeneralKind kind, GeneralReport report)
{
    const QString base = expense(kind) ? QStringLiteral("frmgenelgiderrapor_") : QStringLiteral("frmgenelgelirrapor_");
    switch (report) {
    case GeneralReport::List:
        return base + QStringLiteral("liste");
    case GeneralReport::Totals:
        return base + QStringLiteral("toplam");
    case GeneralReport::ByPaymentType:
        return base + QStringLiteral("odeme_turleri");
    }
    return {};
}

QString reportTitle(GeneralKind kind, GeneralReport report)
{
    switch (report) {
    case GeneralReport::List:
        return expense(kind) ? QStringLiteral("GENEL GİDERLERİN LİSTESİ") : QStringLiteral("GENEL GELİRLERİN LİSTESİ");
    case GeneralReport::Totals:
        return expense(kind) ? QStringLiteral("GENEL GİDER LİSTESİ") : QStringLiteral("GENEL GELİR LİSTESİ");
    case GeneralReport::ByPaymentType:
        return QStringLiteral("ÖDEME TÜRLERİNE GÖRE GENEL GİDER LİSTESİ");
    }
    return {};
}

QStringList paymentKinds()
{
    return {QStringLiteral("Nakit"), QStringLiteral("Banka"), QStringLiteral("Banka-1"), QStringLiteral("Banka-2"),
            QStringLiteral("Kasa"),  QStringLiteral("Çek"),   QStringLiteral("Senet"),   QStringLiteral("Elden"),
            QStringLiteral("Havale"), QStringLiteral("Eft"),  QStringLiteral("Diğer")};
}

QStringList reportOrders() { return {QStringLiteral("İşlem Tarihine Göre Sırala"), QString()}; }

// ledger::generalRows supplies the FROM part, the parameters and the date column; this function
// adds the columns, grouping and order of the report. The aliases G and T used here must therefore
// match those in rows.from, and params must be bound together with the sql.
GeneralReportQuery generalReportQuery(GeneralKind kind, GeneralReport report, const GeneralReportFilters &f)
{
    ledger::GeneralFilter filter;
    // Expenses are dated by their entry, income by its payment.
    filter.dateColumn = expense(kind) ? ledger::GeneralDate::Entered : ledger::GeneralDate::Paid;
    filter.from = f.from;
    filter.to = f.to;
    filter.type = f.type;
    filter.group = f.group;
    if (report == GeneralReport::List)
        filter.company = f.company;
    filter.paymentKind = f.kind;
    const ledger::GeneralRows rows = ledger::generalRows(kind, filter);
    GeneralReportQuery q;
    q.params = rows.params;
    switch (report) {
    case GeneralReport::List:
        // arg() applies to the SELECT literal alone, before rows.from is appended, so a percent
        // sign in the FROM part is not taken for a placeholder. The date column is renamed TARIH
        // so that one template serves both kinds.
        q.sql = QStringLiteral("SELECT G.*, %1 AS TARIH, T.ACIKLAMA AS TURACIKLAMA").arg(rows.dateColumn) + rows.from;
        // Order 0 sorts by date and then by SIRA, which settles rows of the same day. With the
        // second entry, index 1, there is no ORDER BY and the sequence is left to the database.
        if (f.order == 0)
            q.sql += QStringLiteral(" ORDER BY %1, G.SIRA").arg(rows.dateColumn);
        break;
    case GeneralReport::Totals:
        // One line per type name and group: rows of 100 and 50 with the same type and OZELKOD come
        // out as a single line of 150, while a different OZELKOD starts a line of its own.
        q.sql = QStringLiteral("SELECT T.ACIKLAMA, G.OZELKOD, SUM(G.TUTAR) TUTAR") + rows.from +
                QStringLiteral(" GROUP BY T.ACIKLAMA, G.OZELKOD");
        break;
    case GeneralReport::ByPaymentType:
        // Groups by the code as well as the name, so two types with the same name stay separate.
        // Two rows of 100 and 50 under one type give ADET 2 and TUTAR 150.
        q.sql = QStringLiteral("SELECT G.ODEMETURU, T.ACIKLAMA, COUNT(*) ADET, SUM(G.TUTAR) TUTAR") + rows.from +
                QStringLiteral(" GROUP BY G.ODEMETURU, T.ACIKLAMA ORDER BY G.ODEMETURU");
        break;
    }
    return q;
}

// Sets just the filters that filtersOf declares for the report, so company and order are left out
// for the totals. A filter added to one of these functions belongs in the other and in
// fromCatalogue.
reports::Filters catalogueFilters(GeneralKind kind, GeneralReport report, const GeneralReportFilters &f)
{
    reports::Filters out;
    out.setRange(datesCaption(kind), f.from, f.to);
    out.set(TypeCaption, f.type);
    out.set(GroupCaption, f.group);
    if (report == GeneralReport::List)
        out.set(CompanyCaption, f.company);
    out.set(KindCaption, f.kind);
    if (report == GeneralReport::List)
        out.set(OrderCaption, f.order);
    return out;
}

ReportChoices reportChoices(db::Connection &conn, GeneralKind kind)
{
    ReportChoices c;
    db::Query types(conn, QStringLiteral("SELECT TURAD, ACIKLAMA FROM TURTANIM ORDER BY TURAD"));
    types.exec();
    while (types.next())
        c.types << QStringList{types.value(0).toString(), types.value(1).toString()};
    db::Query groups(conn, expense(kind) ? QStringLiteral("SELECT GRUPAD FROM GIDERGRUPTANIM ORDER BY GRUPAD")
                                         : QStringLiteral("SELECT GRUPAD FROM GELIRGRUPTANIM ORDER BY GRUPAD"));
    groups.exec();
    // Blank group names are skipped because the screen puts its own empty entry first, which
    // stands for no filter.
    while (groups.next())
        if (!groups.value(0).toString().trimmed().isEmpty())
            c.groups << groups.value(0).toString();
    // DISTINCT lists a name once even when several CARI rows carry it.
    db::Query companies(conn, QStringLiteral("SELECT DISTINCT UNVANI FROM CARI WHERE UNVANI IS NOT NULL ORDER BY UNVANI"));
    companies.exec();
    while (companies.next())
        c.companies << companies.value(0).toString();
    return c;
}

void registerGeneralReports()
{
    auto &catalogue = reports::ReportCatalogue::instance();
    for (const GeneralKind kind : {GeneralKind::Expense, GeneralKind::Income})
        for (const GeneralReport report : reportsOf(kind))
            catalogue.add({reportName(kind, report), reportTitle(kind, report), templateOf(report),
                           {QStringLiteral("okul"), QStringLiteral("liste")}, filtersOf(kind, report),
                           [kind, report](const reports::BuildContext &ctx, const reports::Filters &filters) {
                               // The builder runs long after the loop has ended, which is why kind
                               // and report are captured by value.
                               const GeneralReportQuery query = generalReportQuery(kind, report, fromCatalogue(kind, filters));
                               db::Query q(ctx.conn, query.sql);
                               q.bindAll(query.params);
                               q.exec();
                               reports::Dataset rows = reports::Dataset::fromQuery(q);
                               // An empty result is answered before the template is loaded, so the
                               // user gets the message instead of a blank report.
                               if (rows.isEmpty())
                                   return reports::BuildResult::nothing(NoGeneralRowsMessage);
                               QString error;
                               auto r = reports::Report::load(templateOf(report), ctx.dataFolder, &error);
                               // fill is reached only when load gave a report, so error holds the
                               // text of whichever step failed.
                               if (!r || !r->fill(ctx.conn, {{QStringLiteral("OKUL"), reports::schoolParameter(ctx.schoolCode)}}, &error))
                                   return reports::BuildResult::failed(error);
                               r->setDataset(QStringLiteral("liste"), std::move(rows));
                               r->setText(QStringLiteral("Baslik"), reportTitle(kind, report));
                               if (report == GeneralReport::List) {
                                   r->setText(QStringLiteral("TurBaslik"), expense(kind) ? QStringLiteral("Fatura Tipi")
                                                                                          : QStringLiteral("Grubu"));
                               } else if (report == GeneralReport::Totals && !expense(kind)) {
                                   r->setText(QStringLiteral("Birim"), QStringLiteral("€"));
                               }
                               return reports::BuildResult::ready(std::move(*r));
                           }});
}

}  // namespace books::expenses
