// The home page's lines: what each says and which screen it opens, with and without an accrual.
#include "accrual/browser/homepage.h"
#include "accrual/browser/register.h"
#include "accrual/browser/statusbrowser.h"

#include <gtest/gtest.h>

using namespace accrual::browser;

namespace {

// Returns the first line beginning with the text, or null if none does, so a test can also prove
// that a line is missing. The pointer leads into the caller's list and is valid only as long as
// that list is.
const shell::HomeLine *lineStarting(const QList<shell::HomeLine> &lines, const QString &start)
{
    for (const shell::HomeLine &l : lines)
        if (l.text.startsWith(start))
            return &l;
    return nullptr;
}

TEST(HomePageLines, SayTheDayAndOpenTheirScreens)
{
    ledger::SchoolSummary s;
    s.enrolled = 12;
    s.withdrawn = 2;
    // Two currencies on purpose: the counts are added, 1 + 3 = 4 payments, but the amounts stay
    // apart as 40,00 $ and 1.250,50 TL.
    s.studentPayments = {{"$", 1, 40}, {"TL", 3, 1250.5}};
    s.generalExpenses = {{"TL", 1, 30}};
    s.accrued = true;
    s.lastAccrual = QDate(2026, 12, 1);
    s.debtors = 2;
    s.owed = 700;
    // The last number is the days left: 0 reads as today, 6 as six days to go. The second birthday
    // falls in the next year, 29 December to 4 January.
    s.birthdays = {{1, "Çağla Öz", QDate(2026, 12, 29), 0}, {2, "Deniz Öz", QDate(2027, 1, 4), 6}};
    const QList<shell::HomeLine> lines = homePageLines(s, QDate(2026, 12, 29));

    ASSERT_NE(lineStarting(lines, "Kayıtlı öğrenci: 12"), nullptr);
    ASSERT_NE(lineStarting(lines, "Ayrılan öğrenci: 2"), nullptr);
    const shell::HomeLine *payments = lineStarting(lines, "Öğrenci ödemeleri");
    ASSERT_NE(payments, nullptr);
    EXPECT_EQ(payments->text, "Öğrenci ödemeleri: 4 ödeme, 40,00 $, 1.250,50 TL");
    EXPECT_EQ(payments->command, "Öğrenci Ödeme Listesi");
    EXPECT_TRUE(payments->todayDates);
    // No income was set above, so the line must stay and say there is no record instead of
    // vanishing.
    EXPECT_EQ(lineStarting(lines, "Genel gelirler")->text, "Genel gelirler: kayıt yok");
    EXPECT_EQ(lineStarting(lines, "Genel giderler")->text, "Genel giderler: 1 kayıt, 30,00 TL");

    const shell::HomeLine *debtors = lineStarting(lines, "1 TL'den fazla borcu olan");
    ASSERT_NE(debtors, nullptr);
    EXPECT_EQ(debtors->text, "1 TL'den fazla borcu olan: 2 öğrenci, toplam 700,00 TL");
    EXPECT_EQ(debtors->command, statusScreen());
    ASSERT_EQ(debtors->handovers.size(), 1);
    EXPECT_EQ(debtors->handovers[0].field, DebtorsOnlyHandover);
    ASSERT_NE(lineStarting(lines, "Son tahakkuk: 01.12.2026"), nullptr);

    const shell::HomeLine *today = lineStarting(lines, "Çağla Öz");
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->text, "Çağla Öz – 29.12 (bugün)");
    EXPECT_EQ(today->command, "Doğum Günü Yaklaşan Öğrenciler");
    EXPECT_EQ(lineStarting(lines, "Deniz Öz")->text, "Deniz Öz – 04.01 (6 gün kaldı)");

    // The command a line opens carries the line's hand-overs on top of the command's own.
    const std::optional<shell::Command> opened = shell::homeLineCommand(*debtors);
    ASSERT_TRUE(opened);
    // A4 is the permission flag of the status screen, the same one the home page test of the
    // dialogs switches off and on.
    EXPECT_EQ(opened->flag, "A4");
    EXPECT_EQ(opened->handovers.size(), 1);
    EXPECT_TRUE(shell::homeLineCommand(*payments)->todayDates);
}

TEST(HomePageLines, ALongWeekOfBirthdaysEndsInOneLine)
{
    ledger::SchoolSummary s;
    // Forty birthdays spread over seven days, 1 to 7 May. The first fifteen, numbers 0 to 14, get
    // their own line in the order given, and the other 40 - 15 = 25 share one.
    for (int i = 0; i < 40; ++i)
        s.birthdays.append({i, QStringLiteral("Öğrenci %1").arg(i), QDate(2026, 5, 1 + i % 7), i % 7});
    const QList<shell::HomeLine> lines = homePageLines(s, QDate(2026, 5, 1));
    // The space after the number keeps the match exact; without it a shorter number would also
    // match longer ones.
    EXPECT_NE(lineStarting(lines, "Öğrenci 14 "), nullptr);
    EXPECT_EQ(lineStarting(lines, "Öğrenci 15 "), nullptr);
    const shell::HomeLine *more = lineStarting(lines, "ve 25 öğrenci daha");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->command, "Doğum Günü Yaklaşan Öğrenciler");
}

TEST(HomePageLines, WithoutAnAccrualRunOrBirthdays)
{
    // An empty summary counts as no accrual run: one line says so and opens nothing, and the
    // debtors line is left out altogether.
    const QList<shell::HomeLine> lines = homePageLines({}, QDate(2026, 3, 1));
    const shell::HomeLine *none = lineStarting(lines, "Tahakkuk yapılmadı");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->command.isEmpty());
    EXPECT_EQ(lineStarting(lines, "1 TL'den fazla"), nullptr);
    EXPECT_NE(lineStarting(lines, "Önümüzdeki 7 günde doğum günü yok"), nullptr);
    EXPECT_EQ(lineStarting(lines, "Öğrenci ödemeleri")->text, "Öğrenci ödemeleri: ödeme yok");
}

}  // namespace
