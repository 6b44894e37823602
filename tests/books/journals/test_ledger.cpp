// The business ledger and the balance book: their lists and totals over a period, the payments
// the last accrual run has not seen, and the printed books.
#include "fixture.h"

#include "books/journals/businessledger.h"
#include "books/journals/journalprints.h"

#include <QRegularExpression>

using namespace books::journals;

namespace {

struct LedgerCase {
    const char *what;
    bool today;  // the period is today, else the earlier day
    LedgerTotals totals;
    QVariant fees, interest, income, expenses;
    double remaining;
};

QStringList column(const reports::Dataset &rows, const char *name)
{
    QStringList out;
    const int c = rows.columnIndex(name);
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.value(r, c).toString();
    return out;
}

void expectSum(const QVariant &actual, const QVariant &expected, const char *what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.isNull(), expected.isNull());
    EXPECT_DOUBLE_EQ(actual.toDouble(), expected.toDouble());
}

}  // namespace

class LedgerTest : public BooksFixture {
protected:
    reports::BuildResult build(const QString &name, const reports::Filters &filters)
    {
        registerReports();
        return reports::buildReport(name, {conn(), db->dir(), "1", "admin", QDateTime(today, QTime(9, 0))}, filters);
    }
};

TEST_F(LedgerTest, TotalsFollowTheirOwnDatesAndSources)
{
    const QList<LedgerCase> cases = {
        // Payment 2 came after the last accrual run: listed, yet missing from the fee total. The
        // general income of the day is the one paid (ODEMETARIHI) today.
        {"ledger, today", true, LedgerTotals::Ledger, 1000.0, 30.0, 50.0, 400.0, 680},
        // The balance book takes general income by ISLEMTAR and interest from the accrual, which
        // has not seen today's interest payment.
        {"balance book, today", true, LedgerTotals::BalanceBook, 1000.0, {}, 300.0, 400.0, 900},
        {"ledger, earlier", false, LedgerTotals::Ledger, 200.0, 70.0, 300.0, 100.0, 470},
        {"balance book, earlier", false, LedgerTotals::BalanceBook, 200.0, 70.0, 50.0, 100.0, 220},
    };
    for (const LedgerCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QDate day = c.today ? today : earlier;
        const LedgerBook book = readLedgerBook(conn(), day, day, c.totals, LedgerLists::TwoColumns);
        expectSum(book.fees, c.fees, "Toplam Aidat");
        expectSum(book.interest, c.interest, "Toplam Gecikme Faizi");
        expectSum(book.income, c.income, "Toplam Genel Gelir");
        expectSum(book.expenseTotal, c.expenses, "Toplam Genel Gider");
        EXPECT_DOUBLE_EQ(book.remaining(), c.remaining);
    }
}

TEST_F(LedgerTest, ListsHoldThePeriodsRowsInDateOrder)
{
    const LedgerBook book = readLedgerBook(conn(), today, today, LedgerTotals::Ledger, LedgerLists::TwoColumns);
    const LedgerBook sections = readLedgerBook(conn(), today, today, LedgerTotals::Ledger, LedgerLists::Sections);
    EXPECT_EQ(column(book.expenses, "ACIKLAMA"), QStringList({"Ekim kirası"}));
    EXPECT_EQ(column(sections.expenses, "ACIKLAMA"), QStringList({"Ekim kirası"}));
    // General income is listed by ISLEMTAR although the ledger totals it by ODEMETARIHI.
    EXPECT_EQ(column(sections.generalIncome, "ACIKLAMA"), QStringList({"Veli bağışı"}));
    // Every payment of the day with a known type, the interest payment included.
    EXPECT_EQ(column(book.payments, "MAKBUZNO"), QStringList({"11", "12", "14"}));
    EXPECT_EQ(column(book.payments, "TURACIKLAMA"), QStringList({"Aylık Aidat", "Aylık Aidat", "Gecikme Faizi"}));
    EXPECT_EQ(column(book.payments, "ADI"), QStringList({"Çınar", "İlker", "Çınar"}));
    // The accrual's paid line of the day; payment 2 has none until the next run.
    EXPECT_EQ(column(sections.paidLines, "ODENEN"), QStringList({"1000"}));
    EXPECT_EQ(column(sections.paidLines, "CARIKODU"), QStringList({"101"}));
    // Each layout reads only the lists it prints.
    EXPECT_TRUE(book.paidLines.isEmpty());
    EXPECT_TRUE(sections.payments.isEmpty());

    const LedgerBook all = readLedgerBook(conn(), earlier, today, LedgerTotals::Ledger, LedgerLists::Sections);
    EXPECT_EQ(column(all.paidLines, "ODEMEAD"), QStringList({"Yemek Ücreti", "Gecikme Faizi", "Aylık Aidat"}))
        << "by date, then month, then student";
    EXPECT_EQ(column(all.expenses, "EVRAKNO"), QStringList({"502", "501"}));
    // The payments by date, then as entered; the earlier day's come first though entered later.
    const LedgerBook both = readLedgerBook(conn(), earlier, today, LedgerTotals::Ledger, LedgerLists::TwoColumns);
    EXPECT_EQ(column(both.payments, "MAKBUZNO"), QStringList({"13", "15", "11", "12", "14"}));
}

