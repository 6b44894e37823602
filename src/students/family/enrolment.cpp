/*
 * Loads the students into a list, remembers which one is picked and writes a withdrawal or a
 * re-admission for that one. load() has to run before pick(), since a pick is an index into the
 * loaded list. withdraw() and readmit() check their input first and then share store(), which
 * wraps the ledger call in a unit of work and turns a database error into a message and an Outcome
 * for the dialog.
 */
#include "enrolment.h"

#include "db/connection.h"
#include "db/dberror.h"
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
    m_students.clear();
    // The pick is an index, so it would point at another student, or past the end, once the list
    // is refilled.
    m_picked = -1;
    for (const ledger::StudentHit &h : ledger::searchStudents(m_conn)) {
        PickedStudent s;
        s.id = static_cast<double>(h.id);
        s.school = h.school;
        s.number = h.number;
        s.teacher = h.teacher;
        s.name = h.name;
        s.surname = h.surname;
        s.state = h.state;
        m_students << s;
    }
}

// An index out of range is ignored and leaves the earlier pick standing.
void EnrolmentLogic::pick(int index)
{
    if (index >= 0 && index < m_students.size())
        m_picked = index;
}

// Needs a pick, which both callers check, because m_picked is used as an index unchecked. If
// `change` throws, commit() is not reached. Exceptions other than DbError pass on to the caller.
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
    // The fields are checked before the pick, so with both missing the user sees the field message
    // and gets Refused, not StayOpen. A decision number of blanks alone counts as empty.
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
