// Real embedded databases for tests: each test gets its own file in a temporary folder.
#pragma once

#include "db/connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace testing_support {

class TestDatabase {
public:
    // A copy of a database with the full schema (made once per test process), opened.
    static std::unique_ptr<TestDatabase> withSchema();
    // A brand-new database file with no tables, opened.
    static std::unique_ptr<TestDatabase> empty();

    db::Connection &conn() { return m_conn; }
    db::ConnectionParams params() const;
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }

private:
    TestDatabase();
    QTemporaryDir m_dir;
    QString m_path;
    db::Connection m_conn;
};

}  // namespace testing_support
