// "Cari Hesap Ekstresi" of every student of a 2,000-student school (140,000 statement rows) to one
// PDF, against the same lines drawn straight with QPdfWriter; and one student's statement from
// the button (running balance stored, report built, laid out) to its first preview page drawn.
#include "accrual/account/documents.h"
#include "accrual/run.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "ledger/statements.h"
#include "reports/document.h"
#include "reports/export.h"
#include "reports/format.h"
#include "reports/renderer.h"
#include "plainpdf.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Card keys run from 1 to this number, and the single-student part asks for card 1000, so the
// value must stay at 1000 or more. With 70 rows per student it gives the 140,000 statement rows.
constexpr int Students = 2000;
// Also the period of the printed line numbers in statementText, so the drawing side relies on each
// student having exactly this many rows in one unbroken block.
constexpr int RowsPerStudent = 70;

// Fills an empty database whose schema already exists. The two inserts are prepared once and bound
// again for every row, and the commit at the end makes the school visible to the measurements.
void makeSchool(db::Connection &conn)
{
    db::UnitOfWork work(conn);
    conn.execute(QStringLiteral("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI, TEL, FAIZTIPI) VALUES "
                                "(1, 'Papatya Anaokulu', 'Ayşe Yılmaz', '0216 123 45 67', 'Aylık')"));
    // TURAD holds the same codes, AIDAT and 25, that the statement rows below carry in ODEMETURU.
    conn.execute(QStringLiteral("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (1, 'AIDAT', 'Aylık Aidat')"));
    conn.execute(QStringLiteral("INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA) VALUES (2, '25', 'Gecikme Faizi')"));
    db::Query card(conn, QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3, KIRACIADSOYAD, "
                                        "KOOPID) VALUES (:S, :C, :A, :SA, :G, 'Sabahçı', :V, '1')"));
    db::Query row(conn, QStringLiteral("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, ODEMETURU, "
                                       "ODEMEAD, TUTAR, BORC, ODENEN, FAIZ, KALAN, MAKBUZNO, PARABIRIMI) VALUES (:K, :S, :T, "
                                       ":D, :I, :O, :N, :TU, :B, :OD, :F, 0, :M, 'TL')"));
    const QStringList names = {QStringLiteral("Çağla"), QStringLiteral("İlker"), QStringLiteral("Deniz"),
                               QStringLiteral("Irmak"), QStringLiteral("Cem"), QStringLiteral("Şule")};
    // Runs on across students so that SIRAKOD stays unique: student s, row r gets (s - 1) * 70 + r
    // + 1, so the first row of student 2 has key 71.
    qint64 key = 0;
    for (int s = 1; s <= Students; ++s) {
        // The remainders spread the students evenly over 40 classes of 50, while the surname
        // carries the number s, which keeps full names distinct although six first names repeat.
        card.bind(QStringLiteral("S"), s)
            .bind(QStringLiteral("C"), 1000 + s)
            .bind(QStringLiteral("A"), names[s % names.size()])
            .bind(QStringLiteral("SA"), QStringLiteral("Öztürk %1").arg(s))
            .bind(QStringLiteral("G"), QStringLiteral("Sınıf %1").arg(s % 40))
            .bind(QStringLiteral("V"), QStringLiteral("Veli Öztürk %1").arg(s));
        card.exec();
        for (int r = 0; r < RowsPerStudent; ++r) {
            const int kind = r % 3;  // debit, payment, interest
            // Amounts grow with the row number, so lines differ in text: row 0 is a debit of 1500,
            // row 1 a payment entry of 1501, row 2 interest of 14.5.
            const double amount = kind == 2 ? 12.5 + r : 1500 + r;
            // One of BORC, ODENEN and FAIZ gets a value and the other two an empty QVariant. A
            // payment stores 100 less than its TUTAR, so row 1 has TUTAR 1501 and ODENEN 1401, and
            // it takes its own key as receipt number. Dates step by 30 days, from 5 January 2021
            // for row 0 to 6 September 2026 for row 69, before the accrual date.
            row.bind(QStringLiteral("K"), ++key)
                .bind(QStringLiteral("S"), s)
                .bind(QStringLiteral("T"), QDate(2026, 12, 31))
                .bind(QStringLiteral("D"), QDate(2021, 1, 5).addDays(r * 30))
                .bind(QStringLiteral("I"), kind == 0 ? QStringLiteral("Borç") : kind == 1 ? QStringLiteral("Ödenen")
                                                                                          : QStringLiteral("Gecikme Faizi"))
                .bind(QStringLiteral("O"), kind == 2 ? QStringLiteral("25") : QStringLiteral("AIDAT"))
                .bind(QStringLiteral("N"), kind == 2 ? QStringLiteral("Gecikme Faizi") : QStringLiteral("Aylık Aidat"))
                .bind(QStringLiteral("TU"), amount)
                .bind(QStringLiteral("B"), kind == 0 ? QVariant(amount) : QVariant())
                .bind(QStringLiteral("OD"), kind == 1 ? QVariant(amount - 100) : QVariant())
                .bind(QStringLiteral("F"), kind == 2 ? QVariant(amount) : QVariant())
                .bind(QStringLiteral("M"), kind == 1 ? QVariant(QString::number(key)) : QVariant());
            row.exec();
        }
    }
    work.commit();
}

