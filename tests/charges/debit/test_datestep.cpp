// The 30-day-month stepping of instalment dates, as a table of runs.
#include "charges/debit/datestep.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

namespace {

using charges::debit::instalmentDates;

// Checks the dates of an instalment run where a month lacks the day, where the year turns and
// where there is nothing to compute. Each StepCase holds a first date, a count and the two steps;
// the parameterised test turns the texts into dates and compares the whole list, so a missing or
// extra date fails as well. The last test looks at a single step before it becomes a calendar
// date.
struct StepCase {
    const char *name;
    const char *first;  // dd.MM.yyyy
    int count;
    int monthStep;
    int dayStep;
    std::vector<const char *> expected;
};

// An empty text gives an invalid QDate, which is how NoFirstDate passes a missing first date.
QDate d(const char *text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy")); }

class DateStepping : public ::testing::TestWithParam<StepCase> {};

TEST_P(DateStepping, GivesTheInstalmentDates)
{
    const StepCase c = GetParam();
    QList<QDate> expected;
    for (const char *e : c.expected)
        expected << d(e);
    const QList<QDate> got = instalmentDates(d(c.first), c.count, c.monthStep, c.dayStep);
    QStringList gotText;
    for (const QDate &g : got)
        gotText << g.toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(got, expected) << gotText.join(QLatin1Char(' ')).toStdString();
}

// One month after 31.01 is day 31 of month 2, which carries to day 1 of month 3; the next step
// starts from that 1 and gives 01.04. With steps of 7 days, 29.09 becomes day 36, which is 06.10.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateStepping,
    ::testing::Values(
        StepCase{"MonthlyAcrossTheNewYear", "15.09.2024", 6, 1, 0,
                 {"15.09.2024", "15.10.2024", "15.11.2024", "15.12.2024", "15.01.2025", "15.02.2025"}},
        StepCase{"Day31CarriesIntoTheNextMonth", "31.01.2024", 3, 1, 0, {"31.01.2024", "01.03.2024", "01.04.2024"}},
        StepCase{"Day31OfDecemberRollsTheYear", "31.12.2024", 2, 1, 0, {"31.12.2024", "01.02.2025"}},
        StepCase{"Day30StaysOn30", "30.03.2024", 3, 1, 0, {"30.03.2024", "30.04.2024", "30.05.2024"}},
        // Carrying the year before taking the month back once gave month -1 here.
        StepCase{"Day30OfOctoberAcrossTheYear", "30.10.2024", 4, 1, 0,
                 {"30.10.2024", "30.11.2024", "30.12.2024", "30.01.2025"}},
        StepCase{"WeeklyInThirtyDayMonths", "15.09.2024", 4, 0, 7, {"15.09.2024", "22.09.2024", "29.09.2024", "06.10.2024"}},
        StepCase{"Quarterly", "15.11.2024", 4, 3, 0, {"15.11.2024", "15.02.2025", "15.05.2025", "15.08.2025"}},
        // A day the month lacks is stored on the month's last day, and the run goes on from the computed day.
        StepCase{"Day30InFebruary", "30.01.2025", 3, 1, 0, {"30.01.2025", "28.02.2025", "30.03.2025"}},
        StepCase{"Day29InACommonYearsFebruary", "29.01.2025", 3, 1, 0, {"29.01.2025", "28.02.2025", "29.03.2025"}},
        StepCase{"Day29InALeapYearsFebruary", "29.01.2024", 2, 1, 0, {"29.01.2024", "29.02.2024"}},
        StepCase{"Day30InALeapYearsFebruary", "30.12.2023", 3, 2, 0, {"30.12.2023", "29.02.2024", "30.04.2024"}},
        StepCase{"NoInstalments", "15.09.2024", 0, 1, 0, {}},
        StepCase{"NoFirstDate", "", 3, 1, 0, {}}),
    [](const ::testing::TestParamInfo<StepCase> &info) { return std::string(info.param.name); });

TEST(InstalmentDay, ComputedDayKeepsWhatTheCalendarLacks)
{
    // The step keeps 30.2.2025 and leaves the move to the 28th to toDate(); stepping on from a
    // stored 28 would turn 30 March into 28 March.
    const auto next = charges::debit::nextInstalmentDay({30, 1, 2025}, 1, 0);
    EXPECT_EQ(next, (charges::debit::InstalmentDay{30, 2, 2025}));
    EXPECT_EQ(next.toDate(), QDate(2025, 2, 28));
}

}  // namespace
