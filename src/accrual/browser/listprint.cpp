/*
 * Builds a printable list from a search select: load the template, fill in the school's part, run
 * the select in its order, and hand the rows over as the named dataset. A missing select, a
 * template that does not load or a fill that fails returns a failed result with its reason.
 */
#include "listprint.h"

#include "db/query.h"

namespace accrual::browser {

reports::BuildResult buildSearchList(const reports::BuildContext &ctx, const QString &templateName, const QString &dataset,
                                     const std::optional<ledger::StatementSelect> &select, const QString &error)
{
    if (!select)
        return reports::BuildResult::failed(error);
    QString why;
    auto report = reports::Report::load(templateName, ctx.dataFolder, &why);
    if (!report)
        return reports::BuildResult::failed(why);
    if (!report->fill(ctx.conn, {{QStringLiteral("OKUL"), reports::schoolCodeParameter(ctx.schoolCode)}}, &why))
        return reports::BuildResult::failed(why);
    // orderBy must name at least one column, as ORDER BY is written regardless.
    db::Query rows(ctx.conn, select->select + QStringLiteral(" ORDER BY ") + select->orderBy);
    rows.bindAll(select->params);
    rows.exec();
    report->setDataset(dataset, reports::Dataset::fromQuery(rows));
    return reports::BuildResult::ready(std::move(*report));
}

}  // namespace accrual::browser
