#include "statements.h"

#include "accountstatement.h"
#include "convert.h"
#include "students.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/unitofwork.h"

namespace ledger {

namespace {

qint64 nextNumber(db::Connection &conn, const QString &sql)
{
    const QVariant max = conn.scalar(sql);
    return max.isNull() ? 1 : qRound64(max.toDouble()) + 1;
}

}  // namespace

QString statementOrder(const QString &alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("%1ISLEMTARIHI, %1ODEMETURU, %1ODENEN, %1SIRAKOD").arg(p);
}

void deleteAccrual(db::Connection &conn, std::optional<qint64> only)
{
    if (only) {
        const QVariantMap p{{QStringLiteral("PKART"), *only}};
        conn.execute(QStringLiteral("DELETE FROM TAHAKKUK WHERE KARTID = :PKART"), p);
        conn.execute(QStringLiteral("DELETE FROM DURUM WHERE KARTID = :PKART"), p);
    } else {
        conn.execute(QStringLiteral("DELETE FROM TAHAKKUK"));
        conn.execute(QStringLiteral("DELETE FROM DURUM"));
    }
}

qint64 deleteStatements(db::Connection &conn) { return conn.execute(QStringLiteral("DELETE FROM TAHAKKUK")); }

struct StatementWriter::Impl {
    explicit Impl(db::Connection &conn)
        : tahakkuk(conn, QStringLiteral(
                             "INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, ODEMETURU, "
                             "ODEMEAD, ODEMETIPI, ISLEMADI, MAKBUZNO, TUTAR, BORC, ODENEN, FAIZ, KALAN, AY, MAY, RENGI, "
                             "PARABIRIMI, KULLANICI) VALUES (:SIRAKOD, :KARTID, :TAHAKKUKTARIH, :ISLEMTARIHI, :ISLEMTUR, "
                             ":ODEMETURU, :ODEMEAD, :ODEMETIPI, :ISLEMADI, :MAKBUZNO, :TUTAR, :BORC, :ODENEN, :FAIZ, "
                             ":KALAN, :AY, :MAY, :RENGI, :PARABIRIMI, :KULLANICI)")),
          durum(conn, QStringLiteral("INSERT INTO DURUM (SIRA, KARTID, \"TAHAKKUK TARIHI\", BORC, ALACAK, FAIZ, TOPLAM, "
                                     "BIRIM, YTOPLAM) VALUES (:SIRA, :KARTID, :TARIH, :BORC, :ALACAK, :FAIZ, :TOPLAM, "
                                     ":BIRIM, :YTOPLAM)")),
          nextSirakod(nextNumber(conn, QStringLiteral("SELECT MAX(SIRAKOD) FROM TAHAKKUK"))),
          nextSira(nextNumber(conn, QStringLiteral("SELECT MAX(SIRA) FROM DURUM")))
    {
    }

    db::Query tahakkuk;
    db::Query durum;
    qint64 nextSirakod;
    qint64 nextSira;
};

StatementWriter::StatementWriter(db::Connection &conn) : d(std::make_unique<Impl>(conn)) {}

StatementWriter::~StatementWriter() = default;

void StatementWriter::write(const TahakkukRow &r)
{
    d->tahakkuk.bind(QStringLiteral("SIRAKOD"), d->nextSirakod)
        .bind(QStringLiteral("KARTID"), r.KARTID)
        .bind(QStringLiteral("TAHAKKUKTARIH"), valueOf(r.TAHAKKUKTARIH))
        .bind(QStringLiteral("ISLEMTARIHI"), valueOf(r.ISLEMTARIHI))
        .bind(QStringLiteral("ISLEMTUR"), r.ISLEMTUR)
        .bind(QStringLiteral("ODEMETURU"), valueOf(r.ODEMETURU))
        .bind(QStringLiteral("ODEMEAD"), valueOf(r.ODEMEAD))
        .bind(QStringLiteral("ODEMETIPI"), valueOf(r.ODEMETIPI))
        .bind(QStringLiteral("ISLEMADI"), valueOf(r.ISLEMADI))
        .bind(QStringLiteral("MAKBUZNO"), valueOf(r.MAKBUZNO))
        .bind(QStringLiteral("TUTAR"), valueOf(r.TUTAR))
        .bind(QStringLiteral("BORC"), valueOf(r.BORC))
        .bind(QStringLiteral("ODENEN"), valueOf(r.ODENEN))
        .bind(QStringLiteral("FAIZ"), valueOf(r.FAIZ))
        .bind(QStringLiteral("KALAN"), valueOf(r.KALAN))
        .bind(QStringLiteral("AY"), valueOf(r.AY))
        .bind(QStringLiteral("MAY"), valueOf(r.MAY))
        .bind(QStringLiteral("RENGI"), valueOf(r.RENGI))
        .bind(QStringLiteral("PARABIRIMI"), valueOf(r.PARABIRIMI))
        .bind(QStringLiteral("KULLANICI"), valueOf(r.KULLANICI));
    d->tahakkuk.exec();
    ++d->nextSirakod;
}

void StatementWriter::write(const DurumRow &r)
{
    d->durum.bind(QStringLiteral("SIRA"), d->nextSira)
        .bind(QStringLiteral("KARTID"), r.KARTID)
        .bind(QStringLiteral("TARIH"), valueOf(r.TAHAKKUK_TARIHI))
        .bind(QStringLiteral("BORC"), r.BORC)
        .bind(QStringLiteral("ALACAK"), r.ALACAK)
        .bind(QStringLiteral("FAIZ"), r.FAIZ)
        .bind(QStringLiteral("TOPLAM"), r.TOPLAM)
        .bind(QStringLiteral("BIRIM"), valueOf(r.BIRIM))
        .bind(QStringLiteral("YTOPLAM"), valueOf(r.YTOPLAM));
    d->durum.exec();
    ++d->nextSira;
}

void updateRunningBalance(db::Connection &conn, qint64 studentId)
{
    db::UnitOfWork work(conn);
    Rows lines = readRows(conn, QStringLiteral("SELECT SIRAKOD, BORC, ODENEN, FAIZ FROM TAHAKKUK WHERE KARTID = :K ORDER BY ") +
                                    statementOrder(),
                          {{QStringLiteral("K"), studentId}});
    applyRunningBalance(lines);
    db::Query upd(conn, QStringLiteral("UPDATE TAHAKKUK SET KALAN = :KALAN WHERE KARTID = :K AND SIRAKOD = :S"));
    for (const QVariantMap &l : std::as_const(lines)) {
        upd.bind(QStringLiteral("KALAN"), l.value(QStringLiteral("KALAN")))
            .bind(QStringLiteral("K"), studentId)
            .bind(QStringLiteral("S"), l.value(QStringLiteral("SIRAKOD")));
        upd.exec();
    }
    work.commit();
}

Rows statementRows(db::Connection &conn, qint64 studentId)
{
    // EXISTS keeps a type code defined twice from doubling rows.
    db::Query q(conn, QStringLiteral("SELECT T.* FROM TAHAKKUK T WHERE T.KARTID = :PSIRA AND "
                                     "EXISTS (SELECT 1 FROM TURTANIM TT WHERE TT.TURAD = T.ODEMETURU) ORDER BY ") +
                          statementOrder(QStringLiteral("T")));
    q.bind(QStringLiteral("PSIRA"), studentId);
    q.exec();
    return readRows(q);
}

}  // namespace ledger
