// The student's account window "Borç Ödenen Faiz Tahakkuk İşlemi" without widgets: the student,
// the statement rows and the status row, the accrual runs, the clearing and the running balance
// applied before a statement or letter is printed.
#pragma once

#include "accrual/run.h"
#include "documents.h"
#include "shell/chunkedquery.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace db {
class Connection;
}
namespace session {
class Prompt;
class Session;
}

namespace accrual::account {

QString accountScreen();  // "Borç Ödenen Faiz Tahakkuk İşlemi"
// Beside "Tahakkuk Tarihi".
QString accrualNote();
QString noStudentMessage();

struct BulkResult {
    bool done = false;  // false: refused, failed or cancelled (and then nothing changed)
    RunSummary summary;
};

class AccountLogic {
public:
    AccountLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt);
    ~AccountLogic();

    // Opening: today in "Tahakkuk Tarihi", the running balance of the student of the session
    // (CurrentStudentId), then the student, the statement and the status row. False, after a
    // message, when the session names no student. Throws db::DbError.
    bool open(const QDate &today = QDate::currentDate());

    qint64 studentId() const { return m_studentId; }
    // KART of the student.
    const QVariantMap &student() const { return m_student; }
    // The status row's TOPLAM; none before the student's first accrual.
    std::optional<double> statusTotal() const { return m_statusTotal; }
    // The date of "Tahakkuk Tarihi"; invalid when the editor is empty.
    QDate accrualDate() const { return m_date; }
    void setAccrualDate(const QDate &date) { m_date = date; }

    // The grid's rows: the student's statement rows in statement order.
    shell::ChunkedQuery &statement() { return *m_statement; }
    // Sums of BORC, ODENEN and FAIZ over the statement rows.
    QVariantMap statementSums() const;

    // "Tek Tahakkuk Yap". False, after a message, when the date is not a date or the run failed.
    bool runSingle();
    // "Toplu Tahakkuk Yap": every student, with progress after each and a cancel that keeps
    // nothing of the run; the message at the end tells the students and rows written.
    BulkResult runBulk(const Progress &progress = {}, const Cancelled &cancelled = {});
    // "Temizle": every student's statement rows go, at once and for good; the status rows stay.
    void clear();
    // Before the statement and the letter: the stored running balance of the student, then the
    // rows read again. Throws db::DbError.
    void applyRunningBalance();
    // Reads the student, the statement and the status row again. Throws db::DbError.
    void reload();
    // Before a document is previewed or mailed: the statement and the letter print the running
    // balance, so it is stored first. Throws db::DbError.
    void prepare(AccountDocument document);
    // "E-Mail Gönder": the document of this student as one PDF to the mail program; a refusal or
    // failure is shown as an error naming the file left on disk. True when handed over.
    bool mail(AccountDocument document, const reports::BuildContext &context, const QString &mailCommand);

    session::Prompt &prompt() { return m_prompt; }

private:
    bool dateIsUsable();
    db::Connection &m_conn;
    session::Session &m_session;
    session::Prompt &m_prompt;
    qint64 m_studentId = 0;
    QDate m_date;
    QVariantMap m_student;
    std::optional<double> m_statusTotal;
    std::unique_ptr<shell::ChunkedQuery> m_statement;
};

}  // namespace accrual::account
