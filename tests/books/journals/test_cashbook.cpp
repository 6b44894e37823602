// The cash book's figures under each filter, and the printed page they make.
#include "fixture.h"

#include "books/journals/cashbook.h"
#include "books/journals/journalprints.h"

using namespace books::journals;

namespace {

// Checks the cash book twice over: as figures read straight from the database, and as the page and
// filters that the report catalogue makes of it. The figures are driven by a table of cases, one
// filter set with its expected fee lines, sums and balance, compared through linesOf(). The page
// tests register the reports, build one and search its text export. Expected numbers are sums of
// the rows BooksFixture seeds.
struct CashCase {
    const char *what;
    CashBookFilters filters;
    QStringList fees;  // "code name amount" per line, in print order
    // A null expects a sum over no rows, which is not the same as a sum of 0.
    QVariant feeTotal, interest, income, expense;
    // Fees plus interest plus income minus expense, a null counting as 0: without filters 1700 +
    // 100 + 350 - 500 = 1650.
    double remaining;
};

QStringList linesOf(const ledger::Rows &rows)
{
    QStringList out;
    // QString::number drops trailing zeros, so 1500.0 reads "1500"; it keeps six significant
    // digits, which larger seeded amounts would exceed.
    for (const QVariantMap &r : rows)
        out << QStringLiteral("%1 %2 %3").arg(r.value("ODEMETURU").toString(), r.value("ODEMEAD").toString(),
                                             QString::number(r.value("ODENEN").toDouble()));
    return out;
}

}  // namespace

class CashBookTest : public BooksFixture {};

TEST_F(CashBookTest, EachFilterNarrowsTheFiguresItApplyTo)
{
    const QDate past(2000, 1, 1);
    // The filters are filled by position: two dates, class name, payment kind. In the Papatya case
    // interest stays 100 although 70 of it was paid by a student of Lale, so the balance falls by
    // the 500 of fees alone, from 1650 to 1150.
    const QList<CashCase> cases = {
        {"no filter: every payment with a known type, interest apart",
         {},
         {"AIDAT Aylık Aidat 1500", "YEMEK Yemek Ücreti 200"},
         1700.0, 100.0, 350.0, 500.0, 1650},
        // The daily cash book: payments by ODEMETARIHI, general rows by ISLEMTAR, interest of the day.
        {"today only", {today, today, {}, {}}, {"AIDAT Aylık Aidat 1500"}, 1500.0, 30.0, 300.0, 400.0, 1430},
        {"one date filled: no date filter", {today, {}, {}, {}},
         {"AIDAT Aylık Aidat 1500", "YEMEK Yemek Ücreti 200"}, 1700.0, 100.0, 350.0, 500.0, 1650},
        {"a class shrinks the fee figures only", {{}, {}, "Papatya", {}},
         {"AIDAT Aylık Aidat 1000", "YEMEK Yemek Ücreti 200"}, 1200.0, 100.0, 350.0, 500.0, 1150},
        {"Nakit: DEKONTNO of payments, ODEMETIPI of general rows", {{}, {}, {}, "Nakit"},
         {"AIDAT Aylık Aidat 1000", "YEMEK Yemek Ücreti 200"}, 1200.0, 100.0, 300.0, 400.0, 1200},
        {"a period without rows: empty sums, balance 0", {past, past, {}, {}}, {}, {}, {}, {}, {}, 0},
    };
    for (const CashCase &c : cases) {
        SCOPED_TRACE(c.what);
        const CashBook book = readCashBook(conn(), c.filters);
        EXPECT_EQ(linesOf(book.fees), c.fees);
        EXPECT_EQ(book.feeTotal.isNull(), c.feeTotal.isNull());
        EXPECT_DOUBLE_EQ(book.feeTotal.toDouble(), c.feeTotal.toDouble());
        EXPECT_EQ(book.interestTotal.isNull(), c.interest.isNull());
        EXPECT_DOUBLE_EQ(book.interestTotal.toDouble(), c.interest.toDouble());
        EXPECT_EQ(book.incomeTotal.isNull(), c.income.isNull());
        EXPECT_DOUBLE_EQ(book.incomeTotal.toDouble(), c.income.toDouble());
        EXPECT_EQ(book.expenseTotal.isNull(), c.expense.isNull());
        EXPECT_DOUBLE_EQ(book.expenseTotal.toDouble(), c.expense.toDouble());
        EXPECT_DOUBLE_EQ(book.remaining(), c.remaining);
    }
}

