// What the browsers' logic shares: the rows listed now (a select read in chunks), their sums
// from the server, and the "Öğrenci No" pop-up's students read on first use.
#pragma once

#include "ledger/statements.h"
#include "ledger/students.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace db {
class Connection;
}
namespace session {
class Prompt;
}
namespace shell {
class ChunkedQuery;
}

namespace accrual::browser {

class SearchListLogic {
public:
    // `sumColumns`: the columns whose sums the footer shows.
    SearchListLogic(db::Connection &conn, session::Prompt &prompt, QStringList sumColumns);
    virtual ~SearchListLogic();

    // The rows listed now (null before the first list).
    shell::ChunkedQuery *rows() const { return m_rows.get(); }
    // The footer: the sums of the sum columns over every listed row. Throws db::DbError.
    QVariantMap sums() const;
    // The "Öğrenci No" pop-up's list, read when it is first asked for. Throws db::DbError.
    const QList<ledger::StudentHit> &students();

protected:
    // Lists `select`: false, with the reason told and the rows as they were, when there is no
    // select (`error` says why) or the server refuses it. Read by keys when the select has some.
    bool list(const std::optional<ledger::StatementSelect> &select, const QString &error);
    db::Connection &m_conn;
    session::Prompt &m_prompt;

private:
    QStringList m_sumColumns;
    std::unique_ptr<shell::ChunkedQuery> m_rows;
    QList<ledger::StudentHit> m_students;
    bool m_studentsRead = false;
};

}  // namespace accrual::browser
