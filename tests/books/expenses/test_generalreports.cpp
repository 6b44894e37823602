// The lists of general income and expenses from the report catalogue: which rows, which filters,
// the totals' lines.
#include "books/expenses/generalreports.h"
#include "fixture.h"
#include "reports/catalogue.h"

using books::expenses::GeneralKind;
using books::expenses::GeneralReport;
using books::expenses::GeneralReportFilters;

// Seeds a handful of debits and payments, builds the general reports from the catalogue by name
// and compares one column of the resulting rows at a time. The tests reach the reports through
// printed(), which turns a kind, a report and its filters into a catalogue name and filter set and
// reduces the outcome to strings. SetUp runs the base fixture first and registers the reports
// before a test looks one up. The expected lists follow from the seeded rows, so a change to a
// seed changes several tests.
class GeneralReportTest : public GeneralTest {
protected:
    void SetUp() override
    {
        GeneralTest::SetUp();
        reports::registerProgramReports();
        // The debits double from 100 to 1600, so a total tells which rows went into it: 300 can be
        // only rows 1 and 2.
        seed::debit(conn(), 1, 0, 100.0, {{"ODEMETURU", "K1"}, {"ISLEMTAR", QDate(2026, 3, 1)}, {"OZELKOD", "Büro"}, {"GRUP", "Kırtasiyeci"}, {"ODEMETIPI", "Nakit"}});
        seed::debit(conn(), 2, 0, 200.0, {{"ODEMETURU", "K1"}, {"ISLEMTAR", QDate(2026, 2, 1)}, {"OZELKOD", "Okul"}, {"ODEMETIPI", "Banka"}});
        seed::debit(conn(), 3, 0, 400.0, {{"ODEMETURU", "G1"}, {"ISLEMTAR", QDate(2026, 4, 1)}, {"OZELKOD", "Büro"}});
        seed::debit(conn(), 4, 0, 800.0, {{"ODEMETURU", "YOK"}, {"ISLEMTAR", QDate(2026, 3, 2)}});  // unknown type
        seed::debit(conn(), 5, 12, 1600.0, {{"ODEMETURU", "K1"}, {"ISLEMTAR", QDate(2026, 3, 3)}});  // a student's
        seed::payment(conn(), 1, 0, 50.0, {{"ODEMETURU", "G1"}, {"ODEMETARIHI", QDate(2026, 3, 5)}});
        // Belongs to student 9, so its 70 must stay out of general income, which is 50 from
        // payment 1 alone.
        seed::payment(conn(), 2, 9, 70.0, {{"ODEMETURU", "G1"}, {"ODEMETARIHI", QDate(2026, 3, 5)}});
        conn().commit();
    }
    // The rows the report prints (column `column` of each), or "nothing" when it prints nothing.
    QStringList printed(GeneralKind kind, GeneralReport report, const GeneralReportFilters &f, const QString &column)
    {
        const reports::BuildContext ctx{conn(), db->dir(), "1", "admin", QDateTime::currentDateTime()};
        const reports::BuildResult r = reports::buildReport(books::expenses::reportName(kind, report), ctx,
                                                            books::expenses::catalogueFilters(kind, report, f));
        if (r.status == reports::BuildResult::Status::Nothing)
            return {"nothing"};
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a build without a report then gives an empty list.
        EXPECT_EQ(r.status, reports::BuildResult::Status::Ready) << r.message.toStdString();
        QStringList out;
        if (!r.report)
            return out;
        const reports::Dataset *rows = r.report->dataset("liste");
        const int c = rows->columnIndex(column);
        for (int i = 0; i < rows->rowCount(); ++i)
            out << rows->value(i, c).toString();
        return out;
    }
};

TEST_F(GeneralReportTest, TheListLeavesOutStudentRowsAndUnknownTypes)
{
    // Date order, not entry order: row 2 is of 1 February, row 1 of 1 March and row 3 of 1 April.
    EXPECT_EQ(printed(GeneralKind::Expense, GeneralReport::List, {}, "SIRA"), QStringList({"2", "1", "3"}));
    EXPECT_EQ(printed(GeneralKind::Income, GeneralReport::List, {}, "SIRA"), QStringList({"1"}));
}

