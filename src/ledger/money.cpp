#include "money.h"

#include "convert.h"


#include "db/connection.h"
#include "db/query.h"

namespace ledger {

namespace {

QString insertStatement(const QString &table, const QStringList &columns)
{
    QStringList params;
    for (const QString &c : columns) {
        requirePlainName(table, c);
        params << QLatin1Char(':') + c;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}


QString tableName(MoneyTable table)
{
    switch (table) {
    case MoneyTable::Debit:
        return QStringLiteral("BORC");
    case MoneyTable::Payment:
        return QStringLiteral("ODEME");
    case MoneyTable::BankMovement:
        return QStringLiteral("BANKAHAREKET");
    }
    return {};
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

void insertRow(db::Connection &conn, const QString &table, const QVariantMap &columns)
{
    conn.execute(insertStatement(table, columns.keys()), columns);
}

void insertBankMovement(db::Connection &conn, const QVariantMap &columns)
{
    insertRow(conn, QStringLiteral("BANKAHAREKET"), columns);
}

RowInserter::RowInserter(db::Connection &conn, MoneyTable table, const QStringList &columns)
    : m_query(std::make_unique<db::Query>(conn, insertStatement(tableName(table), columns))), m_columns(columns)
{
}

RowInserter::~RowInserter() = default;

void RowInserter::insert(const QVariantMap &values)
{
    for (const QString &c : std::as_const(m_columns))
        m_query->bind(c, values.value(c));
    m_query->exec();
}

QList<BankAccount> bankAccounts(db::Connection &conn)
{
    QList<BankAccount> out;
    db::Query q(conn, QStringLiteral("SELECT BANKANO, BANKAAD, SUBE FROM BANKA ORDER BY BANKANO"));
    q.exec();
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

bool bankExists(db::Connection &conn, const QString &number)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM BANKA WHERE BANKANO = :N"), {{QStringLiteral("N"), number}})
               .toInt() > 0;
}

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
