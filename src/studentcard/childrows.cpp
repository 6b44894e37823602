#include "childrows.h"

#include "cardlogic.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "session/prompt.h"
#include "shell/recordlogic.h"

namespace studentcard {

ChildTable ChildTable::accidents()
{
    return {QStringLiteral("KAZA"), QStringLiteral("SIRAKODU"), QStringLiteral("SIRAKODU"), QStringLiteral("Kaza Bilgileri Kayıt Edildi")};
}

ChildTable ChildTable::medicines() { return {QStringLiteral("ILAC"), {}, {}, QStringLiteral("İlaç Bilgileri Kayıt Edildi")}; }

ChildTable ChildTable::development()
{
    return {QStringLiteral("GELISIM"), {}, {}, QStringLiteral("Değerlendirme Bilgileri Kayıt Edildi")};
}

ChildRowsLogic::ChildRowsLogic(db::Connection &conn, session::Prompt &prompt, ChildTable table)
    : m_conn(conn), m_prompt(prompt), m_table(std::move(table))
{
    db::Query q(m_conn, QStringLiteral("SELECT FIRST 0 * FROM %1").arg(m_table.table));
    for (int i = 0; i < q.columnCount(); ++i)
        m_columns << q.columnName(i);
}

void ChildRowsLogic::setStudent(qint64 studentId)
{
    // Leaving the student posts what the user typed; a new row left untouched is not stored.
    bool typed = m_state == State::Edit;
    if (m_state == State::Insert)
        for (auto it = m_edit.cbegin(); it != m_edit.cend(); ++it)
            if (it.key() != QLatin1String("SIRA") && it.key() != m_table.idColumn && it.value().isValid() && !it.value().toString().isEmpty())
                typed = true;
    if (typed)
        post();
    m_state = State::Browse;
    m_edit.clear();
    m_student = studentId;
    reload(0);
}

void ChildRowsLogic::reload(int keepIndex)
{
    m_rows.clear();
    if (m_student > 0) {
        QString sql = QStringLiteral("SELECT * FROM %1 WHERE SIRA = :S").arg(m_table.table);
        if (!m_table.orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + m_table.orderBy;
        db::Query q(m_conn, sql);
        q.bind(QStringLiteral("S"), m_student);
        q.exec();
        while (q.next()) {
            QVariantMap r;
            for (int i = 0; i < q.columnCount(); ++i)
                r.insert(q.columnName(i), q.value(i));
            m_rows << r;
        }
    }
    m_state = State::Browse;
    m_edit.clear();
    m_old.clear();
    m_current = m_rows.isEmpty() ? -1 : std::clamp(keepIndex, 0, rowCount() - 1);
}

QVariant ChildRowsLogic::value(const QString &column) const
{
    if (isEditing())
        return m_edit.value(column);
    return m_current >= 0 ? m_rows[m_current].value(column) : QVariant();
}

void ChildRowsLogic::setValue(const QString &column, const QVariant &value)
{
    if (m_state == State::Browse) {
        if (m_current < 0)
            return;
        m_edit = m_rows[m_current];
        m_old = m_edit;
        m_state = State::Edit;
    }
    QVariant v = value;
    if (column == QLatin1String("MIKTARI") && v.typeId() == QMetaType::QString) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        v = v.toString().trimmed().isEmpty() ? QVariant() : ok ? QVariant(n) : v;
    }
    m_edit.insert(column, v);
}

bool ChildRowsLogic::moveTo(int index)
{
    if (isEditing() && !post())
        return false;
    if (!m_rows.isEmpty())
        m_current = std::clamp(index, 0, rowCount() - 1);
    return true;
}

bool ChildRowsLogic::first() { return moveTo(0); }
bool ChildRowsLogic::previous() { return moveTo(m_current - 1); }
bool ChildRowsLogic::next() { return moveTo(m_current + 1); }
bool ChildRowsLogic::last() { return moveTo(rowCount() - 1); }

bool ChildRowsLogic::newRecord()
{
    if (m_student <= 0) {
        m_prompt.message(saveStudentFirstMessage());
        return false;
    }
    if (isEditing() && !post())
        return false;
    QVariantMap r;
    for (const QString &c : std::as_const(m_columns))
        r.insert(c, QVariant());
    r.insert(QStringLiteral("SIRA"), m_student);
    if (!m_table.idColumn.isEmpty())
        r.insert(m_table.idColumn, m_conn.ids().peek(db::IdScope::allRows(m_table.table, m_table.idColumn)));
    m_edit = r;
    m_old.clear();
    m_state = State::Insert;
    return true;
}

QString ChildRowsLogic::matchOld(QVariantMap &params) const
{
    QStringList conds;
    for (const QString &c : std::as_const(m_columns)) {
        const QString p = QStringLiteral("O_") + c;
        conds << c + QStringLiteral(" IS NOT DISTINCT FROM :") + p;
        params.insert(p, m_old.value(c));
    }
    return conds.join(QStringLiteral(" AND "));
}

bool ChildRowsLogic::post()
{
    int keep = m_current;
    try {
        db::UnitOfWork work(m_conn);
        QVariantMap params;
        QString sql;
        if (m_state == State::Insert) {
            if (!m_table.idColumn.isEmpty())
                m_edit.insert(m_table.idColumn, m_conn.ids().next(db::IdScope::allRows(m_table.table, m_table.idColumn)));
            QStringList names;
            for (const QString &c : std::as_const(m_columns)) {
                names << QLatin1Char(':') + c;
                params.insert(c, m_edit.value(c));
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_table.table, m_columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
        } else {
            QStringList sets;
            for (const QString &c : std::as_const(m_columns)) {
                sets << c + QStringLiteral(" = :") + c;
                params.insert(c, m_edit.value(c));
            }
            // Rows without a key of their own: change one row equal to the one read (equal rows
            // are interchangeable).
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 ROWS 1").arg(m_table.table, sets.join(QStringLiteral(", ")), matchOld(params));
        }
        m_conn.execute(sql, params);
        work.commit();
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    const bool inserted = m_state == State::Insert;
    const QVariantMap written = m_edit;
    reload(keep);
    if (inserted) {
        // Show the row just written: by its id, else the last row (where a new row is read).
        m_current = rowCount() - 1;
        for (int i = 0; !m_table.idColumn.isEmpty() && i < rowCount(); ++i)
            if (m_rows[i].value(m_table.idColumn).toLongLong() == written.value(m_table.idColumn).toLongLong())
                m_current = i;
    }
    return true;
}

bool ChildRowsLogic::save()
{
    if (isEditing() && !post())
        return false;
    m_prompt.information(m_table.savedMessage);
    return true;
}

bool ChildRowsLogic::deleteRecord()
{
    if (m_current < 0 && m_state != State::Insert)
        return false;
    if (!m_prompt.confirm(shell::deleteQuestion()))
        return false;
    if (m_state == State::Insert) {
        discard();
        return true;
    }
    const int at = m_current;
    m_old = m_rows[m_current];
    try {
        db::UnitOfWork work(m_conn);
        QVariantMap params;
        m_conn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 ROWS 1").arg(m_table.table, matchOld(params)), params);
        work.commit();
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    reload(at);
    return true;
}

void ChildRowsLogic::discard()
{
    m_state = State::Browse;
    m_edit.clear();
    m_old.clear();
    if (m_current >= rowCount())
        m_current = rowCount() - 1;
}

}  // namespace studentcard
