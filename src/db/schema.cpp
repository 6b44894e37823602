/*
 * Builds the database from an SQL script stored in the program, and reads the layout of an
 * existing one from Firebird's RDB$ system tables. statements() cuts the script up and create()
 * runs the pieces in file order; the remaining functions are independent queries that change
 * nothing. Table names are compared exactly as the catalogue stores them, which is upper case
 * unless they were created in quotes.
 */
#include "schema.h"

#include "connection.h"
#include "dberror.h"
#include "query.h"

#include <QFile>
#include <QRegularExpression>

// Q_INIT_RESOURCE does not work inside a namespace, so this wrapper stands outside db::schema.
static void initSchemaResource() { Q_INIT_RESOURCE(db_schema); }

namespace db::schema {

// Splits by lines: a statement ends where a line ends in ";". This sets rules for the script.
// Every statement, the last one included, needs its ";" at the end of a line with no comment after
// it, and a body with inner lines ending in ";" would be cut apart.
QStringList statements()
{
    initSchemaResource();
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Program içindeki veritabanı şeması okunamadı."));
    const QString text = QString::fromUtf8(file.readAll());
    QStringList out;
    QString current;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // Comment lines are dropped even in the middle of a statement; blank lines only between
        // statements.
        if (trimmed.startsWith(QLatin1String("--")) || (trimmed.isEmpty() && current.isEmpty()))
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            // Trimming first makes ";" the last character, so that chop(1) removes just that. The
            // server takes a statement without it.
            current = current.trimmed();
            current.chop(1);
            out << current;
            current.clear();
        }
    }
    return out;
}

// Stops at the first statement that fails, with a DbError; those before it are already committed
// and stay in the database.
void create(Connection &conn)
{
    for (const QString &sql : statements()) {
        Query q(conn, sql, ParamStyle::Raw);
        q.exec();
        // A table must be committed before an index can be built on it.
        conn.commit();
    }
}

// Counts views as well, since RDB$RELATIONS lists both. The name must be in its stored letter
// case.
bool tableExists(Connection &conn, const QString &table)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"),
                       {{QStringLiteral("T"), table}})
               .toInt()
           > 0;
}

// A missing system flag counts as 0, a user's table. Views are left out by their RDB$VIEW_BLR,
// which a table does not have.
QStringList userTables(Connection &conn)
{
    Query q(conn, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                 "ORDER BY RDB$RELATION_NAME"));
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Lists the columns in table order; an unknown table gives an empty list. The type comes from the
// domain behind each column in RDB$FIELDS. Character set and collation need LEFT JOIN, or numeric
// and date columns would vanish. A column's own collation and null flag come before those of its
// domain.
QList<ColumnInfo> columns(Connection &conn, const QString &table)
{
    Query q(conn, QStringLiteral(
                      "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, "
                      "F.RDB$FIELD_SUB_TYPE, TRIM(CS.RDB$CHARACTER_SET_NAME), TRIM(CO.RDB$COLLATION_NAME), "
                      "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), F.RDB$FIELD_SCALE "
                      "FROM RDB$RELATION_FIELDS RF "
                      "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                      "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
                      "LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
                      "  AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0) "
                      "WHERE RF.RDB$RELATION_NAME = :T ORDER BY RF.RDB$FIELD_POSITION"));
    q.bind(QStringLiteral("T"), table);
    q.exec();
    QList<ColumnInfo> out;
    while (q.next()) {
        ColumnInfo c;
        c.name = q.value(0).toString();
        const int type = q.value(1).toInt();
        const int scale = q.value(7).toInt();
        // Codes of RDB$FIELD_TYPE. NUMERIC and DECIMAL are stored as integers with a negative
        // scale, so code 8 is INTEGER with scale 0 and NUMERIC with scale -2. An unlisted code
        // keeps its number, as in "TYPE26".
        switch (type) {
        case 7: c.type = scale < 0 ? QStringLiteral("NUMERIC") : QStringLiteral("SMALLINT"); break;
        case 8: c.type = scale < 0 ? QStringLiteral("NUMERIC") : QStringLiteral("INTEGER"); break;
        case 16: c.type = scale < 0 ? QStringLiteral("NUMERIC") : QStringLiteral("BIGINT"); break;
        case 10: c.type = QStringLiteral("FLOAT"); break;
        case 27: c.type = QStringLiteral("DOUBLE"); break;
        case 12: c.type = QStringLiteral("DATE"); break;
        case 13: c.type = QStringLiteral("TIME"); break;
        case 35: c.type = QStringLiteral("TIMESTAMP"); break;
        case 14: c.type = QStringLiteral("CHAR"); break;
        case 37: c.type = QStringLiteral("VARCHAR"); break;
        case 261: c.type = QStringLiteral("BLOB"); break;
        case 23: c.type = QStringLiteral("BOOLEAN"); break;
        default: c.type = QStringLiteral("TYPE%1").arg(type); break;
        }
        // In characters, not bytes; 0 where the catalogue has no character length.
        c.length = q.value(2).toInt();
        c.blobSubType = q.value(3).toInt();
        const bool isText = c.type == QLatin1String("VARCHAR") || c.type == QLatin1String("CHAR")
                            || (c.type == QLatin1String("BLOB") && c.blobSubType == 1);
        if (isText) {
            c.charset = q.value(4).toString();
            c.collation = q.value(5).toString();
        }
        c.notNull = q.value(6).toInt() != 0;
        out << c;
    }
    return out;
}

// The query gives one row per index column, and the loop gathers them into one entry per index. An
// index without rows in RDB$INDEX_SEGMENTS does not appear.
QList<IndexInfo> indexes(Connection &conn, const QString &table)
{
    Query q(conn, QStringLiteral(
                      "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME), COALESCE(I.RDB$UNIQUE_FLAG, 0) "
                      "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                      "WHERE I.RDB$RELATION_NAME = :T ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    q.bind(QStringLiteral("T"), table);
    q.exec();
    QList<IndexInfo> out;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // Comparing with the last entry is enough only because the rows are sorted by index name.
        // An index over A and B opens an entry at A and adds B to it.
        if (out.isEmpty() || out.last().name != name)
            out.append(IndexInfo{name, {}, q.value(2).toInt() != 0});
        out.last().columns << q.value(1).toString();
    }
    return out;
}

}  // namespace db::schema
