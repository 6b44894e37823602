/*
 * Registers the phone list and the decision page in the report catalogue and packs their filters.
 * A screen packs its choices with phoneListFilters() or decisionFilters(); the report's builder
 * reads them back under the same filter names, runs its select and hands the rows to the template.
 * A select without rows ends in a message, and no template is loaded.
 */
#include "trackingprint.h"

#include "decisionlogic.h"
#include "db/query.h"
#include "reports/dataset.h"


namespace tracking {

namespace {

reports::BuildResult fromTemplate(const reports::BuildContext &ctx, const QString &name, const QString &dataset,
                                  reports::Dataset rows)
{
    QString error;
    auto report = reports::Report::load(name, ctx.dataFolder, &error);
    // The short circuit keeps fill() away from a report that did not load; both steps report
    // through the same error text.
    if (!report || !report->fill(ctx.conn, {{QStringLiteral("OKUL"), reports::schoolParameter(ctx.schoolCode)}}, &error))
        return reports::BuildResult::failed(error);
    report->setDataset(dataset, std::move(rows));
    return reports::BuildResult::ready(std::move(*report));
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
    // Both dates travel under one name, PeriodFilter; the builder gets them back with dateFrom()
    // and dateTo().
    out.setRange(PeriodFilter, f.from, f.to);
    out.set(KindFilter, f.kind);
    out.set(OrderFilter, f.order);
    return out;
}

reports::Filters decisionFilters(const QString &kind, qint64 number)
{
    reports::Filters out;
    out.set(OperationKindFilter, kind);
    // The number is stored as text, and the builder reads it with id().
    out.set(DecisionNoFilter, QString::number(number));
    return out;
}

void registerReports()
{
    static bool done = false;
    // Later calls return here, so the print code can call this before each preview without adding
    // a report twice.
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
                       // The filters are turned back into the struct that phoneListQuery() takes;
                       // the order falls back to 0, the first of phoneOrderNames().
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
                       // An empty kind means the decision book, the same fallback the dialog uses.
                       const QString kind = f.text(OperationKindFilter).isEmpty() ? DecisionBook : f.text(OperationKindFilter);
                       // A decision is looked up by kind and number together, because ISLEM holds
                       // rows of several kinds and the number alone could match another one.
                       const reports::Dataset found =
                           run(ctx.conn, QStringLiteral("SELECT * FROM ISLEM WHERE ISLEMAD = :PISLEM AND SIRAKOD = :PSIRAKOD"),
                               {{QStringLiteral("PISLEM"), kind}, {QStringLiteral("PSIRAKOD"), f.id(DecisionNoFilter)}});
                       if (found.isEmpty())
                           return reports::BuildResult::nothing(NoDecisionMessage);
                       // The page prints the subject with its fallback to the shared column of
                       // older decisions; the decision text (KONU) prints as formatted text.
                       QStringList columns = found.columns();
                       // The new column comes last in the header, so each line must append its
                       // value last too.
                       columns << QStringLiteral("KONUBASLIGI");
                       QList<QVariantList> lines;
                       for (int r = 0; r < found.rowCount(); ++r) {
                           QVariantList line = found.rows().at(r);
                           const QVariant subject = found.value(r, found.columnIndex(SubjectColumn));
                           // Only a NULL subject falls back; an empty stored text stays empty.
                           line << (subject.isNull() ? found.value(r, found.columnIndex(MembersColumn)) : subject);
                           lines << line;
                       }
                       return fromTemplate(ctx, DecisionReport, QStringLiteral("karar"),
                                           reports::Dataset(columns, lines));
                   }});
}

}  // namespace tracking
