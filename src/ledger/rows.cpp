#include "rows.h"

#include "db/query.h"

#include <algorithm>

namespace ledger {

Rows readRows(db::Query &q)
{
    // The columns once, in key order (a repeated name keeps its first column), so that every
    // row's map is filled from its end without searching: long statements read many rows.
    QList<QPair<QString, int>> columns;
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString name = q.columnName(i);
        if (std::none_of(columns.cbegin(), columns.cend(), [&](const auto &c) { return c.first == name; }))
            columns << qMakePair(name, i);
    }
    std::stable_sort(columns.begin(), columns.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    Rows rows;
    while (q.next()) {
        QVariantMap row;
        for (const auto &[name, i] : std::as_const(columns))
            row.insert(row.cend(), name, q.value(i));
        rows << row;
    }
    return rows;
}

Rows readRows(db::Connection &conn, const QString &sql, const QVariantMap &params)
{
    db::Query q(conn, sql);
    q.bindAll(params);
    q.exec();
    return readRows(q);
}

}  // namespace ledger
