// The accrual browser's case: a read-only grid over 140,000 TAHAKKUK rows joined to KART. Times
// the grid from opening until its first rows are shown, and its footer sums, and reports how much
// memory the process grew by. Offscreen; prints the median of several runs against its targets.
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "shell/chunkedquery.h"
#include "shell/recordmodel.h"
#include "shell/widgets.h"
#include "support.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// 2,000 x 70 gives the 140,000 rows that the check at the end of each run expects.
constexpr int Students = 2000;
constexpr int RowsPerStudent = 70;
constexpr int Runs = 5;

// Writes the students first and then their accruals student by student. The grid reads without a
// sort, so this insertion order stands in for the one the program itself produces.
void seed(db::Connection &conn)
{
    db::UnitOfWork work(conn);
    db::Query kart(conn, QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, KOOPID) VALUES (:S, :S, :A, 'Yılmaz', '1')"));
    for (int i = 1; i <= Students; ++i) {
        kart.bind(QStringLiteral("S"), i).bind(QStringLiteral("A"), QStringLiteral("Öğrenci %1").arg(i));
        kart.exec();
    }
    db::Query t(conn, QStringLiteral("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, ODEMEAD, "
                                     "BORC, ODENEN, FAIZ, KALAN, AY) VALUES (:N, :K, :D, :D, 'Borç', 'Aylık Ücret', :B, :O, :F, :KA, :AY)"));
    int n = 0;
    for (int k = 1; k <= Students; ++k)
        for (int r = 0; r < RowsPerStudent; ++r) {
            ++n;
            // Dates run monthly from January 2020 and start over after 60 months, and AY stays in
            // step because 60 is a multiple of 12: row 61 falls in February 2020 with AY 2. KALAN
            // equals BORC less ODENEN, and every seventh row, ten per student, carries interest.
            t.bind(QStringLiteral("N"), n)
                .bind(QStringLiteral("K"), k)
                .bind(QStringLiteral("D"), QDate(2020, 1, 1).addMonths(r % 60))
                .bind(QStringLiteral("B"), 1500.0 + r)
                .bind(QStringLiteral("O"), 1000.0)
                .bind(QStringLiteral("F"), r % 7 == 0 ? 12.5 : 0.0)
                .bind(QStringLiteral("KA"), 500.0 + r)
                .bind(QStringLiteral("AY"), QString::number(r % 12 + 1));
            t.exec();
        }
    work.commit();
}

}  // namespace

