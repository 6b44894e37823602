#include "money.h"

#include "convert.h"


#include "db/connection.h"
#include "db/query.h"

namespace ledger {

namespace {

void insertRow(db::Connection &conn, const QString &table, const QVariantMap &columns)
{
    QStringList names, params;
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
        requirePlainName(table, it.key());
        names << it.key();
        params << QLatin1Char(':') + it.key();
    }
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                 columns);
}

// A type counts when it is defined; EXISTS keeps a code defined twice from doubling rows.
Rows typedRows(db::Connection &conn, const QString &table, const QString &dateColumn, qint64 studentId)
{
    db::Query q(conn, QStringLiteral("SELECT B.*, (SELECT FIRST 1 TT.ACIKLAMA FROM TURTANIM TT WHERE TT.TURAD = "
                                     "B.ODEMETURU) AS TURACIKLAMA FROM %1 B WHERE B.KARTID = :PSIRA AND "
                                     "EXISTS (SELECT 1 FROM TURTANIM TT WHERE TT.TURAD = B.ODEMETURU) ORDER BY B.%2")
                          .arg(table, dateColumn));
    q.bind(QStringLiteral("PSIRA"), studentId);
    q.exec();
    return readRows(q);
}

// The student's columns both debit reports print.
#define STUDENT_COLUMNS                                                                                        \
    "K.CARIKODU, K.ADI, K.SOYADI, K.UNVANI AS OGRETMEN, K.GRUBU, K.OZEL_KODU3, K.TCKIMLIKNO, K.ARACPLAKASI, " \
    "K.DOGUMTARIHI, K.DOGUMYERI, K.EVCEP, K.ISTEL, K.E_MAIL, K.KIRACIADSOYAD, K.EVADRESI"

const char *const DebtListSql =
    "SELECT O.SIRA, O.ISLEMTAR, O.TUR, O.ODEMETURU, G.ACIKLAMA AS ODEME_ADI, O.TUTAR, O.PARABIRIMI, O.ORAN, O.ISLEMTUR, "
    "O.ACIKLAMA AS BORC_ACIKLAMA, " STUDENT_COLUMNS
    " FROM BORC O, TURTANIM G, KART K WHERE O.ODEMETURU = G.TURAD AND K.SIRA = :PODEME AND K.SIRA = O.KARTID "
    "ORDER BY O.ISLEMTAR, O.SIRA";

const char *const NotesSql =
    "SELECT B.SIRA, B.ISLEMTAR, B.VADETAR, B.TUTAR, B.PARABIRIMI, B.ODEMETURU, B.ISLEMTUR, B.ACIKLAMA AS BORC_ACIKLAMA, "
    STUDENT_COLUMNS " FROM BORC B, KART K WHERE B.KARTID = K.SIRA AND B.KARTID = :KARTID ORDER BY B.ISLEMTAR, B.SIRA";

const char *const NotesInRangeSql =
    "SELECT B.SIRA, B.ISLEMTAR, B.VADETAR, B.TUTAR, B.PARABIRIMI, B.ODEMETURU, B.ISLEMTUR, B.ACIKLAMA AS BORC_ACIKLAMA, "
    STUDENT_COLUMNS " FROM BORC B, KART K WHERE B.KARTID = K.SIRA AND B.KARTID = :KARTID "
    "AND B.ISLEMTAR BETWEEN :ILKTARIH AND :SONTARIH ORDER BY B.ISLEMTAR, B.SIRA";

#undef STUDENT_COLUMNS

}  // namespace

void insertDebit(db::Connection &conn, const QVariantMap &columns) { insertRow(conn, QStringLiteral("BORC"), columns); }

void insertPayment(db::Connection &conn, const QVariantMap &columns) { insertRow(conn, QStringLiteral("ODEME"), columns); }

void setReceiptNumber(db::Connection &conn, const QVariant &paymentSira, qint64 studentId, qint64 number)
{
    conn.execute(QStringLiteral("UPDATE ODEME SET MAKBUZNO = :N WHERE SIRA = :SIRA AND KARTID = :KARTID"),
                 {{QStringLiteral("N"), number}, {QStringLiteral("SIRA"), paymentSira}, {QStringLiteral("KARTID"), studentId}});
}

Rows debtListRows(db::Connection &conn, qint64 studentId)
{
    db::Query q(conn, QString::fromUtf8(DebtListSql));
    q.bind(QStringLiteral("PODEME"), static_cast<double>(studentId));
    q.exec();
    return readRows(q);
}

Rows promissoryNoteRows(db::Connection &conn, qint64 studentId, const QDate &from, const QDate &to)
{
    const bool ranged = from.isValid() && to.isValid();
    db::Query q(conn, QString::fromUtf8(ranged ? NotesInRangeSql : NotesSql));
    q.bind(QStringLiteral("KARTID"), studentId);
    if (ranged) {
        q.bind(QStringLiteral("ILKTARIH"), from);
        q.bind(QStringLiteral("SONTARIH"), to);
    }
    q.exec();
    return readRows(q);
}

Rows typedDebitRows(db::Connection &conn, qint64 studentId)
{
    return typedRows(conn, QStringLiteral("BORC"), QStringLiteral("ISLEMTAR"), studentId);
}

Rows typedPaymentRows(db::Connection &conn, qint64 studentId)
{
    return typedRows(conn, QStringLiteral("ODEME"), QStringLiteral("ODEMETARIHI"), studentId);
}

Rows paymentsOfStudentNumber(db::Connection &conn, const QString &studentNumber)
{
    bool ok = false;
    const qint64 number = studentNumber.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return readRows(conn,
                    QStringLiteral("SELECT O.ODEMETARIHI, O.ODEMETURU, T.ACIKLAMA AS TURACIKLAMA, O.KDV, O.FIYATI, O.TUTAR "
                                   "FROM ODEME O JOIN TURTANIM T ON O.ODEMETURU = T.TURAD JOIN KART K ON K.SIRA = O.KARTID "
                                   "WHERE K.CARIKODU = :PCARI ORDER BY O.ODEMETARIHI, O.SIRA"),
                    {{QStringLiteral("PCARI"), number}});
}

void selectReceipt(db::Query &q, qint64 paymentId)
{
    q.prepare(QStringLiteral(
        "SELECT O.SIRA, O.KARTID, O.ODEMETARIHI, O.ISLEMTAR, O.TUTAR, O.FIYATI, O.PARABIRIMI, O.MAKBUZNO, O.ACIKLAMA, "
        "O.ODEMETURU, K.ADI, K.SOYADI, K.KIRACIADSOYAD, K.CARIKODU, K.GRUBU, K.OZEL_KODU3, G.ACIKLAMA AS TURADI "
        "FROM KART K, ODEME O, TURTANIM G WHERE O.ODEMETURU = G.TURAD AND O.SIRA = :PODEME AND K.SIRA = O.KARTID "
        "ORDER BY O.ODEMETARIHI"));
    q.bind(QStringLiteral("PODEME"), static_cast<double>(paymentId));
    q.exec();
}

}  // namespace ledger
