#include "rows.h"

#include "db/connection.h"
#include "db/query.h"

namespace students::family {

QList<QVariantMap> readRows(db::Connection &conn, const QString &sql, const QVariantMap &params)
{
    db::Query q(conn, sql);
    q.bindAll(params);
    q.exec();
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        // The first column of a name wins, as a dataset field of that name reads it.
        for (int i = 0; i < q.columnCount(); ++i)
            if (!row.contains(q.columnName(i)))
                row.insert(q.columnName(i), q.value(i));
        rows << row;
    }
    return rows;
}

QVariantMap studentRow(db::Connection &conn, qint64 studentId, const QString &schoolCode)
{
    const QList<QVariantMap> rows = readRows(conn, QStringLiteral("SELECT * FROM KART WHERE SIRA = :PKART"),
                                             {{QStringLiteral("PKART"), static_cast<double>(studentId)}});
    for (const QVariantMap &r : rows)
        if (r.value(QStringLiteral("KOOPID")).toString().trimmed() == schoolCode.trimmed())
            return r;
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

QVariant pictureToColumn(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QVariant();
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray pictureFromColumn(const QVariant &stored)
{
    if (stored.isNull())
        return {};
    const QByteArray raw = stored.typeId() == QMetaType::QByteArray ? stored.toByteArray() : stored.toString().toUtf8();
    if (raw.isEmpty())
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && !decoded.decoded.isEmpty())
        return decoded.decoded;
    return raw;
}

}  // namespace students::family
