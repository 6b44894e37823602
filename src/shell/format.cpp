#include "format.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace shell {

QString formatMoney(double amount)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // -0,00 would look like a debt that is not there.
    const double rounded = std::round(amount * 100.0) / 100.0;
    return turkish.toString(rounded == 0.0 ? 0.0 : rounded, 'f', 2);
}

bool parseTypedDate(const QString &text, QDate &date)
{
    static const QRegularExpression apart(QStringLiteral("^(\\d{1,2})[.,/-](\\d{1,2})[.,/-](\\d{4})$"));
    static const QRegularExpression together(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = apart.match(t);
    if (!m.hasMatch())
        m = together.match(t);
    if (!m.hasMatch())
        return false;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // The editors keep 01.01.1900 and before for "no date".
    if (!d.isValid() || d <= QDate(1900, 1, 1))
        return false;
    date = d;
    return true;
}

bool parseMoney(const QString &text, double &amount)
{
    // With a comma, dots group thousands ("1.234,50"); without one, "1.000" and "12.500" are
    // thousands as a Turkish reader means them, while "1234.5" or "12.50" keep a decimal point.
    // Nothing else is an amount: no exponent, "inf" or "nan" reaches a money column.
    static const QRegularExpression withComma(QStringLiteral("^[-+]?(\\d*|\\d{1,3}(\\.\\d{3})+),\\d*$"));
    static const QRegularExpression grouped(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+$"));
    static const QRegularExpression plain(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    QString t = text.trimmed();
    if (withComma.match(t).hasMatch()) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (grouped.match(t).hasMatch()) {
        t.remove(QLatin1Char('.'));
    } else if (!plain.match(t).hasMatch()) {
        return false;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        amount = v == 0.0 ? 0.0 : v;  // "-0" is no debt
    return ok;
}

int roundRate(double rate) { return static_cast<int>(std::nearbyint(rate)); }

}  // namespace shell
