/*
 * Turns amounts into Turkish words by splitting the digits into groups of three and joining a word
 * for each digit other than zero with a scale word for the group. amountInWords divides an amount
 * into lira and kuruş and has numberInWords read both parts. numberInWords returns an empty text
 * for zero as well as for input it can't read, and amountInWords leaves out a part whose text is
 * empty.
 */
#include "amountwords.h"

#include <cmath>

namespace invoices {

namespace {

const char *const Hundreds[] = {"", "Yüz", "İkiYüz", "ÜçYüz", "DörtYüz", "BeşYüz", "AltıYüz", "YediYüz", "SekizYüz", "DokuzYüz"};
const char *const Tens[] = {"", "On", "Yirmi", "Otuz", "Kırk", "Elli", "Altmış", "Yetmiş", "Seksen", "Doksan"};
const char *const Ones[] = {"", "Bir", "İki", "Üç", "Dört", "Beş", "Altı", "Yedi", "Sekiz", "Dokuz"};
// The scale word of each group of three digits, from the left.
const char *const Scales[] = {"KatTrilyar", "Trilyar", "KatTrilyon", "Trilyon", "Milyar", "Milyon", "Bin", ""};

constexpr int Groups = 8;
constexpr int Digits = Groups * 3;

const QString Lira = QStringLiteral(" TL");
const QString Kurus = QStringLiteral(" KR");
const QString Minus = QStringLiteral("Eksi");

}  // namespace

QString numberInWords(const QString &digits)
{
    QString trimmed = digits.trimmed();
    // Leading zeros go before the length check, so they don't count towards the limit; zero itself
    // becomes an empty text here and yields no words.
    while (trimmed.startsWith(QLatin1Char('0')))
        trimmed.remove(0, 1);
    if (trimmed.size() > Digits)
        return {};
    for (const QChar c : std::as_const(trimmed))
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    const QString padded = trimmed.rightJustified(Digits, QLatin1Char('0'));
    QString words;
    for (int g = 0; g < Groups; ++g) {
        const int h = padded[g * 3].digitValue();
        const int t = padded[g * 3 + 1].digitValue();
        const int u = padded[g * 3 + 2].digitValue();
        QString group = QString::fromUtf8(Hundreds[h]) + QString::fromUtf8(Tens[t]) + QString::fromUtf8(Ones[u]);
        // A group of three zeros gets no scale word: 1000000 gives BirMilyon, not BirMilyonBin.
        if (!group.isEmpty())
            group += QString::fromUtf8(Scales[g]);
        // A thousand is "Bin", never "BirBin"; "BirMilyon" keeps its "Bir".
        if (group == QStringLiteral("BirBin"))
            group = QStringLiteral("Bin");
        words += group;
    }
    return words;
}

QString numberInWords(qint64 n) { return n <= 0 ? QString() : numberInWords(QString::number(n)); }

QString amountInWords(double amount)
{
    if (!std::isfinite(amount))
        return {};
    const bool negative = amount < 0;
    const double magnitude = std::fabs(amount);
    QString whole;
    qint64 cents = 0;
    // Whole kuruş while they fit exactly in a double; beyond that there are no kuruş to read.
    if (magnitude < 1e15) {
        // Below the limit the product stays under 1e17, well inside qint64. 0.995 gives 99.5,
        // which rounds to 100 and splits into 1 lira and 0 kuruş.
        const qint64 total = std::llround(magnitude * 100);
        whole = numberInWords(total / 100);
        cents = total % 100;
    } else {
        whole = numberInWords(QString::number(std::floor(magnitude), 'f', 0));
    }
    const QString centWords = numberInWords(cents);
    // Tested after rounding and before the sign is added, so -0.001 reads Sıfır TL without Eksi.
    if (whole.isEmpty() && cents == 0)
        return QStringLiteral("Sıfır") + Lira;
    const QString sign = negative ? Minus : QString();
    if (whole.isEmpty())
        return sign + centWords + Kurus;
    QString text = sign + whole + Lira;
    if (cents != 0)
        text += QLatin1Char(' ') + centWords + Kurus;
    return text;
}

}  // namespace invoices
