// Between column values and the typed rows' fields; a NULL column stays an empty optional.
#pragma once

#include "rows.h"

#include <QVariant>
#include <QtMath>

namespace db {
class Connection;
}

namespace ledger {

inline Text textOf(const QVariant &v) { return v.isNull() ? Text() : Text(v.toString()); }
inline Amount amountOf(const QVariant &v) { return v.isNull() ? Amount() : Amount(v.toDouble()); }
inline std::optional<qint64> wholeOf(const QVariant &v)
{
    return v.isNull() ? std::optional<qint64>() : std::optional<qint64>(qRound64(v.toDouble()));
}
// Ids are kept in FLOAT or DOUBLE columns in older files; an empty id reads as 0.
inline qint64 idOf(const QVariant &v) { return v.isNull() ? 0 : qRound64(v.toDouble()); }

inline QVariant valueOf(const Text &t) { return t ? QVariant(*t) : QVariant(); }
inline QVariant valueOf(const Amount &a) { return a ? QVariant(*a) : QVariant(); }
inline QVariant valueOf(const std::optional<int> &i) { return i ? QVariant(*i) : QVariant(); }
inline QVariant valueOf(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

// Column names put into a statement's text are this program's own; anything but a plain upper-case
// name is refused (db::DbError) before it reaches the server.
void requirePlainName(const QString &table, const QString &column);

// Inserts one row of `table` (a name of this folder's own) with these columns, every value bound.
void insertRow(db::Connection &conn, const QString &table, const QVariantMap &columns);

}  // namespace ledger
