// 10,000 BORC inserts through the id rule against the same rows with plain prepared statements,
// each set in one unit of work on a fresh embedded database; prints both times and the ratio.
#include "db/connection.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Rows = 10000;

double insertRows(const QString &path, bool throughIdRule)
{
    db::ConnectionParams p;
    p.database = path;
    db::Connection conn;
    conn.create(p);
    db::schema::create(conn);
    // Rows already there, so the rule's maximum has a table to read.
    {
        db::UnitOfWork work(conn);
        db::Query seed(conn, QStringLiteral("INSERT INTO BORC (SIRA, KARTID, TUTAR) VALUES (:S, 1, 5)"));
        for (int i = 1; i <= 5000; ++i) {
            seed.bind(QStringLiteral("S"), i);
            seed.exec();
        }
        work.commit();
    }

    QElapsedTimer timer;
    timer.start();
    db::UnitOfWork work(conn);
    db::Query ins(conn, QStringLiteral("INSERT INTO BORC (SIRA, KARTID, TUTAR, ACIKLAMA, VADETAR) "
                                       "VALUES (:S, :K, :T, :A, :V)"));
    const QDate due(2026, 9, 1);
    for (int i = 0; i < Rows; ++i) {
        const qint64 id = throughIdRule ? conn.ids().next(db::IdScope::allRows(QStringLiteral("BORC"))) : 5001 + i;
        ins.bind(QStringLiteral("S"), id)
            .bind(QStringLiteral("K"), 1 + i % 300)
            .bind(QStringLiteral("T"), 125.5)
            .bind(QStringLiteral("A"), QStringLiteral("Aidat"))
            .bind(QStringLiteral("V"), due.addDays(i % 30));
        ins.exec();
    }
    work.commit();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (conn.scalar(QStringLiteral("SELECT COUNT(DISTINCT SIRA) FROM BORC")).toInt() != 5000 + Rows)
        std::fprintf(stderr, "ids are not unique\n");
    return seconds;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Alternate and keep the best of three, so a passing disturbance does not decide the ratio.
    double plain = 1e9, rule = 1e9;
    for (int round = 0; round < 3; ++round) {
        plain = std::min(plain, insertRows(dir.filePath(QStringLiteral("plain%1.fdb").arg(round)), false));
        rule = std::min(rule, insertRows(dir.filePath(QStringLiteral("rule%1.fdb").arg(round)), true));
    }
    std::printf("plain prepared inserts: %d rows in %.3f s\n", Rows, plain);
    std::printf("through the id rule:    %d rows in %.3f s\n", Rows, rule);
    std::printf("ratio (id rule / plain): %.3f (target <= 1.3)\n", rule / plain);
    return 0;
}
