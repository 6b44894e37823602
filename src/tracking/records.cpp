/*
 * Drives a record screen from a TrackedTable: table, key and condition go to the base class, while
 * the defaults and rules are applied here. normalise() turns text into a number, an amount or a
 * time and leaves text it cannot read as it is. check() relies on that: a column with a value rule
 * that still holds a string is a bad entry. A refusal is a whole sentence for the user, and an
 * empty string means the row passes.
 */
#include "records.h"

#include "shell/format.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace tracking {

namespace {

shell::RecordTable recordTable(const TrackedTable &t)
{
    // Filled by position, so the order has to follow the members of shell::RecordTable; the key
    // column goes into two of them.
    return shell::RecordTable{t.table,
                              t.keyColumn,
                              t.condition,
                              t.params,
                              t.keyColumn,
                              db::IdScope::allRows(t.table, t.keyColumn),
                              t.variant,
                              t.savedMessage};
}

}  // namespace

QString notANumberMessage(const QString &caption, const QString &text)
{
    // Both values go into one arg() call, so a "%2" typed by the user is printed as it is and not
    // taken for a placeholder.
    return QStringLiteral("\"%1\" alanına sayı yazınız; \"%2\" bir sayı değil.").arg(caption, text);
}

QString notATimeMessage(const QString &caption, const QString &text)
{
    return QStringLiteral("\"%1\" alanına saati SS:DD biçiminde yazınız; \"%2\" bir saat değil.").arg(caption, text);
}

QString endBeforeStartMessage(const QString &caption)
{
    return QStringLiteral("\"%1\": bitiş başlangıçtan önce olamaz.").arg(caption);
}

QTime parseTypedTime(const QString &text)
{
    static const QRegularExpression apart(QStringLiteral("^(\\d{1,2})[:.,](\\d{2})$"));
    // Needs all four digits: "0930" is 09:30, while "930" matches neither pattern and gives an
    // invalid time.
    static const QRegularExpression together(QStringLiteral("^(\\d{2})(\\d{2})$"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = apart.match(t);
    if (!m.hasMatch())
        m = together.match(t);
    if (!m.hasMatch())
        return {};
    return QTime(m.captured(1).toInt(), m.captured(2).toInt());  // invalid for 25:00 or 10:75
}

// The base class is built before m_tracked, so recordTable() reads the table before it is moved
// from.
TrackedLogic::TrackedLogic(db::Connection &conn, session::Prompt &prompt, TrackedTable table)
    : shell::RecordLogic(conn, prompt, recordTable(table)), m_tracked(std::move(table))
{
}

void TrackedLogic::open()
{
    shell::RecordLogic::open(false);
    if (rowCount() == 0)
        newRecord();
    else
        last();
}

void TrackedLogic::applyDefaults(QVariantMap &row)
{
    for (auto it = m_tracked.defaults.cbegin(); it != m_tracked.defaults.cend(); ++it)
        row.insert(it.key(), it.value());
    // Runs after the defaults, so a column in both lists starts at today.
    for (const QString &c : std::as_const(m_tracked.todayColumns))
        row.insert(c, QDate::currentDate());
}

QVariant TrackedLogic::normalise(const QString &column, const QVariant &value) const
{
    if (value.typeId() != QMetaType::QString)
        return value;
    for (const ValueRule &rule : m_tracked.values) {
        if (rule.column != column)
            continue;
        const QString text = value.toString().trimmed();
        // A cleared field becomes an empty value and not an empty string, which check() would
        // refuse.
        if (text.isEmpty())
            return QVariant();
        // A text that is no value stays text, and check() refuses it by the field's caption.
        if (rule.kind == ValueRule::Kind::Whole) {
            bool ok = false;
            const qint64 n = text.toLongLong(&ok);
            // Whole numbers run from 0 to 2147483647: "12" becomes 12, but "-1" and "2147483648"
            // stay text.
            return ok && n >= 0 && n <= std::numeric_limits<qint32>::max() ? QVariant(n) : value;
        }
        if (rule.kind == ValueRule::Kind::Money) {
            double d = 0;
            return shell::parseMoney(text, d) ? QVariant(d) : value;
        }
        const QTime time = parseTypedTime(text);
        return time.isValid() ? QVariant(time) : value;
    }
    return value;
}

QString TrackedLogic::check(const QVariantMap &row)
{
    const QString refusal = checkTexts(m_tracked.texts, row, m_refusedColumn);
    if (!refusal.isEmpty())
        return refusal;
    for (const ValueRule &rule : m_tracked.values) {
        const QVariant v = row.value(rule.column);
        if (v.typeId() != QMetaType::QString)
            continue;
        m_refusedColumn = rule.column;
        return rule.kind == ValueRule::Kind::Time ? notATimeMessage(rule.caption, v.toString())
                                                  : notANumberMessage(rule.caption, v.toString());
    }
    for (const RangeRule &rule : m_tracked.ranges) {
        const QVariant start = row.value(rule.start);
        const QVariant end = row.value(rule.end);
        // An open range passes: both ends must be filled before they can be compared.
        if (start.isNull() || end.isNull() || !start.isValid() || !end.isValid())
            continue;
        // The start's type decides how both ends are read. Equal ends pass, and times cannot cross
        // midnight: 23:00 to 01:00 is refused.
        const bool before = start.typeId() == QMetaType::QDate ? end.toDate() < start.toDate()
                                                               : end.toTime() < start.toTime();
        if (before) {
            m_refusedColumn = rule.end;
            return endBeforeStartMessage(rule.caption);
        }
    }
    return {};
}

}  // namespace tracking
