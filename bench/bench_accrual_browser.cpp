// The school-wide accrual browser and the status screen as the user opens them, offscreen:
// "Borç Ödenen Tahakkuk Ekranı" on 140,000 statement rows of 2,000 students (from the command
// until the first rows are shown, "Filtrele" by class, the footer sums, the first jump to the last
// rows, which reads the order's keys) and "Borç Ödenen Durum Ekranı" on 10,000 students. Prints the
// median of several runs against the targets.
#include "accrual/browser/browserview.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "ledger/statements.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include "benchsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Has to stay a multiple of 8, the number of classes, because the check after filtering expects
// exactly an eighth of the rows.
constexpr int Students = 2000;
constexpr int RowsPerStudent = 70;
constexpr int StatusStudents = 10000;
// An odd number, so the median is a time that was really measured and a single slow run cannot
// move it far.
constexpr int Runs = 5;
// Students are dealt out by s % 8, so Lale at index 1 gets students 1, 9, 17 and so on: 250 of
// 2,000, or 17,500 statement rows. The loops below repeat the count 8 as a number.
const char *const Classes[] = {"Papatya", "Lale", "Gül", "Menekşe", "Zambak", "Nergis", "Karanfil", "Orkide"};


// Neither opens nor commits a unit of work: both callers do that around it, so cards and rows are
// committed together.
void seedCards(db::Connection &c, int students)
{
    db::Query kart(c, QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, UNVANI, GRUBU, OZEL_KODU3, KOOPID, "
                                     "ISLEM, NOT1) VALUES (:S, :C, :A, 'Yılmaz', 'Elif Öğretmen', :G, 'Sabahçı', '1', "
                                     ":I, 'Tam Gün')"));
    // The student number is scattered so that sorting by it differs from card order: card 1 gets
    // 7919 and card 13 gets 2947. As 7919 shares no factor with 100000, numbers do not repeat
    // below 100,000 students. Every tenth student is AYRILDI; those have even keys and Lale
    // students odd ones, so the filtered count does not depend on that status.
    for (int s = 1; s <= students; ++s)
        kart.bind(QStringLiteral("S"), s)
            .bind(QStringLiteral("C"), (s * 7919) % 100000)
            .bind(QStringLiteral("A"), QStringLiteral("Öğrenci %1").arg(s))
            .bind(QStringLiteral("G"), QString::fromUtf8(Classes[s % 8]))
            .bind(QStringLiteral("I"), s % 10 == 0 ? QStringLiteral("AYRILDI") : QStringLiteral("NORMAL"))
            .exec();
    // The class list must spell the names as GRUBU on the cards does, since the benchmark later
    // picks a class by its name.
    for (int g = 0; g < 8; ++g)
        c.execute(QStringLiteral("INSERT INTO GRUPTANIM (SIRA, GRUPAD) VALUES (:S, :G)"),
                  {{QStringLiteral("S"), g + 1}, {QStringLiteral("G"), QString::fromUtf8(Classes[g])}});
}

void makeStatementSchool(const QString &path)
{
    db::ConnectionParams file;
    file.database = path;
    db::Connection c;
    c.create(file);
    db::schema::create(c);
    db::UnitOfWork work(c);
    seedCards(c, Students);
    // Comes after the cards and inside the same unit of work, so the commit below covers both.
    bench::seedStatementRows(c, Students, RowsPerStudent);
    work.commit();
    c.close();
}

void makeStatusSchool(const QString &path)
{
    db::ConnectionParams file;
    file.database = path;
    db::Connection c;
    c.create(file);
    db::schema::create(c);
    db::UnitOfWork work(c);
    seedCards(c, StatusStudents);
    // S fills both SIRA and KARTID, which gives one status row per student.
    db::Query status(c, QStringLiteral("INSERT INTO DURUM (SIRA, KARTID, BORC, ALACAK, FAIZ, TOPLAM, BIRIM, YTOPLAM) "
                                       "VALUES (:S, :S, 18000, :A, 120, :T, 'TL', 18000)"));
    // TOPLAM is 18000 + 120 minus ALACAK, worked out by hand: student 1 has paid 17001 and owes
    // 1119, student 1499 has paid 18499 and stands at -379. The data so contains both debts and
    // credits.
    for (int s = 1; s <= StatusStudents; ++s)
        status.bind(QStringLiteral("S"), s).bind(QStringLiteral("A"), 17000.0 + s % 1500).bind(QStringLiteral("T"), 1120.0 - s % 1500).exec();
    work.commit();
    c.close();
}


// A time equal to the target still counts as ok. The verdict is text for the reader and does not
// affect the exit code.
void report(const char *what, double value, double target)
{
    std::printf("%-62s %7.3f s  (target <= %.2f s) %s\n", what, value, target, value <= target ? "ok" : "OVER");
}

