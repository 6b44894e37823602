// A prepared statement with named parameters (":NAME") on a Connection's shared transaction.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace db {

class Connection;

// How a statement's text is handed to the server.
enum class ParamStyle {
    Named,  // ":NAME" outside quotes and comments becomes a bound parameter
    Raw,    // the text goes to the server as written (the SQL console, procedural blocks)
};

class Query {
public:
    explicit Query(Connection &connection);
    Query(Connection &connection, const QString &sql, ParamStyle style = ParamStyle::Named);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    void prepare(const QString &sql, ParamStyle style = ParamStyle::Named);
    // Parameter names of the prepared text, upper-cased, in the order of their first use.
    QStringList parameterNames() const;

    // Name with or without the leading colon, any letter case. Values keep their type:
    // QString, int/qint64, double, QDate, QTime, QDateTime, QByteArray (BLOB), null QVariant.
    Query &bind(const QString &name, const QVariant &value);
    Query &bindAll(const QVariantMap &values);

    // Executes with the bound values; a select opens its cursor for next().
    void exec();
    bool next();
    // Reads every remaining row.
    QList<QVariantList> fetchAll();

    bool isSelect() const;
    int columnCount() const;
    // Alias of the output column, as the server reports it (upper case unless quoted).
    QString columnName(int i) const;
    int columnIndex(const QString &name) const;  // -1 when absent
    QVariant value(int i) const;
    QVariant value(const QString &name) const;
    QVariantList row() const;
    qint64 rowsAffected() const { return m_rowsAffected; }
    // The access plan the server chose for the prepared statement ("PLAN JOIN (K NATURAL, ...)"),
    // for benchmarks and diagnostics; empty when the server gives none. Throws DbError.
    QString plan() const;
    QString sql() const { return m_sql; }

private:
    struct Impl;
    void closeCursor();
    void readRow();
    void describeOutput();
    void fillInput();

    Connection &m_conn;
    std::unique_ptr<Impl> d;
    QString m_sql;
    QStringList m_names;          // per position: parameter name
    QVariantMap m_values;         // by upper-case name
    QVariantList m_row;
    qint64 m_rowsAffected = 0;
    bool m_cursorOpen = false;
};

// Diagnostics for benchmarks: when set, called with the text and the plan of every select as it
// is prepared, so a run can list the plans the server chose. One observer for the process.
using PlanObserver = std::function<void(const QString &sql, const QString &plan)>;
void setPlanObserver(PlanObserver observer);
PlanObserver &planObserver();

// Splits ":NAME" parameters out of a statement; exposed for tests.
struct ParsedStatement {
    QString text;        // with "?" in place of each parameter
    QStringList names;   // per "?", the upper-cased name
};
ParsedStatement parseNamedParameters(const QString &sql);

}  // namespace db
