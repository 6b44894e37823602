/*
 * Writes, deletes, reads and searches the accrual rows in TAHAKKUK and the status rows in DURUM.
 * StatementWriter stores KALAN as it is given; updateRunningBalance later recomputes it from the
 * student's rows, read in the order that statementOrder defines and statementRows also uses. A
 * search runs in two steps: statementConditions turns the filled fields into conditions and bound
 * values, and statementSearch builds the select, its order and the extra selects for reading in
 * chunks around them. Only updateRunningBalance opens a unit of work here, so grouping deletes and
 * inserts into one transaction is up to the caller.
 */
#include "statements.h"

#include "accountstatement.h"
#include "searchconditions.h"
#include "convert.h"
#include "students.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/unitofwork.h"

#include <QStringList>

namespace ledger {

namespace {

// MAX over an empty table is NULL and gives 1; otherwise the result is one above the largest
// number, so 41 gives 42. Gaps lower down are not filled again. The value passes through a double,
// which is exact for whole numbers up to 2^53.
qint64 nextNumber(db::Connection &conn, const QString &sql)
{
    const QVariant max = conn.scalar(sql);
    return max.isNull() ? 1 : qRound64(max.toDouble()) + 1;
}

}  // namespace

// An empty alias gives bare column names, while "T" gives "T.ISLEMTARIHI, T.ODEMETURU, T.ODENEN,
// T.SIRAKOD". Stored balances depend on this order: after a change here, KALAN no longer fits the
// rows as read until updateRunningBalance has run again for each student.
QString statementOrder(const QString &alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("%1ISLEMTARIHI, %1ODEMETURU, %1ODENEN, %1SIRAKOD").arg(p);
}

// Whether `only` is present decides, not its value: an `only` of 0 deletes the rows of KARTID 0,
// and just the absent value empties both tables. The two deletes are separate statements, so the
// caller's transaction has to keep the tables in step.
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

// Holds the two prepared inserts and the next free numbers. The numbers are read once, on
// construction, and then counted in memory: two writers alive at the same time could both start at
// 42 and hand out the same SIRAKOD.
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

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
StatementWriter::~StatementWriter() = default;

// The names bound must match the placeholders of the insert in Impl. Every placeholder is bound
// again for each row, so no value of the previous row can carry over into this one.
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
    // Raised after exec(), so a row that ends in an exception does not use up its number.
    ++d->nextSirakod;
}

// The column "TAHAKKUK TARIHI" has a blank in its name, so the insert quotes it and binds its
// value as :TARIH. The new row takes the highest SIRA, which makes it the one statusRow returns
// for the student.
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

// Rows of BORC 500, ODENEN 200 and FAIZ 10, in that order, get the balances 500, 300 and 310. All
// of the student's rows count, including those whose payment type is not defined, which
// statementRows leaves out.
void updateRunningBalance(db::Connection &conn, qint64 studentId)
{
    // Opened before the read because the row keys fetched below are used again in the updates, and
    // Firebird guarantees RDB$DB_KEY only within a transaction.
    db::UnitOfWork work(conn);
    // By the row's own key: TAHAKKUK has no index, and a search by KARTID and SIRAKOD would read
    // the whole table once per row.
    Rows lines = readRows(conn,
                          QStringLiteral("SELECT RDB$DB_KEY AS DBKEY_, KALAN AS KALAN_, BORC, ODENEN, FAIZ FROM TAHAKKUK "
                                         "WHERE KARTID = :K ORDER BY ") +
                              statementOrder(),
                          {{QStringLiteral("K"), studentId}});
    // Puts the new balance in KALAN. The select names the stored one KALAN_ so that both are at
    // hand for the comparison below.
    applyRunningBalance(lines);
    db::Query upd(conn, QStringLiteral("UPDATE TAHAKKUK SET KALAN = :KALAN WHERE RDB$DB_KEY = :DBKEY"));
    for (const QVariantMap &l : std::as_const(lines)) {
        const QVariant stored = l.value(QStringLiteral("KALAN_"));
        const QVariant balance = l.value(QStringLiteral("KALAN"));
        // A statement opened again writes nothing.
        if (!stored.isNull() && stored.toDouble() == balance.toDouble())
            continue;
        // Reached when the balance differs or the stored value is null. The null test is separate
        // because a null reads as 0.0 and would pass for a correct balance of 0, leaving the
        // column empty.
        upd.bind(QStringLiteral("KALAN"), balance).bind(QStringLiteral("DBKEY"), l.value(QStringLiteral("DBKEY_")));
        upd.exec();
    }
    work.commit();
}

// KALAN comes back as stored, not recomputed. A row with an empty ODEMETURU is left out too, as
// NULL equals no TURAD.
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

Rows statusRows(db::Connection &conn, std::optional<qint64> only)
{
    if (only)
        return readRows(conn, QStringLiteral("SELECT * FROM DURUM WHERE KARTID = :K ORDER BY SIRA"),
                        {{QStringLiteral("K"), *only}});
    return readRows(conn, QStringLiteral("SELECT * FROM DURUM ORDER BY KARTID, SIRA"));
}

// Relies on statusRows sorting by SIRA: another order there would change which row counts as the
// latest.
QVariantMap statusRow(db::Connection &conn, qint64 studentId)
{
    const Rows rows = statusRows(conn, studentId);
    return rows.isEmpty() ? QVariantMap() : rows.last();
}

