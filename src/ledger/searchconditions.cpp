/*
 * Collects the conditions of a search as text and their values as parameters, side by side, so
 * that typed text reaches the statement only through a placeholder. Conditions are added first;
 * clause() then joins them with AND, and `params` has to be bound with its result.
 */
#include "searchconditions.h"

namespace ledger {

void SearchConditions::add(std::initializer_list<Field> fields)
{
    for (const Field &f : fields) {
        if (f.value.isEmpty())
            continue;
        where << QStringLiteral("%1 %2 :%3")
                     .arg(QLatin1String(f.column), f.pattern ? QStringLiteral("LIKE") : QStringLiteral("="),
                          QLatin1String(f.param));
        // Values are keyed by name: two fields sharing a `param` would both compare with the later
        // value.
        params.insert(QString::fromLatin1(f.param), f.value);
    }
}

bool SearchConditions::addStudentNumber(const QString &text, QString *error, const QString &to)
{
    // An empty start adds no condition, even when `to` is filled.
    if (text.trimmed().isEmpty())
        return true;
    bool ok = false, okTo = true;
    const qint64 no = text.trimmed().toLongLong(&ok);
    const bool ranged = !to.trimmed().isEmpty();
    const qint64 last = ranged ? to.trimmed().toLongLong(&okTo) : 0;
    // Checked before anything is added, so a failure leaves both members unchanged.
    if (!ok || !okTo) {
        if (error)
            *error = QStringLiteral("Öğrenci No bir tam sayı olmalıdır.");
        return false;
    }
    if (ranged) {
        where << QStringLiteral("K.CARIKODU BETWEEN :CARIKODU AND :CARIKODU2");
        params.insert(QStringLiteral("CARIKODU2"), last);
    } else {
        where << QStringLiteral("K.CARIKODU = :CARIKODU");
    }
    params.insert(QStringLiteral("CARIKODU"), no);
    return true;
}

QString SearchConditions::clause() const
{
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

}  // namespace ledger
