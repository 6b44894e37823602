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
    // Dots group the thousands and a comma starts the decimals ("1.000" is a thousand); dots
    // anywhere else beside a comma ("1,000.50") are no Turkish amount and are refused, and so
    // is anything but digits with one point ("1e5", "inf", "nan" never reach a money column).
    static const QRegularExpression withComma(QStringLiteral("^[-+]?(?:\\d{1,3}(?:\\.\\d{3})+|\\d*),\\d*$"));
    static const QRegularExpression grouped(QStringLiteral("^[-+]?\\d{1,3}(?:\\.\\d{3})+$"));
    static const QRegularExpression plain(QStringLiteral("^[-+]?(?:\\d+\\.?\\d*|\\.\\d+)$"));
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (t.contains(QLatin1Char(','))) {
        if (!withComma.match(t).hasMatch())
            return false;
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
        amount = v == 0.0 ? 0.0 : v;  // "-0" is no negative amount
    return ok;
}

int roundRate(double rate) { return static_cast<int>(std::nearbyint(rate)); }

}  // namespace shell
