// The spreadsheet list: the lines of each arrangement under the filters, "Sırala" on the plain
// list, and the printed lists with their groups and sums.
#include "fixture.h"

#include "books/journals/journalprints.h"
#include "books/journals/spreadsheet.h"
#include "db/query.h"
#include "ledger/rows.h"

using namespace books::journals;
using ledger::StatementArrangement;

namespace {

// Checks the rows and order of the spreadsheet query and the text of the printed lists against the
// fixture's students. Each SheetCase pairs an arrangement and its filters with the exact lines
// expected; the fixture class turns them into SQL through spreadsheetSelect, reads the rows and
// flattens each into one string, so a whole list is compared at once, order included. The print
// test goes through the report catalogue instead, giving buildReport the same filters as
// catalogueFilters converts them.
struct SheetCase {
    const char *what;
    StatementArrangement arrangement;
    SpreadsheetFilters filters;
    QStringList lines;  // "number type|month borc alacak faiz tutar"
};

}  // namespace

class SpreadsheetTest : public BooksFixture {
protected:
    // Runs the select with its separate ORDER BY part and returns one string per row in query
    // order. A refused filter is recorded as a failure and gives an empty list; ADD_FAILURE is
    // used because the fatal ASSERT macros cannot stand in a function that returns a value.
    QStringList lines(const SpreadsheetFilters &f, StatementArrangement a)
    {
        QString error;
        const auto select = spreadsheetSelect(f, a, &error);
        if (!select) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        QStringList out;
        for (const QVariantMap &r : ledger::readRows(conn(), select->select + " ORDER BY " + select->orderBy, select->params)) {
            // The month list is keyed by AY because its rows merge a student's payment types
            // within a month; the other arrangements are keyed by the payment type code.
            const QString key = a == StatementArrangement::ByMonth ? r.value("AY").toString() : r.value("ODEMETURU").toString();
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(r.value("CARIKODU").toString(), key)
                       .arg(r.value("BORC").toDouble())
                       .arg(r.value("ALACAK").toDouble())
                       .arg(r.value("FAIZ").toDouble())
                       .arg(r.value("TUTAR").toDouble());
        }
        return out;
    }
    // Leaves every filter but the order at its default, so a case built with it shows the effect
    // of "Sırala" alone.
    static SpreadsheetFilters ordered(int order)
    {
        SpreadsheetFilters f;
        f.order = order;
        return f;
    }
};

TEST_F(SpreadsheetTest, EachArrangementSumsTheAccrualLinesUnderTheFilters)
{
    SpreadsheetFilters byName;
    byName.typeName = "Aylık Aidat";
    SpreadsheetFilters todayOnly;
    // Both ends on the same day select that day alone.
    todayOnly.from = todayOnly.to = today;
    SpreadsheetFilters oneEnd;
    // Only the start is filled; the case below expects the full list, not the lines from today on.
    oneEnd.from = today;
    SpreadsheetFilters lale;
    lale.className = "Lale";
    SpreadsheetFilters left;
    left.state = "AYRILDI";
    SpreadsheetFilters namedTeacher;  // the name and teacher filters hold without the number
    namedTeacher.name = "Çınar";
    namedTeacher.teacher = "Elif Öğretmen";
    // The last figure of each line is debit minus credit plus interest: 800 - 0 + 12.5 = 812.5 for
    // 102 AIDAT. By month, 102's two types fall together as 800 - 70 + 12.5 = 742.5; with the
    // payment name filter the 70 of type 25 drops out and 812.5 is left.
    const QList<SheetCase> cases = {
        // Student 103 has no accrual line and is in no list.
        {"plain, by student number", StatementArrangement::Plain, ordered(0),
         {"101 AIDAT 1500 1000 0 500", "101 YEMEK 0 200 0 -200", "102 25 0 70 0 -70", "102 AIDAT 800 0 12.5 812.5"}},
        {"plain, by class: Lale before Papatya", StatementArrangement::Plain, ordered(3),
         {"102 25 0 70 0 -70", "102 AIDAT 800 0 12.5 812.5", "101 AIDAT 1500 1000 0 500", "101 YEMEK 0 200 0 -200"}},
        {"plain, by group: Öğlenci before Sabahçı", StatementArrangement::Plain, ordered(4),
         {"102 25 0 70 0 -70", "102 AIDAT 800 0 12.5 812.5", "101 AIDAT 1500 1000 0 500", "101 YEMEK 0 200 0 -200"}},
        {"plain, the empty order: the grouping's", StatementArrangement::Plain, ordered(5),
         {"101 AIDAT 1500 1000 0 500", "101 YEMEK 0 200 0 -200", "102 25 0 70 0 -70", "102 AIDAT 800 0 12.5 812.5"}},
        {"by payment name", StatementArrangement::ByPaymentName, {},
         {"101 AIDAT 1500 1000 0 500", "102 AIDAT 800 0 12.5 812.5", "102 25 0 70 0 -70", "101 YEMEK 0 200 0 -200"}},
        {"by month, one line per student and month", StatementArrangement::ByMonth, {},
         {"101 Ağustos 0 200 0 -200", "101 Eylül 1500 1000 0 500", "102 Eylül 800 70 12.5 742.5"}},
        {"a payment name restricts the month list too", StatementArrangement::ByMonth, byName,
         {"101 Eylül 1500 1000 0 500", "102 Eylül 800 0 12.5 812.5"}},
        {"the dates of the accrual lines", StatementArrangement::ByStudent, todayOnly, {"101 AIDAT 0 1000 0 -1000"}},
        {"one date filled: no date filter", StatementArrangement::ByClass, oneEnd,
         {"102 25 0 70 0 -70", "102 AIDAT 800 0 12.5 812.5", "101 AIDAT 1500 1000 0 500", "101 YEMEK 0 200 0 -200"}},
        {"a class", StatementArrangement::ByStudent, lale, {"102 25 0 70 0 -70", "102 AIDAT 800 0 12.5 812.5"}},
        {"the status", StatementArrangement::ByGroup, left, {"102 25 0 70 0 -70", "102 AIDAT 800 0 12.5 812.5"}},
        {"name and teacher without a number", StatementArrangement::ByStudent, namedTeacher,
         {"101 AIDAT 1500 1000 0 500", "101 YEMEK 0 200 0 -200"}},
    };
    for (const SheetCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lines(c.filters, c.arrangement), c.lines);
    }
}

