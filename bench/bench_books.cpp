// The books on a large school: 2,000 students, 50,000 payments, 10,000 general income and expense
// rows and 140,000 statement rows. Times each book from the command to its first page painted as
// the preview paints it (the median of several runs) against the 1 s target, and lists the plans
// the server chose for the books' queries.
#include "books/journals/journalprints.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "ledger/books.h"
#include "reports/dataset.h"
#include "reports/catalogue.h"
#include "reports/document.h"
#include "reports/renderer.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <functional>
#include <cstdio>
#include <vector>

namespace {

constexpr int Students = 2000;
constexpr int Payments = 50000;
constexpr int GeneralRows = 10000;  // half expenses, half income
constexpr int StatementRowsPerStudent = 70;
constexpr int Runs = 5;
// Day zero for all seeded dates; payments and general rows fall 0 to 999 days after it.
const QDate First(2024, 1, 1);
const QStringList Kinds = {"Nakit", "Çek", "Banka", "Kredi Kartı"};

// Every tenth payment gets code "25", the type makeSchool names "Gecikme Faizi"; the others cycle
// through T00 to T18. For example, 23 gives 23 % 19 = 4, so "T04", and 30 gives "25".
QString typeCode(int i) { return i % 10 == 0 ? QStringLiteral("25") : QStringLiteral("T%1").arg(i % 19, 2, 10, QChar('0')); }

// Builds the whole school in one transaction. Values come from the loop counters and not from a
// random source, so each build holds the same rows and timings from separate builds can be
// compared.
void makeSchool(const QString &path)
{
    db::ConnectionParams file;
    file.database = path;
    db::Connection c;
    c.create(file);
    db::schema::create(c);
    db::UnitOfWork work(c);
    c.execute(QStringLiteral("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI) VALUES (1, 'Papatya Anaokulu', 'Ayşe Yılmaz')"));
    // These codes must cover what typeCode and the loops below write: T00 to T18 get SIRA 1 to 19,
    // and "25" follows as 20.
    db::Query type(c, QStringLiteral("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (:S, :T, :A)"));
    for (int i = 0; i < 19; ++i)
        type.bind("S", i + 1).bind("T", QStringLiteral("T%1").arg(i, 2, 10, QChar('0'))).bind("A", QStringLiteral("Ödeme türü %1").arg(i)).exec();
    type.bind("S", 20).bind("T", "25").bind("A", "Gecikme Faizi").exec();
    db::Query kart(c, QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, UNVANI, GRUBU, OZEL_KODU3, KOOPID, ISLEM) "
                                     "VALUES (:S, :C, :A, 'Yılmaz', 'Elif Öğretmen', :G, 'Sabahçı', '1', 'NORMAL')"));
    // 7919 shares no factor with 100,000, so the 2,000 codes are all different yet not in SIRA
    // order: student 13 gets 102,947 % 100,000 = 2947.
    for (int s = 1; s <= Students; ++s)
        kart.bind("S", s).bind("C", (s * 7919) % 100000).bind("A", QStringLiteral("Öğrenci %1").arg(s))
            .bind("G", QStringLiteral("Sınıf %1").arg(s % 12)).exec();
    db::Query pay(c, QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, TUTAR, ODEMETURU, ODEMETARIHI, DEKONTNO, MAKBUZNO, ACIKLAMA) "
                                    "VALUES (:S, :K, :T, :O, :D, :DK, :M, 'Aidat ödemesi')"));
    // Students take turns, which gives each of them 25 payments. As 2,000 is a multiple of 1,000
    // and of 4, one student's payments all share the same date and the same kind; changing
    // Students changes that spread too.
    for (int i = 1; i <= Payments; ++i)
        pay.bind("S", i).bind("K", 1 + i % Students).bind("T", 100.0 + i % 500).bind("O", typeCode(i))
            .bind("D", First.addDays(i % 1000)).bind("DK", Kinds[i % Kinds.size()]).bind("M", i).exec();
    // General income goes into ODEME beside the student payments. Its KARTID of 0 matches no
    // student, since KART numbers start at 1.
    db::Query income(c, QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, TUTAR, ODEMETURU, ISLEMTAR, ODEMETARIHI, ODEMETIPI, ACIKLAMA, EVRAKNO) "
                                       "VALUES (:S, 0, :T, :O, :D, :D, :DK, 'Genel gelir', :E)"));
    // Expenses go to BORC instead. The parameter :S appears twice here, so a single bind fills
    // both SIRA and EVRAKNO.
    db::Query expense(c, QStringLiteral("INSERT INTO BORC (SIRA, KARTID, TUTAR, ODEMETURU, ISLEMTAR, ODEMETIPI, ACIKLAMA, EVRAKNO, GRUP) "
                                        "VALUES (:S, 0, :T, :O, :D, :DK, 'Genel gider', :S, 'Tedarikçi')"));
    // Each pass writes one income and one expense row with the same date and type, so half of
    // GeneralRows is enough passes for the full count.
    for (int i = 1; i <= GeneralRows / 2; ++i) {
        const QDate d = First.addDays(i % 1000);
        income.bind("S", i).bind("T", 50.0 + i % 90).bind("O", QStringLiteral("T%1").arg(i % 19, 2, 10, QChar('0')))
            .bind("D", d).bind("DK", Kinds[i % Kinds.size()]).bind("E", QString::number(i)).exec();
        expense.bind("S", i).bind("T", 75.0 + i % 60).bind("O", QStringLiteral("T%1").arg(i % 19, 2, 10, QChar('0')))
            .bind("D", d).bind("DK", Kinds[i % Kinds.size()]).exec();
    }
    db::Query line(c, QStringLiteral("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ISLEMTUR, ODEMETURU, ODEMEAD, AY, TUTAR, "
                                     "BORC, ODENEN, FAIZ, MAKBUZNO) VALUES (:S, :K, :D, :T, :O, :A, :AY, :TU, :B, :OD, :F, :M)"));
    static const QStringList months = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    int n = 0;
    for (int s = 1; s <= Students; ++s)
        for (int r = 0; r < StatementRowsPerStudent; ++r) {
            // Rows rotate through debit, payment and late interest, and only the matching one of
            // BORC, ODENEN and FAIZ is non-zero. Row 4 has kind 1, so it is "Ödenen" with 1200 in
            // ODENEN. Seventy rows make 24 debits, 23 payments and 23 interest lines.
            const int kind = r % 3;
            // Rows lie two weeks apart; the last one, 69 x 14 = 966 days on, still falls inside
            // the 1,000 days the other tables cover.
            const QDate d = First.addDays(r * 14);
            ++n;
            line.bind("S", n).bind("K", s).bind("D", d)
                .bind("T", kind == 0 ? QStringLiteral("Borç") : kind == 1 ? QStringLiteral("Ödenen") : QStringLiteral("Gecikme Faizi"))
                .bind("O", QStringLiteral("T%1").arg(r % 6, 2, 10, QChar('0'))).bind("A", QStringLiteral("Ödeme türü %1").arg(r % 6))
                .bind("AY", months[d.month() - 1]).bind("TU", 100.0 + r).bind("B", kind == 0 ? 1500.0 : 0.0)
                .bind("OD", kind == 1 ? 1200.0 : 0.0).bind("F", kind == 2 ? 45.0 : 0.0).bind("M", QString::number(n)).exec();
        }
    work.commit();
    c.close();
}

