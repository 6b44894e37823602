// The browsers' logic and printed lists on a real database: what each command lists, what it
// refuses, and that each list prints the rows the screen chose.
#include "fixture.h"

#include "accrual/browser/browser.h"
#include "accrual/browser/statusbrowser.h"
#include "shell/chunkedquery.h"
#include "support/fakeprompt.h"

#include "db/query.h"

#include <functional>

using browser_tests::BrowserFixture;
using testing_support::FakePrompt;
using namespace accrual::browser;

namespace {

// Checks the statement and status browsers from the filter fields down to the printed text. Each
// fixture seeds the school, registers the reports and opens a browser logic with a FakePrompt,
// whose recorded messages show what was refused. Screen tests set filter fields, call filter() and
// compare the listed numbers through column(). Printing tests turn the same fields into catalogue
// filters and search the text from printed(). The chunk tests leave the logic out and run
// ChunkedQuery against a plainly sorted select.
QList<int> column(const shell::ChunkedQuery *rows, const QString &name)
{
    QList<int> out;
    // A missing query reads as an empty list, so a comparison with expected numbers fails instead
    // of crashing.
    if (!rows)
        return out;
    for (int i = 0; i < rows->rowCount(); ++i)
        out << rows->value(i, rows->columnIndex(name)).toInt();
    return out;
}

class StatementBrowserTest : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        // The printing tests look reports up in the catalogue by name, so registration has to come
        // before them.
        registerReports();
        logic = std::make_unique<StatementBrowserLogic>(conn(), prompt);
        logic->open();
    }
    // Declared before `logic`, which is given a reference to it: members are destroyed in reverse
    // order, so the logic goes first, and the base class's database outlives both.
    FakePrompt prompt;
    std::unique_ptr<StatementBrowserLogic> logic;
};

