// The main window's home page on a school of 10,000 students with 140,000 statement rows, 10,000
// status rows and a year of payments: how long after the window shows the page is filled, and
// the summary's queries alone. Offscreen; the median of several runs against the target.
#include "accrual/browser/homepage.h"
#include "accrual/browser/register.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/homeview.h"
#include "shell/mainwindow.h"
#include "shell/screens.h"

#include "benchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Fills a temporary database once, then measures the page five times over one shared connection,
// session and settings. Each run first calls readHomePage directly, which gives the bare query
// time and the line count to expect. It then builds a new MainWindow, shows it and pumps events
// until its HomeView has lines. The medians of the three timings go to standard output.
constexpr int Students = 10000;
constexpr int StatementRows = 140000;
constexpr int Payments = 60000;
constexpr int Runs = 5;


// Creates the schema before the unit of work opens, then commits all 220,001 rows together. Card
// ids run from 1 to Students, and the later loops derive KARTID from that range.
void makeSchool(db::Connection &c, const QDate &today)
{
    db::schema::create(c);
    db::UnitOfWork work(c);
    c.execute(QStringLiteral("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'Papatya Anaokulu')"));
    db::Query kart(c, QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, KOOPID, ISLEM, DOGUMTARIHI) "
                                     "VALUES (:S, :S, :A, 'Yılmaz', '1', :I, :D)"));
    // Every tenth student is AYRILDI, which leaves 9,000 NORMAL. Birth dates cycle through the 730
    // days of 2021 and 2022.
    for (int s = 1; s <= Students; ++s)
        kart.bind(QStringLiteral("S"), s)
            .bind(QStringLiteral("A"), QStringLiteral("Öğrenci %1").arg(s))
            .bind(QStringLiteral("I"), s % 10 == 0 ? QStringLiteral("AYRILDI") : QStringLiteral("NORMAL"))
            .bind(QStringLiteral("D"), QDate(2021, 1, 1).addDays(s % 730))
            .exec();
    db::Query line(c, QStringLiteral("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ISLEMTUR, BORC) "
                                     "VALUES (:N, :K, :D, 'Borç', 1500)"));
    // Each card gets 14 rows: n = 1 goes to card 2 and n = 10000 to card 1. A card's rows are
    // 10,000 numbers apart, which is 100 modulo 300, so they fall on just three dates.
    for (int n = 1; n <= StatementRows; ++n)
        line.bind(QStringLiteral("N"), n).bind(QStringLiteral("K"), n % Students + 1).bind(QStringLiteral("D"), today.addDays(-(n % 300))).exec();
    db::Query status(c, QStringLiteral("INSERT INTO DURUM (SIRA, KARTID, \"TAHAKKUK TARIHI\", TOPLAM, BIRIM) "
                                       "VALUES (:S, :S, :D, :T, 'TL')"));
    // Totals run from -0.5 to 1499.5: student 1 gets 249.5, while student 7 and every other
    // multiple of 7 falls just below zero.
    for (int s = 1; s <= Students; ++s)
        status.bind(QStringLiteral("S"), s).bind(QStringLiteral("D"), today.addDays(-3)).bind(QStringLiteral("T"), (s % 7) * 250.0 - 0.5).exec();
    db::Query pay(c, QStringLiteral("INSERT INTO ODEME (SIRA, KARTID, TUTAR, ODEMETARIHI, ODEMETURU, PARABIRIMI) "
                                    "VALUES (:S, :K, 750, :D, '1', 'TL')"));
    // Every fiftieth payment, 1,200 in all, carries KARTID 0, which matches no card because ids
    // start at 1.
    for (int p = 1; p <= Payments; ++p)
        pay.bind(QStringLiteral("S"), p).bind(QStringLiteral("K"), p % 50 == 0 ? 0 : p % Students + 1)
            .bind(QStringLiteral("D"), today.addDays(-(p % 365)))
            .exec();
    work.commit();
}


}  // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // Declared before the connection, so it is destroyed after it and the folder outlives the open
    // database.
    QTemporaryDir dir;
    db::ConnectionParams p;
    p.database = dir.filePath(QStringLiteral("home.fdb"));
    db::Connection conn;
    conn.create(p);
    std::printf("building %d students, %d statement rows, %d payments...\n", Students, StatementRows, Payments);
    makeSchool(conn, QDate::currentDate());

    session::Settings settings(dir.filePath(QStringLiteral("velmora.ini")));
    session::Session session;
    // The same code as the KOOPID of the seeded cards.
    session.ActiveSchoolCode = QStringLiteral("1");
    session.IsAdministrator = QStringLiteral("True");
    bench::PrintingPrompt prompt;
    shell::ScreenContext ctx{conn, session, settings, prompt, nullptr};
    accrual::browser::registerScreens();

    std::vector<double> queries, page, shown;
    int lines = 0;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        lines = static_cast<int>(shell::readHomePage(conn, session, settings).size());
        queries.push_back(t.nsecsElapsed() / 1e9);

        // Built before the timer restarts, so construction is in none of the figures.
        shell::MainWindow window(ctx);
        window.setRunStartSteps(false);
        window.resize(1366, 768);
        t.restart();
        window.show();
        shown.push_back(t.nsecsElapsed() / 1e9);
        auto *home = window.findChild<shell::HomeView *>();
        // Gives up after 1,000 passes of about 5 ms at most, so a page that stays empty cannot
        // hang the run.
        for (int i = 0; i < 1000 && home->count() == 0; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        // The clock still counts from before show(), so that part is taken off: 0.15 s in total
        // with 0.10 s for showing leaves 0.05 s.
        page.push_back(t.nsecsElapsed() / 1e9 - shown.back());
        if (home->count() != lines)
            std::fprintf(stderr, "the page shows %d lines, the source gave %d\n", home->count(), lines);
    }
    std::printf("median of %d runs, %d lines on the page\n", Runs, lines);
    std::printf("%-52s %7.3f s\n", "the window shown (the page not read yet)", bench::median(shown));
    std::printf("%-52s %7.3f s  (target <= 0.20 s) %s\n", "the page filled, after the window shows", bench::median(page),
                bench::median(page) <= 0.2 ? "ok" : "OVER");
    std::printf("%-52s %7.3f s\n", "its queries alone", bench::median(queries));
    return 0;
}
