// New ids by the "largest id plus one" rule, kept unique across workstations by a lock row per table.
#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

namespace db {

class Connection;

// Which rows the maximum is taken over.
struct IdScope {
    QString table;
    QString column;
    QString condition;   // SQL condition over the table's columns with named parameters, or empty
    QVariantMap params;  // values for the condition's parameters
    QString lockName;    // the lock row; the table's name unless two counters share a table
    // The column is text holding numbers ("9", "10"): the largest of the values that are whole
    // numbers counts, read as numbers; other texts in it are passed over.
    bool numberInText = false;

    static IdScope allRows(const QString &table, const QString &column = QStringLiteral("SIRA"));
    // KART.SIRA is counted per school.
    static IdScope studentOfSchool(const QString &schoolCode);
    // General income and expense rows (KARTID = 0) of BORC or ODEME.
    static IdScope generalRows(const QString &table);
    // Receipt numbers run over every ODEME row.
    static IdScope receiptNumber();
    // A running number kept as text in `column` of every row of `table`, with a lock of its own.
    static IdScope textNumber(const QString &table, const QString &column);
};

// Holds the lock row `name` of KAYITKILIDI until the transaction ends: whoever holds it is the one
// writer of what the name stands for (a table's ids, a work table rebuilt for a report). Another
// workstation asking for the same row waits, retrying, up to `timeoutMs`, then gets a DbError
// with `busyMessage`.
void holdLockRow(Connection &conn, const QString &name, int timeoutMs, const QString &busyMessage);

class IdAllocator {
public:
    explicit IdAllocator(Connection &conn) : m_conn(conn) {}

    // The next id of the scope: MAX + 1, or 1 when the scope has no rows. The table's lock row is
    // held until the transaction ends, so another workstation asking for the same table waits
    // (retrying its lock) until this one commits or rolls back, then sees the rows it wrote.
    qint64 next(const IdScope &scope);

    // MAX + 1 (or 1) as the table stands now, without taking the lock: the id a screen shows
    // for a row it has not saved yet.
    qint64 peek(const IdScope &scope);

    // Forget what was learnt for a table; call after writing its ids some other way in the
    // same transaction.
    void invalidate(const QString &table);

    // How long to keep retrying a lock held by another workstation.
    void setLockTimeoutMs(int ms) { m_timeoutMs = ms; }

private:
    void lock(const QString &name);

    struct Cached {
        quint64 epoch = 0;
        QString scopeKey;
        qint64 next = 0;
    };
    Connection &m_conn;
    QHash<QString, Cached> m_cache;        // by lock name
    QHash<QString, quint64> m_lockedEpoch;  // lock name -> epoch in which it was taken
    int m_timeoutMs = 15000;
};

}  // namespace db