TEST_F(CashBookTest, GeneralListsAreByTypeAndNeverHoldStudentRows)
{
    const CashBook book = readCashBook(conn(), {});
    // Stops the test before the index below would read past an empty list. The two KIRA debits,
    // 400 and 100, make one line.
    ASSERT_EQ(book.expenses.size(), 1);
    EXPECT_EQ(book.expenses[0].value("TURAD").toString(), "KIRA");
    EXPECT_EQ(book.expenses[0].value("ACIKLAMA").toString(), "Kira Gideri");
    EXPECT_DOUBLE_EQ(book.expenses[0].value("TUTAR").toDouble(), 500);  // the student's 5000 debit is not one
    ASSERT_EQ(book.income.size(), 1);
    // 300 and 50 are merged although their dates are crossed, as no period is given.
    EXPECT_DOUBLE_EQ(book.income[0].value("TUTAR").toDouble(), 350);
}

TEST_F(CashBookTest, ThePageHoldsItsThreeListsAndTheTotalsBlock)
{
    // The build below finds the report by name, so it has to be registered first.
    registerReports();
    const reports::BuildContext ctx{conn(), db->dir(), "1", "admin", QDateTime(today, QTime(9, 0))};
    const auto built = reports::buildReport(CashBookReport, ctx, catalogueFilters({today, today, {}, {}}));
    // ASSERT, because the report is dereferenced next.
    ASSERT_EQ(built.status, reports::BuildResult::Status::Ready) << built.message.toStdString();
    const QString text = printedText(*built.report);
    // Amounts are looked for as printed, with a point for thousands and a comma for decimals;
    // 1.430,00 is the balance of the "today only" case.
    for (const char *expected : {"Papatya Anaokulu", "GELİR GİDER KASA DEFTERİ", "AİDAT GELİRLERİ", "GENEL GİDERLER",
                                 "GENEL GELİRLERİ", "Aylık Aidat", "1.500,00", "Kira Gideri", "400,00", "Bağış Geliri",
                                 "Aidat Faiz Toplamı", "Toplam Kalan Tutar", "1.430,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Interest is totalled apart, never listed among the fees.
    EXPECT_FALSE(text.contains("Gecikme Faizi")) << text.toStdString();
    // One total line for each of the three lists.
    EXPECT_EQ(text.count("Toplam Tutar :"), 3);

    // A period without rows still prints every heading, the empty total lines and the block.
    const auto empty = reports::buildReport(CashBookReport, ctx, catalogueFilters({QDate(2000, 1, 1), QDate(2000, 1, 1), {}, {}}));
    // An empty period is still Ready here, unlike the general expense list, which reports Nothing
    // when no row matches.
    ASSERT_EQ(empty.status, reports::BuildResult::Status::Ready) << empty.message.toStdString();
    const QString none = printedText(*empty.report);
    for (const char *expected : {"AİDAT GELİRLERİ", "GENEL GİDERLER", "GENEL GELİRLERİ", "Aidat Gelirleri Toplamı",
                                 "Genel Gider Toplamı", "Toplam Kalan Tutar"})
        EXPECT_TRUE(none.contains(QString::fromUtf8(expected))) << expected << "\n" << none.toStdString();
    EXPECT_EQ(none.count("Toplam Tutar :"), 3);
    EXPECT_TRUE(none.contains("0,00")) << "the balance of nothing is 0";
    // Shows that the period really was empty, so the headings above were printed without rows.
    EXPECT_FALSE(none.contains("Aylık Aidat"));
}

TEST_F(CashBookTest, TheCommandLineFiltersReadAsTheScreenHoldsThem)
{
    registerReports();
    const reports::CatalogueEntry *entry = reports::ReportCatalogue::instance().find(CashBookReport);
    ASSERT_NE(entry, nullptr);
    // The three arguments are parsed into this one set, so a later one must leave the earlier ones
    // in place.
    reports::Filters f;
    QString error;
    ASSERT_TRUE(reports::parseFilterArgument(*entry, "Ödeme Tipi=Nakit", f, &error)) << error.toStdString();
    ASSERT_TRUE(reports::parseFilterArgument(*entry, "Kat Sınıf=Papatya", f, &error)) << error.toStdString();
    // Nothing after the two dots leaves the range open, which comes back as an invalid end date
    // below.
    ASSERT_TRUE(reports::parseFilterArgument(*entry, "İşlem Tarihi=" + today.toString(Qt::ISODate) + "..", f, &error));
    const CashBookFilters back = cashBookFilters(f);
    EXPECT_EQ(back.paymentKind, "Nakit");
    EXPECT_EQ(back.className, "Papatya");
    EXPECT_EQ(back.from, today);
    EXPECT_FALSE(back.to.isValid());
    // Not given: the empty item, no payment-kind filter.
    EXPECT_EQ(cashBookFilters({}).paymentKind, QString());
}
