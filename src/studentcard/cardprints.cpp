#include "cardprints.h"

#include "db/connection.h"
#include "db/query.h"
#include "ledger/statement.h"

namespace studentcard {

namespace {

Rows readRows(db::Connection &conn, const QString &sql, const QVariantMap &params)
{
    Rows rows;
    db::Query q(conn, sql);
    q.bindAll(params);
    q.exec();
    while (q.next()) {
        QVariantMap r;
        for (int i = 0; i < q.columnCount(); ++i)
            r.insert(q.columnName(i), q.value(i));
        rows << r;
    }
    return rows;
}

QVariantMap id(qint64 studentId) { return {{QStringLiteral("PSIRA"), studentId}}; }

// A payment type counts when it is defined; EXISTS keeps a code defined twice from doubling rows.
const QString KnownType = QStringLiteral("EXISTS (SELECT 1 FROM TURTANIM TT WHERE TT.TURAD = %1.ODEMETURU)");

double sumOf(const Rows &rows, const QString &column)
{
    double s = 0;
    for (const QVariantMap &r : rows)
        s += r.value(column).toDouble();
    return s;
}

}  // namespace

QVariantMap studentRow(db::Connection &conn, qint64 studentId, const QString &schoolCode)
{
    const Rows rows = readRows(conn, QStringLiteral("SELECT FIRST 1 * FROM KART WHERE SIRA = :PSIRA AND KOOPID = :PKOOP"),
                               {{QStringLiteral("PSIRA"), studentId}, {QStringLiteral("PKOOP"), schoolCode}});
    return rows.value(0);
}

QVariantMap schoolRow(db::Connection &conn, const QString &schoolCode)
{
    const Rows rows = readRows(conn, QStringLiteral("SELECT FIRST 1 * FROM KOOPERATIF WHERE BLGLKODU = :K"),
                               {{QStringLiteral("K"), schoolCode.toDouble()}});
    return rows.value(0);
}

Rows accidentRows(db::Connection &conn, qint64 studentId)
{
    return readRows(conn, QStringLiteral("SELECT * FROM KAZA WHERE SIRA = :PSIRA ORDER BY SIRAKODU"), id(studentId));
}

Rows medicineRows(db::Connection &conn, qint64 studentId)
{
    return readRows(conn, QStringLiteral("SELECT * FROM ILAC WHERE SIRA = :PSIRA"), id(studentId));
}

Rows developmentRows(db::Connection &conn, qint64 studentId)
{
    return readRows(conn, QStringLiteral("SELECT * FROM GELISIM WHERE SIRA = :PSIRA ORDER BY TARIH"), id(studentId));
}

PaymentReport paymentReport(db::Connection &conn, qint64 studentId)
{
    PaymentReport r;
    const QString typeName = QStringLiteral(
        "(SELECT FIRST 1 TT.ACIKLAMA FROM TURTANIM TT WHERE TT.TURAD = B.ODEMETURU) AS TURACIKLAMA");
    r.debits = readRows(conn,
                        QStringLiteral("SELECT B.*, ") + typeName + QStringLiteral(" FROM BORC B WHERE B.KARTID = :PSIRA AND ") +
                            KnownType.arg(QStringLiteral("B")) + QStringLiteral(" ORDER BY B.ISLEMTAR"),
                        id(studentId));
    r.payments = readRows(conn,
                          QStringLiteral("SELECT B.*, ") + typeName + QStringLiteral(" FROM ODEME B WHERE B.KARTID = :PSIRA AND ") +
                              KnownType.arg(QStringLiteral("B")) + QStringLiteral(" ORDER BY B.ODEMETARIHI"),
                          id(studentId));
    r.debitTotal = sumOf(r.debits, QStringLiteral("TUTAR"));
    r.paidTotal = sumOf(r.payments, QStringLiteral("TUTAR"));
    r.interestTotal = ledger::readStatement(conn, studentId).totals.interest;
    return r;
}

}  // namespace studentcard
