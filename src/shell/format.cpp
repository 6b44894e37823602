#include "format.h"

#include <QLocale>
#include <cmath>

namespace shell {

QString formatMoney(double amount)
{
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // -0,00 would look like a debt that is not there.
    const double rounded = std::round(amount * 100.0) / 100.0;
    return turkish.toString(rounded == 0.0 ? 0.0 : rounded, 'f', 2);
}

bool parseMoney(const QString &text, double &amount)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        amount = v;
    return ok;
}

int roundRate(double rate) { return static_cast<int>(std::nearbyint(rate)); }

}  // namespace shell
