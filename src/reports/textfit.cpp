/*
 * Measures and breaks report text on a grid of 1200 pixels per inch. layoutFont turns a
 * point-sized font into grid pixels, and that font, with a width in the same pixels, is what
 * breakLines and richDocument work with. fitLine takes a line already measured and decides how far
 * to shrink it and whether to clip it, treating amounts differently from words.
 */
#include "textfit.h"

#include "db/notes.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace reports::textfit {

QFont layoutFont(const QFont &font)
{
    QFont f = font;
    // 72 points make an inch, so 9 pt becomes 9 / 72 * 1200 = 150 pixels. The font must be sized
    // in points: one sized in pixels reports -1 here and ends up at the minimum of 1.
    f.setPixelSize(std::max(1, int(std::lround(font.pointSizeF() / 72.0 * 1200.0))));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);  // kerning pairs would make one line's width depend on the engine's cache
    return f;
}

QStringList breakLines(const QString &text, const QFont &font, double width)
{
    QString t = text;
    // The pair goes first, or its \r would be left in the text. QTextLayout breaks at the line
    // separator, not at \n.
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(t, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's length is read, as it decides where the line
        // ends.
        line.setLineWidth(width);
        QString piece = t.mid(line.textStart(), line.textLength());
        // Drops the separator and trailing spaces but keeps leading ones. A blank line stays as an
        // empty string: "a\n\nb" gives three lines.
        while (!piece.isEmpty() && (piece.back().isSpace() || piece.back() == QChar::LineSeparator))
            piece.chop(1);
        lines << piece;
    }
    layout.endLayout();
    return lines;
}

std::unique_ptr<QTextDocument> richDocument(const QString &markup, const QFont &font, double width)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    doc->setUseDesignMetrics(true);  // glyph advances as designed, not as a screen hints them
    doc->setDefaultFont(font);
    db::setNote(*doc, markup);
    // The stored text carries the editor's font and point sizes; on paper it takes the report's
    // font in grid pixels, so it measures the same on every device. Headings stay larger.
    struct Run {
        int start, end;
        QTextCharFormat format;
    };
    // Runs are gathered first and changed afterwards, because setting a format can split or merge
    // the fragments being iterated.
    QList<Run> runs;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            runs << Run{it.fragment().position(), it.fragment().position() + it.fragment().length(),
                        it.fragment().charFormat()};
    QTextCursor cursor(doc.get());
    for (Run &r : runs) {
        QTextCharFormat &f = r.format;
        // Read before it is cleared, and 0 when absent. Each step scales by 1.2, so at 150 pixels
        // an adjustment of 2 gives 150 * 1.44 = 216. Properties not touched here, such as bold,
        // survive.
        const int adjust = f.intProperty(QTextFormat::FontSizeAdjustment);
        f.clearProperty(QTextFormat::FontSizeAdjustment);
        f.clearProperty(QTextFormat::FontPointSize);
        f.clearProperty(QTextFormat::FontFamily);
        f.setFontFamilies(QStringList{font.family()});
        f.setProperty(QTextFormat::FontPixelSize, int(std::lround(font.pixelSize() * std::pow(1.2, adjust))));
        f.setFontKerning(false);
        f.setFontHintingPreference(QFont::PreferNoHinting);
        cursor.setPosition(r.start);
        cursor.setPosition(r.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(f);
    }
    doc->setTextWidth(width);
    return doc;
}

QString richPlainText(const QString &markup)
{
    QTextDocument doc;
    db::setNote(doc, markup);
    return doc.toPlainText().trimmed();
}

LineFit fitLine(const QString &text, double advance, double width)
{
    LineFit fit;
    fit.advance = advance;
    if (advance <= width)
        return fit;
    const bool number = keepsEveryCharacter(text);
    // Aims half a percent inside the width: advance 100 in width 95 gives 0.94525, unless the
    // minimum is larger. At the minimum a line can still be too wide; then words are clipped, but
    // an amount runs over rather than lose digits.
    fit.scale = std::max(number ? MinNumberScale : MinTextScale, width / advance * 0.995);
    fit.advance = advance * fit.scale;
    fit.clip = !number && fit.advance > width;
    return fit;
}

// True for text with a digit and at most three letters, so "12 kg" counts as an amount while "12
// adet" and "TL" do not.
bool keepsEveryCharacter(const QString &text)
{
    bool digit = false;
    int letters = 0;
    for (const QChar c : text) {
        letters += c.isLetter() ? 1 : 0;
        digit = digit || c.isDigit();
    }
    return digit && letters <= 3;  // "1.250,00 TL" and "USD 40" are amounts too
}

}  // namespace reports::textfit
