/*
 * Turns the filter values of a list screen into catalogue filters and back, and builds the
 * finished report from them. The caption tables drive the filter specs, the outgoing values and
 * the way back, so the three stay in step. A run goes from catalogueFilters() through the
 * catalogue to the lambda added by registerReports(), then to listFilters() and buildListReport(),
 * which joins query, template and rows. registerReports() has to run before a list can be found in
 * the catalogue under its template name.
 */
#include "listreports.h"

#include "db/query.h"

namespace lists {

namespace {

constexpr int BloodGroupMode = 16;
constexpr int LabelMode = 10;

// The from–to pairs of the screen, in its order, with where each lands in ListFilters.
struct RangeFilter {
    const char *caption;
    // A pointer to member, so one loop can read or write whichever field of a ListFilters the row
    // names.
    Range ListFilters::*member;
    reports::FilterSpec::Type type;
};
const RangeFilter RangeFilters[] = {
    {"Öğrenci No", &ListFilters::number, reports::FilterSpec::Type::Number},
    {"Adı", &ListFilters::name, reports::FilterSpec::Type::Text},
    {"Soyadı", &ListFilters::surname, reports::FilterSpec::Type::Text},
    {"Sor. Öğretmen", &ListFilters::teacher, reports::FilterSpec::Type::Text},
    {"Tc Kimlik", &ListFilters::identity, reports::FilterSpec::Type::Text},
    {"Anne Adı", &ListFilters::mother, reports::FilterSpec::Type::Text},
    {"Baba Adı", &ListFilters::father, reports::FilterSpec::Type::Text},
    {"Ev İli", &ListFilters::homeCity, reports::FilterSpec::Type::Text},
    {"Ev İlçesi", &ListFilters::homeDistrict, reports::FilterSpec::Type::Text},
    {"İş İli", &ListFilters::workCity, reports::FilterSpec::Type::Text},
    {"İş İlçesi", &ListFilters::workDistrict, reports::FilterSpec::Type::Text},
};
struct TextFilter {
    const char *caption;
    QString ListFilters::*member;
};
const TextFilter TextFilters[] = {
    {"Kat Sınıf", &ListFilters::classLabel},
    {"Grubu", &ListFilters::group},
    {"Şöförü", &ListFilters::driver},
    {"Durumu", &ListFilters::state},
};
// The key under which the order is declared, stored and read back; the three places have to use
// the same text or the choice is lost.
const QString OrderCaption = QStringLiteral("Sıralama Şekli");

QList<reports::FilterSpec> filtersOf(int mode)
{
    QList<reports::FilterSpec> out;
    for (const RangeFilter &r : RangeFilters)
        out.append({QString::fromUtf8(r.caption), r.type, true, {}});
    for (const TextFilter &t : TextFilters)
        out.append({QString::fromUtf8(t.caption), reports::FilterSpec::Type::Text, false, {}});
    // The blood-group list always runs in its own order; the screen disables the drop-down.
    if (mode != BloodGroupMode)
        out.append({OrderCaption, reports::FilterSpec::Type::Choice, false, orderCaptions()});
    return out;
}

}  // namespace

// Pairs are passed on as typed, half-filled ones included; buildListQuery() decides later through
// Range::filled() whether a pair filters.
reports::Filters catalogueFilters(int mode, const ListFilters &f)
{
    reports::Filters out;
    for (const RangeFilter &r : RangeFilters) {
        const Range &range = f.*(r.member);
        out.setRange(QString::fromUtf8(r.caption), range.from, range.to);
    }
    for (const TextFilter &t : TextFilters)
        out.set(QString::fromUtf8(t.caption), f.*(t.member));
    if (mode != BloodGroupMode)
        out.set(OrderCaption, f.order);
    return out;
}

ListFilters listFilters(const reports::Filters &filters)
{
    ListFilters f;
    for (const RangeFilter &r : RangeFilters) {
        const QString caption = QString::fromUtf8(r.caption);
        f.*(r.member) = Range{filters.from(caption), filters.to(caption)};
    }
    for (const TextFilter &t : TextFilters)
        f.*(t.member) = filters.text(QString::fromUtf8(t.caption));
    // For the blood-group list nothing was stored under this caption. Whatever comes back has no
    // effect there, because buildListQuery() sets that list's order itself.
    f.order = filters.choice(OrderCaption, 0);
    return f;
}

reports::BuildResult buildListReport(const reports::BuildContext &context, int mode, const ListFilters &filters)
{
    QString error;
    // Built first, so a student number that is not whole fails before a template is loaded or the
    // database is asked.
    const auto query = buildListQuery(mode, filters, &error);
    if (!query)
        return reports::BuildResult::failed(error);
    auto report = reports::Report::load(templateName(mode), context.dataFolder, &error);
    if (!report)
        return reports::BuildResult::failed(error);
    bool ok = false;
    // A code of "12" reaches the template as the number 12; one that does not parse, an empty one
    // included, goes in as a null value.
    const double school = context.schoolCode.toDouble(&ok);
    if (!report->fill(context.conn, {{QStringLiteral("OKUL"), ok ? QVariant(school) : QVariant()}}, &error))
        return reports::BuildResult::failed(error);
    db::Query rows(context.conn, query->sql);
    rows.bindAll(query->parameters);
    rows.exec();
    reports::Dataset students = reports::Dataset::fromQuery(rows);
    // labelRows() reads the students, so it has to run before they are moved into "kart" below.
    if (mode == LabelMode)
        report->setDataset(QStringLiteral("etiket"), labelRows(students));
    report->setDataset(QStringLiteral("kart"), std::move(students));
    report->setText(QStringLiteral("Baslik"), reportTitle(mode));
    return reports::BuildResult::ready(std::move(*report));
}

void registerReports()
{
    // makeReport() calls this function on every run; the claim keeps later calls from adding the
    // same entries again.
    if (!reports::ReportCatalogue::instance().claim(QStringLiteral("lists")))
        return;
    for (const int mode : listModes()) {
        const QStringList datasets = mode == LabelMode ? QStringList{QStringLiteral("kart"), QStringLiteral("etiket")}
                                                       : QStringList{QStringLiteral("okul"), QStringLiteral("kart")};
        // The lambda outlives the loop, so it holds its own copy of the mode.
        reports::ReportCatalogue::instance().add(
            {templateName(mode), reportTitle(mode), templateName(mode), datasets, filtersOf(mode),
             [mode](const reports::BuildContext &context, const reports::Filters &filters) {
                 return buildListReport(context, mode, listFilters(filters));
             }});
    }
}

}  // namespace lists
