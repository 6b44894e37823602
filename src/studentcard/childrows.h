// The card's accident, medicine and development rows of the current student: browse, New, Save
// and Delete of the plain variant, always within that student's rows.
#pragma once

#include "shell/recordlogic.h"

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

// The plain variant of the shared record logic over one child table, within the rows of the
// card's student. ILAC and GELISIM rows have no key of their own: the logic finds each by its
// database key.
class ChildRowsLogic : public shell::RecordLogic {
public:
    ChildRowsLogic(db::Connection &conn, session::Prompt &prompt, ChildTable table);

    // Follows the card's student (0: none stored yet). A row being edited is posted first.
    void setStudent(qint64 studentId);
    qint64 student() const { return m_student; }

    // False without a stored student (the user is told) or when the row before could not be posted.
    bool newRecord();
    // Stores the row being edited and says so; a new row left empty is not stored.
    bool save();

    const ChildTable &childTable() const { return m_child; }

protected:
    void applyDefaults(QVariantMap &row) override;
    QVariant normalise(const QString &column, const QVariant &value) const override;

private:
    ChildTable m_child;
    qint64 m_student = 0;
};

}  // namespace studentcard
