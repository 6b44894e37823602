// "Tahakkuk Raporu" modes 22 (period balances) and 16 (the year by month) over 2,000 students with
// 70 statement rows each (140,000 TAHAKKUK rows): the time until the preview's first page is
// drawn, work table rebuilt under its lock, against one plain grouped SELECT of the same sums and
// plain inserts of its rows, in one run.
#include "accrual/summaries/summaries.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "ledger/rules.h"
#include "reports/document.h"
#include "reports/renderer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// A third of these, the 666 students whose key divides by 3, end with a credit, so the period
// balances keep 1,334 rows.
constexpr int Students = 2000;
// At one row every five days the rows run from 1 October 2025 to 11 September 2026. Within that
// span no calendar month occurs twice, so grouping by month name does not mix two years.
constexpr int RowsPerStudent = 70;
// Three rows of each student fall into this period, numbers 67 to 69: a payment, an interest line
// and a debit. The 67 rows before it form the opening balance.
const QDate PeriodFrom(2026, 9, 1);
const QDate PeriodTo(2026, 9, 30);

// Runs once on an empty schema, before the timings of both modes, which read the same cards and
// rows.
void makeStatements(db::Connection &conn)
{
    db::UnitOfWork work(conn);
    conn.execute(QStringLiteral("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'Papatya Anaokulu')"));
    conn.execute(QStringLiteral("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, 'AIDAT', 'Aylık Aidat')"));
    db::Query card(conn, QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3, UNVANI, KOOPID, "
                                        "ISLEM) VALUES (:S, :S, :A, :SA, :G, :O, 'Elif Öğretmen', '1', 'NORMAL')"));
    db::Query row(conn, QStringLiteral("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ISLEMTUR, ODEMETURU, ODEMEAD, TUTAR, "
                                       "BORC, ODENEN, FAIZ, AY, MAY, PARABIRIMI) VALUES (:K, :S, :T, :I, 'AIDAT', "
                                       "'Aylık Aidat', :U, :B, :O, :F, :AY, :MAY, 'TL')"));
    const QStringList names = {QStringLiteral("Çağla"), QStringLiteral("İlker"), QStringLiteral("Deniz"),
                               QStringLiteral("Irmak"), QStringLiteral("Cem"), QStringLiteral("Şule")};
    qint64 key = 0;
    for (int s = 1; s <= Students; ++s) {
        // Example for student 41: class "3. Kat / Sınıf 1", from 41 % 3 + 1 and 41 % 40, and group
        // "Grup 1" from 41 % 8.
        card.bind(QStringLiteral("S"), s)
            .bind(QStringLiteral("A"), names[s % names.size()])
            .bind(QStringLiteral("SA"), QStringLiteral("Öztürk %1").arg(s))
            .bind(QStringLiteral("G"), QStringLiteral("%1. Kat / Sınıf %2").arg(s % 3 + 1).arg(s % 40))
            .bind(QStringLiteral("O"), QStringLiteral("Grup %1").arg(s % 8));
        card.exec();
        // A year of debits, payments and interest: a third of the students pay more than they owe.
        for (int r = 0; r < RowsPerStudent; ++r) {
            const QDate date = QDate(2025, 10, 1).addDays(r * 5);
            const int kind = r % 3;
            // Students divisible by 3 pay 1100 per debit of 1000, the others 800, so the data has
            // both credits and debts for the balance condition to separate.
            const double amount = kind == 0 ? 1000 : kind == 1 ? (s % 3 == 0 ? 1100 : 800) : 12.5;
            // Unused amounts are bound as 0.0 and not left null, because in SQL a null operand
            // would make BORC - ODENEN + FAIZ null and the row would drop out of the sum. AY takes
            // its text from ledger::monthName, which plainMonthlyDebts uses again to look the
            // months up.
            row.bind(QStringLiteral("K"), ++key)
                .bind(QStringLiteral("S"), s)
                .bind(QStringLiteral("T"), date)
                .bind(QStringLiteral("I"), kind == 0 ? QStringLiteral("Borç") : kind == 1 ? QStringLiteral("Ödenen")
                                                                                           : QStringLiteral("Gecikme Faizi"))
                .bind(QStringLiteral("U"), amount)
                .bind(QStringLiteral("B"), kind == 0 ? amount : 0.0)
                .bind(QStringLiteral("O"), kind == 1 ? amount : 0.0)
                .bind(QStringLiteral("F"), kind == 2 ? amount : 0.0)
                .bind(QStringLiteral("AY"), ledger::monthName(date.month()))
                .bind(QStringLiteral("MAY"), date.month());
            row.exec();
        }
    }
    work.commit();
}

