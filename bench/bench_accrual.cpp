// The bulk accrual of a school of 2,000 students (12 monthly debits and 10 payments each over a
// year, accrued three years later) against inserting the same TAHAKKUK and DURUM rows with plain
// prepared statements; monthly and daily mode. Prints students, rows, times and ratios.
#include "accrual/run.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Gives 24,000 debits and 20,000 payments as input to the bulk run.
constexpr int Students = 2000;
// The last debit falls on 15 August 2024, so at this date every debt is at least three years old.
// The titles printed in main spell the same date as text and must change with it.
const QDate AccrualDate(2027, 8, 31);

// Shared by the code that creates the school and the code that opens its copies, so they differ in
// nothing but the path.
db::ConnectionParams params(const QString &path)
{
    db::ConnectionParams p;
    p.database = path;
    return p;
}

// The school, written once; every measurement starts from a byte copy of this file.
void makeSchool(const QString &path)
{
    // The connection is closed at the end of this function because the file is copied afterwards
    // as plain bytes, which needs the committed data on disk and no connection writing to it.
    db::Connection c;
    c.create(params(path));
    db::schema::create(c);
    db::UnitOfWork work(c);
    // The FAIZTIPI given here is just a start value: timeRuns overwrites it with the mode to be
    // measured.
    c.execute(QStringLiteral("INSERT INTO KOOPERATIF (BLGLKODU, FAIZTIPI, FAIZORANI, OPSIYONGUN) VALUES (1, 'Aylık', 3, 0)"));
    c.execute(QStringLiteral("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, RENGI) VALUES (1, '1', 'Aidat', 'Mavi')"));
    c.execute(QStringLiteral("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, RENGI) VALUES (2, '25', 'Gecikme Faizi', 'Kırmızı')"));
    db::Query kart(c, QStringLiteral("INSERT INTO KART (SIRA, ADI, SOYADI, KOOPID) VALUES (:S, 'Deniz', 'Yılmaz', '1')"));
    // D stands twice in this statement, so one bind fills both ISLEMTAR and VADETAR. The payment
    // insert below does the same with its date, and uses S for both SIRA and MAKBUZNO.
    db::Query borc(c, QStringLiteral("INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, VADETAR, TUTAR, ORAN, ODEMETURU, "
                                     "PARABIRIMI, ODEMETIPI, KULLANICI, TUR) VALUES (:S, :K, :D, :D, 1500, 3, '1', 'TL', "
                                     "'Nakit', 'Ayşe Hanım', 'Borç')"));
    db::Query odeme(c, QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, ODEMETARIHI, VADETAR, TUTAR, ODEMETURU, DEKONTNO, "
                                      "MAKBUZNO, KULLANICI, PARABIRIMI, TUR) VALUES (:S, :K, :D, :D, 1200, '1', 'Nakit', "
                                      ":S, 'Ayşe Hanım', 'TL', 'Alacak')"));
    // Two separate counters, since BORC and ODEME number their rows independently. They run on
    // across students and end at 24,000 and 20,000.
    int b = 0, o = 0;
    for (int s = 1; s <= Students; ++s) {
        kart.bind(QStringLiteral("S"), s).exec();
        for (int m = 0; m < 12; ++m)
            borc.bind(QStringLiteral("S"), ++b).bind(QStringLiteral("K"), s).bind(QStringLiteral("D"), QDate(2023, 9, 15).addMonths(m)).exec();
        // Ten payments of 1200 against twelve debits of 1500: a student owes 18,000 and pays
        // 12,000, which leaves 6,000 open before interest, so the run has unpaid debts to work on.
        for (int m = 0; m < 10; ++m)
            odeme.bind(QStringLiteral("S"), ++o).bind(QStringLiteral("K"), s).bind(QStringLiteral("D"), QDate(2023, 10, 1).addMonths(m)).exec();
    }
    work.commit();
    c.close();
}

