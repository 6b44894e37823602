// One attachment to a Firebird database (embedded file or server) with its one transaction.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace db {

struct ConnectionParams {
    // A local file path (embedded engine), or "host:/path" / "host/port:/path" on a server.
    QString database;
    // When set, the database path is taken as a path on this server machine.
    QString server;
    QString user = QStringLiteral("SYSDBA");
    QString password;

    // The string handed to the client library.
    QString attachString() const;
    // True when the attach string reaches a server rather than opening the file itself.
    bool isRemote() const;
};

class Query;
class IdAllocator;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Attaches; throws DbError with the server's message when the file or server cannot be reached.
    void open(const ConnectionParams &params);
    // Commits pending work, then detaches. Safe to call when closed. When the commit fails the
    // work is rolled back, the connection still closed, and the failure thrown.
    void close();
    // True while a unit of work is running (between its start and its commit or rollback).
    bool insideUnit() const { return m_unitDepth > 0; }
    bool isOpen() const;
    const ConnectionParams &params() const { return m_params; }

    // Creates a new, empty database file (default character set WIN1254, dialect 3) and leaves
    // this connection attached to it. Fails when the file exists.
    void create(const ConnectionParams &params);

    // The shared transaction: read committed, record versions, no wait. Started on first use.
    void commit();
    void rollback();
    bool inTransaction() const;
    // Changes each time a transaction starts, so callers can drop what they cached for the last one.
    quint64 transactionSerial() const { return m_serial; }

    // Runs one statement with named parameters; returns the rows it changed.
    qint64 execute(const QString &sql, const QVariantMap &params = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantMap &params = {});

    // The id rule's allocator for this connection (shared by every screen on it).
    IdAllocator &ids();

    // Unit-of-work nesting, used by UnitOfWork only.
    int beginUnit();
    void endUnit(int depth, bool success);

    // Handles for the statement layer (opaque outside db/).
    void *dbHandle();
    void *trHandle();  // starts the transaction when none is active

private:
    void startTransaction();
    void ensureIdLockTable();

    ConnectionParams m_params;
    unsigned int m_db = 0;
    unsigned int m_tr = 0;
    quint64 m_serial = 0;
    int m_unitDepth = 0;
    std::unique_ptr<IdAllocator> m_ids;
};

}  // namespace db