// Runs the event loop until `done` holds (the deferred footer sums).
template <typename Done>
void until(Done done)
{
    // The number of passes is bounded, so a condition that is never met ends the wait instead of
    // hanging the benchmark. The caller is not told which of the two happened.
    for (int i = 0; i < 10000 && !done(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Unbuffered, so progress lines appear at once during the long seeding and keep their order
    // with the messages on stderr.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir dir;
    std::printf("building %d students with %d statement rows each, and %d status rows...\n", Students, RowsPerStudent,
                StatusStudents);
    makeStatementSchool(dir.filePath(QStringLiteral("statements.fdb")));
    makeStatusSchool(dir.filePath(QStringLiteral("status.fdb")));

    // Kept in the temporary folder, so the benchmark does not touch a user's own settings.
    session::Settings settings(dir.filePath(QStringLiteral("velmora.ini")));
    session::Session session;
    // The same code as KOOPID on the seeded cards.
    session.ActiveSchoolCode = QStringLiteral("1");
    bench::PrintingPrompt prompt;

    std::vector<double> first, filtered, sums, last, status;
    {
        db::ConnectionParams p;
        p.database = dir.filePath(QStringLiteral("statements.fdb"));
        db::Connection conn;
        conn.open(p);
        shell::ScreenContext ctx{conn, session, settings, prompt, nullptr};
        for (int run = 0; run < Runs; ++run) {
            QElapsedTimer t;
            t.start();
            // A new logic and dialog per run, so each run goes through the whole opening again.
            // The dialog is declared after the logic it works with and is therefore destroyed
            // first.
            accrual::browser::StatementBrowserLogic logic(conn, prompt);
            logic.open();
            // A reading on the way: the clock runs on until the first rows are painted, so the
            // second number printed for a run contains this one.
            const double opened = t.nsecsElapsed() / 1e9;
            accrual::browser::StatementBrowserDialog d(ctx, logic);
            d.show();
            QTableView *view = d.grid()->view();
            // The rows are drawn with the first chunk; the footer sums come after.
            view->viewport()->repaint();
            const QString shown = view->model()->index(0, 2).data().toString();
            first.push_back(t.nsecsElapsed() / 1e9);
            std::printf("  run %d: opened in %.3f s, first rows shown at %.3f s\n", run + 1, opened, first.back());
            if (shown.isEmpty())
                std::fprintf(stderr, "no first row shown\n");
            // From here the clock measures just the wait after the first rows, until the footer
            // cell of column 11 has text.
            t.restart();
            until([&] { return !d.grid()->footerText(11).isEmpty(); });
            sums.push_back(t.nsecsElapsed() / 1e9);

            t.restart();
            // Scrolling alone would leave the painting to the event loop. The repaint after it
            // draws at once, which puts fetching and drawing the last rows inside the measured
            // time.
            view->scrollToBottom();
            view->viewport()->repaint();
            const int rows = view->model()->rowCount();
            if (view->model()->index(rows - 1, 2).data().toString().isEmpty())
                std::fprintf(stderr, "no last row shown\n");
            last.push_back(t.nsecsElapsed() / 1e9);

            // Both choices are set before the clock restarts, so the time covers the command and
            // not the changes to the boxes.
            d.choice(QStringLiteral("Sınıfı"))->setCurrentText(QStringLiteral("Lale"));
            d.choice(QStringLiteral("Sırala"))->setCurrentIndex(1);
            t.restart();
            d.command(QStringLiteral("Filtrele"))->click();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // The value is thrown away: reading it makes sure that getting the first filtered row
            // is included in the time.
            view->model()->index(0, 2).data();
            filtered.push_back(t.nsecsElapsed() / 1e9);
            // Checks that the filter really applied: 2000 * 70 / 8 = 17,500 rows. A wrong count is
            // reported, but the run goes on.
            if (view->model()->rowCount() != Students * RowsPerStudent / 8)
                std::fprintf(stderr, "filtered rows %d\n", view->model()->rowCount());
        }
    }
    {
        db::ConnectionParams p;
        p.database = dir.filePath(QStringLiteral("status.fdb"));
        db::Connection conn;
        conn.open(p);
        shell::ScreenContext ctx{conn, session, settings, prompt, nullptr};
        for (int run = 0; run < Runs; ++run) {
            QElapsedTimer t;
            t.start();
            accrual::browser::StatusBrowserLogic logic(conn, prompt);
            logic.open();
            accrual::browser::StatusBrowserDialog d(ctx, logic);
            d.show();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            d.grid()->view()->model()->index(0, 2).data();
            // The clock is not restarted before this wait, so the status screen has one time for
            // rows and sums together.
            until([&] { return !d.grid()->footerText(10).isEmpty(); });
            status.push_back(t.nsecsElapsed() / 1e9);
        }
    }
    std::printf("median of %d runs\n", Runs);
    report("statement browser: command until the first rows show", bench::median(first), 0.3);
    report("statement browser: footer sums after the rows", bench::median(sums), 0.5);
    report("statement browser: \"Filtrele\" by class, by student number", bench::median(filtered), 0.3);
    // Printed directly because report() needs a target. The widths match its format to keep the
    // columns aligned.
    std::printf("%-62s %7.3f s  (no target: the order's keys are read here)\n", "statement browser: first jump to the last rows",
                bench::median(last));
    report("status screen on 10,000 students, rows and sums", bench::median(status), 0.3);
    return 0;
}
