#include "searchlogic.h"

#include "cardlogic.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"

namespace studentcard {

void StudentSearchLogic::setFilter(const QString &text)
{
    m_rows.clear();
    QString sql = QStringLiteral("SELECT SIRA, CARIKODU, ADI, SOYADI, GRUBU, OZEL_KODU3 FROM KART");
    if (!text.isEmpty())
        sql += QStringLiteral(" WHERE ") + nameFilterCondition();
    sql += QStringLiteral(" ORDER BY CARIKODU");
    try {
        db::Query q(m_conn, sql);
        if (!text.isEmpty())
            q.bind(QStringLiteral("PNAME"), text);
        q.exec();
        while (q.next())
            m_rows.append({static_cast<qint64>(q.value(0).toDouble()), q.value(1), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
    } catch (const db::DbError &e) {
        // A letter outside the Turkish code page is in no stored name.
        if (!e.hasCode(db::gds::Transliteration))
            throw;
    }
}

qint64 StudentSearchLogic::choose(int row)
{
    if (row < 0 || row >= m_rows.size())
        return 0;
    m_result = m_rows[row].id;
    return m_result;
}

}  // namespace studentcard
