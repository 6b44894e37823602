// "Kayıt Arama İşlemleri" without its widgets: every student of the database, filtered by name.
#pragma once

#include "ledger/students.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace studentcard {

using ledger::StudentHit;

class StudentSearchLogic {
public:
    explicit StudentSearchLogic(db::Connection &conn) : m_conn(conn) {}

    // Every student, enrolled or withdrawn, of any school code, ordered by CARIKODU.
    void open() { setFilter(QString()); }
    // With text, the students whose upper-cased first name or surname contains it.
    void setFilter(const QString &text);
    const QList<StudentHit> &rows() const { return m_rows; }
    // The result of a double click on a row: its id (0 when there is no such row).
    qint64 choose(int row);
    // What the search returns: the chosen id, 0 when closed without a choice.
    qint64 result() const { return m_result; }

private:
    db::Connection &m_conn;
    QList<StudentHit> m_rows;
    qint64 m_result = 0;
};

}  // namespace studentcard
