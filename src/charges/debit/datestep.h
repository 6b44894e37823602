// The 30-day-month stepping of instalment dates: every month counts as 30 days.
#pragma once

#include <QDate>
#include <QList>

namespace charges::debit {

// A day in the 30-day-month arithmetic. It may name a day the calendar lacks (30 February),
// so the stepping goes on from the computed day, not from the date an instalment is stored on.
struct InstalmentDay {
    int day = 0;
    int month = 0;
    int year = 0;

    static InstalmentDay of(const QDate &date) { return {date.day(), date.month(), date.year()}; }
    // The calendar date of this day; a day past the month's end becomes the month's last day.
    QDate toDate() const;
    bool operator==(const InstalmentDay &) const = default;
};

// The next instalment day, `monthStep` months and `dayStep` days on (both zero or more).
InstalmentDay nextInstalmentDay(const InstalmentDay &from, int monthStep, int dayStep);

// The dates of `count` instalments starting on `first`; empty when count is 0 or less or
// `first` is not a date.
QList<QDate> instalmentDates(const QDate &first, int count, int monthStep, int dayStep);

}  // namespace charges::debit
