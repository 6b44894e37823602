/*
 * Reads the payment types of TURTANIM, either as whole records or as the plain answers a screen
 * needs. The list and the lookup by code share one SELECT text, to which each adds its own WHERE
 * and ORDER BY, and one function that turns the current row into a PaymentType. Nothing is kept
 * between calls, so each call sees the table as it is then.
 */
#include "paymenttypes.h"

#include "rules.h"

#include "db/connection.h"
#include "db/query.h"

namespace ledger {

namespace {

// readType() takes these columns by index 0 to 6, so a change of their order must be made there
// too.
const char *Columns = "SELECT SIRA, TURAD, ACIKLAMA, TIPI, RENGI, HESAPKODU, HESAPADI FROM TURTANIM";

PaymentType readType(const db::Query &q)
{
    return PaymentType{q.value(0).toInt(),      q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
}

}  // namespace

QString incomeKind() { return QStringLiteral("Gelir"); }
QString expenseKind() { return QStringLiteral("Gider"); }
QString meterKind() { return QStringLiteral("Sayaç"); }
QString lateInterestCode() { return LateInterestType; }

QList<PaymentType> paymentTypes(db::Connection &conn, const QString &kind)
{
    QString sql = QString::fromLatin1(Columns);
    if (!kind.isEmpty())
        sql += QStringLiteral(" WHERE TIPI = :TIPI");
    sql += QStringLiteral(" ORDER BY SIRA");
    db::Query q(conn, sql);
    // Bound under the same test that added the placeholder, so statement and values stay in step.
    if (!kind.isEmpty())
        q.bind(QStringLiteral("TIPI"), kind);
    q.exec();
    QList<PaymentType> types;
    while (q.next())
        types << readType(q);
    return types;
}

std::optional<PaymentType> findPaymentType(db::Connection &conn, const QString &code)
{
    db::Query q(conn, QString::fromLatin1(Columns) + QStringLiteral(" WHERE TURAD = :TURAD ORDER BY SIRA"));
    q.bind(QStringLiteral("TURAD"), code);
    q.exec();
    // With a code stored under SIRA 3 and 8, the first row is the one with 3.
    if (!q.next())
        return std::nullopt;
    return readType(q);
}

bool paymentTypeCodeTaken(db::Connection &conn, const QString &code, const std::optional<QVariant> &ownSira)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM TURTANIM WHERE TURAD = :TURAD");
    QVariantMap params{{QStringLiteral("TURAD"), code}};
    if (ownSira) {
        // With an own SIRA of 7, row 7 holding the code does not count, but row 9 holding it does.
        sql += QStringLiteral(" AND SIRA <> :SIRA");
        params.insert(QStringLiteral("SIRA"), *ownSira);
    }
    return conn.scalar(sql, params).toInt() > 0;
}

QStringList paymentTypeNames(db::Connection &conn)
{
    db::Query q(conn, QStringLiteral("SELECT ACIKLAMA FROM TURTANIM WHERE ACIKLAMA IS NOT NULL ORDER BY ACIKLAMA"));
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

}  // namespace ledger
