/*
 * Reads student cards from KART, as whole rows, short lists or typed structs, and changes a card's
 * state when a student leaves or returns. Since an id does not name one card, the single-card
 * readers differ in how they treat the school: ignore it, demand it or prefer it. The readers by
 * id share studentRows() where they can, and the two state changes go through one UPDATE. Nothing
 * is kept between calls; each works on the connection it is given.
 */
#include "students.h"

#include "convert.h"
#include "rules.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"

namespace ledger {

// COUNT gives a row even when no card matches, so a missing id reads as 0; an id held by two
// schools gives 2 and is still true.
bool studentExists(db::Connection &conn, qint64 studentId)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM KART WHERE SIRA = :SIRA"), {{QStringLiteral("SIRA"), studentId}})
               .toInt()
           > 0;
}

Rows studentRows(db::Connection &conn, qint64 studentId)
{
    db::Query q(conn, QStringLiteral("SELECT * FROM KART WHERE SIRA = :SIRA"));
    q.bind(QStringLiteral("SIRA"), studentId);
    q.exec();
    return readRows(q);
}

// value(0) of an empty list is an empty map, which is how a missing card is reported. The query
// has no ORDER BY, so which of several cards comes first is up to the database.
QVariantMap studentRow(db::Connection &conn, qint64 studentId) { return studentRows(conn, studentId).value(0); }

// Unlike studentRowPreferringSchool(), does not fall back to another school's card; a card with a
// null KOOPID never matches, as = is not true for null.
QVariantMap studentRowOfSchool(db::Connection &conn, qint64 studentId, const QString &schoolCode)
{
    db::Query q(conn, QStringLiteral("SELECT FIRST 1 * FROM KART WHERE SIRA = :SIRA AND KOOPID = :KOOPID"));
    q.bind(QStringLiteral("SIRA"), studentId).bind(QStringLiteral("KOOPID"), schoolCode);
    q.exec();
    return readRows(q).value(0);
}

QVariantMap studentRowPreferringSchool(db::Connection &conn, qint64 studentId, const QString &schoolCode)
{
    const Rows rows = studentRows(conn, studentId);
    // Compared here instead of in SQL so that the other cards stay at hand for the fallback. A
    // null KOOPID reads as empty text and so matches an empty `schoolCode`.
    for (const QVariantMap &r : rows)
        if (r.value(QStringLiteral("KOOPID")).toString().trimmed() == schoolCode.trimmed())
            return r;
    return rows.value(0);
}

QHash<qint64, QVariantMap> studentRowsById(db::Connection &conn, const QString &schoolCode)
{
    QHash<qint64, QVariantMap> out;
    for (QVariantMap &r : readRows(conn, QStringLiteral("SELECT * FROM KART ORDER BY SIRA"))) {
        const qint64 id = r.value(QStringLiteral("SIRA")).toLongLong();
        const auto it = out.constFind(id);
        // The first card of an id is kept until one of `schoolCode` replaces it: with schools 1
        // and 2 holding id 7, asking for 2 ends with 2's card whichever is read first. The id is
        // taken out before the row is moved away.
        if (it == out.cend() || r.value(QStringLiteral("KOOPID")).toString().trimmed() == schoolCode.trimmed())
            out.insert(id, std::move(r));
    }
    return out;
}

QVariantMap schoolRow(db::Connection &conn, const QString &schoolCode)
{
    // The code is compared as a number: "12" looks for 12, and a text that is no number looks for
    // 0.
    return readRows(conn, QStringLiteral("SELECT FIRST 1 * FROM KOOPERATIF WHERE BLGLKODU = :K"),
                    {{QStringLiteral("K"), schoolCode.toDouble()}})
        .value(0);
}