// Through the catalogue as the screen builds it, laid out to the first page and drawn.
double firstPage(db::Connection &conn, const QString &folder, int mode, int *rows)
{
    // Both modes are given the same period; catalogueFilters turns it into the filters for the
    // chosen mode.
    accrual::summaries::SummaryFilters f;
    f.from = PeriodFrom;
    f.to = PeriodTo;
    QElapsedTimer t;
    // Started before the build, so the time covers the work table, the datasets, the layout of one
    // page and its drawing.
    t.start();
    const reports::BuildResult built = reports::buildReport(
        accrual::summaries::reportTemplate(mode), {conn, folder, QStringLiteral("1"), QString(), QDateTime::currentDateTime()},
        accrual::summaries::catalogueFilters(mode, f));
    if (built.status != reports::BuildResult::Status::Ready) {
        std::fprintf(stderr, "%s\n", qPrintable(built.message));
        // A negative time marks the failure, which no real measurement can produce. The row count
        // is left untouched in that case.
        return -1;
    }
    reports::Document doc(*built.report);
    doc.hasPage(0);
    const QImage shown = reports::renderPageImage(doc, 0, 96);  // what the preview paints
    (void)shown;
    // Taken before the rows are counted, so the lookup of the dataset is not timed. The dataset's
    // name depends on the mode.
    const double seconds = t.nsecsElapsed() / 1e9;
    *rows = built.report->dataset(mode == 16 ? QStringLiteral("aylar") : QStringLiteral("bakiye"))->rowCount();
    return seconds;
}

// The floor: the sums in one grouped SELECT read into memory, then a prepared INSERT per row.
double plainPeriodBalances(db::Connection &conn)
{
    QElapsedTimer t;
    t.start();
    // Opened after the timer starts, and the time is read after the commit, so deleting, reading,
    // inserting and committing all count.
    db::UnitOfWork work(conn);
    // Removes what is already in the table, so that each round inserts into an empty one.
    conn.execute(QStringLiteral("DELETE FROM AYLIKBAKIYE"));
    // One pass over the rows gives the opening balance and the three period sums. BETWEEN includes
    // both end dates and the first CASE stops before F, so no row is counted twice. F and T stand
    // several times but are bound once.
    db::Query sums(conn, QStringLiteral(
                             "SELECT K.SIRA, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3, "
                             "SUM(CASE WHEN D.ISLEMTARIHI < :F THEN D.BORC - D.ODENEN + D.FAIZ ELSE 0 END), "
                             "SUM(CASE WHEN D.ISLEMTARIHI BETWEEN :F AND :T THEN D.BORC ELSE 0 END), "
                             "SUM(CASE WHEN D.ISLEMTARIHI BETWEEN :F AND :T THEN D.ODENEN ELSE 0 END), "
                             "SUM(CASE WHEN D.ISLEMTARIHI BETWEEN :F AND :T THEN D.FAIZ ELSE 0 END) "
                             "FROM KART K JOIN TAHAKKUK D ON D.KARTID = K.SIRA "
                             "GROUP BY K.SIRA, K.CARIKODU, K.ADI, K.SOYADI, K.GRUBU, K.OZEL_KODU3"));
    sums.bind(QStringLiteral("F"), PeriodFrom).bind(QStringLiteral("T"), PeriodTo);
    sums.exec();
    QList<QVariantList> rows;
    while (sums.next()) {
        // The movement of the period alone: for a student paying 800 it is 1000 - 800 + 12.5 =
        // 212.5.
        const double balance = sums.value(7).toDouble() - sums.value(8).toDouble() + sums.value(9).toDouble();
        // The opening balance decides together with the movement. The same student starts with
        // 23,000 - 17,600 + 275 = 5,675 and is kept with 5,887.5, while one paying 1100 comes to
        // -925 - 87.5 = -1,012.5 and is left out. KALAN still stores just the 212.5.
        if (sums.value(6).toDouble() + balance > 0)
            rows << QVariantList{sums.value(1), sums.value(2).toString() + QLatin1Char(' ') + sums.value(3).toString(),
                                 sums.value(4), sums.value(5), sums.value(6), sums.value(7), sums.value(8), sums.value(9), balance};
    }
    // The target names are shifted against the source: BLOK receives the card's GRUBU and GRUBU
    // receives OZEL_KODU3.
    db::Query ins(conn, QStringLiteral("INSERT INTO AYLIKBAKIYE (SIRA, CARIKODU, ADSOYAD, BLOK, GRUBU, GDONEM, BORC, ODENEN, "
                                       "FAIZ, KALAN) VALUES (:S, :C, :A, :B, :G, :D, :BO, :O, :F, :K)"));
    int n = 0;
    for (const QVariantList &r : rows) {
        ins.bind(QStringLiteral("S"), ++n).bind(QStringLiteral("C"), r[0]).bind(QStringLiteral("A"), r[1])
            .bind(QStringLiteral("B"), r[2]).bind(QStringLiteral("G"), r[3]).bind(QStringLiteral("D"), r[4])
            .bind(QStringLiteral("BO"), r[5]).bind(QStringLiteral("O"), r[6]).bind(QStringLiteral("F"), r[7])
            .bind(QStringLiteral("K"), r[8]);
        ins.exec();
    }
    work.commit();
    return t.nsecsElapsed() / 1e9;
}

