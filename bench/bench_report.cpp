// A 10,000-student class list laid out and written to PDF by the report engine, against the same
// lines drawn straight with QPdfWriter; and the time until the preview's first page is drawn.
#include "db/connection.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/unitofwork.h"
#include "reports/document.h"
#include "reports/export.h"
#include "reports/format.h"
#include "reports/renderer.h"
#include "reports/report.h"
#include "plainpdf.h"

#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Loads a named template and fills it once from 10,000 seeded cards, then closes the database.
// Each of the three rounds times four things on the same filled report: the first page as an
// image, the layout alone, layout with PDF export, and the plain PDF. A new Document for each
// engine step keeps one step's layout from shortening the next. Load, fill and export failures
// print their error and return 1.
constexpr int Rows = 10000;
const QString Template = QStringLiteral("frmraporfihrist_sinif_listesi");

// Expects the schema to exist. Only KART is filled, and the rows become permanent in one commit.
void makeStudents(db::Connection &conn)
{
    db::UnitOfWork work(conn);
    db::Query ins(conn, QStringLiteral("INSERT INTO KART (SIRA, ADI, SOYADI, GRUBU, DOGUMTARIHI, KAYIT_TARIHI, CEPTEL) "
                                       "VALUES (:S, :A, :SA, :G, :D, :K, :C)"));
    const QStringList names = {QStringLiteral("Çağla"), QStringLiteral("İlker"), QStringLiteral("Deniz"),
                               QStringLiteral("Irmak"), QStringLiteral("Cem"), QStringLiteral("Şule")};
    // Classes rotate from row to row, so neighbours in the table differ in class: students 1 and
    // 41 are both in "Sınıf 01". Each of the 40 classes gets 250 students.
    for (int i = 1; i <= Rows; ++i) {
        ins.bind(QStringLiteral("S"), i)
            .bind(QStringLiteral("A"), names[i % names.size()])
            .bind(QStringLiteral("SA"), QStringLiteral("Öztürk %1").arg(i))
            .bind(QStringLiteral("G"), QStringLiteral("Sınıf %1").arg(i % 40, 2, 10, QLatin1Char('0')))
            .bind(QStringLiteral("D"), QDate(2021, 1, 1).addDays(i % 700))
            .bind(QStringLiteral("K"), QDate(2025, 9, 1).addDays(i % 30))
            .bind(QStringLiteral("C"), QStringLiteral("0532 555 %1").arg(i, 4, 10, QLatin1Char('0')));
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

    QString error;
    // Done before the timer starts, so reading the template is not part of the query figure.
    auto report = reports::Report::load(Template, {}, &error);
    if (!report) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QElapsedTimer t;
    t.start();
    // As a LIKE pattern, % matches any text, so the list is not narrowed to one class.
    if (!report->fill(conn, {{QStringLiteral("GRUP"), QStringLiteral("%")}}, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double query = t.nsecsElapsed() / 1e9;
    // The filled report already holds its rows; layout and export below run without the
    // connection.
    conn.close();

    // Best of three for each side, alternating, so a passing disturbance does not decide the ratio.
    double engine = 1e9, plain = 1e9, firstPage = 1e9, layoutOnly = 1e9;
    int pages = 0, masterRowsPerPage = 0;
    for (int round = 0; round < 3; ++round) {
        t.restart();
        {
            reports::Document doc(*report);
            doc.hasPage(0);
            const QImage shown = reports::renderPageImage(doc, 0, 96);  // what the preview paints
            // The clock is read before the image and the Document are destroyed, so their cleanup
            // is not counted.
            firstPage = std::min(firstPage, t.nsecsElapsed() / 1e9);
            (void)shown;
        }
        t.restart();
        {
            reports::Document doc(*report);
            // Called for the layout it forces, as a page total needs every page; the result is
            // dropped.
            doc.pageCount();
            layoutOnly = std::min(layoutOnly, t.nsecsElapsed() / 1e9);
        }
        t.restart();
        reports::Document doc(*report);
        const reports::ExportResult r = reports::exportDocument(doc, dir.filePath(QStringLiteral("rapor.pdf")));
        engine = std::min(engine, t.nsecsElapsed() / 1e9);
        // Checked after the time is taken; a failed export ends the benchmark, so no ratio is
        // printed from it.
        if (!r.written()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.error));
            return 1;
        }
        pages = doc.pageCount();
        // Taken from the second page, and only after the export, outside its timing. Both sides
        // then break pages after the same number of rows.
        masterRowsPerPage = doc.page(1).endMasterRow - doc.page(1).firstMasterRow;
        // With no PlainText given, the defaults apply: every dataset column is printed at 9 pt,
        // without line numbers. plainPdf keeps its own timer, so t plays no part here.
        plain = std::min(plain, bench::plainPdf(*report->dataset(QStringLiteral("kart")), dir.filePath(QStringLiteral("duz.pdf")),
                                         masterRowsPerPage));
    }
    std::printf("query (10,000 rows into the dataset): %.3f s\n", query);
    // Subtracting this from the next figure gives a rough cost for writing the PDF: 0.5 s against
    // 1.2 s would leave 0.7 s.
    std::printf("report engine, layout only:           %.3f s\n", layoutOnly);
    std::printf("report engine, layout + PDF:          %.3f s (%d pages)\n", engine, pages);
    std::printf("plain QPdfWriter, same lines:         %.3f s\n", plain);
    std::printf("ratio (engine / plain):               %.2f (target <= 1.5)\n", engine / plain);
    std::printf("first page laid out and drawn:        %.3f s (target <= 0.1)\n", firstPage);
    return 0;
}
