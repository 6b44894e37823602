#include "run.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/unitofwork.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QThread>
#include <algorithm>

namespace accrual {

namespace {

// The id rule's lock row of TAHAKKUK: whoever holds it is the one accrual run of the database.
const QString RunLock = QStringLiteral("TAHAKKUK");

Text text(const QVariant &v) { return v.isNull() ? Text() : Text(v.toString()); }
Amount amount(const QVariant &v) { return v.isNull() ? Amount() : Amount(v.toDouble()); }
std::optional<qint64> whole(const QVariant &v)
{
    return v.isNull() ? std::optional<qint64>() : std::optional<qint64>(qRound64(v.toDouble()));
}
qint64 id(const QVariant &v) { return v.isNull() ? 0 : qRound64(v.toDouble()); }

QVariant value(const Text &t) { return t ? QVariant(*t) : QVariant(); }
QVariant value(const Amount &a) { return a ? QVariant(*a) : QVariant(); }
QVariant value(const std::optional<int> &i) { return i ? QVariant(*i) : QVariant(); }
QVariant value(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

void takeRunLock(db::Connection &conn, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    int pause = 5;
    const QVariantMap p{{QStringLiteral("T"), RunLock}};
    for (;;) {
        try {
            if (conn.execute(QStringLiteral("UPDATE KAYITKILIDI SET SAYAC = COALESCE(SAYAC, 0) + 1 WHERE TABLO = :T"), p) == 0)
                conn.execute(QStringLiteral("INSERT INTO KAYITKILIDI (TABLO, SAYAC) VALUES (:T, 1)"), p);
            return;
        } catch (const db::DbError &e) {
            const bool busy = e.isLockConflict() || e.sqlCode() == -803;
            if (!busy)
                throw;
            if (timer.elapsed() >= timeoutMs)
                throw db::DbError(runBusyMessage(), e.serverMessage(), e.codes(), e.sqlCode());
            QThread::msleep(static_cast<unsigned long>(pause));
            pause = std::min(pause * 2, 100);
        }
    }
}

SchoolRates readSchool(db::Connection &conn, const QString &activeSchoolCode)
{
    bool ok = false;
    const double code = activeSchoolCode.trimmed().toDouble(&ok);
    if (!ok)
        return {};
    db::Query q(conn, QStringLiteral("SELECT FIRST 1 FAIZTIPI, FAIZORANI, OPSIYONGUN FROM KOOPERATIF WHERE BLGLKODU = :K"));
    q.bind(QStringLiteral("K"), code).exec();
    if (!q.next())
        return {};
    return schoolRates(text(q.value(0)), amount(q.value(1)), whole(q.value(2)));
}

PaymentTypes readPaymentTypes(db::Connection &conn)
{
    PaymentTypes types;
    db::Query q(conn, QStringLiteral("SELECT TURAD, ACIKLAMA, RENGI FROM TURTANIM WHERE TURAD IS NOT NULL ORDER BY SIRA"));
    q.exec();
    while (q.next())
        types.add(q.value(0).toString(), {text(q.value(1)), text(q.value(2))});
    return types;
}

// The students to accrue, each once, with their debits and payments read in one pass per table.
std::vector<StudentAccount> readStudents(db::Connection &conn, std::optional<qint64> only)
{
    std::vector<StudentAccount> students;
    QHash<qint64, size_t> index;
    const QString where = only ? QStringLiteral(" WHERE SIRA = :K") : QString();
    {
        db::Query q(conn, QStringLiteral("SELECT SIRA, OZEL_KODU2 FROM KART") + where + QStringLiteral(" ORDER BY SIRA"));
        if (only)
            q.bind(QStringLiteral("K"), *only);
        q.exec();
        while (q.next()) {
            if (q.value(0).isNull())
                continue;
            const qint64 sira = id(q.value(0));
            // Two cards with one id would get the same statement twice.
            if (index.contains(sira))
                continue;
            index.insert(sira, students.size());
            StudentAccount s;
            s.SIRA = sira;
            s.exempt = isExempt(text(q.value(1)));
            students.push_back(std::move(s));
        }
    }
    if (students.empty())
        return students;

    const QString byStudent = only ? QStringLiteral(" WHERE KARTID = :K") : QStringLiteral(" WHERE KARTID IS NOT NULL");
    {
        db::Query q(conn, QStringLiteral("SELECT KARTID, SIRA, ISLEMTAR, TUTAR, ODEMETURU, ODEMETIPI, PARABIRIMI, "
                                         "KULLANICI, ORAN FROM BORC")
                              + byStudent);
        if (only)
            q.bind(QStringLiteral("K"), *only);
        q.exec();
        while (q.next()) {
            const auto it = index.constFind(id(q.value(0)));
            if (it == index.constEnd())
                continue;
            BorcRow d;
            d.SIRA = id(q.value(1));
            d.ISLEMTAR = q.value(2).toDate();
            d.TUTAR = amount(q.value(3));
            d.ODEMETURU = text(q.value(4));
            d.ODEMETIPI = text(q.value(5));
            d.PARABIRIMI = text(q.value(6));
            d.KULLANICI = text(q.value(7));
            d.ORAN = amount(q.value(8));
            students[*it].debits.push_back(std::move(d));
        }
    }
    {
        db::Query q(conn, QStringLiteral("SELECT KARTID, SIRA, ODEMETARIHI, TUTAR, ODEMETURU, DEKONTNO, MAKBUZNO, "
                                         "KULLANICI, PARABIRIMI, VADETAR FROM ODEME")
                              + byStudent);
        if (only)
            q.bind(QStringLiteral("K"), *only);
        q.exec();
        while (q.next()) {
            const auto it = index.constFind(id(q.value(0)));
            if (it == index.constEnd())
                continue;
            OdemeRow p;
            p.SIRA = id(q.value(1));
            p.ODEMETARIHI = q.value(2).toDate();
            p.TUTAR = amount(q.value(3));
            p.ODEMETURU = text(q.value(4));
            p.DEKONTNO = text(q.value(5));
            p.MAKBUZNO = whole(q.value(6));
            p.KULLANICI = text(q.value(7));
            p.PARABIRIMI = text(q.value(8));
            p.VADETAR = q.value(9).toDate();
            students[*it].payments.push_back(std::move(p));
        }
    }
    return students;
}

qint64 nextNumber(db::Connection &conn, const QString &sql)
{
    const QVariant max = conn.scalar(sql);
    return max.isNull() ? 1 : qRound64(max.toDouble()) + 1;
}

// Writes the computed rows with prepared statements, numbering them from the largest
// existing values (read once: the run lock keeps every other writer out).
class RowWriter {
public:
    explicit RowWriter(db::Connection &conn)
        : m_tahakkuk(conn, QStringLiteral(
                               "INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ISLEMTUR, ODEMETURU, "
                               "ODEMEAD, ODEMETIPI, ISLEMADI, MAKBUZNO, TUTAR, BORC, ODENEN, FAIZ, KALAN, AY, MAY, RENGI, "
                               "PARABIRIMI, KULLANICI) VALUES (:SIRAKOD, :KARTID, :TAHAKKUKTARIH, :ISLEMTARIHI, :ISLEMTUR, "
                               ":ODEMETURU, :ODEMEAD, :ODEMETIPI, :ISLEMADI, :MAKBUZNO, :TUTAR, :BORC, :ODENEN, :FAIZ, "
                               ":KALAN, :AY, :MAY, :RENGI, :PARABIRIMI, :KULLANICI)")),
          m_durum(conn, QStringLiteral("INSERT INTO DURUM (SIRA, KARTID, \"TAHAKKUK TARIHI\", BORC, ALACAK, FAIZ, TOPLAM, "
                                       "BIRIM, YTOPLAM) VALUES (:SIRA, :KARTID, :TARIH, :BORC, :ALACAK, :FAIZ, :TOPLAM, "
                                       ":BIRIM, :YTOPLAM)")),
          m_nextSirakod(nextNumber(conn, QStringLiteral("SELECT MAX(SIRAKOD) FROM TAHAKKUK"))),
          m_nextSira(nextNumber(conn, QStringLiteral("SELECT MAX(SIRA) FROM DURUM")))
    {
    }

    void write(const StudentStatement &s, RunSummary &summary)
    {
        for (const TahakkukRow &r : s.rows) {
            m_tahakkuk.bind(QStringLiteral("SIRAKOD"), m_nextSirakod++)
                .bind(QStringLiteral("KARTID"), r.KARTID)
                .bind(QStringLiteral("TAHAKKUKTARIH"), value(r.TAHAKKUKTARIH))
                .bind(QStringLiteral("ISLEMTARIHI"), value(r.ISLEMTARIHI))
                .bind(QStringLiteral("ISLEMTUR"), r.ISLEMTUR)
                .bind(QStringLiteral("ODEMETURU"), value(r.ODEMETURU))
                .bind(QStringLiteral("ODEMEAD"), value(r.ODEMEAD))
                .bind(QStringLiteral("ODEMETIPI"), value(r.ODEMETIPI))
                .bind(QStringLiteral("ISLEMADI"), value(r.ISLEMADI))
                .bind(QStringLiteral("MAKBUZNO"), value(r.MAKBUZNO))
                .bind(QStringLiteral("TUTAR"), value(r.TUTAR))
                .bind(QStringLiteral("BORC"), value(r.BORC))
                .bind(QStringLiteral("ODENEN"), value(r.ODENEN))
                .bind(QStringLiteral("FAIZ"), value(r.FAIZ))
                .bind(QStringLiteral("KALAN"), value(r.KALAN))
                .bind(QStringLiteral("AY"), value(r.AY))
                .bind(QStringLiteral("MAY"), value(r.MAY))
                .bind(QStringLiteral("RENGI"), value(r.RENGI))
                .bind(QStringLiteral("PARABIRIMI"), value(r.PARABIRIMI))
                .bind(QStringLiteral("KULLANICI"), value(r.KULLANICI));
            m_tahakkuk.exec();
            ++summary.statementRows;
        }
        if (!s.status)
            return;
        const DurumRow &d = *s.status;
        m_durum.bind(QStringLiteral("SIRA"), m_nextSira++)
            .bind(QStringLiteral("KARTID"), d.KARTID)
            .bind(QStringLiteral("TARIH"), value(d.TAHAKKUK_TARIHI))
            .bind(QStringLiteral("BORC"), d.BORC)
            .bind(QStringLiteral("ALACAK"), d.ALACAK)
            .bind(QStringLiteral("FAIZ"), d.FAIZ)
            .bind(QStringLiteral("TOPLAM"), d.TOPLAM)
            .bind(QStringLiteral("BIRIM"), value(d.BIRIM))
            .bind(QStringLiteral("YTOPLAM"), value(d.YTOPLAM));
        m_durum.exec();
        ++summary.statusRows;
        ++summary.students;
    }

private:
    db::Query m_tahakkuk;
    db::Query m_durum;
    qint64 m_nextSirakod;
    qint64 m_nextSira;
};

RunSummary run(db::Connection &conn, const QDate &T, const QString &schoolCode, std::optional<qint64> only,
               std::optional<qint64> currentStudentId, const RunOptions &options)
{
    // Refused before anything is deleted: a run with no date must not empty the statements.
    if (!T.isValid())
        throw db::DbError(invalidDateMessage());

    db::UnitOfWork work(conn);
    takeRunLock(conn, options.lockTimeoutMs);
    if (only) {
        const QVariantMap p{{QStringLiteral("PKART"), *only}};
        conn.execute(QStringLiteral("DELETE FROM TAHAKKUK  where kartid=:pkart"), p);
        conn.execute(QStringLiteral("DELETE FROM DURUM where kartid=:pkart"), p);
    } else {
        conn.execute(QStringLiteral("DELETE FROM TAHAKKUK "));
        conn.execute(QStringLiteral("DELETE FROM DURUM"));
    }

    RunSummary summary;
    const SchoolRates rates = readSchool(conn, schoolCode);
    summary.mode = rates.mode;
    if (rates.mode != InterestMode::None) {
        const PaymentTypes types = readPaymentTypes(conn);
        const std::vector<StudentAccount> students = readStudents(conn, only);
        const RunKind kind = only ? RunKind::Single : RunKind::Bulk;
        RowWriter writer(conn);
        const int total = static_cast<int>(students.size());
        if (options.progress)
            options.progress(0, total);
        for (int i = 0; i < total; ++i) {
            writer.write(accrue(students[static_cast<size_t>(i)], rates, types, T, kind), summary);
            if (options.progress)
                options.progress(i + 1, total);
        }
    }
    if (currentStudentId)
        updateRunningBalance(conn, *currentStudentId);
    // Rows were numbered here, not through the id rule: let it read the tables afresh.
    conn.ids().invalidate(QStringLiteral("TAHAKKUK"));
    conn.ids().invalidate(QStringLiteral("DURUM"));
    work.commit();
    return summary;
}

}  // namespace

QString runBusyMessage()
{
    return QStringLiteral("Başka bir iş istasyonunda tahakkuk yapılıyor. O işlem bitince tekrar deneyin.");
}

QString invalidDateMessage()
{
    return QStringLiteral("Tahakkuk Tarihi geçerli bir tarih değil; tahakkuk yapılmadı.");
}

RunSummary runBulk(db::Connection &conn, const QDate &accrualDate, const QString &activeSchoolCode,
                   std::optional<qint64> currentStudentId, const RunOptions &options)
{
    return run(conn, accrualDate, activeSchoolCode, std::nullopt, currentStudentId, options);
}

RunSummary runSingle(db::Connection &conn, const QDate &accrualDate, const QString &activeSchoolCode,
                     qint64 studentId, const RunOptions &options)
{
    return run(conn, accrualDate, activeSchoolCode, studentId, studentId, options);
}

void updateRunningBalance(db::Connection &conn, qint64 studentId)
{
    db::UnitOfWork work(conn);
    struct Line {
        QVariant sirakod;
        double kalan;
    };
    std::vector<Line> lines;
    {
        // Statement order; SIRAKOD last keeps rows that tie on all three in the order written.
        db::Query q(conn, QStringLiteral("SELECT SIRAKOD, BORC, ODENEN, FAIZ FROM TAHAKKUK WHERE KARTID = :K "
                                         "ORDER BY ISLEMTARIHI, ODEMETURU, ODENEN, SIRAKOD"));
        q.bind(QStringLiteral("K"), studentId).exec();
        double total = 0;
        while (q.next()) {
            total += q.value(1).toDouble() - q.value(2).toDouble() + q.value(3).toDouble();
            lines.push_back({q.value(0), total});
        }
    }
    db::Query upd(conn, QStringLiteral("UPDATE TAHAKKUK SET KALAN = :KALAN WHERE KARTID = :K AND SIRAKOD = :S"));
    for (const Line &l : lines) {
        upd.bind(QStringLiteral("KALAN"), l.kalan).bind(QStringLiteral("K"), studentId).bind(QStringLiteral("S"), l.sirakod);
        upd.exec();
    }
    work.commit();
}

qint64 clearStatements(db::Connection &conn)
{
    return conn.execute(QStringLiteral("DELETE FROM TAHAKKUK "));
}

}  // namespace accrual