TEST_F(StatementBrowserTest, OpensOnEveryRowByStudentWithTheFooterSums)
{
    EXPECT_EQ(column(logic->rows(), "SIRAKOD"), (QList<int>{1, 2, 3, 4}));
    const QVariantMap sums = logic->sums();
    // The footer adds across currencies: 1500 TL + 300 $ + 200 TL = 2000. With the single payment
    // of 1000, TUTAR comes to 3000.
    EXPECT_DOUBLE_EQ(sums.value("BORC").toDouble(), 2000.0);
    EXPECT_DOUBLE_EQ(sums.value("ODENEN").toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(sums.value("TUTAR").toDouble(), 3000.0);
    EXPECT_EQ(logic->classNames(), (QStringList{"Lale", "Papatya"}));
    // The class and student lists come from the cards, not from the statement rows: the fourth
    // student has no accrual and still counts.
    EXPECT_EQ(logic->students().size(), 4);
}

TEST_F(StatementBrowserTest, FilterNarrowsAndAllIgnoresTheFields)
{
    ledger::StatementSearch s;
    s.className = "Lale";
    ASSERT_TRUE(logic->filter(s, ledger::StatementSort::ByDate));
    // Lale holds students 2 and 3. Row 4 is dated 1 August and row 3 is dated 1 September, so the
    // date order reverses the written one.
    EXPECT_EQ(column(logic->rows(), "SIRAKOD"), (QList<int>{4, 3}));
    // Without a sort, showAll() does not keep the date order of the filter before it, which would
    // give 4, 1, 3, 2.
    ASSERT_TRUE(logic->showAll(std::nullopt));
    EXPECT_EQ(column(logic->rows(), "SIRAKOD"), (QList<int>{1, 2, 3, 4}));
    ASSERT_TRUE(logic->showAll(ledger::StatementSort::ByUser));
    // The users sort as ayse, ayse.k, mehmet. Within ayse, row 4 of August comes before row 1 of
    // September.
    EXPECT_EQ(column(logic->rows(), "SIRAKOD"), (QList<int>{4, 1, 3, 2}));
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join("\n").toStdString();
}

TEST_F(StatementBrowserTest, AStudentNumberThatIsNoNumberLeavesTheListAsItWas)
{
    ledger::StatementSearch s;
    s.className = "Lale";
    ASSERT_TRUE(logic->filter(s, ledger::StatementSort::ByStudent));
    // Keeping the pointer lets the test show that a refused filter leaves the same query object in
    // place, not an equal one built anew. The rows are read again afterwards to show that it still
    // works.
    const shell::ChunkedQuery *before = logic->rows();
    s.studentNo = "10a";
    EXPECT_FALSE(logic->filter(s, ledger::StatementSort::ByStudent));
    EXPECT_EQ(prompt.shown, QStringList{"message: Öğrenci No bir tam sayı olmalıdır."});
    EXPECT_EQ(logic->rows(), before);
    EXPECT_EQ(column(logic->rows(), "SIRAKOD"), (QList<int>{3, 4}));
}

TEST_F(StatementBrowserTest, TheListsPrintTheListedRowsAndSayTL)
{
    ledger::StatementSearch s;
    s.currency = "$";
    ASSERT_TRUE(logic->filter(s, ledger::StatementSort::Written));
    // The filters are taken from the logic after filter() has run, so the reports are asked for
    // what the screen lists. With "$" that is row 3 alone, İlker's debit of 300.
    const reports::Filters listed = logic->listedFilters();
    for (const BrowserReport which : {BrowserReport::List, BrowserReport::English, BrowserReport::ByUser}) {
        SCOPED_TRACE(reportName(which).toStdString());
        QString failure;
        const QString text = printed(reportName(which), listed, &failure);
        ASSERT_FALSE(text.isEmpty()) << failure.toStdString();
        EXPECT_TRUE(text.contains("İlker")) << text.toStdString();
        EXPECT_FALSE(text.contains("Çınar")) << text.toStdString();
        EXPECT_FALSE(text.contains("$")) << "the currency column prints TL";
        EXPECT_TRUE(text.contains("300,00 TL") || text.contains("300,00")) << text.toStdString();
        // Comparing the two booleans checks both directions: the user heading must appear in the
        // list by user and must be absent from the other two.
        EXPECT_EQ(text.contains("Kullanıcı Adı : ayse.k"), which == BrowserReport::ByUser) << text.toStdString();
    }
    // A search that matches nobody is not refused: filter() returns true with zero rows, and the
    // report for those filters then prints nothing.
    ledger::StatementSearch nobody;
    nobody.name = "Kimse";
    ASSERT_TRUE(logic->filter(nobody, ledger::StatementSort::Written));
    EXPECT_EQ(logic->rows()->rowCount(), 0);
    EXPECT_TRUE(printed(reportName(BrowserReport::List), logic->listedFilters()).isEmpty());
}

// The values go through catalogueFilters() and back through searchOf() without any query being
// run, so they need not match seeded rows; "€" and "ay%" have none of their own. A field added to
// the search needs a line here, or its loss on the way goes unnoticed.
TEST_F(StatementBrowserTest, ThePanelAndTheCatalogueFiltersSayTheSame)
{
    ledger::StatementSearch s;
    s.from = QDate(2026, 9, 1);
    s.to = QDate(2026, 9, 30);
    s.studentNo = "101";
    s.user = "ay%";
    s.month = "Eylül";
    s.currency = "€";
    s.kind = "Gecikme Faizi";
    s.typeName = "Aylık Aidat";
    const reports::Filters f = catalogueFilters(s, ledger::StatementSort::ByUser);
    const ledger::StatementSearch back = searchOf(f);
    EXPECT_EQ(back.from, s.from);
    EXPECT_EQ(back.to, s.to);
    EXPECT_EQ(back.studentNo, s.studentNo);
    EXPECT_EQ(back.user, s.user);
    EXPECT_EQ(back.month, s.month);
    EXPECT_EQ(back.currency, s.currency);
    EXPECT_EQ(back.kind, s.kind);
    EXPECT_EQ(back.typeName, s.typeName);
    EXPECT_EQ(sortOf(f), ledger::StatementSort::ByUser);
    // velmora-cli names them by the screen's captions.
    const reports::CatalogueEntry *entry = reports::ReportCatalogue::instance().find(reportName(BrowserReport::List));
    ASSERT_NE(entry, nullptr);
    reports::Filters cli;
    QString error;
    // Both arguments are collected in the same `cli` filters, so the second must not drop what the
    // first one set.
    ASSERT_TRUE(reports::parseFilterArgument(*entry, "Birimi=$", cli, &error)) << error.toStdString();
    ASSERT_TRUE(reports::parseFilterArgument(*entry, "Sırala=İşlem Tarihine Göre Sırala", cli, &error));
    EXPECT_EQ(searchOf(cli).currency, "$");
    EXPECT_EQ(sortOf(cli), ledger::StatementSort::ByDate);
}

// A school with more rows than a few chunks: the first chunk read by the order's first column
// must be the same rows as the whole sorted select, whatever the filter, with student numbers
// missing (sorted first) and shared by several students (their rows interleave by date).
class StatementChunksTest : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        db::Connection &c = conn();
        // New rows are numbered from 101, clear of the base fixture's 1 to 4. The 36 students get
        // four rows each, which makes 148 rows in all.
        int sirakod = 100;
        for (int s = 5; s <= 40; ++s) {
            // Multiples of 7 get no number and the other multiples of 5 share 500. The rest get
            // distinct numbers out of step with their ids, since 13 and 41 have no common factor
            // and s spans fewer than 41 values: student 6 gets 200 + 78 % 41 = 237, student 8 gets
            // 222.
            const QVariant number = s % 7 == 0 ? QVariant() : s % 5 == 0 ? QVariant(500) : QVariant(200 + (s * 13) % 41);
            seed::student(c, s, {{"KOOPID", "1"}, {"CARIKODU", number}, {"ADI", "Öğrenci"}, {"GRUBU", s % 2 ? "Lale" : "Papatya"},
                                 {"ISLEM", "NORMAL"}});
            // The date cycles through 1 to 3 September, so the rows of a student are not written
            // in date order: student 5 gets the 3rd, 1st, 2nd and 3rd. Only r = 3 falls in
            // Haziran, which leaves one row a student for that month.
            for (int r = 0; r < 4; ++r)
                seed::accrual(c, ++sirakod, s,
                              {{"ISLEMTARIHI", QDate(2026, 9, 1 + (s + r) % 3)}, {"ISLEMTUR", r % 2 ? "Ödenen" : "Borç"},
                               {"AY", r == 3 ? "Haziran" : "Eylül"}, {"KULLANICI", "ayse"}, {"PARABIRIMI", "TL"},
                               {"BORC", 10.0 * r}, {"ODENEN", 0.0}});
        }
        c.commit();
    }
    // The reference order: the same select and parameters, sorted by the database in one go. It
    // reads column 0, which has to be SIRAKOD because the result is compared with that column of
    // the chunked query.
    QList<int> sorted(const ledger::StatementSelect &select)
    {
        db::Query q(conn(), select.select + " ORDER BY " + select.orderBy);
        q.bindAll(select.params).exec();
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

TEST_F(StatementChunksTest, TheFirstChunkByTheLeadIsTheSortedSelectsFirstChunk)
{
    using ledger::StatementSort;
    // `byLead` is whether the keys are still unread after open(). It is expected for the orders
    // that offer lead values and not for the order by date.
    const struct {
        const char *what;
        std::function<void(ledger::StatementSearch &)> fill;
        StatementSort sort;
        bool byLead;
    } cases[] = {
        {"by student, numbers missing and shared", [](auto &) {}, StatementSort::ByStudent, true},
        {"by student in one class", [](auto &s) { s.className = "Lale"; }, StatementSort::ByStudent, true},
        // One row a student: the first bound holds too few rows and the next one is taken.
        {"by student, one month", [](auto &s) { s.month = "Haziran"; }, StatementSort::ByStudent, true},
        {"as written", [](auto &) {}, StatementSort::Written, true},
        {"as written, one month", [](auto &s) { s.month = "Haziran"; }, StatementSort::Written, true},
        {"by date: no lead, the keys at once", [](auto &) {}, StatementSort::ByDate, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ledger::StatementSearch search;
        c.fill(search);
        const auto select = ledger::statementSearch(search, c.sort);
        ASSERT_TRUE(select);
        const QList<int> expected = sorted(*select);
        // With chunks of 5 rows, more than 20 means that most of the list lies beyond the first
        // chunk, so both ways of reading are used.
        ASSERT_GT(expected.size(), 20);
        shell::ChunkedQuery rows(conn(), select->select, select->orderBy, select->params, 5);
        rows.setKeyColumn(select->keyColumn, select->byKeys);
        // The key column and the lead are set before open(), which decides from them whether the
        // keys can wait. An order without lead values is opened with the keys alone.
        if (!select->leadValues.isEmpty())
            rows.setLead(select->leadValues, select->leadBounded);
        rows.open();
        EXPECT_EQ(rows.keysPending(), c.byLead);
        // The full row count must be known while the keys are still pending.
        ASSERT_EQ(rows.rowCount(), expected.size());
        QList<int> first;
        for (int i = 0; i < 5; ++i)
            first << rows.value(i, 0).toInt();
        EXPECT_EQ(first, expected.mid(0, 5));
        // This has to be checked before column() below, which reads each row to the end and so
        // makes the query fetch its keys.
        EXPECT_EQ(rows.keysPending(), c.byLead) << "the first chunk needs no keys";
        EXPECT_EQ(column(&rows, "SIRAKOD"), expected);
        EXPECT_FALSE(rows.keysPending());
        EXPECT_TRUE(rows.lastError().isEmpty()) << rows.lastError().toStdString();
    }
}

class StatusBrowserTest : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        registerReports();
        logic = std::make_unique<StatusBrowserLogic>(conn(), prompt);
        logic->open();
    }
    FakePrompt prompt;
    std::unique_ptr<StatusBrowserLogic> logic;
};

