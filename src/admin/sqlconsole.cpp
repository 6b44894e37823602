/*
 * Runs one typed statement against the shared connection and keeps its outcome for display, and
 * also starts the schema upgrade. run() works on locals inside a unit of work and copies them to
 * the members after the commit, so the accessors describe the last statement that succeeded.
 * Database errors are caught here and shown through the prompt, and the caller gets only a bool.
 */
#include "sqlconsole.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "db/upgrade.h"
#include "session/prompt.h"
#include "session/session.h"

namespace admin {

namespace {

QString notAllowedMessage() { return QStringLiteral("Giriş Yetkiniz Yok"); }

}  // namespace

QString sqlConsoleCaption() { return QStringLiteral("SQL Ekranı"); }

SqlConsoleLogic::SqlConsoleLogic(db::Connection &conn, const session::Session &session, session::Prompt &prompt)
    : m_conn(conn), m_session(session), m_prompt(prompt)
{
}

bool SqlConsoleLogic::isAllowed(const session::Session &session) { return session.isAdministrator(); }

int SqlConsoleLogic::rowLimit() { return 10000; }

bool SqlConsoleLogic::allowed()
{
    if (isAllowed(m_session))
        return true;
    m_prompt.message(notAllowedMessage());
    return false;
}

bool SqlConsoleLogic::run(const QString &text)
{
    if (!allowed())
        return false;
    const QString sql = text.trimmed();
    if (sql.isEmpty()) {
        m_prompt.message(QStringLiteral("Çalıştırılacak bir SQL cümlesi yazınız."));
        return false;
    }
    // Collected in locals: a statement that fails leaves the earlier columns, rows and summary as
    // they were.
    QStringList columns;
    QList<QVariantList> rows;
    bool truncated = false;
    bool select = false;
    qint64 affected = 0;
    try {
        // The statement runs as one unit: it commits at once, or nothing of it stays.
        db::UnitOfWork work(m_conn);
        {
            // The inner block destroys the query before work.commit(), also when fetching stopped
            // early with rows left.
            db::Query q(m_conn, sql, db::ParamStyle::Raw);
            q.exec();
            select = q.isSelect();
            if (select) {
                for (int i = 0; i < q.columnCount(); ++i)
                    columns << q.columnName(i);
                while (q.next()) {
                    // Tested after next() has found a row, so a result of exactly 10000 rows
                    // counts as complete and only the 10001st sets the flag.
                    if (rows.size() == rowLimit()) {
                        truncated = true;
                        break;
                    }
                    rows << q.row();
                }
            } else {
                affected = q.rowsAffected();
            }
        }
        work.commit();
    } catch (const db::DbError &e) {
        m_prompt.error(e.fullMessage());
        return false;
    }
    // After a statement that is not a select these are empty lists, which clears the previous
    // result.
    m_columns = columns;
    m_rows = rows;
    m_truncated = truncated;
    if (select)
        m_summary = truncated ? QStringLiteral("İlk %1 satır gösteriliyor.").arg(rowLimit())
                              : QStringLiteral("%1 satır bulundu.").arg(rows.size());
    else
        m_summary = QStringLiteral("Çalıştırıldı ve kaydedildi; etkilenen satır sayısı: %1.").arg(affected);
    return true;
}

bool SqlConsoleLogic::commit()
{
    try {
        m_conn.commit();
    } catch (const db::DbError &e) {
        m_prompt.error(e.fullMessage());
        return false;
    }
    return true;
}

bool SqlConsoleLogic::upgrade(const std::function<void(int, int)> &progress)
{
    if (!allowed())
        return false;
    const int steps = static_cast<int>(db::upgradeSteps().size());
    try {
        // The step count is taken beforehand so the callback can report both the position and the
        // total. An empty `progress` is allowed and skipped.
        db::upgradeSchema(m_conn, [&](int step) {
            if (progress)
                progress(step, steps);
        });
    } catch (const db::DbError &e) {
        m_prompt.error(e.fullMessage());
        return false;
    }
    m_prompt.message(db::upgradeDoneMessage());
    return true;
}

}  // namespace admin
