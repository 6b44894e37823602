// Amounts as the staff read them: two decimals with Turkish grouping ("1.234,50").
#pragma once

#include <QString>

namespace shell {

QString formatMoney(double amount);
// Reads "1.234,50", "1234,5" or "1234.5"; false when the text is not an amount.
bool parseMoney(const QString &text, double &amount);
// Rates are whole percents, halves to the even neighbour.
int roundRate(double rate);

}  // namespace shell