// The unfiltered list shows the balances 500, 0.50 and 200 for 101, 102 and 103.
TEST_F(StatusBrowserTest, FilterAppliesCurrencyPriceAndTheDebtorBoxAboveOne)
{
    EXPECT_EQ(column(logic->rows(), "CARIKODU"), (QList<int>{101, 102, 103})) << "a student never accrued is not listed";
    // Each lambda is called on the spot and sets one field of a default StatusFields, so a case
    // tests that field alone. "<300" keeps 0.50 and 200, ">1,5" keeps 500 and 200, and the names
    // sort as Cem, Çınar, İlker.
    const struct {
        const char *what;
        StatusFields fields;
        QList<int> numbers;
    } cases[] = {
        {"debtor box: 0.50 is no debt", [] { StatusFields f; f.debtors = true; return f; }(), {101, 103}},
        {"currency", [] { StatusFields f; f.currency = "$"; return f; }(), {102}},
        {"price below", [] { StatusFields f; f.price = "<300"; return f; }(), {102, 103}},
        {"price with grouping", [] { StatusFields f; f.price = ">1,5"; return f; }(), {101, 103}},
        {"by name", [] { StatusFields f; f.sort = 2; return f; }(), {103, 101, 102}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(logic->filter(c.fields)) << c.what;
        EXPECT_EQ(column(logic->rows(), "CARIKODU"), c.numbers) << c.what;
    }
    EXPECT_TRUE(prompt.shown.isEmpty()) << prompt.shown.join("\n").toStdString();
    // The sums belong to the last case above, which sorts without narrowing: 500 + 0.5 + 200 =
    // 700.5. A narrowing case added at the end of the table would change them.
    const QVariantMap sums = logic->sums();
    EXPECT_DOUBLE_EQ(sums.value("TOPLAM").toDouble(), 700.5);
}

TEST_F(StatusBrowserTest, APriceThatCannotBeReadIsRefusedAndTheListStays)
{
    StatusFields f;
    f.className = "Lale";
    ASSERT_TRUE(logic->filter(f));
    const shell::ChunkedQuery *before = logic->rows();
    const struct {
        const char *price;
        const char *told;
    } cases[] = {
        {"100", "message: Fiyat ile karşılaştırmak için önce =, < veya > seçiniz."},
        {">yüz", "message: Fiyat bir tutar olmalıdır (örneğin 1.250,50): \"yüz\""},
    };
    for (const auto &c : cases) {
        // Cleared for each case, so that the comparison below sees just the one message this price
        // caused.
        prompt.shown.clear();
        f.price = c.price;
        EXPECT_FALSE(logic->filter(f));
        EXPECT_EQ(prompt.shown, QStringList{c.told});
        EXPECT_EQ(logic->rows(), before);
    }
    // The class filter set before the refusals still holds: both students of Lale are listed.
    EXPECT_EQ(column(logic->rows(), "CARIKODU"), (QList<int>{102, 103}));
}

TEST_F(StatusBrowserTest, EachPrintedListAppliesItsOwnConditions)
{
    StatusFields f;
    f.currency = "$";  // only "Filtrele" reads it
    // The first case ticks the debtor box and still expects İlker with his 0.50, so the plain list
    // does not apply the box. The debtor list leaves him out even though its case starts with the
    // box clear.
    const struct {
        StatusReport report;
        bool debtorBox;
        QStringList printed, absent;
    } cases[] = {
        {StatusReport::List, true, {"Çınar", "İlker", "Cem"}, {"Ilgaz"}},
        {StatusReport::List, false, {"Çınar", "İlker", "Cem"}, {}},
        {StatusReport::English, true, {"İlker", "OWED AND PAİD", "MANEGMENT"}, {}},
        {StatusReport::Debtors, false, {"Çınar", "Cem"}, {"İlker"}},
        {StatusReport::Sued, false, {"Çınar", "Dava Edildi", "Yönetim Kurulu", "Ayşe Yılmaz"}, {"İlker", "Cem"}},
        {StatusReport::Warned, false, {"İlker", "İhtar Edildi"}, {"Çınar"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(reportName(c.report).toStdString());
        // A copy for each case, because tickFor() changes the fields and a box ticked for one
        // report would otherwise carry over to the next. It runs before catalogueFilters(), which
        // reads the ticked fields.
        StatusFields fields = f;
        fields.debtors = c.debtorBox;
        tickFor(c.report, fields);
        QString failure;
        const QString text = printed(reportName(c.report), catalogueFilters(c.report, fields), &failure);
        ASSERT_FALSE(text.isEmpty()) << failure.toStdString();
        for (const QString &p : c.printed)
            EXPECT_TRUE(text.contains(p)) << p.toStdString() << "\n" << text.toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_TRUE(printed(reportName(StatusReport::Enforcement), catalogueFilters(StatusReport::Enforcement, f)).isEmpty())
        << "no card is marked as sent to enforcement";
}

// velmora-cli names the filters by the screen's captions, "Fiyat" as its operator and amount.
TEST_F(StatusBrowserTest, TheCommandLinesFiltersBuildTheSameLists)
{
    // "Fiyat=<300" carries the operator inside the value and keeps the balances 0.50 and 200.
    // "Fiyat=300" has no operator: it parses as an argument, and the refusal comes later, when the
    // report is built.
    const struct {
        const char *report;
        QStringList arguments;
        QStringList printed, absent;
        bool refused;
    } cases[] = {
        {"durum_ekrani_durum_listesi", {"Fiyat=<300", "Sırala=Adına Göre Sırala"}, {"İlker", "Cem"}, {"Çınar"}, false},
        {"durum_ekrani_durum_listesi", {"Borcu Olan Öğrencileri Listele=Evet"}, {"İlker", "Çınar"}, {}, false},
        {"durum_ekrani_borclu_listesi", {"İşlem=AYRILDI"}, {"Cem"}, {"Çınar", "İlker"}, false},
        // The yearly screen's "Ayrıldı" and "Normal" stand for the stored AYRILDI and NORMAL.
        {"yillik_bilanco_durum_defteri", {"Durum=Ayrıldı"}, {"Cem"}, {"Çınar"}, false},
        {"yillik_bilanco_durum_defteri", {"İşlem=Normal"}, {"Çınar", "İlker"}, {"Cem"}, false},
        {"durum_ekrani_dava_listesi", {"Fiyat=300"}, {}, {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(" ").toStdString());
        // The report names are written out in the table instead of taken from reportName(), so a
        // renamed report is not found and ends the test here.
        const reports::CatalogueEntry *entry = reports::ReportCatalogue::instance().find(c.report);
        ASSERT_NE(entry, nullptr);
        reports::Filters filters;
        for (const QString &a : c.arguments) {
            QString error;
            ASSERT_TRUE(reports::parseFilterArgument(*entry, a, filters, &error)) << error.toStdString();
        }
        QString failure;
        const QString text = printed(c.report, filters, &failure);
        // An accepted case must leave `failure` empty and a refused one must fill it, so a refusal
        // is told apart from a list that merely has no rows.
        EXPECT_EQ(!failure.isEmpty(), c.refused) << failure.toStdString();
        for (const QString &p : c.printed)
            EXPECT_TRUE(text.contains(p)) << p.toStdString() << "\n" << text.toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(StatusBrowserTest, PrintingAListTicksItsBoxAndTheBoxKeepsFiltering)
{
    StatusFields f;
    tickFor(StatusReport::Debtors, f);
    EXPECT_TRUE(f.debtors);
    // Ticking for a second report adds its box and leaves the first one set.
    tickFor(StatusReport::Warned, f);
    EXPECT_TRUE(f.debtors);
    EXPECT_TRUE(f.warned);
    ASSERT_TRUE(logic->filter(f));
    // Both boxes are set, but the result is the debtors 101 and 103. The warned box does not
    // narrow the screen's list: the only warned student is 102, whose balance is 0.50.
    EXPECT_EQ(column(logic->rows(), "CARIKODU"), (QList<int>{101, 103}));
}

TEST_F(StatusBrowserTest, TheYearlyBookPrintsEmptyYearlyTotalsEmpty)
{
    YearlyFields f;
    f.sort = 1;
    QString failure;
    const QString text = printed(yearlyReportName(), yearlyCatalogueFilters(f), &failure);
    ASSERT_FALSE(text.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(text.contains("ÖDENEN YILLIK DURUM LİSTESİ"));
    EXPECT_TRUE(text.contains("1.800,00"));
    // The yearly totals are 1800 + 200 = 2000. What is left of them is 1800 - 1000 = 800 and 200 -
    // 0 = 200, together 1000.
    EXPECT_TRUE(text.contains("2.000,00")) << "the yearly totals summed";
    EXPECT_TRUE(text.contains("1.000,00")) << "what is left of them summed";
    EXPECT_TRUE(text.contains("İlker")) << "a student of single runs is listed";
    EXPECT_FALSE(text.contains("Ilgaz")) << "a student never accrued is not";
    // Counting İlker's empty yearly total as zero would give 0 - 299.5, hence the search for
    // "-299".
    EXPECT_FALSE(text.contains("-299")) << "an empty yearly total leaves the balance empty\n" << text.toStdString();
    // An amount without an operator is refused for the yearly book too. The first call printed its
    // list and left `failure` empty, so the message checked below comes from this second one.
    f.price = "50";
    EXPECT_TRUE(printed(yearlyReportName(), yearlyCatalogueFilters(f), &failure).isEmpty());
    EXPECT_TRUE(failure.contains("Fiyat")) << failure.toStdString();
}

}  // namespace
