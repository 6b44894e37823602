/*
 * Turns a variant into printed text, choosing by the value's type first and by the pattern second.
 * Number patterns are parsed into a small struct on each call, and the same parser answers the
 * questions about decimals and grouping, so those answers agree with what is printed. A pattern
 * that doesn't suit the value is ignored in favour of a plain default. The only shared state is
 * one constant Turkish locale.
 */
#include "format.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cfloat>
#include <cmath>

namespace reports {

namespace {

const QLocale &turkish()
{
    // Built once, on first use. Group separators are off so that numbers without a pattern print
    // plainly; pattern grouping is inserted by hand in formatNumber.
    static const QLocale locale = [] {
        QLocale l(QLocale::Turkish, QLocale::Turkey);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

bool isDigitChar(QChar c) { return c == QLatin1Char('#') || c == QLatin1Char('0'); }

struct NumberPattern {
    QString prefix, suffix;
    int decimals = 0;
    int minIntDigits = 1;
    bool group = false;
    bool valid = false;
};

// Splits around the first and last digit character: "#.###,## TL" gives 2 decimals, grouping and
// the suffix " TL". Anything but digits, "." and "," between those two leaves the result invalid
// with its defaults.
NumberPattern parseNumberPattern(const QString &p)
{
    NumberPattern np;
    int first = -1, last = -1;
    for (int i = 0; i < p.size(); ++i)
        if (isDigitChar(p[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return np;
    const QString body = p.mid(first, last - first + 1);
    for (const QChar c : body)
        if (!isDigitChar(c) && c != QLatin1Char('.') && c != QLatin1Char(','))
            return np;
    np.prefix = p.left(first);
    np.suffix = p.mid(last + 1);
    const int comma = body.indexOf(QLatin1Char(','));
    const QString intPart = comma < 0 ? body : body.left(comma);
    const QString fracPart = comma < 0 ? QString() : body.mid(comma + 1);
    // Only the presence of a "." counts, not its place; groups are always three digits.
    np.group = intPart.contains(QLatin1Char('.'));
    np.minIntDigits = std::max<int>(1, int(intPart.count(QLatin1Char('0'))));
    np.decimals = int(fracPart.count(QLatin1Char('#')) + fracPart.count(QLatin1Char('0')));
    np.valid = true;
    return np;
}

// One such letter anywhere is enough.
bool isDatePattern(const QString &p)
{
    for (const QChar c : p)
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y') || c == QLatin1Char('H')
            || c == QLatin1Char('h') || c == QLatin1Char('m') || c == QLatin1Char('s'))
            return true;
    return false;
}

}  // namespace

QString formatNumber(double value, const QString &pattern)
{
    const NumberPattern np = parseNumberPattern(pattern);
    if (!np.valid)
        return turkish().toString(value, 'f', QLocale::FloatingPointShortest);
    // Round half away from zero on the decimal value the user reads: 1,005 prints 1,01 although
    // the nearest double lies just below it.
    const double scale = std::pow(10.0, np.decimals);
    const double scaled = value * scale;
    const double rounded = std::round(scaled + std::copysign(std::abs(scaled) * 4 * DBL_EPSILON, scaled));
    // Tested after rounding, so -0,001 at two decimals prints 0,00 without a minus.
    const bool negative = rounded < 0;
    QString digits = QString::number(std::abs(rounded), 'f', 0);
    // Zeros on the left guarantee enough digits for the split below: 0,05 at two decimals is "5",
    // padded to "005", then cut into "0" and "05".
    if (digits.size() < np.decimals + np.minIntDigits)
        digits = QString(np.decimals + np.minIntDigits - digits.size(), QLatin1Char('0')) + digits;
    QString intDigits = digits.left(digits.size() - np.decimals);
    const QString frac = digits.right(np.decimals);
    if (np.group)
        for (int i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, QLatin1Char('.'));
    QString out = np.prefix;
    if (negative)
        out += QLatin1Char('-');
    out += intDigits;
    if (np.decimals > 0)
        out += QLatin1Char(',') + frac;
    return out + np.suffix;
}

// A whole-number pattern such as "#" gives 0, distinct from -1.
int patternDecimals(const QString &pattern)
{
    const NumberPattern np = parseNumberPattern(pattern);
    return np.valid ? np.decimals : -1;
}

bool patternGroups(const QString &pattern) { return parseNumberPattern(pattern).group; }

QString formatValue(const QVariant &value, const QString &pattern)
{
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.metaType().id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime) {
        const QString p = isDatePattern(pattern) ? pattern : QString();
        if (type == QMetaType::QDate)
            return turkish().toString(value.toDate(), p.isEmpty() ? QStringLiteral("dd.MM.yyyy") : p);
        if (type == QMetaType::QTime)
            return turkish().toString(value.toTime(), p.isEmpty() ? QStringLiteral("HH:mm") : p);
        return turkish().toString(value.toDateTime(), p.isEmpty() ? QStringLiteral("dd.MM.yyyy HH:mm") : p);
    }
    if (isNumeric(value)) {
        if (!pattern.isEmpty() && !isDatePattern(pattern))
            return formatNumber(value.toDouble(), pattern);
        if (type == QMetaType::Double || type == QMetaType::Float)
            return turkish().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        return QString::number(value.toLongLong());
    }
    // Raw bytes have no printable form, so they come out empty.
    if (type == QMetaType::QByteArray)
        return {};
    return value.toString();
}

}  // namespace reports
