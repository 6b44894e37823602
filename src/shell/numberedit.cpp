#include "numberedit.h"

#include "format.h"
#include "rowsource.h"

#include <QLocale>
#include <QRegularExpressionValidator>
#include <cmath>
#include <limits>

namespace shell {

namespace {

// The whole-number columns are INTEGER.
constexpr qint64 LargestWhole = std::numeric_limits<qint32>::max();

QLocale turkish()
{
    QLocale l(QLocale::Turkish, QLocale::Turkey);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

}  // namespace

NumberEdit::NumberEdit(RowSource &row, const QString &column, Kind kind, session::Prompt &prompt, QWidget *parent)
    : CheckedLineEdit(parent), m_row(row), m_column(column), m_kind(kind)
{
    setPrompt(&prompt);
    setAlignment(Qt::AlignRight);
    setFilterKeys(true);
    connect(this, &QLineEdit::textEdited, this, [this] {
        bool ok = false;
        const QVariant v = number(&ok);
        if (ok) {
            m_row.setValue(m_column, v);
            emit stored();
        } else if (m_row.value(m_column) != m_shown) {
            // A text on its way to being refused ("2," of "2,5" in a whole-number box) leaves
            // nothing of itself in the row.
            m_row.setValue(m_column, m_shown);
            emit stored();
        }
    });
}

void NumberEdit::setFilterKeys(bool on)
{
    // Digits only, of any length: a number too large is refused with a message, not cut short
    // while typing (an 11-digit telephone lost its last digit and leading zero without a word).
    if (!on)
        setValidator(nullptr);
    else if (m_kind == Kind::Whole)
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), this));
    else
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9.]*([,.][0-9]*)?$")), this));
}

QVariant NumberEdit::number(bool *ok) const
{
    *ok = true;
    const QString t = text().trimmed();
    if (t.isEmpty())
        return QVariant();
    double d = 0;
    *ok = parseMoney(t, d) && std::isfinite(d) && !(m_nonNegative && d < 0);
    if (*ok && m_kind == Kind::Whole)
        *ok = d == std::floor(d) && std::abs(d) <= LargestWhole;
    if (!*ok)
        return QVariant();
    return m_kind == Kind::Whole ? QVariant(static_cast<qint64>(d)) : QVariant(d);
}

QString NumberEdit::refusal() const
{
    bool ok = false;
    number(&ok);
    if (ok)
        return {};
    const QString t = text().trimmed();
    double d = 0;
    if (!parseMoney(t, d) || !std::isfinite(d))
        return QStringLiteral("\"%1\" geçerli bir sayı değil.").arg(t);
    if (m_nonNegative && d < 0)
        return QStringLiteral("\"%1\": bu alana eksi değer girilemez.").arg(t);
    if (m_kind == Kind::Whole && d != std::floor(d))
        return QStringLiteral("\"%1\": bu alana tam sayı giriniz.").arg(t);
    return QStringLiteral("\"%1\" bu alana sığmıyor; en çok %2 yazılabilir.")
        .arg(t, QLocale(QLocale::Turkish, QLocale::Turkey).toString(LargestWhole));
}

void NumberEdit::accepted() { m_shown = m_row.value(m_column); }

void NumberEdit::load()
{
    const QVariant v = m_row.value(m_column);
    m_shown = v;
    if (v.isNull() || !v.isValid())
        setText(QString());
    else if (m_kind == Kind::Whole)
        setText(QString::number(v.toLongLong()));
    else
        setText(turkish().toString(v.toDouble(), 'g', 15));
}

}  // namespace shell
