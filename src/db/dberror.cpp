#include "dberror.h"

namespace db {

DbError::DbError(QString summary, QString serverMessage, QList<long> codes, int sqlCode)
    : std::runtime_error(""),
      m_summary(std::move(summary)),
      m_server(std::move(serverMessage)),
      m_codes(std::move(codes)),
      m_sqlCode(sqlCode)
{
    rebuild();
}

bool DbError::isLockConflict() const
{
    return hasCode(gds::LockConflict) || hasCode(gds::UpdateConflict) || hasCode(gds::Deadlock);
}

void DbError::setColumn(const QString &column)
{
    m_column = column;
    rebuild();
}

void DbError::rebuild()
{
    m_text = m_summary;
    if (!m_column.isEmpty() && !m_text.contains(m_column))
        m_text += QStringLiteral(" (Alan: %1)").arg(m_column);
    if (!m_server.isEmpty() && m_server != m_summary)
        m_text += (m_text.isEmpty() ? QString() : QStringLiteral("\n")) + m_server;
    // std::runtime_error keeps its own copy; what() must stay valid for the object's life.
    static_cast<std::runtime_error &>(*this) = std::runtime_error(m_text.toStdString());
}

}  // namespace db
