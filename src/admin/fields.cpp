/*
 * Turns typed text into a column value of a RecordLogic and back. Typing runs the text through
 * number(), and a value that parses goes straight to the record; load() goes the other way, and
 * refusal() words the message for text that number() turns down. An empty box is valid and stands
 * for null.
 */
#include "fields.h"

#include "shell/format.h"
#include "shell/recordlogic.h"

#include <QLocale>
#include <QRegularExpressionValidator>
#include <limits>

namespace admin {

namespace {

// The whole-number columns are INTEGER.
constexpr qint64 LargestWhole = std::numeric_limits<qint32>::max();

}  // namespace

NumberEdit::NumberEdit(shell::RecordLogic &logic, const QString &column, Kind kind, session::Prompt &prompt,
                       QWidget *parent)
    : shell::CheckedLineEdit(parent), m_logic(logic), m_column(column), m_kind(kind)
{
    setPrompt(&prompt);
    setAlignment(Qt::AlignRight);
    // Digits only, of any length: a number too large is refused with a message, not cut short
    // while typing (an 11-digit telephone lost its last digit and leading zero without a word).
    if (kind == Kind::Whole)
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), this));
    else
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9.]*([,.][0-9]*)?$")), this));
    // textEdited comes from the user's typing and not from setText(), so load() does not write
    // back to the record. Text that fails to parse leaves the record's last value.
    connect(this, &QLineEdit::textEdited, this, [this] {
        bool ok = false;
        const QVariant v = number(&ok);
        if (ok)
            m_logic.setValue(m_column, v);
    });
}

QVariant NumberEdit::number(bool *ok) const
{
    *ok = true;
    const QString t = text().trimmed();
    if (t.isEmpty())
        return QVariant();
    if (m_kind == Kind::Whole) {
        // 2147483647 passes and 2147483648 is refused; digits beyond 64 bits already fail in
        // toLongLong().
        const qint64 n = t.toLongLong(ok);
        *ok = *ok && n >= 0 && n <= LargestWhole;
        return *ok ? QVariant(n) : QVariant();
    }
    double d = 0;
    *ok = shell::parseMoney(t, d);
    return *ok ? QVariant(d) : QVariant();
}

QString NumberEdit::refusal() const
{
    bool ok = false;
    number(&ok);
    if (ok)
        return {};
    const QString t = text().trimmed();
    if (m_kind == Kind::Whole)
        return QStringLiteral("\"%1\" bu alana sığmıyor; en çok %2 yazılabilir.")
            .arg(t, QLocale(QLocale::Turkish, QLocale::Turkey).toString(LargestWhole));
    return QStringLiteral("\"%1\" geçerli bir sayı değil.").arg(t);
}

void NumberEdit::load()
{
    const QVariant v = m_logic.value(m_column);
    if (v.isNull() || !v.isValid()) {
        setText(QString());
        return;
    }
    if (m_kind == Kind::Whole)
        setText(QString::number(v.toLongLong()));
    else
    {
        QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        // 1234.5 is shown as "1234,5", without a thousands dot. Fifteen significant digits hide
        // binary rounding, so 0.1 + 0.2 reads "0,3".
        turkish.setNumberOptions(QLocale::OmitGroupSeparator);
        setText(turkish.toString(v.toDouble(), 'g', 15));
    }
}

}  // namespace admin
