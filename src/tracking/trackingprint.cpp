#include "trackingprint.h"

#include "decisionlogic.h"
#include "db/query.h"
#include "reports/dataset.h"


namespace tracking {

namespace {

reports::BuildResult fromTemplate(const reports::BuildContext &ctx, const QString &name,
                                  QList<QPair<QString, reports::Dataset>> datasets)
{
    QString error;
    auto report = reports::Report::load(name, ctx.dataFolder, &error);
    if (!report || !report->fill(ctx.conn, {{QStringLiteral("OKUL"), reports::schoolParameter(ctx.schoolCode)}}, &error))
        return reports::BuildResult::failed(error);
    for (auto &d : datasets)
        report->setDataset(d.first, std::move(d.second));
    return reports::BuildResult::ready(std::move(*report));
}

reports::BuildResult fromTemplate(const reports::BuildContext &ctx, const QString &name, const QString &dataset,
                                  reports::Dataset rows)
{
    return fromTemplate(ctx, name, {{dataset, std::move(rows)}});
}

reports::Dataset run(db::Connection &conn, const QString &sql, const QVariantMap &params)
{
    db::Query q(conn, sql);
    q.bindAll(params);
    q.exec();
    return reports::Dataset::fromQuery(q);
}

}  // namespace

reports::Filters phoneListFilters(const PhoneListFilters &f)
{
    reports::Filters out;
    out.setRange(PeriodFilter, f.from, f.to);
    out.set(KindFilter, f.kind);
    out.set(OrderFilter, f.order);
    return out;
}

QString shuttleReportName(ShuttleReport report)
{
    switch (report) {
    case ShuttleReport::TrackingList: return QStringLiteral("frmservissorgula_servis_takip_listesi");
    case ShuttleReport::PhoneList: return QStringLiteral("frmservissorgula_servis_telefon_listesi");
    case ShuttleReport::FormByDriver: return QStringLiteral("frmservissorgula_servis_takip_formu_sofor");
    case ShuttleReport::FormByRoute: return QStringLiteral("frmservissorgula_servis_takip_formu_guzergah");
    }
    return {};
}

reports::Filters shuttleFilters(const ShuttleFilters &f)
{
    reports::Filters out;
    out.set(RouteFilter, f.route);
    out.set(DriverFilter, f.driver);
    return out;
}

reports::Filters eventFilters(qint64 eventId)
{
    reports::Filters out;
    out.set(EventFilter, QString::number(eventId));
    return out;
}

reports::Filters menuFilters(qint64 menuId)
{
    reports::Filters out;
    out.set(MenuFilter, QString::number(menuId));
    return out;
}

reports::Filters decisionFilters(const QString &kind, qint64 number)
{
    reports::Filters out;
    out.set(OperationKindFilter, kind);
    out.set(DecisionNoFilter, QString::number(number));
    return out;
}

void registerReports()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using Type = reports::FilterSpec::Type;
    auto &catalogue = reports::ReportCatalogue::instance();

    catalogue.add({PhoneListReport, QStringLiteral("TELEFON GÖRÜŞME LİSTESİ"), PhoneListReport,
                   {QStringLiteral("okul"), QStringLiteral("telefon")},
                   {{PeriodFilter, Type::Date, true, {}},
                    {KindFilter, Type::Text, false, {}},
                    {OrderFilter, Type::Choice, false, phoneOrderNames()}},
                   [](const reports::BuildContext &ctx, const reports::Filters &f) {
                       PhoneListFilters filters{f.dateFrom(PeriodFilter), f.dateTo(PeriodFilter), f.text(KindFilter),
                                                f.choice(OrderFilter, 0)};
                       const PhoneListQuery q = phoneListQuery(filters);
                       reports::Dataset rows = run(ctx.conn, q.sql, q.params);
                       if (rows.isEmpty())
                           return reports::BuildResult::nothing(NoCallMessage);
                       return fromTemplate(ctx, PhoneListReport, QStringLiteral("telefon"), std::move(rows));
                   }});

    catalogue.add({DecisionReport, QStringLiteral("TOPLANTI KARAR DEFTERİ"), DecisionReport,
                   {QStringLiteral("okul"), QStringLiteral("karar")},
                   {{OperationKindFilter, Type::Text, false, {}}, {DecisionNoFilter, Type::Number, false, {}}},
                   [](const reports::BuildContext &ctx, const reports::Filters &f) {
                       const QString kind = f.text(OperationKindFilter).isEmpty() ? DecisionBook : f.text(OperationKindFilter);
                       const reports::Dataset found =
                           run(ctx.conn, QStringLiteral("SELECT * FROM ISLEM WHERE ISLEMAD = :PISLEM AND SIRAKOD = :PSIRAKOD"),
                               {{QStringLiteral("PISLEM"), kind}, {QStringLiteral("PSIRAKOD"), f.id(DecisionNoFilter)}});
                       if (found.isEmpty())
                           return reports::BuildResult::nothing(NoDecisionMessage);
                       // The page prints the subject with its fallback to the shared column of
                       // older decisions; the decision text (KONU) prints as formatted text.
                       QStringList columns = found.columns();
                       columns << QStringLiteral("KONUBASLIGI");
                       QList<QVariantList> lines;
                       for (int r = 0; r < found.rowCount(); ++r) {
                           QVariantList line = found.rows().at(r);
                           const QVariant subject = found.value(r, found.columnIndex(SubjectColumn));
                           line << (subject.isNull() ? found.value(r, found.columnIndex(MembersColumn)) : subject);
                           lines << line;
                       }
                       return fromTemplate(ctx, DecisionReport, QStringLiteral("karar"),
                                           reports::Dataset(columns, lines));
                   }});

