/*
 * Keeps one student's account in step with the ledger: opening finds the session's student and
 * builds the statement query, and a run, a clearing or a balance update ends in reload(), so card,
 * status total and rows come from the same state of the database. open() has to succeed before the
 * statement is used, because m_statement is created there. Database errors of the accrual runs and
 * of mailing are turned into prompts, while those of opening, preparing and clearing go up to the
 * caller.
 */
#include "accountlogic.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/unitofwork.h"
#include "ledger/statements.h"
#include "ledger/students.h"
#include "session/prompt.h"
#include "session/session.h"

namespace accrual::account {

QString accountScreen() { return QStringLiteral("Borç Ödenen Faiz Tahakkuk İşlemi"); }

QString accrualNote()
{
    return QStringLiteral("Not: Gecikme Cezasını Hesaplamak için Tahakkuk Tarihini girerek ''TAHAKKUK YAP'' butonuna "
                          "tıklayınız.");
}

QString noStudentMessage() { return QStringLiteral("Tahakkuk işlemi için önce öğrenci kartından bir öğrenci seçin."); }

AccountLogic::AccountLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt)
    : m_conn(conn), m_session(session), m_prompt(prompt)
{
}

AccountLogic::~AccountLogic() = default;

bool AccountLogic::open(const QDate &today)
{
    bool ok = false;
    m_studentId = m_session.CurrentStudentId.trimmed().toLongLong(&ok);
    // The order matters: text that is no number or an id below 1 is refused before the database is
    // asked.
    if (!ok || m_studentId <= 0 || !ledger::studentExists(m_conn, m_studentId)) {
        m_prompt.message(noStudentMessage());
        return false;
    }
    m_date = today;
    ledger::StatementSearch search;
    search.studentId = m_studentId;
    const std::optional<ledger::StatementSelect> select = ledger::statementSearch(search, ledger::StatementSort::Statement);
    m_statement = std::make_unique<shell::ChunkedQuery>(m_conn, select->select, select->orderBy, select->params);
    // Comes after m_statement is made, since it ends in reload(), which opens that query.
    applyRunningBalance();
    return true;
}

QVariantMap AccountLogic::statementSums() const
{
    return m_statement->sums({QStringLiteral("BORC"), QStringLiteral("ODENEN"), QStringLiteral("FAIZ")});
}

void AccountLogic::reload()
{
    m_student = ledger::studentRowPreferringSchool(m_conn, m_studentId, m_session.ActiveSchoolCode);
    const QVariantMap status = ledger::statusRow(m_conn, m_studentId);
    // A missing status row gives no total instead of 0, so the view can tell "no accrual yet" from
    // a balance of zero.
    m_statusTotal = status.isEmpty() ? std::nullopt : std::optional<double>(status.value(QStringLiteral("TOPLAM")).toDouble());
    m_statement->open();
}

void AccountLogic::applyRunningBalance()
{
    accrual::updateRunningBalance(m_conn, m_studentId);
    reload();
}

void AccountLogic::prepare(AccountDocument document)
{
    if (document != AccountDocument::Plan)
        applyRunningBalance();
}

bool AccountLogic::mail(AccountDocument document, const reports::BuildContext &context, const QString &mailCommand)
{
    DocumentMail sent;
    try {
        prepare(document);
        sent = mailDocument(context, document, m_studentId, mailCommand);
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    // A refusal that is not a database error arrives here as a message in the result, not as an
    // exception.
    if (!sent.handedOff)
        m_prompt.error(sent.message);
    return sent.handedOff;
}

bool AccountLogic::dateIsUsable()
{
    if (m_date.isValid())
        return true;
    m_prompt.message(invalidDateMessage());
    return false;
}

bool AccountLogic::runSingle()
{
    if (!dateIsUsable())
        return false;
    try {
        accrual::runSingle(m_conn, m_date, m_session.ActiveSchoolCode, m_studentId);
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        // Read again after a failure too, so the window shows what the database holds and not what
        // it held before.
        reload();
        return false;
    }
    reload();
    return true;
}

BulkResult AccountLogic::runBulk(const Progress &progress, const Cancelled &cancelled)
{
    // `done` starts false and is set only after an uncancelled run, so every early return reports
    // the run as not done.
    BulkResult result;
    if (!dateIsUsable())
        return result;
    RunOptions options;
    options.progress = progress;
    options.cancelled = cancelled;
    try {
        result.summary = accrual::runBulk(m_conn, m_date, m_session.ActiveSchoolCode, m_studentId, options);
    } catch (const db::DbError &e) {
        m_prompt.error(e.message() + QStringLiteral("\nTahakkuklar değiştirilmedi."));
        reload();
        return result;
    }
    reload();
    if (result.summary.cancelled) {
        m_prompt.message(QStringLiteral("Toplu tahakkuk iptal edildi; önceki tahakkuklar olduğu gibi kaldı."));
        return result;
    }
    result.done = true;
    m_prompt.information(QStringLiteral("Toplu tahakkuk tamamlandı: %1 öğrenci, %2 tahakkuk satırı.")
                             .arg(result.summary.students)
                             .arg(result.summary.statementRows));
    return result;
}

void AccountLogic::clear()
{
    db::UnitOfWork work(m_conn);
    accrual::clearStatements(m_conn);
    // Committed before reload(), so the rows read back are the stored ones; an exception from the
    // clearing skips both steps.
    work.commit();
    reload();
}

}  // namespace accrual::account