TEST_F(GeneralReportTest, EachFilterTakesPartOnlyWhenFilled)
{
    struct Case {
        const char *name;
        GeneralReportFilters filters;
        QStringList rows;
    };
    // Were this start date applied alone, row 2 of 1 February would drop out; the case expects all
    // three rows.
    GeneralReportFilters oneEnded;
    oneEnded.from = QDate(2026, 3, 1);
    // Row 1 of 1 March lies inside, while 1 February and 1 April fall on either side.
    GeneralReportFilters range;
    range.from = QDate(2026, 2, 15);
    range.to = QDate(2026, 3, 31);
    GeneralReportFilters type;
    type.type = "G1";
    GeneralReportFilters group;
    group.group = "Büro";
    GeneralReportFilters company;
    company.company = "Kırtasiyeci";
    GeneralReportFilters kind;
    kind.kind = "Banka";
    // The rows are sorted before comparing, so this checks which rows come with the other order
    // value, not their sequence.
    GeneralReportFilters unordered;
    unordered.order = 1;
    unordered.type = "K1";
    const Case cases[] = {
        {"a range with one end empty is ignored", oneEnded, {"2", "1", "3"}},
        {"both ends include their days", range, {"1"}},
        {"payment type", type, {"3"}},
        {"group", group, {"1", "3"}},
        {"company", company, {"1"}},
        {"payment kind", kind, {"2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printed(GeneralKind::Expense, GeneralReport::List, c.filters, "SIRA"), c.rows);
    }
    QStringList any = printed(GeneralKind::Expense, GeneralReport::List, unordered, "SIRA");
    any.sort();
    EXPECT_EQ(any, QStringList({"1", "2"}));
    // A filter that matches no row gives the Nothing status, not a ready report with an empty
    // list.
    GeneralReportFilters none;
    none.type = "ZZ";
    EXPECT_EQ(printed(GeneralKind::Expense, GeneralReport::List, none, "SIRA"), QStringList({"nothing"}));
}

TEST_F(GeneralReportTest, TotalsTakeALinePerTypeAndGroupAndIgnoreTheCompany)
{
    GeneralReportFilters f;
    f.company = "Kırtasiyeci";  // the totals have no company filter
    QStringList lines;
    // Names and sums come from two separate builds and are paired by position, so both must return
    // their lines in the same order.
    const QStringList names = printed(GeneralKind::Expense, GeneralReport::Totals, f, "ACIKLAMA");
    const QStringList sums = printed(GeneralKind::Expense, GeneralReport::Totals, f, "TUTAR");
    for (int i = 0; i < names.size(); ++i)
        lines << names[i] + "=" + sums.value(i);
    lines.sort();
    // K1 has two lines because its rows differ in OZELKOD: 100 under Büro and 200 under Okul. Had
    // the company filter applied, only the 100 would be left.
    EXPECT_EQ(lines, QStringList({"Kantin Geliri=400", "Kırtasiye=100", "Kırtasiye=200"}));
    EXPECT_EQ(printed(GeneralKind::Income, GeneralReport::Totals, {}, "TUTAR"), QStringList({"50"}));
}

TEST_F(GeneralReportTest, ExpensesByPaymentTypeAreTotalledPerType)
{
    EXPECT_EQ(printed(GeneralKind::Expense, GeneralReport::ByPaymentType, {}, "ODEMETURU"), QStringList({"G1", "K1"}));
    // K1 is 100 + 200 here, merged across the groups that the totals report keeps apart.
    EXPECT_EQ(printed(GeneralKind::Expense, GeneralReport::ByPaymentType, {}, "TUTAR"), QStringList({"400", "300"}));
    EXPECT_EQ(printed(GeneralKind::Expense, GeneralReport::ByPaymentType, {}, "ADET"), QStringList({"1", "2"}));
    EXPECT_FALSE(books::expenses::hasReport(GeneralKind::Income, 3));
    EXPECT_FALSE(books::expenses::hasReport(GeneralKind::Expense, 4));
}
