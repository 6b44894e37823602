/*
 * Joins a parsed template with the rows its texts will read. load takes the template from
 * loadTemplate, fill runs the datasets' SQL and stores each result through setDataset, and setText
 * rewrites objects inside the report's own template. Rows are stored and looked up by upper-cased
 * name.
 */
#include "report.h"

#include "templateparser.h"

#include "db/query.h"

namespace reports {

Report::Report(ReportTemplate t) : m_template(std::move(t)), m_printTime(QDateTime::currentDateTime()) {}

std::optional<Report> Report::load(const QString &name, const QString &dataFolder, QString *error)
{
    auto t = loadTemplate(name, dataFolder, error);
    if (!t)
        return std::nullopt;
    return Report(std::move(*t));
}

void Report::setDataset(const QString &name, Dataset rows) { m_datasets.insert(name.toUpper(), std::move(rows)); }

const Dataset *Report::dataset(const QString &name) const
{
    const auto it = m_datasets.constFind(name.toUpper());
    return it == m_datasets.cend() ? nullptr : &it.value();
}

bool Report::fill(db::Connection &conn, const QVariantMap &parameters, QString *error)
{
    QVariantMap byName;
    QStringList names;
    QVariantList values;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        byName.insert(it.key().toUpper(), it.value());
        names << it.key().toUpper();
        values << it.value();
    }
    for (const DatasetDefinition &d : std::as_const(m_template.datasets)) {
        if (d.sql.isEmpty())
            continue;
        db::Query q(conn, d.sql);
        for (const QString &p : q.parameterNames()) {
            // Returning here keeps the datasets already fetched by earlier turns of the loop, and
            // the param dataset is not set.
            if (!byName.contains(p)) {
                if (error)
                    *error = QStringLiteral("Rapor parametresi verilmedi: %1 (%2)").arg(p, d.name);
                return false;
            }
            q.bind(p, byName.value(p));
        }
        q.exec();
        setDataset(d.name, Dataset::fromQuery(q));
    }
    // One row with a column per parameter. It is stored last, so it replaces a template dataset
    // that is also called param.
    setDataset(QStringLiteral("param"), Dataset(names, {values}));
    return true;
}

bool Report::setText(const QString &objectName, const QString &text)
{
    const QList<ReportObject *> objects = m_template.objectsNamed(objectName);
    for (ReportObject *o : objects) {
        // A new segment is a Literal, so brackets in the caller's text are not parsed as
        // expressions.
        TextSegment s;
        s.text = text;
        o->segments = {s};
    }
    return !objects.isEmpty();
}

}  // namespace reports
