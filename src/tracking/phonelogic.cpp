/*
 * Phone calls in two roles: a record screen over one kind of ISLEM, and a filtered list of calls
 * for reports. PhoneCallLogic leaves numbering, defaults and checks to TrackingLogic and adds the
 * choice of a student. The list goes its own way, from filters to SQL text with parameters and
 * then to rows.
 */
#include "phonelogic.h"

#include "ledger/students.h"

namespace tracking {

namespace {

QList<TextRule> phoneRules()
{
    // ADI holds the student's full name and SOYADI the parent's, not the two halves of one name.
    return {{QStringLiteral("ADI"), QStringLiteral("Öğr. Adı Soyadı"), 50},
            {QStringLiteral("SOYADI"), QStringLiteral("Veli Adı Soyadı"), 80},
            {QStringLiteral("ACIKLAMA"), QStringLiteral("Konu"), 100},
            {QStringLiteral("ILGILIKISIAD"), QStringLiteral("İşlemi Yapan"), 100},
            {QStringLiteral("GORUSULENKISI"), QStringLiteral("Görüşülen Kişi"), 50},
            {QStringLiteral("FAX"), QStringLiteral("Görüşülen Telefon"), 40}};
}

}  // namespace

PhoneCallLogic::PhoneCallLogic(db::Connection &conn, session::Prompt &prompt, const QString &kind, const QString &direction)
    : TrackingLogic(conn, prompt, kind, direction, PhoneSavedMessage, phoneRules())
{
}

QString PhoneCallLogic::title() const { return QStringLiteral("Telefon Görüşmesi ") + kind(); }

const ledger::Rows &PhoneCallLogic::students()
{
    // Read once, at the first request, and reused for each later opening of the drop-down.
    if (!m_students)
        m_students = ledger::studentPickList(connection());
    return *m_students;
}

void PhoneCallLogic::chooseStudent(const QVariantMap &student)
{
    // The card's first name and surname are joined into ADI, which leaves SOYADI free for the
    // parent's name from OZEL_KODU1.
    setValue(QStringLiteral("UYEKOD"), studentIdText(student.value(QStringLiteral("SIRA"))));
    setValue(QStringLiteral("UNVANI"), student.value(QStringLiteral("GRUBU")));
    setValue(QStringLiteral("ADI"), studentName(student));
    setValue(QStringLiteral("SOYADI"), student.value(QStringLiteral("OZEL_KODU1")));
}

QStringList phoneOrderNames()
{
    return {QStringLiteral("İşlem Tarihine Göre Sırala"), QStringLiteral("Öğrenci Ad ve Soyadına Göre Sırala")};
}

PhoneListQuery phoneListQuery(const PhoneListFilters &f)
{
    // The condition that is always true lets each filter add itself with AND, whichever of them is
    // set.
    QString sql = QStringLiteral("SELECT * FROM ISLEM WHERE 1 = 1");
    QVariantMap params;
    // The dates count only as a pair; with one of them missing the list is not limited by date.
    // BETWEEN includes both end days.
    if (f.from.isValid() && f.to.isValid()) {
        sql += QStringLiteral(" AND TARIH BETWEEN :PBAS AND :PBIT");
        params.insert(QStringLiteral("PBAS"), f.from);
        params.insert(QStringLiteral("PBIT"), f.to);
    }
    if (!f.kind.isEmpty()) {
        sql += QStringLiteral(" AND ISLEMAD = :PISLEMAD");
        params.insert(QStringLiteral("PISLEMAD"), f.kind);
    }
    // The second column settles ties: calls of one day are listed by name, and calls of one
    // student by date. Another order value adds no sorting, so the sequence is then up to the
    // database.
    if (f.order == 0)
        sql += QStringLiteral(" ORDER BY TARIH, ADI");
    else if (f.order == 1)
        sql += QStringLiteral(" ORDER BY ADI, TARIH");
    return {sql, params};
}

ledger::Rows phoneListRows(db::Connection &conn, const PhoneListFilters &filters)
{
    const PhoneListQuery q = phoneListQuery(filters);
    return ledger::readRows(conn, q.sql, q.params);
}

}  // namespace tracking