    const QList<QPair<ShuttleReport, QString>> shuttleLists = {
        {ShuttleReport::TrackingList, QStringLiteral("SERVİS TAKİP LİSTESİ")},
        {ShuttleReport::PhoneList, QStringLiteral("SERVİS TELEFON LİSTESİ")},
        {ShuttleReport::FormByDriver, QStringLiteral("SERVİS TAKİP FORMU")},
        {ShuttleReport::FormByRoute, QStringLiteral("SERVİS TAKİP FORMU")}};
    for (const auto &list : shuttleLists) {
        const QString name = shuttleReportName(list.first);
        catalogue.add({name, list.second, name,
                       {QStringLiteral("okul"), QStringLiteral("servis")},
                       {{RouteFilter, Type::Text, false, {}}, {DriverFilter, Type::Text, false, {}}},
                       [name](const reports::BuildContext &ctx, const reports::Filters &f) {
                           const ShuttleQuery q = shuttleQuery({f.text(RouteFilter), f.text(DriverFilter)});
                           reports::Dataset rows = run(ctx.conn, q.sql, q.params);
                           if (rows.isEmpty())
                               return reports::BuildResult::nothing(NoShuttleMessage);
                           return fromTemplate(ctx, name, QStringLiteral("servis"), std::move(rows));
                       }});
    }

    catalogue.add({EventFormReport, QStringLiteral("ORGANİZASYON TAKİP İŞLEMİ"), EventFormReport,
                   {QStringLiteral("okul"), QStringLiteral("organizasyon"), QStringLiteral("katilimci")},
                   {{EventFilter, Type::Number, true, {}}},
                   [](const reports::BuildContext &ctx, const reports::Filters &f) {
                       const QVariantMap id{{QStringLiteral("PSIRA"), f.id(EventFilter)}};
                       reports::Dataset event = run(ctx.conn, QStringLiteral("SELECT * FROM ORGANIZASYON WHERE SIRA = :PSIRA"), id);
                       if (event.isEmpty())
                           return reports::BuildResult::nothing(NoEventMessage);
                       // The event prints with no participants too: its form is handed out
                       // before anyone has signed up.
                       reports::Dataset people = run(
                           ctx.conn, QStringLiteral("SELECT * FROM ORGANIZASYONDETAY WHERE SIRA = :PSIRA ORDER BY RDB$DB_KEY"), id);
                       return fromTemplate(ctx, EventFormReport,
                                           {{QStringLiteral("organizasyon"), std::move(event)},
                                            {QStringLiteral("katilimci"), std::move(people)}});
                   }});

    catalogue.add({WeeklyMenuReport, QStringLiteral("HAFTALIK YEMEK LİSTESİ"), WeeklyMenuReport,
                   {QStringLiteral("okul"), QStringLiteral("yemek"), QStringLiteral("gunler")},
                   {{MenuFilter, Type::Number, true, {}}},
                   [](const reports::BuildContext &ctx, const reports::Filters &f) {
                       reports::Dataset menu = run(ctx.conn, QStringLiteral("SELECT * FROM YEMEK WHERE SIRA = :PSIRA"),
                                                   {{QStringLiteral("PSIRA"), f.id(MenuFilter)}});
                       if (menu.isEmpty())
                           return reports::BuildResult::nothing(NoMenuMessage);
                       // The week prints as a grid: a line per day, a column per meal.
                       QList<QVariantList> days;
                       for (const MenuDay &day : menuDays()) {
                           QVariantList line{day.printed};
                           for (const QString &column : day.columns)
                               line << menu.value(0, menu.columnIndex(column));
                           days << line;
                       }
                       return fromTemplate(ctx, WeeklyMenuReport,
                                           {{QStringLiteral("yemek"), std::move(menu)},
                                            {QStringLiteral("gunler"),
                                             reports::Dataset({QStringLiteral("GUN"), QStringLiteral("SABAH"), QStringLiteral("OGLE"),
                                                               QStringLiteral("AKSAM")},
                                                              days)}});
                   }});

    catalogue.add({MonthlyMenuReport, QStringLiteral("AYLIK YEMEK LİSTESİ"), MonthlyMenuReport,
                   {QStringLiteral("okul"), QStringLiteral("yemek")},
                   {},
                   [](const reports::BuildContext &ctx, const reports::Filters &) {
                       // Every row ever entered, not one month's: the staff clear old rows themselves.
                       reports::Dataset rows = run(ctx.conn, QStringLiteral("SELECT * FROM AYLIKYEMEK ORDER BY SIRA"), {});
                       if (rows.isEmpty())
                           return reports::BuildResult::nothing(NoMenuMessage);
                       return fromTemplate(ctx, MonthlyMenuReport, QStringLiteral("yemek"), std::move(rows));
                   }});

    catalogue.add({AssetListReport, QStringLiteral("DEMİRBAŞ LİSTESİ"), AssetListReport,
                   {QStringLiteral("okul"), QStringLiteral("demirbas")},
                   {},
                   [](const reports::BuildContext &ctx, const reports::Filters &) {
                       reports::Dataset rows = run(ctx.conn, QStringLiteral("SELECT * FROM DEMIRBAS ORDER BY SIRAKODU"), {});
                       if (rows.isEmpty())
                           return reports::BuildResult::nothing(NoAssetMessage);
                       return fromTemplate(ctx, AssetListReport, QStringLiteral("demirbas"), std::move(rows));
                   }});
}

}  // namespace tracking
