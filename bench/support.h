// What the benchmarks share: a new database with the full schema, the first names they seed
// students with, the median of several runs, this process's memory, and a result line against
// its target.
#pragma once

#include "db/connection.h"
#include "db/schema.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// Creates the database file `file` on `conn`, with every table of the program.
inline void createDatabase(db::Connection &conn, const QString &file)
{
    db::ConnectionParams params;
    params.database = file;
    conn.create(params);
    db::schema::create(conn);
}

// First names in an order that puts the Turkish letters to the collation's test.
inline const QStringList &studentNames()
{
    static const QStringList names = {QStringLiteral("Çağla"), QStringLiteral("İlker"), QStringLiteral("Deniz"),
                                      QStringLiteral("Irmak"), QStringLiteral("Cem"),   QStringLiteral("Şule")};
    return names;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Resident memory of this process in MB.
inline double residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// One result line: what was measured, the value against its target, "ok" or "OVER".
inline void report(const char *what, double value, double target, const char *unit = "s", int decimals = 3)
{
    std::printf("%-58s %8.*f %s  (target <= %.2f %s) %s\n", what, decimals, value, unit, target, unit,
                value <= target ? "ok" : "OVER");
}

}  // namespace bench