TEST_F(LedgerTest, TheLedgerPrintsTwoColumnsNumberedApart)
{
    const auto built = build(LedgerReport, periodFilters(today, today));
    ASSERT_EQ(built.status, reports::BuildResult::Status::Ready) << built.message.toStdString();
    const QString text = printedText(*built.report);
    for (const char *expected : {"Papatya Anaokulu", "İŞLETME DEFTERİ", "GİDERLER", "GELİRLER", "Alınan Fatura veya Vesikanın",
                                 "Verilen Fatura veya Vesikanın", "Kira Gideri - Ekim kirası", "Ev Sahibi",
                                 "Aylık Aidat - Makbuz 11", "Çınar Öztürk", "İlker Şahin", "Gecikme Faizi - Makbuz 14",
                                 "Toplam Aidat :", "Toplam Gecikme Faizi :", "Toplam Genel Gelir :", "Toplam Genel Gider :",
                                 "Kalan :", "680,00", "Yönetim Kurulu", "Ayşe Yılmaz"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The first line carries both sides' number 1; the payments go on to 3 alone.
    const QStringList lines = text.split('\n');
    const auto lineWith = [&](const QString &needle) {
        for (const QString &l : lines)
            if (l.contains(needle))
                return l;
        return QString();
    };
    const QString first = lineWith("Ekim kirası");
    EXPECT_EQ(first.simplified().left(2), "1 ") << first.toStdString();
    EXPECT_TRUE(first.contains("Makbuz 11")) << first.toStdString();
    EXPECT_EQ(first.count(QRegularExpression("(^|\\s)1\\s")), 2) << first.toStdString();
    EXPECT_TRUE(lineWith("Makbuz 14").simplified().startsWith("3 ")) << lineWith("Makbuz 14").toStdString();
    // The ledger leaves the period line blank; its balance-book form prints it.
    const QString period = today.toString("dd.MM.yyyy") + " - " + today.toString("dd.MM.yyyy");
    EXPECT_FALSE(text.contains(period));
    const auto balance = build(LedgerBalanceReport, periodFilters(today, today));
    ASSERT_EQ(balance.status, reports::BuildResult::Status::Ready);
    const QString balanceText = printedText(*balance.report);
    EXPECT_TRUE(balanceText.contains("BİLANÇO")) << balanceText.toStdString();
    EXPECT_TRUE(balanceText.contains(period)) << balanceText.toStdString();
}

TEST_F(LedgerTest, TheDetailedLedgerAndTheBalanceBookPrintTheirOwnFigures)
{
    const auto detailed = build(DetailedLedgerReport, periodFilters(earlier, today));
    ASSERT_EQ(detailed.status, reports::BuildResult::Status::Ready) << detailed.message.toStdString();
    const QString text = printedText(*detailed.report);
    // The text export reads the spaced title as single-spaced.
    for (const char *expected : {"İ Ş L E T M E D E F T E R İ", "AİDAT GELİRLERİN LİSTESİ", "GENEL GELİRLERİN LİSTESİ",
                                 "GENEL GİDERLERİN LİSTESİ", "Yemek Ücreti", "Veli bağışı", "Kermes", "Bağışlar",
                                 "Depo kirası", "Sabit", "Yönetim Kurulu"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf("AİDAT GELİRLERİN"), text.indexOf("GENEL GELİRLERİN"));
    EXPECT_LT(text.indexOf("GENEL GELİRLERİN"), text.indexOf("GENEL GİDERLERİN"));

    const auto sheet = build(BalanceSheetReport, periodFilters(today, today));
    ASSERT_EQ(sheet.status, reports::BuildResult::Status::Ready) << sheet.message.toStdString();
    const QString sheetText = printedText(*sheet.report);
    EXPECT_TRUE(sheetText.contains("BİLANÇO LİSTESİ"));
    EXPECT_TRUE(sheetText.contains("900,00")) << sheetText.toStdString();
    // The preview's title line and the PDF's title name the book printed, not the ledger whose
    // layout the balance books share.
    EXPECT_EQ(sheet.report->reportTemplate().title, "BİLANÇO LİSTESİ");
    const auto balance = build(LedgerBalanceReport, periodFilters(earlier, today));
    ASSERT_EQ(balance.status, reports::BuildResult::Status::Ready) << balance.message.toStdString();
    EXPECT_EQ(balance.report->reportTemplate().title, "BİLANÇO");
}

TEST_F(LedgerTest, ThePeriodIsRequiredAndDefaultsToTheScreensOpeningPeriod)
{
    const auto refused = build(LedgerReport, periodFilters(today, QDate()));
    EXPECT_EQ(refused.status, reports::BuildResult::Status::Failed);
    EXPECT_EQ(refused.message, periodRefusal(today, QDate()));
    EXPECT_TRUE(refused.message.contains("bitiş")) << refused.message.toStdString();
    EXPECT_TRUE(periodRefusal(QDate(), today).contains("başlangıç"));
    EXPECT_TRUE(periodRefusal(today, today).isEmpty());
    // Without the filter: 01.01.2010 to the print date, as the screen opens.
    const auto whole = build(BalanceSheetReport, {});
    ASSERT_EQ(whole.status, reports::BuildResult::Status::Ready) << whole.message.toStdString();
    EXPECT_TRUE(printedText(*whole.report).contains("01.01.2010 - " + today.toString("dd.MM.yyyy")));
}
