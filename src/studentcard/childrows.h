// The card's accident, medicine and development rows of the current student: browse, New, Save
// and Delete of the plain variant, always within that student's rows.
#pragma once

#include "rowsource.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Connection;
}
namespace session {
class Prompt;
}

namespace studentcard {

struct ChildTable {
    QString table;
    QString idColumn;  // the row id counted over the whole table, or empty when rows have none
    QString orderBy;
    QString savedMessage;

    static ChildTable accidents();    // KAZA, SIRAKODU
    static ChildTable medicines();    // ILAC
    static ChildTable development();  // GELISIM
};

class ChildRowsLogic : public RowSource {
public:
    enum class State { Browse, Edit, Insert };

    ChildRowsLogic(db::Connection &conn, session::Prompt &prompt, ChildTable table);

    // Follows the card's student (0: none stored yet). A row being edited is posted first.
    void setStudent(qint64 studentId);
    qint64 student() const { return m_student; }

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int currentIndex() const { return m_current; }
    QVariantMap row(int index) const { return index >= 0 && index < rowCount() ? m_rows[index] : QVariantMap(); }
    State state() const { return m_state; }
    bool isEditing() const { return m_state != State::Browse; }
    QVariant value(const QString &column) const override;
    void setValue(const QString &column, const QVariant &value) override;

    bool first();
    bool previous();
    bool next();
    bool last();
    bool moveTo(int index);

    bool newRecord();
    bool save();
    bool deleteRecord();
    void discard();

    const ChildTable &table() const { return m_table; }

private:
    void reload(int keepIndex);
    bool post();
    QString matchOld(QVariantMap &params) const;

    db::Connection &m_conn;
    session::Prompt &m_prompt;
    ChildTable m_table;
    qint64 m_student = 0;
    QStringList m_columns;
    QList<QVariantMap> m_rows;
    int m_current = -1;
    State m_state = State::Browse;
    QVariantMap m_edit;
    QVariantMap m_old;  // the row as read, to find it again (these tables have no unique key)
};

}  // namespace studentcard
