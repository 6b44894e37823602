#include "chunkedquery.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"

#include <QRegularExpression>

#include <iterator>

namespace shell {

namespace {

// Chunks kept in memory at most; scrolling further drops the ones furthest away.
constexpr int MaxChunks = 16;
// A select of more chunks than this has its first chunk read by the lead, when it has one.
constexpr int LeadWorthFrom = 4;

}  // namespace

ChunkedQuery::ChunkedQuery(db::Connection &conn, QString select, QString orderBy, QVariantMap params, int chunkSize)
    : m_conn(conn), m_select(std::move(select)), m_orderBy(std::move(orderBy)), m_params(std::move(params)),
      m_chunkSize(std::max(chunkSize, 1))
{
}

void ChunkedQuery::open()
{
    m_chunks.clear();
    m_lastError.clear();
    db::Query names(m_conn, QStringLiteral("SELECT FIRST 0 * FROM (") + m_select + QLatin1Char(')'));
    m_columns.clear();
    for (int i = 0; i < names.columnCount(); ++i)
        m_columns << names.columnName(i);
    m_keys.clear();
    m_keysPending = false;
    if (m_keyColumn.isEmpty()) {
        m_count = countRows();
        return;
    }
    if (!m_leadValues.isEmpty() && !m_orderBy.isEmpty()) {
        // Counting without the sort costs a fraction of it; a small select is simply sorted.
        m_count = countRows();
        if (m_count > LeadWorthFrom * m_chunkSize && firstChunkByLead()) {
            m_keysPending = true;
            return;
        }
    }
    readKeys();
    m_count = static_cast<int>(m_keys.size());
}

int ChunkedQuery::countRows() const
{
    db::Query q(m_conn, QStringLiteral("SELECT COUNT(*) FROM (") + m_select + QLatin1Char(')'));
    q.bindAll(m_params);
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

void ChunkedQuery::readKeys() const
{
    // The derived table keeps its order; its unused columns stay out of the sort.
    QString sql = QStringLiteral("SELECT X.\"%1\" FROM (").arg(m_keyColumn) + m_select;
    if (!m_orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_orderBy;
    db::Query keys(m_conn, sql + QStringLiteral(") X"));
    keys.bindAll(m_params);
    keys.exec();
    QVariantList read;
    while (keys.next())
        read << keys.value(0);
    m_keys = std::move(read);
    m_keysPending = false;
}

bool ChunkedQuery::firstChunkByLead()
{
    // The first lead values in one read, then a bound a few of them in; each try sorts only the
    // rows up to its bound, and a bound that holds too few rows (a narrow filter) moves further on.
    constexpr int Steps[] = {4, 32, 256};
    db::Query lead(m_conn, m_leadValues + QStringLiteral(" ROWS 1 TO %1").arg(Steps[std::size(Steps) - 1]));
    lead.bindAll(m_params);
    lead.exec();
    QVariantList values;
    while (lead.next())
        values << lead.value(0);
    for (const int step : Steps) {
        if (step > values.size())
            return false;
        QVariantMap params = m_params;
        params.insert(QStringLiteral("LEADBOUND"), values[step - 1]);
        db::Query q(m_conn, m_bounded + QStringLiteral(" ORDER BY ") + m_orderBy + QStringLiteral(" ROWS 1 TO %1").arg(m_chunkSize));
        q.bindAll(params);
        q.exec();
        QList<QVariantList> rows;
        rows.reserve(m_chunkSize);
        while (q.next())
            rows << q.row();
        if (rows.size() == m_chunkSize) {
            m_chunks.insert(0, std::move(rows));
            return true;
        }
    }
    return false;
}

const QList<QVariantList> *ChunkedQuery::chunk(int number) const
{
    auto it = m_chunks.find(number);
    if (it != m_chunks.end())
        return &it.value();
    if (m_chunks.size() >= MaxChunks) {
        int furthest = -1;
        for (auto c = m_chunks.cbegin(); c != m_chunks.cend(); ++c)
            if (furthest < 0 || std::abs(c.key() - number) > std::abs(furthest - number))
                furthest = c.key();
        m_chunks.remove(furthest);
    }
    try {
        if (!m_keyColumn.isEmpty()) {
            if (m_keysPending)
                readKeys();
            it = m_chunks.insert(number, chunkByKeys(number));
            return &it.value();
        }
        const int from = number * m_chunkSize + 1;
        QString sql = m_select;
        if (!m_orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + m_orderBy;
        sql += QStringLiteral(" ROWS %1 TO %2").arg(from).arg(from + m_chunkSize - 1);
        db::Query q(m_conn, sql);
        q.bindAll(m_params);
        q.exec();
        QList<QVariantList> rows;
        rows.reserve(m_chunkSize);
        while (q.next())
            rows << q.row();
        it = m_chunks.insert(number, rows);
        return &it.value();
    } catch (const db::DbError &e) {
        // A grid asks while it paints: the row shows empty and the screen reports the error.
        m_lastError = e.message();
        return nullptr;
    }
}

QList<QVariantList> ChunkedQuery::chunkByKeys(int number) const
{
    const int from = number * m_chunkSize;
    const int to = std::min<int>(from + m_chunkSize, static_cast<int>(m_keys.size()));
    QStringList marks;
    QVariantMap params = m_params;
    for (int i = from; i < to; ++i) {
        const QString name = QStringLiteral("CHUNKKEY%1").arg(i - from);
        marks << QLatin1Char(':') + name;
        params.insert(name, m_keys[i]);
    }
    QList<QVariantList> rows;
    if (marks.isEmpty())
        return rows;
    const QString list = marks.join(QStringLiteral(", "));
    db::Query q(m_conn, m_byKeys.isEmpty() ? QStringLiteral("SELECT * FROM (") + m_select +
                                                 QStringLiteral(") X WHERE X.\"%1\" IN (%2)").arg(m_keyColumn, list)
                                           : m_byKeys.arg(list));
    q.bindAll(params);
    q.exec();
    const int keyAt = static_cast<int>(m_columns.indexOf(m_keyColumn));
    QHash<QString, QVariantList> byKey;
    while (q.next()) {
        QVariantList row = q.row();
        const QString key = row.value(keyAt).toString();
        // Twins sharing a key show the first of them at each of their places.
        if (!byKey.contains(key))
            byKey.insert(key, std::move(row));
    }
    rows.reserve(to - from);
    // A row deleted since the keys were read shows empty at its place.
    for (int i = from; i < to; ++i)
        rows << byKey.value(m_keys[i].toString());
    return rows;
}

QVariantList ChunkedQuery::rowValues(int index) const
{
    if (index < 0 || index >= m_count)
        return {};
    const QList<QVariantList> *rows = chunk(index / m_chunkSize);
    const int at = index % m_chunkSize;
    return rows && at < rows->size() ? rows->at(at) : QVariantList();
}

QVariant ChunkedQuery::value(int index, int column) const
{
    if (index < 0 || index >= m_count || column < 0)
        return {};
    const QList<QVariantList> *rows = chunk(index / m_chunkSize);
    const int at = index % m_chunkSize;
    if (!rows || at >= rows->size() || column >= rows->at(at).size())
        return {};
    return rows->at(at).at(column);
}

QVariantMap ChunkedQuery::row(int index) const
{
    const QVariantList values = rowValues(index);
    QVariantMap r;
    for (int i = 0; i < values.size() && i < m_columns.size(); ++i)
        r.insert(m_columns[i], values[i]);
    return r;
}

QVariantMap ChunkedQuery::sums(const QStringList &columns) const
{
    static const QRegularExpression ident(QStringLiteral("^[A-Z_][A-Z0-9_$]*$"));
    QStringList parts;
    for (const QString &c : columns) {
        if (!ident.match(c).hasMatch())
            throw db::DbError(QStringLiteral("Geçersiz alan adı: %1").arg(c));
        parts << QStringLiteral("SUM(\"%1\")").arg(c);
    }
    QVariantMap out;
    if (parts.isEmpty())
        return out;
    db::Query q(m_conn, QStringLiteral("SELECT ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + m_select + QLatin1Char(')'));
    q.bindAll(m_params);
    q.exec();
    const bool got = q.next();
    for (int i = 0; i < columns.size(); ++i)
        out.insert(columns[i], got && !q.value(i).isNull() ? q.value(i).toDouble() : 0.0);
    return out;
}

int ChunkedQuery::loadedRows() const
{
    int n = 0;
    for (const QList<QVariantList> &c : std::as_const(m_chunks))
        n += static_cast<int>(c.size());
    return n;
}

}  // namespace shell
