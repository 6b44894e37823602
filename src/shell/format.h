// Amounts and dates as the staff read and type them: two decimals with Turkish grouping
// ("1.234,50"), dates as day.month.year.
#pragma once

#include <QDate>
#include <QString>

namespace shell {

QString formatMoney(double amount);
// Reads "1.234,50", "1234,5", "1.000" (a thousand) or "1234.5"; false when the text is not an amount.
bool parseMoney(const QString &text, double &amount);
// Reads a typed date: day, month and a four-digit year, apart ("15.03.2021", "1,3,2021" from the
// number pad, "15/03/2021") or run together ("15032021"). False when the text names no real day
// (31.02.2027) or is anything else; an impossible date is never moved to a neighbour.
bool parseTypedDate(const QString &text, QDate &date);
// Rates are whole percents, halves to the even neighbour.
int roundRate(double rate);

}  // namespace shell
