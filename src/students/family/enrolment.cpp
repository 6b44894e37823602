#include "enrolment.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "ledger/students.h"
#include "session/prompt.h"

namespace students::family {

QString withdrawalCaption() { return QStringLiteral("Ayrılan Öğrenci Bilgileri"); }
QString readmissionCaption() { return QStringLiteral("Öğrenciyi Geri Alma"); }

QString missingFieldsMessage()
{
    return QStringLiteral(" Lütfen Çıkış Tarihini ve Yönetim Karar Numarasını Boş Geçmeyiniz! ");
}

QString noStudentMessage() { return QStringLiteral(" Lütfen Listeden Bir Öğrenci Seçiniz! "); }

EnrolmentLogic::EnrolmentLogic(db::Connection &conn, session::Prompt &prompt) : m_conn(conn), m_prompt(prompt) {}

void EnrolmentLogic::load()
{
    db::Query q(m_conn, QStringLiteral("SELECT SIRA, KOOPID, CARIKODU, UNVANI, ADI, SOYADI, ISLEM FROM KART "
                                       "ORDER BY CARIKODU, KOOPID, SIRA"));
    q.exec();
    m_students.clear();
    m_picked = -1;
    while (q.next()) {
        PickedStudent s;
        s.id = q.value(0).toDouble();
        s.school = q.value(1);
        s.number = q.value(2);
        s.teacher = q.value(3).toString();
        s.name = q.value(4).toString();
        s.surname = q.value(5).toString();
        s.state = q.value(6).toString();
        m_students << s;
    }
}

void EnrolmentLogic::pick(int index)
{
    if (index >= 0 && index < m_students.size())
        m_picked = index;
}

EnrolmentLogic::Outcome EnrolmentLogic::store(const std::function<void(const PickedStudent &)> &change)
{
    try {
        db::UnitOfWork work(m_conn);
        change(m_students[m_picked]);
        work.commit();
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return Outcome::StayOpen;
    }
    return Outcome::Done;
}

EnrolmentLogic::Outcome EnrolmentLogic::withdraw(const QDate &leavingDate, const QString &decisionNo)
{
    if (!leavingDate.isValid() || decisionNo.trimmed().isEmpty()) {
        m_prompt.message(missingFieldsMessage());
        return Outcome::Refused;
    }
    if (!hasPick()) {
        m_prompt.message(noStudentMessage());
        return Outcome::StayOpen;
    }
    return store([&](const PickedStudent &s) {
        ledger::withdrawStudent(m_conn, s.id, s.school, leavingDate, decisionNo.trimmed());
    });
}

EnrolmentLogic::Outcome EnrolmentLogic::readmit()
{
    if (!hasPick())
        return Outcome::Done;
    return store([&](const PickedStudent &s) { ledger::readmitStudent(m_conn, s.id, s.school); });
}

}  // namespace students::family
