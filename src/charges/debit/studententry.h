// What the student entry screens (debits and payments) share without widgets: the student of
// CurrentStudentId, the payment types, moving between rows by their id and the school's rate.
#pragma once

#include "instalment.h"
#include "shell/recordlogic.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace session {
class Session;
struct InstalmentPlan;
}

namespace charges::debit {

class StudentEntryLogic : public shell::RecordLogic {
public:
    // CurrentStudentId as a KART.SIRA; 0 when it names no student (0 is the general rows' id).
    static qint64 studentIdOf(const QString &text);

    qint64 studentId() const { return m_studentId; }
    // The KART row shown on the student tab.
    const QVariantMap &student() const { return m_student; }
    const QList<LookupItem> &paymentTypes() const { return m_types; }
    // The ACIKLAMA of the payment type with this TURAD; empty when there is none.
    QString paymentTypeName(const QString &code) const;

    // The drop-down's double click: the type's code into ODEMETURU.
    void choosePaymentType(const QString &code);
    // Writes a grid cell of the current row; a screen recomputes what depends on it.
    virtual void setCell(const QString &column, const QVariant &value) { setValue(column, value); }

    // The date "Yeni Kayıt" counts from; today unless set (tests fix it).
    void setToday(const QDate &today) { m_today = today; }
    QDate today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }

protected:
    // The card variant over the student's rows of `table` (by KARTID), in `orderBy`, with ids
    // over all its rows.
    StudentEntryLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt, const QString &table,
                      const QString &orderBy, const QString &savedMessage);

    // Reads the student of CurrentStudentId and the payment types. False, after showing
    // `noStudentMessage`, when CurrentStudentId names no student of this database.
    bool loadStudent(const QString &noStudentMessage);
    // The school's interest rate as a whole percent, or null without a school row (and, when
    // `unsetIsNull`, without a rate in it).
    QVariant schoolRate(bool unsetIsNull);
    // "Yeni Kayıt": posts the row being edited, then writes one new row of `table` through
    // `insert` (with its new id and today) in a unit of work of its own and makes it current.
    // False when there is no student, the post was refused or the database refused the row.
    bool insertNewRow(const QString &table, const std::function<void(qint64 id, const QDate &day)> &insert);
    // "Dağıtım": one row of `table` per instalment date of the plan, each written by `insert`
    // with its new id and the school's rate, all or none stored; the last one is made current.
    // Returns the number of rows written (0, with `noFirstDateMessage`, for a plan without a
    // first date).
    int writeInstalments(const session::InstalmentPlan &plan, const QString &noFirstDateMessage, const QString &table,
                         bool unsetRateIsNull,
                         const std::function<void(qint64 id, const QDate &date, const QVariant &rate)> &insert);
    // Rereads the rows and makes the one with this SIRA current.
    void reloadAt(qint64 key);

    session::Session &m_session;
    qint64 m_studentId = 0;
    QVariantMap m_student;
    QList<LookupItem> m_types;

private:
    QDate m_today;
};

}  // namespace charges::debit
