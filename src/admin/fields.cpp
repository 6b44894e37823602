#include "fields.h"

#include "shell/format.h"
#include "shell/recordlogic.h"

#include <QIntValidator>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <limits>

namespace admin {

NumberEdit::NumberEdit(shell::RecordLogic &logic, const QString &column, Kind kind, QWidget *parent)
    : QLineEdit(parent), m_logic(logic), m_column(column), m_kind(kind)
{
    setAlignment(Qt::AlignRight);
    if (kind == Kind::Whole)
        setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), this));
    else
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9.]*([,.][0-9]*)?$")), this));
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
        const qint64 n = t.toLongLong(ok);
        return *ok ? QVariant(n) : QVariant();
    }
    double d = 0;
    *ok = shell::parseMoney(t, d);
    return *ok ? QVariant(d) : QVariant();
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
        turkish.setNumberOptions(QLocale::OmitGroupSeparator);
        setText(turkish.toString(v.toDouble(), 'g', 15));
    }
}

}  // namespace admin
