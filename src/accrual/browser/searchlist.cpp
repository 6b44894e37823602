/*
 * Holds the rows a browser lists and replaces them only when a new select has opened. list()
 * prepares a chunked query aside, opens it and then takes it over, so after a refusal rows() and
 * sums() still answer for the former list.
 */
#include "searchlist.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "shell/chunkedquery.h"

namespace accrual::browser {

SearchListLogic::SearchListLogic(db::Connection &conn, session::Prompt &prompt, QStringList sumColumns)
    : m_conn(conn), m_prompt(prompt), m_sumColumns(std::move(sumColumns))
{
}

// Defined here because the header only forward-declares ChunkedQuery, and destroying the
// unique_ptr needs the whole type.
SearchListLogic::~SearchListLogic() = default;

bool SearchListLogic::list(const std::optional<ledger::StatementSelect> &select, const QString &error)
{
    if (!select) {
        m_prompt.message(error);
        return false;
    }
    auto rows = std::make_unique<shell::ChunkedQuery>(m_conn, select->select, select->orderBy, select->params);
    // Where no index gives the join's order: its keys sorted once rather than every row per chunk.
    if (!select->keyColumn.isEmpty())
        rows->setKeyColumn(select->keyColumn, select->byKeys);
    if (!select->leadValues.isEmpty())
        rows->setLead(select->leadValues, select->leadBounded);
    try {
        rows->open();
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    // Destroys the former query; a grid model that reads from it has to be gone by now, which
    // SearchScreen::relist() sees to.
    m_rows = std::move(rows);
    return true;
}

QVariantMap SearchListLogic::sums() const { return m_rows ? m_rows->sums(m_sumColumns) : QVariantMap(); }

const QList<ledger::StudentHit> &SearchListLogic::students()
{
    // The flag, not the list's size, tells that the read was done: an empty result is not read
    // again, while a read that throws is tried anew at the next call.
    if (!m_studentsRead) {
        m_students = ledger::searchStudents(m_conn);
        m_studentsRead = true;
    }
    return m_students;
}

}  // namespace accrual::browser
