/*
 * Describes the SERVIS table to TrackedLogic, fills a record from a student's card, and builds the
 * select behind the shuttle lists. shuttleQuery() only composes the text and its parameters,
 * without a connection; shuttleRows() runs them.
 */
#include "shuttle.h"

#include "ledger/students.h"

namespace tracking {

namespace {

TrackedTable shuttleTable()
{
    TrackedTable t;
    t.table = QStringLiteral("SERVIS");
    t.savedMessage = InfoSavedMessage;
    t.defaults = {{QStringLiteral("ISLEM"), ShuttleKind}};
    t.todayColumns = {QStringLiteral("ISLEMTAR")};
    t.texts = {{QStringLiteral("OGRENCIADSOYAD"), QStringLiteral("Öğrenci Adı"), 90},
               {QStringLiteral("VELIADSOYAD"), QStringLiteral("Veli Adı Soyadı"), 90},
               {QStringLiteral("SORUMLUOGRETMEN"), QStringLiteral("Sorumlu Öğretmen"), 90},
               {QStringLiteral("KARSILAYANKISI"), QStringLiteral("Karşılayan Kişi"), 90},
               {QStringLiteral("KARSILAYANKISITEL"), QStringLiteral("Karşılayan Kişi Tel"), 30},
               {QStringLiteral("SERVISADI"), QStringLiteral("Servis Adı"), 90},
               {QStringLiteral("SOFOR"), QStringLiteral("Şöför Adı Soyadı"), 90},
               {QStringLiteral("SOFORTEL"), QStringLiteral("Şöför Telefonu"), 20},
               {QStringLiteral("ARACPLAKASI"), QStringLiteral("Araç Plakası"), 30},
               {QStringLiteral("GUZERGAH"), QStringLiteral("Güzergah"), 150}};
    return t;
}

}  // namespace

ShuttleLogic::ShuttleLogic(db::Connection &conn, session::Prompt &prompt) : TrackedLogic(conn, prompt, shuttleTable()) {}

const ledger::Rows &ShuttleLogic::students()
{
    // Read on first use and kept for the life of this object, so cards added later do not show. If
    // the read throws, nothing is kept and the next call tries again.
    if (!m_students)
        m_students = ledger::studentPickList(connection());
    return *m_students;
}

void ShuttleLogic::chooseStudent(const QVariantMap &student)
{
    setValue(QStringLiteral("OGRENCINO"), studentIdText(student.value(QStringLiteral("SIRA"))));
    setValue(QStringLiteral("OGRENCIADSOYAD"), studentName(student));
    // The card keeps the parent's name in OZEL_KODU1.
    setValue(QStringLiteral("VELIADSOYAD"), student.value(QStringLiteral("OZEL_KODU1")));
}

ShuttleQuery shuttleQuery(const ShuttleFilters &f)
{
    // WHERE 1 = 1 lets each filter add its own AND. In SQL a NULL makes the whole || result NULL,
    // so COALESCE keeps the other half: a row with only the shuttle name "A" gives " / A".
    QString sql = QStringLiteral("SELECT S.*, COALESCE(S.SOFOR, '') || ' / ' || COALESCE(S.SERVISADI, '') AS SOFORSERVIS, "
                                 "COALESCE(S.GUZERGAH, '') AS GUZERGAHGRUP FROM SERVIS S WHERE 1 = 1");
    QVariantMap params;
    // An empty filter adds no condition, since even LIKE '%' would drop the rows whose route is
    // NULL.
    if (!f.route.isEmpty()) {
        sql += QStringLiteral(" AND S.GUZERGAH LIKE :PGUZERGAH");
        params.insert(QStringLiteral("PGUZERGAH"), f.route);
    }
    if (!f.driver.isEmpty()) {
        sql += QStringLiteral(" AND S.SOFOR LIKE :PSOFOR");
        params.insert(QStringLiteral("PSOFOR"), f.driver);
    }
    // SIRA settles the order of students with the same name.
    sql += QStringLiteral(" ORDER BY S.OGRENCIADSOYAD, S.SIRA");
    return {sql, params};
}

ledger::Rows shuttleRows(db::Connection &conn, const ShuttleFilters &filters)
{
    const ShuttleQuery q = shuttleQuery(filters);
    return ledger::readRows(conn, q.sql, q.params);
}

}  // namespace tracking
