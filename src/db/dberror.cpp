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

QString DbError::fullMessage() const
{
    if (m_server.isEmpty() || m_text.contains(m_server))
        return m_text;
    return m_text + (m_text.isEmpty() ? QString() : QStringLiteral("\n")) + m_server;
}

bool DbError::isTypedValueError() const
{
    return hasCode(gds::Transliteration) || hasCode(gds::StringTruncation) ||
           (hasCode(gds::ArithExcept) && m_codes.size() > 1) || hasCode(gds::ConvertError);
}

void DbError::rebuild()
{
    m_text = m_summary;
    if (!m_column.isEmpty() && !m_text.contains(m_column))
        m_text += QStringLiteral(" (Alan: %1)").arg(m_column);
    // A value the user typed that the column cannot take is told in Turkish alone: the server's
    // English lines ("Cannot transliterate character ...") say nothing more to the office.
    if (!m_server.isEmpty() && m_server != m_summary && !isTypedValueError())
        m_text += (m_text.isEmpty() ? QString() : QStringLiteral("\n")) + m_server;
    // std::runtime_error keeps its own copy; what() must stay valid for the object's life.
    static_cast<std::runtime_error &>(*this) = std::runtime_error(m_text.toStdString());
}

}  // namespace db
