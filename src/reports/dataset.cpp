/*
 * Stores a report's rows as value lists that line up with one list of column names. Rows come from
 * a query, from maps or one by one, and readers turn a name into an index with columnIndex() and
 * then call value(). The position in a row is the only link between a value and its column, so
 * whatever adds one must add the other.
 */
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

Dataset Dataset::fromRows(const QList<QVariantMap> &rows, QStringList columns)
{
    // A QVariantMap sorts its keys, so columns taken from the first row are in key order, not in
    // the order of the select.
    if (columns.isEmpty() && !rows.isEmpty())
        columns = rows.first().keys();
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const QVariantMap &r : rows) {
        QVariantList line;
        line.reserve(columns.size());
        // Rows of one query share their keys: walk the map in key order instead of searching it.
        bool same = r.size() == columns.size();
        auto it = r.cbegin();
        // The size test before the loop keeps the iterator from running past the end of the map.
        for (qsizetype i = 0; same && i < columns.size(); ++i, ++it)
            same = it.key() == columns[i];
        // A row {A, B} is walked directly for the columns A, B; for B, A it is looked up by name,
        // and a missing key gives an empty value.
        if (same)
            for (auto v = r.cbegin(); v != r.cend(); ++v)
                line << v.value();
        else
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

// Takes the -1 of columnIndex() and rows shorter than the column list, and answers both with an
// empty value.
QVariant Dataset::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    const QVariantList &r = m_rows[row];
    return column < r.size() ? r[column] : QVariant();
}

void Dataset::addColumn(const QString &name, const std::function<QVariant(const Dataset &, int row)> &valueOf)
{
    // All values are worked out before anything is appended, so `valueOf` sees each row without
    // the new column.
    QVariantList values;
    values.reserve(m_rows.size());
    for (int r = 0; r < rowCount(); ++r)
        values << valueOf(*this, r);
    m_columns << name;
    // The value goes to the end of the row, so each row must already be as wide as the old column
    // list.
    for (int r = 0; r < rowCount(); ++r)
        m_rows[r] << values[r];
}

}  // namespace reports
