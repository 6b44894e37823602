#include "dataset.h"

#include "db/query.h"

namespace reports {

Dataset::Dataset(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

Dataset Dataset::fromQuery(db::Query &query)
{
    QStringList columns;
    for (int i = 0; i < query.columnCount(); ++i)
        columns << query.columnName(i);
    return Dataset(columns, query.fetchAll());
}

Dataset Dataset::fromMaps(const QList<QVariantMap> &rows, QStringList columns)
{
    if (columns.isEmpty() && !rows.isEmpty())
        columns = rows.first().keys();
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const QVariantMap &r : rows) {
        QVariantList line;
        line.reserve(columns.size());
        for (const QString &c : std::as_const(columns))
            line << r.value(c);
        values << line;
    }
    return Dataset(std::move(columns), std::move(values));
}

int Dataset::columnIndex(const QString &name) const
{
    const int exact = int(m_columns.indexOf(name));
    if (exact >= 0)
        return exact;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Dataset::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    const QVariantList &r = m_rows[row];
    return column < r.size() ? r[column] : QVariant();
}

}  // namespace reports