// One line of the results table: the label to print, the name the report is built by, and the
// filters handed to it.
struct Book {
    const char *what;
    QString report;
    reports::Filters filters;
};

}  // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application object is constructed, because Qt picks its platform
    // plugin there. With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    // A database named on the command line is built once and kept for the next runs.
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("books.fdb"));
    // Existence is the only test. After a change to the constants or to makeSchool, a kept file
    // must be deleted by hand, or the old rows are measured under the new counts.
    if (!QFile::exists(path)) {
        std::printf("building %d students, %d payments, %d general rows, %d statement rows...\n", Students, Payments,
                    GeneralRows, Students * StatementRowsPerStudent);
        makeSchool(path);
    }
    db::ConnectionParams file;
    file.database = path;
    db::Connection conn;
    conn.open(file);
    // Registration comes before the loop because buildReport receives only a report's name.
    reports::registerProgramReports();
    books::journals::registerReports();

    // The latest seeded date, 999 days after First, which is 26 September 2026. The one-day cash
    // book uses it as both start and end.
    const QDate last = First.addDays(999);
    books::journals::SpreadsheetFilters sheet;
    const QList<Book> books = {
        {"cash book, whole period", books::journals::CashBookReport, books::journals::catalogueFilters(books::journals::CashBookFilters{})},
        {"cash book, one day", books::journals::CashBookReport,
         books::journals::catalogueFilters(books::journals::CashBookFilters{last, last, {}, {}})},
        {"ledger, 01.01.2010 to today", books::journals::LedgerReport,
         books::journals::periodFilters(QDate(2010, 1, 1), QDate::currentDate())},
        {"detailed ledger, same period", books::journals::DetailedLedgerReport,
         books::journals::periodFilters(QDate(2010, 1, 1), QDate::currentDate())},
        {"balance book, same period", books::journals::BalanceSheetReport,
         books::journals::periodFilters(QDate(2010, 1, 1), QDate::currentDate())},
        {"spreadsheet list by student", books::journals::spreadsheetArrangement(ledger::StatementArrangement::ByStudent).report,
         books::journals::catalogueFilters(sheet, ledger::StatementArrangement::ByStudent)},
    };
    QMap<QString, QString> plans;  // statement -> the plan the server chose for it
    // The map is keyed by statement text, so the repeated runs overwrite the same entry instead of
    // adding more.
    db::setPlanObserver([&plans](const QString &sql, const QString &plan) { plans.insert(sql, plan); });
    double worst = 0;
    for (const Book &b : books) {
        std::vector<double> times, builds, cpus;
        int pages = 0;
        for (int run = 0; run < Runs; ++run) {
            QElapsedTimer t;
            t.start();
            // std::clock adds up the processor time of all threads in the process, so this figure
            // can exceed the wall-clock time when work runs in parallel.
            const std::clock_t cpu = std::clock();
            const reports::BuildContext ctx{conn, dir.path(), QStringLiteral("1"), QStringLiteral("admin"),
                                            QDateTime::currentDateTime()};
            reports::BuildResult built = reports::buildReport(b.report, ctx, b.filters);
            // Read from the timer that keeps running until the page is painted, so the build time
            // is a part of the total and not an addition to it.
            builds.push_back(t.nsecsElapsed() / 1e9);
            // One report that fails to build ends the whole benchmark with code 1, as a median
            // over fewer runs would mislead.
            if (built.status != reports::BuildResult::Status::Ready) {
                std::printf("%s: %s\n", b.what, qPrintable(built.message));
                return 1;
            }
            reports::Document doc(*built.report);
            if (!doc.hasPage(0)) {
                std::printf("%s: no page\n", b.what);
                return 1;
            }
            const QImage first = reports::renderPageImage(doc, 0, 96);
            times.push_back(t.nsecsElapsed() / 1e9);
            cpus.push_back(double(std::clock() - cpu) / CLOCKS_PER_SEC);
            // Overwritten on each run, so the "NO IMAGE" mark reflects the last run only.
            pages = first.isNull() ? -1 : 1;
        }
        // The three lists are sorted separately, so the medians printed on one line may come from
        // different runs.
        std::sort(times.begin(), times.end());
        std::sort(builds.begin(), builds.end());
        std::sort(cpus.begin(), cpus.end());
        // With five runs this is index 2: times of 0.41, 0.38, 0.90, 0.40 and 0.39 give 0.40, and
        // the one slow run has no effect.
        const double median = times[times.size() / 2];
        worst = std::max(worst, median);
        // The processor time (the embedded server works in this process) says what a busy machine
        // adds to the wall-clock time.
        std::printf("%-30s to the first page %.3f s (queries and rows %.3f s, processor %.3f s; median of %d)%s\n",
                    b.what, median, builds[builds.size() / 2], cpus[cpus.size() / 2], Runs, pages < 0 ? " NO IMAGE" : "");
    }
    // Removes the observer before the separate reads, which keeps their statements out of the list
    // and the callback out of their timings. It also refers to the local map, so it must not stay
    // set after main returns.
    db::setPlanObserver({});

    // Where the ledger's time goes: each of its reads on its own.
    {
        using namespace ledger;
        const QDate from(2010, 1, 1), to = QDate::currentDate();
        // Runs one read as often as a book and prints its median. These figures never reach
        // "worst", which judges whole books only.
        auto timed = [](const char *what, const std::function<void()> &run) {
            std::vector<double> ts;
            for (int i = 0; i < Runs; ++i) {
                QElapsedTimer t;
                t.start();
                run();
                ts.push_back(t.nsecsElapsed() / 1e9);
            }
            std::sort(ts.begin(), ts.end());
            std::printf("  %-44s %.3f s\n", what, ts[ts.size() / 2]);
        };
        std::printf("the ledger's reads:\n");
        timed("payments list (rows into the dataset)", [&] {
            // The lines are fetched afresh on every run because the next statement moves their
            // columns and rows away.
            Lines lines = studentPaymentLines(conn, from, to);
            reports::Dataset(std::move(lines.columns), std::move(lines.rows));
        });
        GeneralFilter entered;
        entered.from = from;
        entered.to = to;
        // Copied after both dates are set, so the two filters cover the same period and differ
        // only in the date column they test.
        GeneralFilter paid = entered;
        paid.dateColumn = GeneralDate::Paid;
        timed("expenses list", [&] {
            db::Query q(conn);
            selectGeneralRows(q, GeneralKind::Expense, entered);
            reports::Dataset::fromQuery(q);
        });
        timed("accrued fees and interest", [&] { statementPaidTotals(conn, from, to); });
        timed("general income and expense totals", [&] {
            generalTotal(conn, GeneralKind::Income, paid);
            generalTotal(conn, GeneralKind::Expense, entered);
        });
        timed("late interest paid", [&] { lateInterestPaid(conn, {from, to, {}, {}}); });
    }
    double load[3] = {};
    // This file exists on Linux only. Elsewhere, or when three numbers can't be read, the load is
    // printed as 0.0.
    if (FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = 0;
        std::fclose(f);
    }
    std::printf("worst %.3f s (target <= 1.0), machine load %.1f\n\nplans the server chose:\n", worst, load[0]);
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // QMap iterates in key order, so the plans come out sorted by statement text. The match is on
    // plain text: "ODEME" also lets through a statement that merely names a column such as
    // ODEMETURU.
    for (auto it = plans.cbegin(); it != plans.cend(); ++it) {
        if (!it.key().contains(QStringLiteral("TAHAKKUK")) && !it.key().contains(QStringLiteral("ODEME"))
            && !it.key().contains(QStringLiteral("BORC")))
            continue;
        // Collapses line breaks and runs of spaces before cutting to 150 characters, so each
        // statement fits on one line. The plan itself is printed whole.
        std::printf("- %s\n    %s\n", qPrintable(it.key().simplified().left(150)), qPrintable(it.value()));
    }
    conn.close();
    return 0;
}
