// Grids to spreadsheets: every row (a chunked grid's unread rows too), the columns as shown,
// numbers and dates typed in XLSX (read back with unzip), CSV a Turkish Excel opens, a bad
// target told by name with nothing written, and the right-click menu every table gets.
#include "shell/gridexport.h"
#include "shell/recordlogic.h"
#include "shell/recordmodel.h"
#include "shell/spreadsheet.h"
#include "shell/tableexport.h"

#include "db/connection.h"
#include "db/query.h"
#include "support/fakeprompt.h"
#include "support/screenshot.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using testing_support::FakePrompt;
using testing_support::TestDatabase;

namespace {

// Exports grids to XLSX and CSV files and reads the files back to compare them with what the grid
// showed. For XLSX, the helpers unpack the style and sheet parts with the unzip program and
// rebuild a map from cell reference to type, text and boldness. CSV files are compared as text
// after their three-byte mark. The fixture gives a test its own temporary folder, where the files
// are written. The last test goes through the application-wide menu hook with its dialogs replaced
// by callbacks, and puts the shared dialogs back at its end.
struct Cell {
    QString type;   // "n" number, "d" date (a number in a date format), "s" text
    QString value;  // the stored number or the text
    bool bold = false;
};

// Runs unzip with -p, which writes the member's bytes to standard output instead of to a file. If
// nothing could be unpacked the result is empty, and the XML readers below then end at once
// without a cell.
QByteArray unzip(const QString &path, const QString &member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

// The first sheet's cells by reference ("A1"), as a spreadsheet program reads them.
QMap<QString, Cell> xlsxCells(const QString &path)
{
    // Both sets hold positions in the cellXfs list of the style part. A cell in the sheet names
    // its style by that position, so the styles have to be read before the sheet.
    QSet<int> dateStyles;
    QSet<int> boldStyles;
    {
        QXmlStreamReader x(unzip(path, QStringLiteral("xl/styles.xml")));
        // 14 and 22 are date formats built into the file format. They need no definition in the
        // style part, so they are entered here by hand.
        QSet<int> dateFormats = {14, 22};
        QList<bool> boldFonts;
        // The xf element also occurs outside cellXfs, in the list of named styles. Counting those
        // as well would shift the positions that the cells refer to.
        bool inXfs = false;
        int xf = 0;
        while (!x.atEnd()) {
            x.readNext();
            // Fonts are referred to by position, so one entry is added per font element, not bold
            // until a b element inside it says otherwise.
            if (x.isStartElement() && x.name() == QLatin1String("font"))
                boldFonts.append(false);
            if (x.isStartElement() && x.name() == QLatin1String("b") && !boldFonts.isEmpty())
                boldFonts.last() = true;
            // A number format defined in the file counts as a date when its code contains a year,
            // "yy". Its id joins the built-in ones before the cell styles are reached, since the
            // formats come first in the style part.
            if (x.isStartElement() && x.name() == QLatin1String("numFmt") &&
                x.attributes().value("formatCode").toString().contains(QLatin1String("yy")))
                dateFormats.insert(x.attributes().value("numFmtId").toInt());
            if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
                inXfs = true;
            if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
                inXfs = false;
            if (inXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
                if (dateFormats.contains(x.attributes().value("numFmtId").toInt()))
                    dateStyles.insert(xf);
                // value() gives false for a font position that is not in the list, so an odd
                // reference counts as not bold.
                if (boldFonts.value(x.attributes().value("fontId").toInt()))
                    boldStyles.insert(xf);
                // Raised after the tests above, so the first style has position 0, as the cells
                // count them.
                ++xf;
            }
        }
    }
    QMap<QString, Cell> cells;
    QXmlStreamReader x(unzip(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    Cell cell;
    while (!x.atEnd()) {
        x.readNext();
        // A cell begins: its type and boldness are settled from its attributes, while its value
        // comes from a child element read later.
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value("r").toString();
            const QString t = x.attributes().value("t").toString();
            // Text is recognised by the t attribute. What remains is a number, and its style
            // decides whether it counts as a date: a cell with style 3 is "d" if 3 is among the
            // date styles. A cell without a style attribute reads as style 0.
            cell = {t == QLatin1String("inlineStr") || t == QLatin1String("s") ? QStringLiteral("s")
                    : dateStyles.contains(x.attributes().value("s").toInt()) ? QStringLiteral("d")
                                                                             : QStringLiteral("n"),
                    QString(), boldStyles.contains(x.attributes().value("s").toInt())};
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            // A number stands in a v element, an inline text in a t element. Reading the text also
            // moves the reader past the end of that element.
            cell.value = x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            // Stored at the closing tag, when the value has been read. A cell without a value is
            // stored too, with an empty text.
            cells.insert(ref, cell);
        }
    }
    return cells;
}

// Looks for the program on the search path. The tests that read XLSX files back skip themselves
// without it, since they would find no cells.
bool haveUnzip() { return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(); }

// Checks value, type and number of decimals together for each text a grid might show.
TEST(SpreadsheetValue, ShownTextsBecomeNumbersDatesOrStayText)
{
    // In the shown form a dot groups thousands and a comma starts the decimals: "1.234,50" is
    // 1234.5 with 2 decimals, "1.234" is 1234 with 0, and a plain "118" gives -1. "007" and the
    // phone numbers would lose their leading zero as numbers, "12.5" has no group of three digits
    // after its dot, and 31 February is no date. These stay text.
    const struct {
        const char *shown;
        QVariant value;
        int decimals;
    } cases[] = {
        {"1.234,50", 1234.5, 2},
        {"-13.952.287,57", -13952287.57, 2},
        {"0,50", 0.5, 2},
        {"118", 118.0, -1},
        {"-3", -3.0, -1},
        {"1.234", 1234.0, 0},
        {"05.03.2026", QDate(2026, 3, 5), -1},
        {"05.03.2026 14:30", QDateTime(QDate(2026, 3, 5), QTime(14, 30)), -1},
        // Texts that only look like numbers or dates keep their characters.
        {"0532 123 45 67", QString("0532 123 45 67"), -1},
        {"05321234567", QString("05321234567"), -1},
        {"007", QString("007"), -1},
        {"1234567890123456", QString("1234567890123456"), -1},
        {"12.5", QString("12.5"), -1},
        {"31.02.2026", QString("31.02.2026"), -1},
        {"Çiğdem Işık", QString("Çiğdem Işık"), -1},
        {"", QVariant(), -1},
    };
    for (const auto &c : cases) {
        // A value that no case expects, so the function must set the decimals for texts and empty
        // cells as well.
        int decimals = -7;
        const QVariant v = shell::spreadsheetValue(QString::fromUtf8(c.shown), &decimals);
        EXPECT_EQ(v, c.value) << c.shown;
        // QVariant can find numbers of different types equal, so the type is compared on its own.
        EXPECT_EQ(v.typeId(), c.value.typeId()) << c.shown;
        EXPECT_EQ(decimals, c.decimals) << c.shown;
    }
}

class GridExportTest : public ::testing::Test {
protected:
    // A path inside the temporary folder; the file itself need not exist.
    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Removed with its contents when the fixture goes, so no test sees another's files.
    QTemporaryDir dir;
};

// A chunked grid over 10,000 BORC rows: the file holds all of them, typed, as the grid shows them.
TEST_F(GridExportTest, TenThousandRowsOfAChunkedGridAreAllWrittenTyped)
{
    if (!haveUnzip())
        GTEST_SKIP() << "unzip is not installed";
    // The rows are made so that any of them can be predicted from its number: row 1 has the amount
    // 10.25 and row 10000 has 102500.
    auto db = TestDatabase::withSchema();
    {
        db::Query insert(db->conn(), "INSERT INTO BORC (SIRA, KARTID, ISLEMTAR, ACIKLAMA, TUTAR) VALUES (:S, 1, :T, :A, :U)");
        for (int i = 1; i <= 10000; ++i)
            insert.bind("S", i)
                .bind("T", QDate(2026, 1, 1).addDays(i % 365))
                .bind("A", QString("Aylık Eğitim Ücreti İğdır Şube %1").arg(i))
                .bind("U", i * 10.25)
                .exec();
        db->conn().commit();
    }
    FakePrompt prompt;
    shell::RecordTable table{"BORC", "SIRA", {}, {}, {}, {}, shell::RecordVariant::Plain, {}};
    // Far fewer than the 10,000 rows, so a file made from the loaded rows alone would fail the
    // counts below.
    table.chunkSize = 200;
    shell::RecordLogic logic(db->conn(), prompt, table);
    logic.open();
    using K = shell::RecordListModel::Kind;
    // Column numbers used further down follow this list: 0 SIRA, 1 ISLEMTAR, 2 KARTID, 3 ACIKLAMA,
    // 4 TUTAR.
    shell::RecordListModel model(logic,
                                 {{"SIRA", "Sıra"},
                                  {"ISLEMTAR", "İşlem Tarihi", K::Date},
                                  {"KARTID", "Kart"},
                                  {"ACIKLAMA", "Açıklama"},
                                  {"TUTAR", "Tutarı", K::Money}});
    QTableView view;
    view.setModel(&model);
    view.setColumnHidden(2, true);            // "Kart" is not shown
    view.horizontalHeader()->moveSection(4, 1);  // the user dragged "Tutarı" next to "Sıra"
    // moveSection() works on places in the header, and the hidden column keeps its place. The
    // order becomes 0, 4, 1, 2, 3, and leaving out the hidden 2 gives 0, 4, 1, 3.
    ASSERT_EQ(shell::shownColumns(&view), QList<int>({0, 4, 1, 3}));

    const shell::TableExportResult r = shell::exportGrid(&view, shell::TableFormat::Xlsx, file("borc.xlsx"));
    ASSERT_TRUE(r.written) << r.error.toStdString();
    EXPECT_EQ(r.rows, 10000);
    const QMap<QString, Cell> cells = xlsxCells(file("borc.xlsx"));
    // Four shown columns times 10,000 rows plus the heading makes 40,004 cells, so neither the
    // hidden column nor a missing row can slip through.
    ASSERT_EQ(cells.size(), 4 * 10001);
    // Dates are stored as a count of days: C2 belongs to row 1, dated one day after 01.01.2026.
    // Amounts use a dot in the file, whatever the grid shows.
    const struct {
        const char *ref;
        const char *type;
        const char *value;
    } expected[] = {
        {"A1", "s", "Sıra"},  {"B1", "s", "Tutarı"}, {"C1", "s", "İşlem Tarihi"}, {"D1", "s", "Açıklama"},
        {"A2", "n", "1"},     {"B2", "n", "10.25"},  {"C2", "d", "46024"},  // 02.01.2026
        {"D2", "s", "Aylık Eğitim Ücreti İğdır Şube 1"},
        {"A10001", "n", "10000"}, {"B10001", "n", "102500"}, {"D10001", "s", "Aylık Eğitim Ücreti İğdır Şube 10000"},
    };
    for (const auto &e : expected) {
        // Stops at a missing cell, because operator[] on the map would otherwise add an empty one.
        ASSERT_TRUE(cells.contains(e.ref)) << e.ref;
        EXPECT_EQ(cells[e.ref].type, e.type) << e.ref;
        EXPECT_EQ(cells[e.ref].value, QString::fromUtf8(e.value)) << e.ref;
    }
    // The heading is bold and stays in view while the rows scroll.
    EXPECT_TRUE(cells["A1"].bold);
    EXPECT_TRUE(cells["D1"].bold);
    EXPECT_FALSE(cells["A2"].bold);
    EXPECT_FALSE(cells["C2"].bold);
    // The frozen heading is not part of the cell map, so the sheet's own text is searched: a split
    // after one row, in the state "frozen".
    const QByteArray sheet = unzip(file("borc.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("ySplit=\"1\"") && sheet.contains("state=\"frozen\"")) << sheet.left(600).constData();
}

TEST_F(GridExportTest, CsvFollowsTheShownSortAndQuotesWhatExcelWouldSplit)
{
    // The texts hold what would break a semicolon-separated line: a semicolon, quotation marks, a
    // line break, and an empty last field.
    QStandardItemModel source(0, 3);
    source.setHorizontalHeaderLabels({"Adı", "Not", "Tutar"});
    const QList<QStringList> rows = {
        {"Ayşe", "düz", "1.500,00"},
        {"Ömer", "iki; parça", "10,00"},
        {"Çağla", "\"tırnaklı\" söz", "-3,50"},
        {"Barış", "iki\nsatır", ""},
    };
    for (const QStringList &r : rows) {
        QList<QStandardItem *> items;
        for (const QString &s : r)
            items << new QStandardItem(s);
        source.appendRow(items);
    }
    // The view shows the proxy, not the source model. An export that read the source would write
    // Ayşe first, whereas the descending sort puts her last.
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&source);
    sorted.setSortLocaleAware(true);
    QTableView view;
    view.setModel(&sorted);
    view.setSortingEnabled(true);
    view.sortByColumn(0, Qt::DescendingOrder);

    ASSERT_TRUE(shell::exportGrid(&view, shell::TableFormat::Csv, file("liste.csv")).written);
    QFile f(file("liste.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The UTF-8 byte order mark, by which Excel recognises the encoding of the Turkish letters. It
    // is cut off with mid(3) before the text is compared.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Fields with a semicolon, a quotation mark or a line break are put in quotes, and inner
    // quotes are doubled. A break inside a field stays a bare \n while rows end in \r\n, and an
    // empty last field leaves the semicolon before it.
    const QString expected = QString::fromUtf8("Adı;Not;Tutar\r\n"
                                               "Ömer;\"iki; parça\";10,00\r\n"
                                               "Çağla;\"\"\"tırnaklı\"\" söz\";-3,50\r\n"
                                               "Barış;\"iki\nsatır\";\r\n"
                                               "Ayşe;düz;1.500,00\r\n");
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), expected);
}

// A column whose delegate shows its value as another text (the greeting lists' days left) is
// written as shown, not as the value under it; a delegate that shows the value as it is changes
// nothing, line breaks included.
TEST_F(GridExportTest, ACellIsWrittenAsItsColumnShowsIt)
{
    class DaysLeft : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        QString displayText(const QVariant &value, const QLocale &) const override
        {
            // Takes the day from the front of the date text: "05.03.2021" gives "05", then 5, then
            // "Doğum Gününe 5 Gün Kaldı".
            return QStringLiteral("Doğum Gününe %1 Gün Kaldı").arg(value.toString().left(2).toInt());
        }
    };
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({"Kaç Gün Kaldı", "Doğum Tarihi", "Not"});
    // The same date stands in two columns and just the first gets the delegate, so the file shows
    // both the rewritten and the plain form.
    model.appendRow({new QStandardItem("05.03.2021"), new QStandardItem("05.03.2021"), new QStandardItem("iki\nsatır")});
    QTableView view;
    view.setModel(&model);
    // A view does not take ownership of a column's delegate, so the view is passed as parent to
    // have it deleted.
    view.setItemDelegateForColumn(0, new DaysLeft(&view));
    // The stock delegate's own text replaces a line break with a Unicode line separator. The
    // export has to keep the original \n here, as the expected file shows.
    view.setItemDelegateForColumn(2, new QStyledItemDelegate(&view));
    ASSERT_TRUE(shell::exportGrid(&view, shell::TableFormat::Csv, file("gunler.csv")).written);
    QFile f(file("gunler.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll().mid(3)),
              QString::fromUtf8("Kaç Gün Kaldı;Doğum Tarihi;Not\r\n"
                                "Doğum Gününe 5 Gün Kaldı;05.03.2021;\"iki\nsatır\"\r\n"));
}

TEST_F(GridExportTest, ABadTargetIsToldByNameAndNothingIsHalfWritten)
{
    QStandardItemModel model(3, 1);
    model.setHorizontalHeaderLabels({"Adı"});
    for (int r = 0; r < 3; ++r)
        model.setItem(r, 0, new QStandardItem(QString("Öğrenci %1").arg(r)));
    const QList<int> columns{0};

    // A folder that does not exist, and a name that is a folder.
    for (const QString &target : {file("yok/liste.xlsx"), dir.path()}) {
        const shell::TableExportResult r = shell::exportTable(model, columns, target, shell::TableFormat::Xlsx);
        EXPECT_FALSE(r.written) << target.toStdString();
        // The message gives the path with the platform's separators, so the target is converted
        // before it is looked for.
        EXPECT_TRUE(r.error.contains(QDir::toNativeSeparators(target))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromUtf8("dosyası yazılamadı"))) << r.error.toStdString();
    }
    // A failed export must not create the missing folder either.
    EXPECT_FALSE(QFileInfo::exists(file("yok")));

    // An export stopped half-way leaves the earlier file as it was, and no other file behind.
    {
        // The inner block closes the file, so its content is on disk before the export aims at the
        // same name.
        QFile old(file("liste.csv"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski");
    }
    // More rows than the callback lets through: it returns false from 500 rows on, so the export
    // is stopped after it has begun and before it is complete.
    QStandardItemModel big(1200, 1);
    const shell::TableExportResult stopped = shell::exportTable(big, columns, file("liste.csv"), shell::TableFormat::Csv,
                                                                {}, [](int done, int) { return done < 500; });
    // Stopping is reported apart from failing: stopped is set, and written stays false because the
    // target was not replaced.
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.written);
    QFile old(file("liste.csv"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "eski");
    // The listing would also show a leftover temporary file, which comparing the old content alone
    // would miss.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"liste.csv"}));
}

// A model holding typed values (as the SQL console's does): numbers and dates stay typed, and
// the CSV shows them as the grid does.
TEST_F(GridExportTest, TypedValuesOfAModelKeepTheirType)
{
    if (!haveUnzip())
        GTEST_SKIP() << "unzip is not installed";
    // A default-constructed QLocale copies the current default, kept here to be put back at the
    // end. The default applies to the whole process, so later tests would otherwise inherit the
    // Turkish one.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QStandardItemModel model(1, 4);
    model.setHorizontalHeaderLabels({"SIRA", "TUTAR", "ISLEMTAR", "ACIKLAMA"});
    const QVariantList values = {qlonglong(1234567), 1234.5, QDate(2026, 3, 5), QString("Işıl Öğüt")};
    for (int c = 0; c < values.size(); ++c) {
        auto *item = new QStandardItem;
        // Stores the value itself under the display role. Building the item from a text would lose
        // the number or date type that this test is about.
        item->setData(values[c], Qt::DisplayRole);
        model.setItem(0, c, item);
    }
    const QList<int> columns{0, 1, 2, 3};
    ASSERT_TRUE(shell::exportTable(model, columns, file("sql.xlsx"), shell::TableFormat::Xlsx).written);
    const QMap<QString, Cell> cells = xlsxCells(file("sql.xlsx"));
    EXPECT_EQ(cells.value("A2").type, "n");
    EXPECT_EQ(cells.value("A2").value, "1234567");
    EXPECT_EQ(cells.value("B2").value, "1234.5");
    EXPECT_EQ(cells.value("C2").type, "d");
    EXPECT_EQ(cells.value("D2").value, "Işıl Öğüt");

    ASSERT_TRUE(shell::exportTable(model, columns, file("sql.csv"), shell::TableFormat::Csv).written);
    QFile csv(file("sql.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Index 1 is the first data row, after the headings. With the Turkish locale 1234567 is
    // written 1.234.567, and 1234.5 keeps its one decimal.
    EXPECT_EQ(QString::fromUtf8(csv.readAll().mid(3)).split("\r\n").value(1), "1.234.567;1.234,5;05.03.2026;Işıl Öğüt");
    QLocale::setDefault(before);
}

// The program's hook: a right click (or the menu key) on any table offers the two commands.
TEST_F(GridExportTest, EveryTableGetsTheCommandsOnItsRightClickMenu)
{
    if (!haveUnzip())
        GTEST_SKIP() << "unzip is not installed";
    // Installed on the application, so the view below gets its menu without being told about it.
    shell::installGridExport(*qApp);
    QStringList told;
    QString asked;
    // A copy of the shared dialogs, taken before the two callbacks below replace the real ones.
    shell::GridExportDialogs saved = shell::gridExportDialogs();
    // Answers in place of the file dialog and keeps its title, which is expected to be the text of
    // the chosen command.
    shell::gridExportDialogs().chooseFile = [&](QWidget *, const QString &title, const QString &, const QString &) {
        asked = title;
        return file("kayitlar");  // typed without the extension
    };
    shell::gridExportDialogs().tell = [&](QWidget *, const QString &message, bool) { told << message; };

    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({"Adı", "Tutar"});
    model.setItem(0, 0, new QStandardItem("Şule"));
    model.setItem(0, 1, new QStandardItem("1.250,75"));
    model.setItem(1, 0, new QStandardItem("İpek"));
    model.setItem(1, 1, new QStandardItem("3,00"));
    QTableView view;
    view.setWindowTitle("Öğrenci Listesi");
    view.setModel(&model);
    view.show();
    QApplication::setActiveWindow(&view);

    // A mouse click is sent to the viewport and the menu key to the view itself, so the hook has
    // to find the table from either.
    const struct {
        const char *command;
        QContextMenuEvent::Reason reason;
    } cases[] = {{"Excel'e Aktar", QContextMenuEvent::Mouse}, {"CSV Olarak Kaydet", QContextMenuEvent::Keyboard}};
    for (const auto &c : cases) {
        QStringList offered;
        // Set before the event is sent, because sendEvent() does not return while the menu is
        // open. The timer fires in the menu's own event loop, picks the command and closes the
        // menu.
        QTimer::singleShot(0, [&] {
            QWidget *popup = QApplication::activePopupWidget();
            // If another popup or none is up, the lambda leaves early and the empty list of
            // offered texts fails the comparison below.
            auto *menu = qobject_cast<QMenu *>(popup);
            if (!menu)
                return;
            for (QAction *a : menu->actions())
                offered << a->text();
            testing_support::keepScreenshot(menu, QStringLiteral("grid_menu"));
            for (QAction *a : menu->actions())
                if (a->text() == QString::fromUtf8(c.command))
                    a->trigger();
            // Triggering an action from code does not close the menu, and the test would wait in
            // sendEvent() until it is closed.
            menu->close();
        });
        QWidget *target = c.reason == QContextMenuEvent::Mouse ? view.viewport() : static_cast<QWidget *>(&view);
        QContextMenuEvent event(c.reason, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
        EXPECT_EQ(offered, QStringList({"Excel'e Aktar", "CSV Olarak Kaydet"})) << c.command;
        EXPECT_EQ(asked, QString::fromUtf8(c.command));
    }
    // Both commands were given the bare name "kayitlar", so finding an .xlsx and a .csv file shows
    // that the extension was added to suit the format.
    const QMap<QString, Cell> cells = xlsxCells(file("kayitlar.xlsx"));
    EXPECT_EQ(cells.value("A2").value, "Şule");
    EXPECT_EQ(cells.value("B2").type, "n");
    // The model holds the text "1.250,75"; the file has the number it stands for.
    EXPECT_EQ(cells.value("B2").value, "1250.75");
    EXPECT_TRUE(QFileInfo::exists(file("kayitlar.csv")));
    EXPECT_EQ(told.size(), 2);
    EXPECT_TRUE(told.value(0).startsWith(QString::fromUtf8("2 satır"))) << told.value(0).toStdString();

    // A table with a menu of its own keeps it.
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    // With the custom policy Qt emits a signal instead of opening a menu. One count shows that the
    // event still reached the table's own handler.
    int own = 0;
    QObject::connect(&view, &QWidget::customContextMenuRequested, [&] { ++own; });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&view, &event);
    EXPECT_EQ(own, 1);

    // A calendar's day table (a date field's pop-up) is no grid: the hook leaves its events alone.
    QCalendarWidget calendar;
    calendar.show();
    // The calendar builds its day grid from a QTableView, so a hook that went by the widget's type
    // alone would take it for a grid.
    auto *days = calendar.findChild<QTableView *>();
    ASSERT_NE(days, nullptr);
    QContextMenuEvent onDays(QContextMenuEvent::Mouse, QPoint(5, 5), days->viewport()->mapToGlobal(QPoint(5, 5)));
    bool menuShown = false;
    // Should a menu open after all, this notes it and closes it, so the test fails instead of
    // hanging.
    QTimer::singleShot(0, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    });
    QApplication::sendEvent(days->viewport(), &onDays);
    // When no menu opens, no event loop has run and the timer is still waiting. It is run here,
    // while the variable it writes to still exists.
    QApplication::processEvents();
    EXPECT_FALSE(menuShown);
    // The callbacks refer to local variables of this test, so they must be out of the shared
    // dialogs before the test returns.
    shell::gridExportDialogs() = saved;
}

}  // namespace
