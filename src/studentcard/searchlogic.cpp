/*
 * Keeps the rows of the latest search and the chosen id; an invalid row returns 0 and leaves an
 * earlier choice standing.
 */
#include "searchlogic.h"

namespace studentcard {

void StudentSearchLogic::setFilter(const QString &text) { m_rows = ledger::searchStudents(m_conn, text); }

qint64 StudentSearchLogic::choose(int row)
{
    if (row < 0 || row >= m_rows.size())
        return 0;
    m_result = m_rows[row].id;
    return m_result;
}

}  // namespace studentcard
