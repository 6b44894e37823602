// The school's day at a glance, for the main window's home page: a handful of grouped queries
// over KART, ODEME, BORC and DURUM, each read once when the page is shown.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace ledger {

// Rows of one currency: how many and their sum.
struct CurrencyTotal {
    QString currency;  // PARABIRIMI as stored; empty when none was stored
    int count = 0;
    double total = 0;
};

struct UpcomingBirthday {
    qint64 id = 0;  // KART.SIRA
    QString name;   // ADI SOYADI
    QDate day;      // the coming birthday itself
    int daysLeft = 0;
};

struct SchoolSummary {
    int enrolled = 0;   // ISLEM = "NORMAL"
    int withdrawn = 0;  // ISLEM = "AYRILDI"
    QList<CurrencyTotal> studentPayments;  // today's ODEME rows of the school's students, late interest left out
    QList<CurrencyTotal> generalIncome;    // today's ODEME rows with KARTID = 0
    QList<CurrencyTotal> generalExpenses;  // today's BORC rows with KARTID = 0
    bool accrued = false;                  // the school's students have status rows
    QDate lastAccrual;                     // the latest DURUM."TAHAKKUK TARIHI" (invalid when none is set)
    int debtors = 0;                       // status rows with TOPLAM > 1
    double owed = 0;                       // their TOPLAM
    QList<UpcomingBirthday> birthdays;     // enrolled students, nearest first
};

// Birthdays this many days ahead at most are on the page (today counts as 0).
inline constexpr int BirthdayWindowDays = 7;

// The days from `today` to the next return of `date`'s day and month: this year's, or next
// year's when this year's has passed; 0 on the day itself. A 29 February falls on 28 February in
// a year without one. The greeting lists and the home page both count by it. -1 when `date` is
// empty.
int daysToAnniversary(const QDate &date, const QDate &today);

// The summary of the school `schoolCode` (KART.KOOPID) on the day `today`. Throws db::DbError.
SchoolSummary readSchoolSummary(db::Connection &conn, const QString &schoolCode, const QDate &today);

}  // namespace ledger
