// Text measured once, in layout units, so line breaks and fits are the same on every device.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

namespace reports::textfit {

// Fonts are sized in pixels of a fixed 1200 dpi grid: a point size then resolves to the same glyph
// widths whatever the device, and the renderer scales that grid to the device.
constexpr double UnitsPerMm = 1200.0 / 25.4;

QFont layoutFont(const QFont &font);

// Breaks `text` into the lines it prints in a box `width` units wide (at word boundaries, a word
// longer than the box is broken inside it); explicit line breaks are kept.
QStringList breakLines(const QString &text, const QFont &font, double width);

// A text that must keep every character: a number, date, phone or amount (digits, at most a
// currency's letters).
bool keepsEveryCharacter(const QString &text);

}  // namespace reports::textfit
