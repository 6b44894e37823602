// One command's database work: commits whole, or rolls back whole when it is not committed.
#pragma once

#include "connection.h"

namespace db {

// The outermost unit commits the shared transaction; an inner unit only marks a savepoint, so
// a failure inside it undoes its own rows and leaves the outer unit to decide.
//
//   db::UnitOfWork work(conn);
//   ... inserts and updates ...
//   work.commit();   // without this, the destructor rolls every statement of the unit back
class UnitOfWork {
public:
    explicit UnitOfWork(Connection &connection) : m_conn(connection), m_depth(connection.beginUnit()) {}
    ~UnitOfWork()
    {
        if (m_done)
            return;
        try {
            m_conn.endUnit(m_depth, false);
        } catch (...) {
            // The statement that failed already reported its error; the server drops the rest.
        }
    }
    UnitOfWork(const UnitOfWork &) = delete;
    UnitOfWork &operator=(const UnitOfWork &) = delete;

    void commit()
    {
        m_done = true;
        m_conn.endUnit(m_depth, true);
    }

private:
    Connection &m_conn;
    int m_depth;
    bool m_done = false;
};

}  // namespace db
