#include "rules.h"

#include <QStringList>

#include "db/connection.h"

namespace ledger {

namespace {

// CHAR columns and older rows pad with blanks; the database ignores them when comparing.
QString trimmedRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

}  // namespace

bool isLateInterestType(const Text &type) { return type && trimmedRight(*type) == LateInterestType; }

bool isInterestExempt(const Text &OZEL_KODU2) { return OZEL_KODU2 && trimmedRight(*OZEL_KODU2) == InterestExemptMark; }

QString enrolledCondition(const QString &alias)
{
    const QString column = alias.isEmpty() ? QStringLiteral("ISLEM") : alias + QStringLiteral(".ISLEM");
    return column + QStringLiteral(" = :") + EnrolledParameter;
}

double studentPaidTotal(db::Connection &conn, qint64 studentId)
{
    // "<>" is false for a null type too, so rows without a type stay out as well.
    return conn.scalar(QStringLiteral("SELECT SUM(TUTAR) FROM ODEME WHERE KARTID = :K AND ODEMETURU <> :INTEREST"),
                       {{QStringLiteral("K"), studentId}, {QStringLiteral("INTEREST"), LateInterestType}})
        .toDouble();
}

QString monthName(int month)
{
    static const QStringList names{
        QStringLiteral("Ocak"),  QStringLiteral("Şubat"),   QStringLiteral("Mart"),    QStringLiteral("Nisan"),
        QStringLiteral("Mayıs"), QStringLiteral("Haziran"), QStringLiteral("Temmuz"),  QStringLiteral("Ağustos"),
        QStringLiteral("Eylül"), QStringLiteral("Ekim"),    QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}

}  // namespace ledger