TEST_F(SpreadsheetTest, AStudentNumberMustBeAWholeNumber)
{
    SpreadsheetFilters f;
    f.studentNo = "10a";
    QString error;
    // A number with a letter behind it must give no select and a filled error text, rather than be
    // read as 10.
    EXPECT_FALSE(spreadsheetSelect(f, StatementArrangement::Plain, &error));
    EXPECT_FALSE(error.isEmpty());
    f.studentNo = "102";
    EXPECT_EQ(lines(f, StatementArrangement::Plain), QStringList({"102 25 0 70 0 -70", "102 AIDAT 800 0 12.5 812.5"}));
}

TEST_F(SpreadsheetTest, TheListsPrintTheirGroupsSubtotalsAndGrandTotals)
{
    registerReports();
    // The time of the print is handed in as nine o'clock on the fixture's day, not read from the
    // clock. All the builds below share this context.
    const reports::BuildContext ctx{conn(), db->dir(), "1", "admin", QDateTime(today, QTime(9, 0))};
    const auto student = reports::buildReport(spreadsheetArrangement(StatementArrangement::ByStudent).report, ctx,
                                              catalogueFilters(SpreadsheetFilters{}, StatementArrangement::ByStudent));
    // Fatal, since the report is dereferenced on the next line.
    ASSERT_EQ(student.status, reports::BuildResult::Status::Ready) << student.message.toStdString();
    const QString text = printedText(*student.report);
    // 1.042,50 is the sum of the four plain lines: 500 - 200 - 70 + 812.5.
    for (const char *expected : {"ÖĞRENCİLERE GÖRE ÇARŞAF LİSTE", "Papatya Anaokulu", "Öğrenci No : 101",
                                 "Adı Soyadı : Çınar Öztürk", "Sınıfı / Grubu : Papatya / Sabahçı", "Sor. Öğretmen : Elif",
                                 "Genel Toplam Tutar :", "1.042,50"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // "Genel Toplam Tutar :" contains the searched text too, which is why the grand total counts
    // as the third hit.
    EXPECT_EQ(text.count("Toplam Tutar :"), 3) << "two students and the grand total";
    EXPECT_FALSE(text.contains("Cem"));

    const auto month = reports::buildReport(spreadsheetArrangement(StatementArrangement::ByMonth).report, ctx,
                                            catalogueFilters(SpreadsheetFilters{}, StatementArrangement::ByMonth));
    ASSERT_EQ(month.status, reports::BuildResult::Status::Ready) << month.message.toStdString();
    const QString monthText = printedText(*month.report);
    EXPECT_TRUE(monthText.contains("Ağustos Ayı")) << monthText.toStdString();
    // indexOf gives -1 for a missing text, so this order check relies on the line above having
    // found "Ağustos Ayı"; a missing "Eylül Ayı" fails here by itself.
    EXPECT_LT(monthText.indexOf("Ağustos Ayı"), monthText.indexOf("Eylül Ayı"));

    SpreadsheetFilters nobody;
    nobody.surname = "Yok";
    for (const SpreadsheetArrangement &a : spreadsheetArrangements()) {
        SCOPED_TRACE(a.report.toStdString());
        // With no matching student each arrangement must report Nothing with the shared message
        // instead of building an empty print.
        const auto none = reports::buildReport(a.report, ctx, catalogueFilters(nobody, a.arrangement));
        EXPECT_EQ(none.status, reports::BuildResult::Status::Nothing);
        EXPECT_EQ(none.message, NoSpreadsheetLineMessage);
    }
    // Only the plain list takes "Sırala".
    EXPECT_NE(reports::ReportCatalogue::instance().find("frmcarsaf_genel_dokum")->filter("Sırala"), nullptr);
    EXPECT_EQ(reports::ReportCatalogue::instance().find("frmcarsaf_ogrencilere_gore")->filter("Sırala"), nullptr);
}
