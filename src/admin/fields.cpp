#include "fields.h"

#include "session/prompt.h"
#include "shell/focus.h"
#include "shell/format.h"
#include "shell/recordlogic.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <limits>

namespace admin {

namespace {

// The whole-number columns are INTEGER.
constexpr qint64 LargestWhole = std::numeric_limits<qint32>::max();

}  // namespace

NumberEdit::NumberEdit(shell::RecordLogic &logic, const QString &column, Kind kind, session::Prompt &prompt,
                       QWidget *parent)
    : QLineEdit(parent), m_prompt(prompt), m_logic(logic), m_column(column), m_kind(kind)
{
    setAlignment(Qt::AlignRight);
    // Enter is checked here before the form moves on.
    setProperty("velmoraOwnEnter", true);
    // Digits only, of any length: a number too large is refused with a message, not cut short
    // while typing (an 11-digit telephone lost its last digit and leading zero without a word).
    if (kind == Kind::Whole)
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), this));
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

bool NumberEdit::allFit(const QList<NumberEdit *> &edits)
{
    for (NumberEdit *e : edits) {
        if (!e->refusal().isEmpty()) {
            e->complain();
            return false;
        }
    }
    return true;
}

void NumberEdit::complain()
{
    QPointer<NumberEdit> self(this);
    m_complaining = true;
    m_prompt.message(refusal());
    if (!self)
        return;
    m_complaining = false;
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

bool NumberEdit::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !refusal().isEmpty()) {
            complain();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!refusal().isEmpty())
            complain();
        else
            shell::FocusNextOnEnter(window(), key);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason why = event->reason();
    if (m_complaining || why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason || refusal().isEmpty())
        return;
    // No message box inside a focus move: it is said once the move is over.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !refusal().isEmpty())
            complain();
    });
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
