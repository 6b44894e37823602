#include "textfit.h"

#include <QTextLayout>
#include <cmath>

namespace reports::textfit {

QFont layoutFont(const QFont &font)
{
    QFont f = font;
    f.setPixelSize(std::max(1, int(std::lround(font.pointSizeF() / 72.0 * 1200.0))));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);  // kerning pairs would make one line's width depend on the engine's cache
    return f;
}

QStringList breakLines(const QString &text, const QFont &font, double width)
{
    QString t = text;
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
        line.setLineWidth(width);
        QString piece = t.mid(line.textStart(), line.textLength());
        while (!piece.isEmpty() && (piece.back().isSpace() || piece.back() == QChar::LineSeparator))
            piece.chop(1);
        lines << piece;
    }
    layout.endLayout();
    return lines;
}

LineFit fitLine(const QString &text, double advance, double width)
{
    LineFit fit;
    fit.advance = advance;
    if (advance <= width)
        return fit;
    const bool number = keepsEveryCharacter(text);
    fit.scale = std::max(number ? MinNumberScale : MinTextScale, width / advance * 0.995);
    fit.advance = advance * fit.scale;
    fit.clip = !number && fit.advance > width;
    return fit;
}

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
