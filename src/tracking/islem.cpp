/*
 * Shared ground of the screens over ISLEM, where one table holds several logs told apart by
 * ISLEMAD. The constructor binds the base class to one kind, for reading as well as for numbering,
 * and applyDefaults stamps new rows with that same kind. Typed texts pass through checkTexts,
 * which is also usable without a TrackingLogic and reports both a message and the column at fault.
 */
#include "islem.h"

#include <QDate>

namespace tracking {

db::IdScope kindScope(const QString &kind)
{
    return {QStringLiteral("ISLEM"), QStringLiteral("SIRAKOD"), QStringLiteral("ISLEMAD = :PISLEMAD"),
            {{QStringLiteral("PISLEMAD"), kind}}, QStringLiteral("ISLEM")};
}

QString studentIdText(const QVariant &sira)
{
    // The number goes through a double and is cut to a whole one, so 12.0 becomes "12". A null
    // stays an empty text instead of turning into "0".
    return sira.isNull() || !sira.isValid() ? QString() : QString::number(static_cast<qint64>(sira.toDouble()));
}

QString studentName(const QVariantMap &student)
{
    return student.value(QStringLiteral("ADI")).toString() + QLatin1Char(' ') + student.value(QStringLiteral("SOYADI")).toString();
}

bool fitsTurkishCodePage(const QString &text)
{
    // WIN1254 is Latin-1 with the Icelandic letters swapped for Ğ, İ, Ş and their small forms,
    // and the 0x80..0x9F row holding typographic signs instead of control codes.
    static const QString extra = QStringLiteral("ĞğİıŞş€‚ƒ„…†‡ˆ‰Š‹Œ‘’“”•–—˜™š›œŸ");
    static const QString swapped = QStringLiteral("ÐðÝýÞþ");
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Plain ASCII and the part Latin-1 shares with the code page pass at once. "ü" (0xFC) is
        // accepted here; "ý" (0xFD) is in the range but swapped out, so it falls through to the
        // list below and is refused.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF && !swapped.contains(c)))
            continue;
        // "ş" (0x15F) is found here. An emoji fails on the first half of its surrogate pair, and
        // so does a control code from 0x80 to 0x9F.
        if (!extra.contains(c))
            return false;
    }
    return true;
}

TrackingLogic::TrackingLogic(db::Connection &conn, session::Prompt &prompt, const QString &kind, const QString &direction,
                             const QString &savedMessage, QList<TextRule> rules)
    : shell::RecordLogic(conn, prompt,
                         shell::RecordTable{QStringLiteral("ISLEM"), QStringLiteral("SIRAKOD"),
                                            QStringLiteral("ISLEMAD = :PISLEMAD"),
                                            {{QStringLiteral("PISLEMAD"), kind}},
                                            QStringLiteral("SIRAKOD"),
                                            kindScope(kind),
                                            shell::RecordVariant::Card,
                                            savedMessage}),
      m_kind(kind),
      m_direction(direction),
      m_rules(std::move(rules))
{
}

void TrackingLogic::open()
{
    shell::RecordLogic::open(false);
    if (rowCount() == 0)
        newRecord();
    else
        last();
}

void TrackingLogic::applyDefaults(QVariantMap &row)
{
    // The kind must equal the one in the condition ISLEMAD = :PISLEMAD, or the saved row would be
    // missing from its own log at the next reading.
    row.insert(QStringLiteral("ISLEMAD"), m_kind);
    row.insert(QStringLiteral("ISLEMTIPI"), m_direction);
    row.insert(QStringLiteral("TARIH"), QDate::currentDate());
}

QString checkTexts(const QList<TextRule> &rules, const QVariantMap &row, QString &refusedColumn)
{
    // Cleared first, so that a column refused earlier is not still reported after the text was put
    // right.
    refusedColumn.clear();
    for (const TextRule &rule : rules) {
        const QString text = row.value(rule.column).toString();
        QString refusal;
        // A text of exactly maxLength passes: with a limit of 100, 100 characters fit and 101 are
        // refused. A column absent from the row reads as an empty text and breaks no rule.
        if (rule.maxLength > 0 && text.size() > rule.maxLength)
            refusal = QStringLiteral("\"%1\" en fazla %2 karakter olabilir; yazılan metin %3 karakter.")
                          .arg(rule.caption)
                          .arg(rule.maxLength)
                          .arg(text.size());
        else if (!fitsTurkishCodePage(text))
            refusal = QStringLiteral("\"%1\" alanında Türkçe kod sayfasında (WIN1254) olmayan bir karakter var.")
                          .arg(rule.caption);
        if (!refusal.isEmpty()) {
            refusedColumn = rule.column;
            return refusal;
        }
    }
    return {};
}

QString TrackingLogic::check(const QVariantMap &row) { return checkTexts(m_rules, row, m_refusedColumn); }

}  // namespace tracking