// The statement's lines as text, one drawText per line, as the statement prints them.
bench::PlainText statementText()
{
    // Built afresh for both plain drawings. The column names must exist in the report's dataset
    // and in the plain SELECT alike, because the same description is used for both.
    bench::PlainText text;
    text.columns = {QStringLiteral("ISLEMTARIHI"), QStringLiteral("ISLEMTUR"), QStringLiteral("MAKBUZNO"),
                    QStringLiteral("ODEMETURU"),   QStringLiteral("ODEMEAD"),  QStringLiteral("BORC"),
                    QStringLiteral("ODENEN"),      QStringLiteral("FAIZ"),     QStringLiteral("KALAN"),
                    QStringLiteral("PARABIRIMI")};
    for (const char *money : {"BORC", "ODENEN", "FAIZ", "KALAN"})
        text.patterns.insert(QString::fromLatin1(money), QStringLiteral("#.###,##"));
    text.fontPt = 7;
    text.lineMm = 4.5;
    // Restarts the count at each student: index 69 prints 70 and index 70 prints 1. This holds
    // while the rows arrive grouped by student.
    text.lineNumber = [](int r) { return QString::number(r % RowsPerStudent + 1); };
    return text;
}

}  // namespace

int main(int argc, char **argv)
{
    // Must be set before the application object exists, because Qt picks its platform plugin in
    // that constructor. The benchmark then runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Comes before the first buildReport, which finds the statement by its name.
    accrual::account::registerReports();
    // Declared before the connection, so it is destroyed after it and the folder is removed once
    // the connection object is gone.
    QTemporaryDir dir;
    db::ConnectionParams params;
    params.database = dir.filePath(QStringLiteral("bench.fdb"));
    db::Connection conn;
    conn.create(params);
    db::schema::create(conn);
    makeSchool(conn);

    // A fixed moment instead of the clock, so that repeated runs build the statement for the same
    // date.
    const reports::BuildContext ctx{conn, dir.path(), QStringLiteral("1"), QStringLiteral("admin"),
                                    QDateTime(QDate(2026, 12, 31), QTime(9, 0))};
    const QString name = accrual::account::reportName(accrual::account::AccountDocument::Statement);
    // Best of three for each side, alternating, so a passing disturbance does not decide the ratio.
    double build = 1e9, engine = 1e9, plain = 1e9, plainRead = 1e9, button = 1e9;
    int pages = 0, lines = 0;
    QElapsedTimer t;
    for (int round = 0; round < 3; ++round) {
        // Not restarted until the export is done: the build time is a reading on the way, and the
        // engine time includes it. The engine minus build ratio below depends on this.
        t.start();
        reports::BuildResult built = reports::buildReport(name, ctx, {});
        const double built_s = t.nsecsElapsed() / 1e9;
        // Without a Ready status there is no report to lay out, so the benchmark prints the
        // message and ends with 1 instead of timing a partial run.
        if (built.status != reports::BuildResult::Status::Ready) {
            std::fprintf(stderr, "%s\n", qPrintable(built.message));
            return 1;
        }
        build = std::min(build, built_s);
        reports::Document doc(*built.report);
        const reports::ExportResult r = reports::exportDocument(doc, dir.filePath(QStringLiteral("ekstre.pdf")));
        engine = std::min(engine, t.nsecsElapsed() / 1e9);
        if (!r.written()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.error));
            return 1;
        }
        pages = doc.pageCount();
        const reports::Dataset *ekstre = built.report->dataset(QStringLiteral("ekstre"));
        lines = ekstre->rowCount();
        // Hands the plain side the engine's average lines per page, so both write about the same
        // number of pages: 140,000 lines on 4,000 pages would give 35. The lower bound of 1 covers
        // a report with fewer lines than pages, where the integer division gives 0.
        plain = std::min(plain, bench::plainPdf(*ekstre, dir.filePath(QStringLiteral("duz.pdf")), std::max(1, lines / pages), statementText()));
        // The plain side reading its lines too: one select in statement order, straight into rows.
        t.restart();
        // KARTID comes first in the order so that a student's lines stay together, as the
        // restarting line numbers need.
        db::Query q(conn, QStringLiteral("SELECT T.* FROM TAHAKKUK T ORDER BY T.KARTID, ") + ledger::statementOrder(QStringLiteral("T")));
        q.exec();
        const reports::Dataset read = reports::Dataset::fromQuery(q);
        // Read before plainPdf starts, whose own seconds are then added, so reading and drawing
        // are each counted once.
        const double readTime = t.nsecsElapsed() / 1e9;
        plainRead = std::min(plainRead, readTime + bench::plainPdf(read, dir.filePath(QStringLiteral("duz2.pdf")), std::max(1, lines / pages), statementText()));

        // One student, as the screen's button does it: the stored running balance first (here
        // every line's, as after an accrual run).
        conn.execute(QStringLiteral("UPDATE TAHAKKUK SET KALAN = 0 WHERE KARTID = 1000"));
        // Ends the reset before the clock restarts, so neither the update nor its commit counts as
        // button time.
        conn.commit();
        t.restart();
        // The balance has to be stored before the report is built, in the order the button works,
        // and its cost is part of the measured time.
        accrual::updateRunningBalance(conn, 1000);
        reports::Filters one;
        one.set(accrual::account::StudentFilter, QStringLiteral("1000"));
        reports::BuildResult single = reports::buildReport(name, ctx, one);
        reports::Document first(*single.report);
        // Asks for the first page alone, since the user waits for that page and not for the whole
        // document.
        first.hasPage(0);
        const QImage shown = reports::renderPageImage(first, 0, 96);  // what the preview paints
        button = std::min(button, t.nsecsElapsed() / 1e9);
        (void)shown;
    }
    std::printf("students: %d, statement lines: %d, pages: %d\n", Students, lines, pages);
    std::printf("build (rows read, balance run, datasets):   %.3f s\n", build);
    std::printf("report engine, build + layout + PDF:        %.3f s\n", engine);
    std::printf("plain QPdfWriter, same lines:               %.3f s\n", plain);
    std::printf("plain, reading the same rows and drawing:   %.3f s\n", plainRead);
    // Both times contain reading the rows. The next ratio takes the build out of the engine and
    // sets it against drawing alone: with engine 6 s, build 2 s and plain 3 s it is (6 - 2) / 3 =
    // 1.33, and the last one is 6 / 3 = 2. The targets are printed but do not change the exit
    // code.
    std::printf("ratio, both reading their rows:             %.2f (target <= 2)\n", engine / plainRead);
    std::printf("ratio, layout + PDF against drawing only:   %.2f (target <= 2)\n", (engine - build) / plain);
    std::printf("ratio, engine with build against drawing:   %.2f\n", engine / plain);
    std::printf("one student, button to first preview page:  %.3f s (target <= 0.3)\n", button);
    return 0;
}
