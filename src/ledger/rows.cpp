#include "rows.h"

#include "db/query.h"

namespace ledger {

Rows readRows(db::Query &q)
{
    Rows rows;
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < q.columnCount(); ++i)
            if (!row.contains(q.columnName(i)))
                row.insert(q.columnName(i), q.value(i));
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
