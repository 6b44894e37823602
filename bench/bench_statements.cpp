// The school-wide statement browser over 140,000 TAHAKKUK rows of 2,000 students joined to KART,
// read through the chunked grid query: time to the first rows and to the footer sums, for each
// order, sorted for every chunk and read by the order's keys, and the memory the reading adds. Prints the figures against their targets.
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "ledger/statements.h"
#include "shell/chunkedquery.h"

#include "benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Students = 2000;
constexpr int RowsPerStudent = 70;

void makeSchool(const QString &path)
{
    db::ConnectionParams file;
    file.database = path;
    db::Connection c;
    c.create(file);
    db::schema::create(c);
    db::UnitOfWork work(c);
    db::Query kart(c, QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, UNVANI, GRUBU, KOOPID, ISLEM) "
                                     "VALUES (:S, :C, 'Deniz', 'Yılmaz', 'Elif Öğretmen', 'Papatya', '1', 'NORMAL')"));
    for (int s = 1; s <= Students; ++s)
        // Card numbers in another order than the ids, so the join's order has to be sorted.
        kart.bind(QStringLiteral("S"), s).bind(QStringLiteral("C"), (s * 7919) % 100000).exec();
    bench::seedStatementRows(c, Students, RowsPerStudent);
    work.commit();
    c.close();
}

long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statements.fdb"));
    std::printf("building %d students with %d statement rows each...\n", Students, RowsPerStudent);
    makeSchool(path);
    db::ConnectionParams file;
    file.database = path;
    db::Connection c;
    c.open(file);
    const long before = rssKb();
    const struct {
        const char *name;
        ledger::StatementSort sort;
    } orders[] = {{"by student", ledger::StatementSort::ByStudent},
                  {"by date", ledger::StatementSort::ByDate},
                  {"by user", ledger::StatementSort::ByUser},
                  {"as written", ledger::StatementSort::Written}};
    double worstFirst = 0, worstSums = 0;
    // Each order sorted for every chunk, then as the browser reads it: the order's keys once.
    for (const bool keyed : {false, true})
    for (const auto &o : orders) {
        const auto select = ledger::statementSearch({}, o.sort);
        shell::ChunkedQuery rows(c, select->select, select->orderBy, select->params);
        if (keyed)
            rows.setKeyColumn(select->keyColumn, select->byKeys);
        QElapsedTimer t;
        t.start();
        rows.open();
        const double countS = t.nsecsElapsed() / 1e9;
        const QVariantList first = rows.rowValues(0);
        rows.rowValues(40);  // a screenful
        const double firstS = t.nsecsElapsed() / 1e9;
        t.restart();
        const QVariantMap sums = rows.sums({QStringLiteral("BORC"), QStringLiteral("ODENEN"), QStringLiteral("FAIZ"),
                                            QStringLiteral("TUTAR")});
        const double sumsS = t.nsecsElapsed() / 1e9;
        if (keyed) {
            worstFirst = std::max(worstFirst, firstS);
            worstSums = std::max(worstSums, sumsS);
        }
        std::printf("%-6s %-11s rows %d, first rows %.3f s (count %.3f s), footer sums %.3f s (BORC %.0f, ODENEN %.0f, "
                    "FAIZ %.0f)%s\n",
                    keyed ? "keys" : "sorted", o.name, rows.rowCount(), firstS, countS, sumsS, sums.value(QStringLiteral("BORC")).toDouble(),
                    sums.value(QStringLiteral("ODENEN")).toDouble(), sums.value(QStringLiteral("FAIZ")).toDouble(),
                    first.isEmpty() ? " NO FIRST ROW" : "");
    }
    const double growthMb = (rssKb() - before) / 1024.0;
    std::printf("read by keys: worst first rows %.3f s (target <= 0.3), worst footer sums %.3f s (target <= 0.5), "
                "memory growth %.1f MB (target <= 100)\n",
                worstFirst, worstSums, growthMb);
    c.close();
    return 0;
}
