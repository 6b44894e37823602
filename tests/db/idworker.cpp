// One "workstation" of the two-workstation test: inserts rows into BORC through the id rule.
//   idworker insert DATABASE PASSWORD WORKER COUNT   each row its own unit of work
//   idworker check  DATABASE PASSWORD TOTAL          exit 0 when TOTAL rows with TOTAL distinct ids
#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/unitofwork.h"

#include <QCoreApplication>
#include <QTextStream>

// Opens one connection from the command line, then either inserts rows or checks the finished
// table, so several copies of the process can compete for ids in one database. Insert mode tags
// each row with the worker name and loop index, and check mode counts those tags apart from the
// ids. The exit code carries the result: 0 for success, 1 for a database error or a failed check,
// 2 for wrong arguments.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QTextStream err(stderr);
    QTextStream out(stdout);
    if (a.size() < 5) {
        err << "usage: idworker insert|check DATABASE PASSWORD ...\n";
        return 2;
    }
    db::ConnectionParams p;
    p.database = a[2];
    p.password = a[3];
    try {
        db::Connection conn;
        conn.open(p);
        if (a[1] == QLatin1String("insert") && a.size() == 6) {
            const QString worker = a[4];
            const int count = a[5].toInt();
            for (int i = 0; i < count; ++i) {
                // The id allocator holds its lock until the transaction ends, so committing after
                // each row lets another worker in between two inserts.
                db::UnitOfWork work(conn);
                const qint64 id = conn.ids().next(db::IdScope::allRows(QStringLiteral("BORC")));
                conn.execute(QStringLiteral("INSERT INTO BORC (SIRA, KARTID, ACIKLAMA, TUTAR) VALUES (:S, 1, :A, 1)"),
                             {{QStringLiteral("S"), id}, {QStringLiteral("A"), QStringLiteral("%1-%2").arg(worker).arg(i)}});
                work.commit();
            }
            return 0;
        }
        if (a[1] == QLatin1String("check") && a.size() == 5) {
            const int total = a[4].toInt();
            const int rows = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM BORC")).toInt();
            const int distinctIds = conn.scalar(QStringLiteral("SELECT COUNT(DISTINCT SIRA) FROM BORC")).toInt();
            const int distinctRows = conn.scalar(QStringLiteral("SELECT COUNT(DISTINCT ACIKLAMA) FROM BORC")).toInt();
            const int maxId = conn.scalar(QStringLiteral("SELECT MAX(SIRA) FROM BORC")).toInt();
            out << "rows " << rows << ", distinct ids " << distinctIds << ", distinct rows " << distinctRows
                << ", largest id " << maxId << "\n";
            // With distinct ids counted from 1, a largest id equal to the total means no gaps: for
            // 200 rows, one skipped number would make the largest 201.
            return rows == total && distinctIds == total && distinctRows == total && maxId == total ? 0 : 1;
        }
        err << "bad arguments\n";
        return 2;
    } catch (const db::DbError &e) {
        err << e.message() << "\n";
        return 1;
    }
}
