// Turning field values into printed text: number patterns (#.###,##) and date patterns (dd.MM.yyyy).
#pragma once

#include <QString>
#include <QVariant>

#include "db/values.h"

namespace reports {

// Number patterns are written the Turkish way: "." groups thousands and "," starts the decimals.
// Every "#" or "0" after the comma is one decimal place, always printed; a "0" before the comma
// is a digit that is always printed ("000" pads to three digits). Text before the first and after
// the last digit character is kept ("#.###,## TL"). Dates and times use Qt's letters with Turkish
// month and day names (dd.MM.yyyy, d MMMM yyyy, HH:mm). Without a pattern, numbers print plainly
// with a decimal comma, dates as dd.MM.yyyy.
QString formatValue(const QVariant &value, const QString &pattern);

// A number by a number pattern; exposed for tests.
QString formatNumber(double value, const QString &pattern);

using db::isNumeric;

// The pattern's decimal places, or -1 when it is not a number pattern (for spreadsheet formats).
int patternDecimals(const QString &pattern);
bool patternGroups(const QString &pattern);

}  // namespace reports
