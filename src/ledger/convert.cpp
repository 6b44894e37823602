/*
 * Tests column names before they are joined into SQL text, since a name cannot be bound like a
 * value.
 */
#include "convert.h"

#include "db/dberror.h"

#include <QRegularExpression>

namespace ledger {

void requirePlainName(const QString &table, const QString &column)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    // EVRAKNO passes, while evrakno, 2AD and an empty name throw.
    if (!plainName.match(column).hasMatch())
        throw db::DbError(QStringLiteral("%1 tablosunda geçersiz alan adı: %2").arg(table, column));
}

}  // namespace ledger
