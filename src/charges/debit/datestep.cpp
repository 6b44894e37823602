#include "datestep.h"

#include <algorithm>

namespace charges::debit {

QDate InstalmentDay::toDate() const
{
    const QDate firstOfMonth(year, month, 1);
    if (!firstOfMonth.isValid())
        return {};
    return QDate(year, month, std::min(day, firstOfMonth.daysInMonth()));
}

InstalmentDay nextInstalmentDay(const InstalmentDay &from, int monthStep, int dayStep)
{
    // Days 1..30 and months counted on from year 0: 30 days carry one month, 12 months one year.
    // Counting the months in one number keeps day 30 of October on 30 November, where carrying
    // the year before taking the month back would land on month -1.
    const int days = from.day + dayStep;
    const int months = from.year * 12 + (from.month - 1) + monthStep + (days - 1) / 30;
    return {(days - 1) % 30 + 1, months % 12 + 1, months / 12};
}

QList<QDate> instalmentDates(const QDate &first, int count, int monthStep, int dayStep)
{
    QList<QDate> dates;
    if (!first.isValid() || count <= 0)
        return dates;
    dates.reserve(count);
    InstalmentDay day = InstalmentDay::of(first);
    for (int i = 0; i < count; ++i) {
        dates << (i == 0 ? first : day.toDate());
        day = nextInstalmentDay(day, monthStep, dayStep);
    }
    return dates;
}

}  // namespace charges::debit
