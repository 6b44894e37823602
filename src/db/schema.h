// The complete schema of a school database, and reading a table's columns back from the catalogue.
#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

struct ColumnInfo {
    QString name;
    QString type;        // "VARCHAR", "INTEGER", "DOUBLE", "FLOAT", "DATE", "TIME", "BLOB", ...
    int length = 0;      // characters, for VARCHAR / CHAR
    int blobSubType = 0; // 0 binary, 1 text
    QString charset;     // text columns and text blobs
    QString collation;   // text columns
    bool notNull = false;
};

struct IndexInfo {
    QString name;
    QStringList columns;
    bool unique = false;
};

namespace schema {

// Runs every CREATE statement of the built-in schema, committing after each table.
void create(Connection &conn);
// The statements of the built-in schema, in order.
QStringList statements();

bool tableExists(Connection &conn, const QString &table);
QList<ColumnInfo> columns(Connection &conn, const QString &table);
QList<IndexInfo> indexes(Connection &conn, const QString &table);
QStringList userTables(Connection &conn);

}  // namespace schema
}  // namespace db