int main(int argc, char **argv)
{
    // Qt reads this when the application object is constructed, so it has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    db::Connection conn;
    bench::createDatabase(conn, dir.filePath(QStringLiteral("bench.fdb")));
    seed(conn);
    conn.commit();

    // Every seeded student has KOOPID '1', so the join drops nothing and the full row count
    // remains.
    const QString select = QStringLiteral(
        "SELECT T.SIRAKOD, T.KARTID, K.ADI, K.SOYADI, T.TAHAKKUKTARIH, T.ODEMEAD, T.AY, T.BORC, T.ODENEN, T.FAIZ, T.KALAN "
        "FROM TAHAKKUK T JOIN KART K ON K.SIRA = T.KARTID AND K.KOOPID = '1'");
    // The order here fixes the column numbers used below: BORC, ODENEN, FAIZ and KALAN are 6 to 9,
    // counted from 0. The SELECT has its own order and also fetches KARTID, which isn't shown, so
    // its positions must not be used.
    const QList<shell::RecordListModel::Column> columns{
        {QStringLiteral("SIRAKOD"), QStringLiteral("Sıra")},
        {QStringLiteral("ADI"), QStringLiteral("Adı")},
        {QStringLiteral("SOYADI"), QStringLiteral("Soyadı")},
        {QStringLiteral("TAHAKKUKTARIH"), QStringLiteral("Tarih"), shell::RecordListModel::Kind::Date},
        {QStringLiteral("ODEMEAD"), QStringLiteral("Ödeme Adı")},
        {QStringLiteral("AY"), QStringLiteral("Ay")},
        {QStringLiteral("BORC"), QStringLiteral("Borç"), shell::RecordListModel::Kind::Money},
        {QStringLiteral("ODENEN"), QStringLiteral("Ödenen"), shell::RecordListModel::Kind::Money},
        {QStringLiteral("FAIZ"), QStringLiteral("Faiz"), shell::RecordListModel::Kind::Money},
        {QStringLiteral("KALAN"), QStringLiteral("Kalan"), shell::RecordListModel::Kind::Money},
    };

    // Taken after seeding, so the memory used to build the database doesn't count as growth.
    const double before = bench::residentMb();
    double peak = before;
    std::vector<double> first, sums;
    double total = 0;
    // The query, model and grid are created anew for each run and destroyed in reverse order at
    // its end, so the grid goes before the model it shows and the model before its rows.
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        // In stored order (the order the accrual writes its rows: by student, then date): a sort
        // of the whole join before the first row would alone take longer than the target.
        shell::ChunkedQuery rows(conn, select, QString());
        rows.open();
        shell::RecordListModel model(rows, columns);
        shell::FooterGrid grid;
        grid.setModel(&model);
        grid.resize(1300, 600);
        grid.show();
        // show() alone leaves the painting to the event loop; handling the pending events here
        // puts layout and first paint inside the measured time.
        QApplication::processEvents();
        // Reads the name in the first row, which proves that data and not just an empty grid
        // arrived. A blank is reported on stderr, and the run carries on.
        const QString shown = model.index(0, 1).data().toString();
        first.push_back(t.nsecsElapsed() / 1e9);
        if (shown.isEmpty())
            std::fprintf(stderr, "the grid shows no first row\n");

        // Restarted so that the footer is timed on its own, from asking for the sums until they
        // are painted.
        t.restart();
        const QVariantMap s = rows.sums({QStringLiteral("BORC"), QStringLiteral("ODENEN"), QStringLiteral("FAIZ"), QStringLiteral("KALAN")});
        grid.setSums({{6, s.value(QStringLiteral("BORC")).toDouble()},
                      {7, s.value(QStringLiteral("ODENEN")).toDouble()},
                      {8, s.value(QStringLiteral("FAIZ")).toDouble()},
                      {9, s.value(QStringLiteral("KALAN")).toDouble()}});
        grid.setSumColumns({6, 7, 8, 9}, QStringLiteral("Toplam"));
        QApplication::processEvents();
        sums.push_back(t.nsecsElapsed() / 1e9);
        // Kept for the summary line as a check on the data: each student's BORC adds up to 70 x
        // 1,500 + 2,415 = 107,415, so 2,000 students make 214,830,000.
        total = s.value(QStringLiteral("BORC")).toDouble();

        // Scrolling to the end reads the last chunk only.
        grid.view()->scrollToBottom();
        QApplication::processEvents();
        // Sampled while the scrolled grid is still alive; the highest value over all runs counts.
        peak = std::max(peak, bench::residentMb());
        // The grid must know all 140,000 rows yet hold no more than four chunks of them. With a
        // chunk of 500, for example, 2,000 held rows would pass and 2,001 would be reported.
        if (rows.rowCount() != Students * RowsPerStudent || rows.loadedRows() > 4 * rows.chunkSize())
            std::fprintf(stderr, "rows %d, held %d\n", rows.rowCount(), rows.loadedRows());
    }
    std::printf("accrual browser, %d TAHAKKUK rows joined to KART, median of %d runs (BORC total %.2f)\n",
                Students * RowsPerStudent, Runs, total);
    bench::report("open the grid until its first rows are shown", bench::median(first), 0.3, "s");
    bench::report("footer sums", bench::median(sums), 0.5, "s");
    bench::report("memory growth", peak - before, 100, "MB");
    return 0;
}
