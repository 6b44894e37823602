// Builds the schema template every test database is copied from, once per build rather than
// once per test process: creating the full schema costs seconds, copying the file milliseconds.
#include "db/connection.h"
#include "db/dberror.h"
#include "db/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <template.fdb>\n", argv[0]);
        return 2;
    }
    const QString target = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    // Written beside the target and renamed at the end, so a failed or stopped build never leaves
    // a half-built template for the tests to copy.
    const QString part = target + QStringLiteral(".part");
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(part);
    try {
        db::Connection c;
        db::ConnectionParams p;
        p.database = part;
        p.password = QStringLiteral("unused-by-embedded");
        c.create(p);
        db::schema::create(c);
        c.close();
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "schema template: %s\n", qPrintable(e.message()));
        QFile::remove(part);
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        std::fprintf(stderr, "schema template: cannot rename %s\n", qPrintable(part));
        return 1;
    }
    return 0;
}
