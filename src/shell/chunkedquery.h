// A select read a chunk at a time: counted first, rows read as they are asked for, sums of its
// columns read by the server. Grids over large tables (the accrual rows, the students) use it so
// that their first rows show without the rest being read.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace db {
class Connection;
}

namespace shell {

class ChunkedQuery {
public:
    // `select` is a whole SELECT without ORDER BY (named parameters); `orderBy` orders it so
    // that chunks follow one another (end it with a unique column where rows may tie). Empty
    // keeps the stored order, which needs no sort of every row before the first chunk.
    ChunkedQuery(db::Connection &conn, QString select, QString orderBy, QVariantMap params = {}, int chunkSize = 200);

    // Reads the order once as the list of a key column's values (a column of the select holding
    // one value per row) and then each chunk by its keys: the server sorts the order's columns
    // only, and only once, and scrolling never sorts again. For a large select whose order is
    // not an index's. `byKeys`, when given, reads a chunk: a select of the same columns whose
    // "%1" the chunk's keys fill as a list of bound values (so its author can steer the plan to
    // the key's index); otherwise the select itself is narrowed to the keys. Call before open().
    void setKeyColumn(const QString &column, const QString &byKeys = {})
    {
        m_keyColumn = column;
        m_byKeys = byKeys;
    }
    // With a key column, the first chunk without sorting every row: `leadValues` lists the
    // order's first column in that order at little cost (an index's order), `bounded` is the
    // select narrowed to the rows whose first column is null or at most :LEADBOUND. Those rows
    // come first in the order, so only they are sorted; the keys are read once a later chunk is
    // asked for. Call before open().
    void setLead(const QString &leadValues, const QString &bounded)
    {
        m_leadValues = leadValues;
        m_bounded = bounded;
    }

    // Counts the rows and forgets the ones read before. Throws db::DbError.
    void open();
    int rowCount() const { return m_count; }
    const QStringList &columns() const { return m_columns; }
    int columnIndex(const QString &name) const { return static_cast<int>(m_columns.indexOf(name)); }

    // One row's values in column order; empty past the end or when it cannot be read.
    QVariantList rowValues(int index) const;
    QVariant value(int index, int column) const;
    QVariantMap row(int index) const;

    // Sums of the named columns over every row (null sums as 0). Throws db::DbError.
    QVariantMap sums(const QStringList &columns) const;

    int loadedRows() const;
    // True while the order's keys are still unread (the first chunk came by the lead).
    bool keysPending() const { return m_keysPending; }
    int chunkSize() const { return m_chunkSize; }
    // The error of the last read that failed, or empty.
    QString lastError() const { return m_lastError; }

private:
    const QList<QVariantList> *chunk(int number) const;
    QList<QVariantList> chunkByKeys(int number) const;
    int countRows() const;
    void readKeys() const;
    bool firstChunkByLead();

    db::Connection &m_conn;
    QString m_select;
    QString m_orderBy;
    QVariantMap m_params;
    int m_chunkSize;
    int m_count = 0;
    QStringList m_columns;
    QString m_keyColumn;
    QString m_byKeys;
    QString m_leadValues;
    QString m_bounded;
    mutable QVariantList m_keys;  // in the order, when read by key
    mutable bool m_keysPending = false;
    mutable QHash<int, QList<QVariantList>> m_chunks;
    mutable QString m_lastError;
};

}  // namespace shell
