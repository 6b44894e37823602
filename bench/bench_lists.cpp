// The student list (mode 6) of 10,000 students through the lists screen's query and template,
// laid out and written to PDF, against the same lines drawn straight with QPdfWriter; and the
// time until the preview's first page is drawn.
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "lists/studentlists.h"
#include "reports/document.h"
#include "reports/export.h"
#include "reports/format.h"
#include "reports/renderer.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "plainpdf.h"

#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Seeds the students, has StudentListsLogic build one filled report, and closes the database
// before any layout is timed. Three rounds then reuse that report, each with new Document objects,
// for the first page, the full PDF and the plain PDF. The engine goes before the plain writer in a
// round because its page layout supplies the number of lines per page. The best time of each kind
// is printed, and a missing report or failed export ends the run with exit code 1.
constexpr int Rows = 10000;
constexpr int Mode = 6;

// Lets the list logic run unattended: every message goes to standard error, and confirm answers
// yes after printing its question.
class StderrPrompt : public session::Prompt {
public:
    void information(const QString &t) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
    void warning(const QString &t) override { information(t); }
    void error(const QString &t) override { information(t); }
    void message(const QString &t) override { information(t); }
    bool confirm(const QString &t) override { information(t); return true; }
    // Returns false and leaves the caller's string untouched, as if the input had been cancelled.
    bool textInput(const QString &, const QString &, QString &) override { return false; }
};

// Needs the schema in place already. The school row and all students are committed together, and
// each card's KOOPID is the code main sets as the active school.
void makeStudents(db::Connection &conn)
{
    db::UnitOfWork work(conn);
    conn.execute(QStringLiteral("INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'Papatya Anaokulu')"));
    // The name :S appears twice, so one bind fills both SIRA and CARIKODU.
    db::Query ins(conn, QStringLiteral("INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, OZEL_KODU3, GRUBU, EVCEP, E_MAIL, KOOPID, ISLEM) "
                                       "VALUES (:S, :S, :A, :SA, :O, :G, :C, :E, '1', 'NORMAL')"));
    const QStringList names = {QStringLiteral("Çağla"), QStringLiteral("İlker"), QStringLiteral("Deniz"),
                               QStringLiteral("Irmak"), QStringLiteral("Cem"), QStringLiteral("Şule")};
    // Values repeat at different intervals: 6 first names, 8 OZEL_KODU3 groups, and 120 GRUBU
    // texts, since 3 floors and 40 classes share no factor. Student 41 is in "3. Kat / Sınıf 01".
    for (int i = 1; i <= Rows; ++i) {
        ins.bind(QStringLiteral("S"), i)
            .bind(QStringLiteral("A"), names[i % names.size()])
            .bind(QStringLiteral("SA"), QStringLiteral("Öztürk %1").arg(i))
            .bind(QStringLiteral("O"), QStringLiteral("Grup %1").arg(i % 8))
            .bind(QStringLiteral("G"), QStringLiteral("%1. Kat / Sınıf %2").arg(i % 3 + 1).arg(i % 40, 2, 10, QLatin1Char('0')))
            .bind(QStringLiteral("C"), QStringLiteral("0532 555 %1").arg(i, 4, 10, QLatin1Char('0')))
            .bind(QStringLiteral("E"), QStringLiteral("veli%1@ornek.com.tr").arg(i));
        ins.exec();
    }
    work.commit();
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    db::ConnectionParams params;
    params.database = dir.filePath(QStringLiteral("bench.fdb"));
    db::Connection conn;
    conn.create(params);
    db::schema::create(conn);
    makeStudents(conn);

    session::Session s;
    s.ActiveSchoolCode = QStringLiteral("1");
    // Set before makeReport is called, since the logic takes its mode from the session.
    s.ReportMode = Mode;
    session::Settings settings(dir.filePath(QStringLiteral("velmora.ini")));
    settings.setValue(QStringLiteral("DataFolder"), dir.path());
    StderrPrompt prompt;
    lists::StudentListsLogic logic(conn, s, settings, prompt);

    QElapsedTimer t;
    t.start();
    auto report = logic.makeReport({});
    if (!report)
        return 1;
    // Covers the whole makeReport call, not the SQL alone.
    const double query = t.nsecsElapsed() / 1e9;
    // From here on the rounds work from the rows held in the report, so no database time enters
    // their figures.
    conn.close();

    // Best of three for each side, alternating, so a passing disturbance does not decide the ratio.
    double engine = 1e9, plain = 1e9, firstPage = 1e9;
    int pages = 0;
    for (int round = 0; round < 3; ++round) {
        t.restart();
        {
            // This Document lives only in the inner block; the timer restarts after its
            // destruction, so that cost stays out of the export figure.
            reports::Document doc(*report);
            doc.hasPage(0);
            const QImage shown = reports::renderPageImage(doc, 0, 96);  // what the preview paints
            firstPage = std::min(firstPage, t.nsecsElapsed() / 1e9);
            (void)shown;
        }
        t.restart();
        // A new Document makes the export pay for its own layout instead of reusing pages from the
        // preview step.
        reports::Document doc(*report);
        const reports::ExportResult r = reports::exportDocument(doc, dir.filePath(QStringLiteral("liste.pdf")));
        engine = std::min(engine, t.nsecsElapsed() / 1e9);
        if (!r.written()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.error));
            return 1;
        }
        pages = doc.pageCount();
        // Page indexes start at 0, so this counts the rows on the second page. The count must be
        // above zero, because plainPdf takes row numbers modulo it; at 45 rows a page it would
        // write 223 pages.
        const int perPage = doc.page(1).endMasterRow - doc.page(1).firstMasterRow;
        bench::PlainText text;
        text.columns = {QStringLiteral("CARIKODU"), QStringLiteral("ADI"),   QStringLiteral("SOYADI"), QStringLiteral("OZEL_KODU3"),
                        QStringLiteral("GRUBU"),    QStringLiteral("EVCEP"), QStringLiteral("E_MAIL")};
        text.fontPt = 8.5;
        text.leftMm = 10;
        // Row indexes start at 0, while the printed numbers start at 1.
        text.lineNumber = [](int r) { return QString::number(r + 1); };
        plain = std::min(plain, bench::plainPdf(*report->dataset(QStringLiteral("kart")), dir.filePath(QStringLiteral("duz.pdf")),
                                                perPage, text));
    }
    std::printf("student list (mode 6), 10,000 students\n");
    std::printf("query into the dataset:         %.3f s\n", query);
    std::printf("report engine, layout + PDF:    %.3f s (%d pages)\n", engine, pages);
    std::printf("plain QPdfWriter, same lines:   %.3f s\n", plain);
    // Divides the best engine time by the best plain time, which may come from different rounds.
    std::printf("ratio (engine / plain):         %.2f (target <= 1.5)\n", engine / plain);
    std::printf("first page laid out and drawn:  %.3f s (target <= 0.1)\n", firstPage);
    return 0;
}