QStringList studentColumnValues(db::Connection &conn, const QString &column)
{
    // A column name cannot be a bound parameter and goes into the SQL as text, so this check must
    // stay ahead of building the statement.
    requirePlainName(QStringLiteral("KART"), column);
    db::Query q(conn, QStringLiteral("SELECT DISTINCT %1 FROM KART WHERE %1 IS NOT NULL ORDER BY %1").arg(column));
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The brackets keep the OR together when the condition is joined to others with AND.
QString studentNameCondition()
{
    // CONTAINING compares upper-cased by the column's Turkish collation (i/İ, ı/I) and takes the
    // typed text literally: % and _ are no wildcards there.
    return QStringLiteral("(ADI CONTAINING :PNAME OR SOYADI CONTAINING :PNAME)");
}

QList<StudentHit> searchStudents(db::Connection &conn, const QString &nameText)
{
    QList<StudentHit> hits;
    QString sql = QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3, KOOPID, UNVANI, ISLEM FROM KART");
    // Without a text the statement has no :PNAME, so the bind below is skipped on the same test;
    // the two must change together.
    if (!nameText.isEmpty())
        sql += QStringLiteral(" WHERE ") + studentNameCondition();
    sql += QStringLiteral(" ORDER BY CARIKODU, KOOPID, SIRA");
    // An error that is swallowed leaves the list as it stands, empty when the bind or the
    // execution failed, so the caller sees "no hits" and not a failure.
    try {
        db::Query q(conn, sql);
        if (!nameText.isEmpty())
            q.bind(StudentNameParameter, nameText);
        q.exec();
        while (q.next())
            hits.append({idOf(q.value(0)), q.value(1), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toString(), q.value(5).toString(), q.value(6), q.value(7).toString(),
                         q.value(8).toString()});
    } catch (const db::DbError &e) {
        // A letter outside the Turkish code page, or a text longer than the name columns, is in
        // no stored name.
        if (!e.hasCode(db::gds::Transliteration) && e.column() != StudentNameParameter)
            throw;
    }
    return hits;
}

Rows studentPickList(db::Connection &conn)
{
    return readRows(conn, QStringLiteral("SELECT SIRA, CARIKODU, TCKIMLIKNO, ADI, SOYADI, GRUBU, OZEL_KODU1, OZEL_KODU3, EVCEP, EVADRESI, "
                                         "KIRACIADSOYAD, KOOPID FROM KART "
                                         "ORDER BY CARIKODU, KOOPID, SIRA"));
}

QList<EnrolledStudent> enrolledStudents(db::Connection &conn, const QString &schoolCode, const EnrolledFilter &filter)
{
    QString sql = QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI FROM KART WHERE KOOPID = :PKOOP AND ") + enrolledCondition();
    QVariantMap params{{QStringLiteral("PKOOP"), schoolCode}, {EnrolledParameter, EnrolledState}};
    // COALESCE turns a missing group into '', so a filter set to "" finds null and empty alike; a
    // plain = would pass over the nulls. The class below works the same way.
    if (filter.group) {
        sql += QStringLiteral(" AND COALESCE(OZEL_KODU3, '') = :PGROUP");
        params.insert(QStringLiteral("PGROUP"), *filter.group);
    }
    if (filter.className) {
        sql += QStringLiteral(" AND COALESCE(GRUBU, '') = :PCLASS");
        params.insert(QStringLiteral("PCLASS"), *filter.className);
    }
    sql += QStringLiteral(" ORDER BY SIRA");
    QList<EnrolledStudent> out;
    try {
        db::Query q(conn, sql);
        q.bindAll(params);
        q.exec();
        while (q.next())
            out.append({idOf(q.value(0)), q.value(1), q.value(2).toString(), q.value(3).toString()});
    } catch (const db::DbError &e) {
        // A group name with a letter outside the Turkish code page names no stored card.
        if (!e.hasCode(db::gds::Transliteration))
            throw;
    }
    return out;
}

// When a school has the number on several cards, the lowest SIRA wins. A null number finds
// nothing, since = is not true for null.
QVariantMap studentRowByNumber(db::Connection &conn, const QVariant &number, const QString &schoolCode)
{
    return readRows(conn, QStringLiteral("SELECT FIRST 1 * FROM KART WHERE CARIKODU = :NO AND KOOPID = :PKOOP ORDER BY SIRA"),
                    {{QStringLiteral("NO"), number}, {QStringLiteral("PKOOP"), schoolCode}})
        .value(0);
}

Rows studentPickList(db::Connection &conn, const QString &schoolCode)
{
    return readRows(conn,
                    QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI, GRUBU, UNVANI FROM KART WHERE KOOPID = :PKOOP "
                                   "ORDER BY CARIKODU, SIRA"),
                    {{QStringLiteral("PKOOP"), schoolCode}});
}

namespace {

// The UPDATE behind both state changes. `sets` is pasted in as SQL, so it must be fixed text with
// its values in `values`, under names other than PSIRA and PKOOP, which are filled in here.
qint64 setStudentState(db::Connection &conn, double studentId, const QVariant &school, const QString &sets,
                       QVariantMap values)
{
    values.insert(QStringLiteral("PSIRA"), studentId);
    // A null school stays null instead of becoming empty text, and IS NOT DISTINCT FROM then
    // matches it to a null KOOPID; with = a card without a school could never be changed.
    values.insert(QStringLiteral("PKOOP"), school.isNull() ? QVariant() : QVariant(school.toString()));
    return conn.execute(QStringLiteral("UPDATE KART SET %1 WHERE SIRA = :PSIRA AND KOOPID IS NOT DISTINCT FROM :PKOOP").arg(sets),
                        values);
}

}  // namespace

qint64 withdrawStudent(db::Connection &conn, double studentId, const QVariant &school, const QDate &leavingDate,
                       const QString &decisionNo)
{
    return setStudentState(conn, studentId, school, QStringLiteral("IPTALTARIHI = :PTARIH, IPTALSAYI = :PSAYI, ISLEM = :PISLEM"),
                           {{QStringLiteral("PTARIH"), leavingDate},
                            {QStringLiteral("PSAYI"), decisionNo},
                            {QStringLiteral("PISLEM"), WithdrawnState}});
}

// Only ISLEM changes: the leaving date and decision number written by withdrawStudent() remain on
// the card.
qint64 readmitStudent(db::Connection &conn, double studentId, const QVariant &school)
{
    return setStudentState(conn, studentId, school, QStringLiteral("ISLEM = :PISLEM"),
                           {{QStringLiteral("PISLEM"), EnrolledState}});
}

// No condition on school or state: withdrawn students are included, and KOOPID is read along so
// that a caller can tell the schools apart.
Rows studentContacts(db::Connection &conn)
{
    return readRows(conn, QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI, EVCEP, GRUBU, E_MAIL, KOOPID FROM KART"));
}

}  // namespace ledger