// Gives each measurement its own file with the same content, so that rows written by one cannot
// slow down or speed up the next.
QString copyOf(const QString &school, const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    // QFile::copy does not overwrite, so a leftover of the same name has to go first.
    QFile::remove(path);
    QFile::copy(school, path);
    // A copy takes over the permissions of its source, and the measurements have to write to it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// Carries the result of one timed database from timeRuns to measure. The row lists travel along so
// that the plain side inserts exactly what the accrual produced.
struct RunTimes {
    double first = 0;   // into empty tables
    double again = 0;   // replacing the rows of the first run
    int statementRows = 0;
    int statusRows = 0;
    QList<QVariantList> tahakkuk, durum;  // the rows written, for the plain insert
};

RunTimes timeRuns(const QString &path, const char *mode)
{
    db::Connection c;
    c.open(params(path));
    // Sets the mode in the copy, not in the shared school. The text is decoded as UTF-8 because
    // both mode names contain letters outside ASCII.
    c.execute(QStringLiteral("UPDATE KOOPERATIF SET FAIZTIPI = :M"), {{QStringLiteral("M"), QString::fromUtf8(mode)}});
    // Committed before the timer starts, so the switch of mode is not part of the first run.
    c.commit();
    RunTimes t;
    QElapsedTimer timer;
    timer.start();
    const accrual::RunSummary s = accrual::runBulk(c, AccrualDate, QStringLiteral("1"));
    t.first = timer.nsecsElapsed() / 1e9;
    t.statementRows = s.statementRows;
    t.statusRows = s.statusRows;
    // The second run uses the same date and school on the same file, so its time includes getting
    // rid of the rows the first run left.
    timer.restart();
    accrual::runBulk(c, AccrualDate, QStringLiteral("1"));
    t.again = timer.nsecsElapsed() / 1e9;

    // The column order is a contract with tCols in timePlainInsert, which binds these values by
    // position. The DURUM select below has the same tie to dCols.
    db::Query q(c, QStringLiteral("SELECT SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, ODEMETURU, ODEMEAD, ODEMETIPI, "
                                  "ISLEMADI, MAKBUZNO, TUTAR, BORC, ODENEN, FAIZ, KALAN, AY, MAY, RENGI, PARABIRIMI, "
                                  "KULLANICI FROM TAHAKKUK ORDER BY SIRAKOD"));
    q.exec();
    t.tahakkuk = q.fetchAll();
    db::Query d(c, QStringLiteral("SELECT SIRA, KARTID, \"TAHAKKUK TARIHI\", BORC, ALACAK, FAIZ, TOPLAM, BIRIM, YTOPLAM "
                                  "FROM DURUM ORDER BY SIRA"));
    d.exec();
    t.durum = d.fetchAll();
    c.close();
    return t;
}

// The same rows with plain prepared statements in one unit of work, on an untouched copy.
double timePlainInsert(const QString &path, const RunTimes &rows)
{
    // Parameter names in the order of the SELECT in timeRuns: value 0 is SIRAKOD and value 19 is
    // KULLANICI. A column added in one place must be added in the other, in the insert and in the
    // loop bound.
    static const char *const tCols[] = {"SIRAKOD", "KARTID", "TAHAKKUKTARIH", "ISLEMTARIHI", "ISLEMTUR", "ODEMETURU", "ODEMEAD",
                                        "ODEMETIPI", "ISLEMADI", "MAKBUZNO", "TUTAR", "BORC", "ODENEN", "FAIZ",
                                        "KALAN", "AY", "MAY", "RENGI", "PARABIRIMI", "KULLANICI"};
    // The third name is TARIH, not the column's name, because that column contains a space and
    // cannot serve as a parameter name.
    static const char *const dCols[] = {"SIRA", "KARTID", "TARIH", "BORC", "ALACAK", "FAIZ", "TOPLAM", "BIRIM", "YTOPLAM"};
    db::Connection c;
    c.open(params(path));
    QElapsedTimer timer;
    // Opening the file is left out, but preparing both statements and the commit are counted, as
    // they belong to the cost of writing the rows.
    timer.start();
    db::UnitOfWork work(c);
    db::Query ins(c, QStringLiteral(
                         "INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, ODEMETURU, ODEMEAD, "
                         "ODEMETIPI, ISLEMADI, MAKBUZNO, TUTAR, BORC, ODENEN, FAIZ, KALAN, AY, MAY, RENGI, PARABIRIMI, "
                         "KULLANICI) VALUES (:SIRAKOD, :KARTID, :TAHAKKUKTARIH, :ISLEMTARIHI, :ISLEMTUR, :ODEMETURU, "
                         ":ODEMEAD, :ODEMETIPI, :ISLEMADI, :MAKBUZNO, :TUTAR, :BORC, :ODENEN, :FAIZ, :KALAN, :AY, :MAY, "
                         ":RENGI, :PARABIRIMI, :KULLANICI)"));
    for (const QVariantList &r : rows.tahakkuk) {
        for (int i = 0; i < 20; ++i)
            ins.bind(QString::fromLatin1(tCols[i]), r[i]);
        ins.exec();
    }
    db::Query dur(c, QStringLiteral("INSERT INTO DURUM (SIRA, KARTID, \"TAHAKKUK TARIHI\", BORC, ALACAK, FAIZ, TOPLAM, BIRIM, "
                                    "YTOPLAM) VALUES (:SIRA, :KARTID, :TARIH, :BORC, :ALACAK, :FAIZ, :TOPLAM, :BIRIM, :YTOPLAM)"));
    for (const QVariantList &r : rows.durum) {
        for (int i = 0; i < 9; ++i)
            dur.bind(QString::fromLatin1(dCols[i]), r[i]);
        dur.exec();
    }
    work.commit();
    const double seconds = timer.nsecsElapsed() / 1e9;
    c.close();
    return seconds;
}

// The best times over the rounds for one mode. Its run member takes times and counts, while its
// row lists stay empty.
struct Best {
    RunTimes run;
    double plain = 1e9;
};

// Runs the accrual first because the plain insert needs its rows. Both modes use the same file
// names, which works because each file is deleted before the next copy is made.
void measure(const QString &school, const QTemporaryDir &dir, const char *mode, int round, Best &best)
{
    const QString runFile = copyOf(school, dir, QStringLiteral("run%1.fdb").arg(round));
    RunTimes t = timeRuns(runFile, mode);
    QFile::remove(runFile);
    const QString plainFile = copyOf(school, dir, QStringLiteral("plain%1.fdb").arg(round));
    const double plain = timePlainInsert(plainFile, t);
    QFile::remove(plainFile);
    // The first round is taken as it is, because the fields start at 0 and a minimum with 0 would
    // stay 0. The plain time starts at 1e9 and needs no such case.
    if (round == 0 || t.first < best.run.first)
        best.run.first = t.first;
    best.run.again = round == 0 ? t.again : std::min(best.run.again, t.again);
    best.run.statementRows = t.statementRows;
    best.run.statusRows = t.statusRows;
    best.plain = std::min(best.plain, plain);
}

// The target applies to the run into empty tables, which does the same inserts as the plain side:
// 3 s against 2 s prints 1.500. The re-run also replaces old rows, so its ratio has no target.
void report(const char *title, const Best &b)
{
    std::printf("%s\n", title);
    std::printf("  students: %d, rows: %d TAHAKKUK + %d DURUM\n", Students, b.run.statementRows, b.run.statusRows);
    std::printf("  bulk run (empty tables):      %.3f s\n", b.run.first);
    std::printf("  bulk run (replacing rows):    %.3f s\n", b.run.again);
    std::printf("  plain prepared inserts:       %.3f s\n", b.plain);
    std::printf("  ratio (bulk run / plain):     %.3f (target <= 2)\n", b.run.first / b.plain);
    std::printf("  ratio (re-run / plain):       %.3f\n", b.run.again / b.plain);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString school = dir.filePath(QStringLiteral("school.fdb"));
    // Written once outside the timings, then left unchanged as the source of twelve copies: three
    // rounds, two modes, two files each.
    makeSchool(school);
    // Alternate and keep the best of three, so a passing disturbance does not decide a ratio.
    Best monthly, daily;
    for (int round = 0; round < 3; ++round) {
        measure(school, dir, "Aylık", round, monthly);
        measure(school, dir, "Günlük", round, daily);
    }
    report("monthly mode (Aylık), accrued 31.08.2027", monthly);
    report("daily mode (Günlük), accrued 31.08.2027", daily);
    return 0;
}
