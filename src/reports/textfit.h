// Text measured once, in layout units, so line breaks and fits are the same on every device.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <memory>

class QTextDocument;

namespace reports::textfit {

// Fonts are sized in pixels of a fixed 1200 dpi grid: a point size then resolves to the same glyph
// widths whatever the device, and the renderer scales that grid to the device.
constexpr double UnitsPerMm = 1200.0 / 25.4;

QFont layoutFont(const QFont &font);

// Breaks `text` into the lines it prints in a box `width` units wide (at word boundaries, a word
// longer than the box is broken inside it); explicit line breaks are kept.
QStringList breakLines(const QString &text, const QFont &font, double width);

// Formatted text laid out on the grid: `markup` is HTML when it starts with '<', Markdown otherwise.
// Every run takes `font` (a layoutFont) with its own weight, slant and underline; a run sized in
// points keeps its size relative to the document's, in grid pixels. `width` in units.
std::unique_ptr<QTextDocument> richDocument(const QString &markup, const QFont &font, double width);

// The plain text of formatted text, paragraphs on lines of their own.
QString richPlainText(const QString &markup);

// Shrinking stops here: a smaller text is no longer read; numbers go further before printing
// over their box's edge.
constexpr double MinTextScale = 0.6, MinNumberScale = 0.45;

// How a one-line text `advance` units wide fits a box `width` units wide: shrunk to fit, down to
// the least that reads; then a text is cut at the box and a number printed whole over its edge.
struct LineFit {
    double scale = 1;
    double advance = 0;  // at that scale
    bool clip = false;
};
LineFit fitLine(const QString &text, double advance, double width);

// A text that must keep every character: a number, date, phone or amount (digits, at most a
// currency's letters).
bool keepsEveryCharacter(const QString &text);

}  // namespace reports::textfit