// Sums in the database by card and month, then turns those rows into one row of twelve columns per
// card in memory, which replaces twelve CASE sums in the SELECT.
double plainMonthlyDebts(db::Connection &conn)
{
    QElapsedTimer t;
    t.start();
    db::UnitOfWork work(conn);
    conn.execute(QStringLiteral("DELETE FROM TAHAKKUKAY"));
    db::Query sums(conn, QStringLiteral("SELECT KARTID, AY, SUM(BORC - ODENEN + FAIZ) FROM TAHAKKUK GROUP BY KARTID, AY"));
    sums.exec();
    // Card key first, then month name. The grouping returns a pair of card and month once, so
    // plain assignment loses nothing.
    QHash<qint64, QHash<QString, double>> byCard;
    while (sums.next())
        byCard[sums.value(0).toLongLong()][sums.value(1).toString()] = sums.value(2).toDouble();
    // Reads the cards and not the keys of the hash, so a card without statement rows would still
    // get its line, with zeros.
    db::Query cards(conn, QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI FROM KART ORDER BY SIRA"));
    cards.exec();
    db::Query ins(conn, QStringLiteral("INSERT INTO TAHAKKUKAY (KARTID, CARIKODU, ADSOYAD, OCAK, SUBAT, MART, NISAN, MAYIS, "
                                       "HAZIRAN, TEMMUZ, AGUSTOS, EYLUL, EKIM, KASIM, ARALIK) VALUES (:K, :C, :A, :M1, :M2, "
                                       ":M3, :M4, :M5, :M6, :M7, :M8, :M9, :M10, :M11, :M12)"));
    while (cards.next()) {
        // value() returns a temporary, which the const reference keeps alive for this pass. An
        // unknown card gives an empty hash.
        const auto &months = byCard.value(cards.value(0).toLongLong());
        ins.bind(QStringLiteral("K"), cards.value(0)).bind(QStringLiteral("C"), cards.value(1))
            .bind(QStringLiteral("A"), cards.value(2).toString() + QLatin1Char(' ') + cards.value(3).toString());
        // M1 to M12 follow the column order from OCAK to ARALIK. A month without rows reads as
        // 0.0, the default of QHash::value.
        for (int m = 1; m <= 12; ++m)
            ins.bind(QStringLiteral("M%1").arg(m), months.value(ledger::monthName(m)));
        ins.exec();
    }
    work.commit();
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Needed before firstPage, which asks buildReport for these reports by template name.
    accrual::summaries::registerReports();
    QTemporaryDir dir;
    db::ConnectionParams params;
    params.database = dir.filePath(QStringLiteral("bench.fdb"));
    db::Connection conn;
    conn.create(params);
    db::schema::create(conn);
    QElapsedTimer t;
    // Times the seeding for the information line alone; it enters neither side of the ratio.
    t.start();
    makeStatements(conn);
    std::printf("accrual reports, %d students x %d statement rows (%d TAHAKKUK rows), made in %.1f s\n", Students,
                RowsPerStudent, Students * RowsPerStudent, t.nsecsElapsed() / 1e9);

    // Best of three for each side, alternating, so a passing disturbance does not decide the ratio.
    for (const int mode : {22, 16}) {
        // Fresh for each mode, so mode 16 does not inherit the times of mode 22. The high start
        // value loses against the first real time.
        double report = 1e9, plain = 1e9;
        int rows = 0;
        for (int round = 0; round < 3; ++round) {
            const double r = firstPage(conn, dir.path(), mode, &rows);
            // Has to come before the minimum below, where -1 would win over each real time.
            if (r < 0)
                return 1;
            report = std::min(report, r);
            plain = std::min(plain, mode == 22 ? plainPeriodBalances(conn) : plainMonthlyDebts(conn));
        }
        // Compares the best time of each side: 0.6 s against 0.5 s prints 1.20, within the target.
        // The plain side draws no page, so the ratio also carries the cost of layout and painting.
        std::printf("mode %d: first preview page %.3f s (%d rows), plain grouped SELECT + inserts %.3f s, "
                    "ratio %.2f (target <= 1.5)\n",
                    mode, report, rows, plain, report / plain);
    }
    return 0;
}
