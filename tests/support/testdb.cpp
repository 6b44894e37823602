#include "testdb.h"

#include "db/schema.h"

#include <QFile>
#include <mutex>
#include <stdexcept>

namespace testing_support {

namespace {

db::ConnectionParams localParams(const QString &path)
{
    db::ConnectionParams p;
    p.database = path;
    p.password = QStringLiteral("unused-by-embedded");
    return p;
}

// Tests get byte copies of a closed file with the full schema: the one the build made, or, for a
// binary run outside the build tree, one built once per process.
QString schemaTemplate()
{
#ifdef VELMORA_SCHEMA_TEMPLATE
    if (QFile::exists(QStringLiteral(VELMORA_SCHEMA_TEMPLATE)))
        return QStringLiteral(VELMORA_SCHEMA_TEMPLATE);
#endif
    static QTemporaryDir dir;
    static QString path;
    static std::once_flag once;
    std::call_once(once, [] {
        path = dir.filePath(QStringLiteral("template.fdb"));
        db::Connection c;
        c.create(localParams(path));
        db::schema::create(c);
        c.close();
    });
    return path;
}

}  // namespace

TestDatabase::TestDatabase() { m_path = m_dir.filePath(QStringLiteral("test.fdb")); }

db::ConnectionParams TestDatabase::params() const { return localParams(m_path); }

std::unique_ptr<TestDatabase> TestDatabase::withSchema()
{
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    if (!QFile::copy(schemaTemplate(), t->m_path))
        throw std::runtime_error("cannot copy the schema template to " + t->m_path.toStdString());
    QFile::setPermissions(t->m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    t->m_conn.open(t->params());
    return t;
}

std::unique_ptr<TestDatabase> TestDatabase::empty()
{
    std::unique_ptr<TestDatabase> t(new TestDatabase);
    t->m_conn.create(t->params());
    return t;
}

}  // namespace testing_support