// Each condition starts with its table's alias, D. or K., because the split at the end goes by
// that prefix. All values share one map, so every parameter name has to be different.
std::optional<StatementConditions> statementConditions(const StatementSearch &f, QString *error)
{
    SearchConditions c;
    // BETWEEN includes both end dates. If `from` is later than `to`, nothing matches.
    if (f.from.isValid() && f.to.isValid()) {
        c.where << QStringLiteral("D.ISLEMTARIHI BETWEEN :ILKTARIH AND :SONTARIH");
        c.params.insert(QStringLiteral("ILKTARIH"), f.from);
        c.params.insert(QStringLiteral("SONTARIH"), f.to);
    }
    if (f.studentId) {
        c.where << QStringLiteral("D.KARTID = :KARTID");
        c.params.insert(QStringLiteral("KARTID"), *f.studentId);
    }
    if (!c.addStudentNumber(f.studentNo, error, f.studentNoTo))
        return std::nullopt;
    const bool p = f.patterns;
    // The last value in an entry asks for a LIKE pattern. f.patterns reaches just the teacher,
    // both names and the state, while the user is a pattern in any case.
    c.add({
        {f.teacher, "K.UNVANI", "UNVANI", p},          {f.name, "K.ADI", "ADI", p},
        {f.surname, "K.SOYADI", "SOYADI", p},          {f.month, "D.AY", "AY"},
        {f.className, "K.GRUBU", "GRUBU"},             {f.method, "D.ISLEMADI", "ISLEMADI"},
        {f.group, "K.OZEL_KODU3", "OZEL_KODU3"},       {f.user, "D.KULLANICI", "KULLANICI", true},
        {f.currency, "D.PARABIRIMI", "PARABIRIMI"},    {f.state, "K.ISLEM", "ISLEM", p},
        {f.kind, "D.ISLEMTUR", "ISLEMTUR"},            {f.typeName, "D.ODEMEAD", "ODEMEAD"},
        {f.typeCode, "D.ODEMETURU", "ODEMETURU"},
    });
    StatementConditions out;
    out.where = c.clause();
    out.params = c.params;
    // A condition beginning with "K." goes to the cards and anything else to the rows. One that
    // wraps a card column in a bracket or a function would therefore land in lineConditions, where
    // a select over TAHAKKUK alone does not know K.
    for (const QString &w : std::as_const(c.where))
        (w.startsWith(QLatin1String("K.")) ? out.cardConditions : out.lineConditions) << w;
    return out;
}

std::optional<StatementSelect> statementSearch(const StatementSearch &f, StatementSort sort, QString *error)
{
    const auto conditions = statementConditions(f, error);
    if (!conditions)
        return std::nullopt;
    StatementSelect out;
    // Ends in "ON " so that select and byKeys can each finish the join in their own way. byKeys
    // repeats none of the search's conditions: the keys given to it decide the rows.
    const QString columns = QStringLiteral(
        "SELECT D.SIRAKOD, D.KARTID, D.AY, D.ISLEMTUR, D.ISLEMTARIHI, D.ODEMEAD, D.ISLEMADI, D.TUTAR, D.BORC, "
        "D.ODENEN, D.FAIZ, D.PARABIRIMI, D.KULLANICI, D.ODEMETURU, D.ODEMETIPI, D.ACIKLAMA, K.CARIKODU, K.ADI, "
        "K.SOYADI, K.UNVANI, K.GRUBU, "
        "K.OZEL_KODU3, K.ISLEM FROM TAHAKKUK D JOIN KART K ON ");
    out.select = columns + QStringLiteral("D.KARTID = K.SIRA") + conditions->where;
    out.params = conditions->params;
    // "+ 0" keeps the join off the KARTID index, so the rows are found by their SIRAKOD.
    out.byKeys = columns + QStringLiteral("D.KARTID + 0 = K.SIRA WHERE D.SIRAKOD IN (%1)");
    out.keyColumn = QStringLiteral("SIRAKOD");
    // The first column's values from its own table under that table's conditions: a bound on
    // them only ever holds back rows that come later in the order.
    const auto lead = [&](const QString &column, const QString &table, const QStringList &where) {
        out.leadValues = QStringLiteral("SELECT %1 FROM %2").arg(column, table) +
                         (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
                         QStringLiteral(" ORDER BY ") + column;
        // out.select already ends in the search's WHERE if there is one, so the bound is joined by
        // AND in that case. The IS NULL branch is needed because NULL <= :LEADBOUND is never true,
        // and rows with an empty lead column would drop out of the bounded read.
        out.leadBounded = out.select + (conditions->where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                          QStringLiteral("(%1 IS NULL OR %1 <= :LEADBOUND)").arg(column);
    };
    switch (sort) {
    case StatementSort::Written:
        out.orderBy = QStringLiteral("D.SIRAKOD");
        lead(QStringLiteral("D.SIRAKOD"), QStringLiteral("TAHAKKUK D"), conditions->lineConditions);
        break;
    case StatementSort::ByStudent:
        out.orderBy = QStringLiteral("K.CARIKODU, D.ISLEMTARIHI, D.ISLEMTUR, D.SIRAKOD");
        lead(QStringLiteral("K.CARIKODU"), QStringLiteral("KART K"), conditions->cardConditions);
        break;
    case StatementSort::ByDate:
        out.orderBy = QStringLiteral("D.ISLEMTARIHI, K.CARIKODU, D.ISLEMTUR, D.SIRAKOD");
        break;
    case StatementSort::ByUser:
        out.orderBy = QStringLiteral("D.KULLANICI, D.ISLEMTARIHI, K.CARIKODU, D.SIRAKOD");
        break;
    // The same order updateRunningBalance sums in, so one student's rows appear in the sequence
    // their balances were built.
    case StatementSort::Statement:
        out.orderBy = statementOrder(QStringLiteral("D"));
        break;
    }
    return out;
}

}  // namespace ledger
