// The SQL console "SQL Ekranı": one typed statement at a time on the shared connection, and the
// schema upgrade "Yeni SQL ler". Running typed SQL is its job, so it is for administrators only.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace db {
class Connection;
}
namespace session {
class Prompt;
class Session;
}

namespace admin {

QString sqlConsoleCaption();  // "SQL Ekranı"

class SqlConsoleLogic {
public:
    SqlConsoleLogic(db::Connection &conn, const session::Session &session, session::Prompt &prompt);

    // Only the built-in administrator's session may run typed statements.
    static bool isAllowed(const session::Session &session);

    // "SQL Çalıştır": the whole text as one statement, committed at once. A select keeps its
    // rows for the grid. On an error the database's message is shown, nothing of the statement
    // stays, and the caller keeps the text. False when refused or rejected.
    bool run(const QString &text);
    // "Commit"; false when the database refused it (the error is shown)
    bool commit();
    // "SQL ler" → "Yeni SQL ler"; `progress` gets each step's number before it runs.
    bool upgrade(const std::function<void(int step, int steps)> &progress = {});

    // The last select's result (empty after other statements).
    const QStringList &columns() const { return m_columns; }
    const QList<QVariantList> &rows() const { return m_rows; }
    bool truncated() const { return m_truncated; }
    // A line for the status bar about the last statement.
    QString summary() const { return m_summary; }

    // How many rows of a select are kept for the grid.
    static int rowLimit();

private:
    bool allowed();

    db::Connection &m_conn;
    const session::Session &m_session;
    session::Prompt &m_prompt;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    bool m_truncated = false;
    QString m_summary;
};

}  // namespace admin
