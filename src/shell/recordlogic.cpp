#include "recordlogic.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "session/prompt.h"

#include <QRegularExpression>

namespace shell {

namespace {

bool isIdentifier(const QString &name)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Z_][A-Z0-9_$]*$"));
    return ident.match(name).hasMatch();
}

// Some tables have a column named after a reserved word (BANKA."NOT").
QString quotedColumn(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

}  // namespace

QString deleteQuestion() { return QStringLiteral("Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?"); }

RecordLogic::RecordLogic(db::Connection &conn, session::Prompt &prompt, RecordTable table)
    : m_conn(conn), m_prompt(prompt), m_table(std::move(table))
{
    if (m_table.idScope.table.isEmpty())
        m_table.idScope = db::IdScope::allRows(m_table.table, m_table.keyColumn);
    if (!isIdentifier(m_table.table) || !isIdentifier(m_table.keyColumn))
        throw db::DbError(QStringLiteral("Geçersiz tablo veya alan adı: %1.%2").arg(m_table.table, m_table.keyColumn));
}

void RecordLogic::limitColumns(const QStringList &columns)
{
    for (const QString &c : columns)
        if (!isIdentifier(c))
            throw db::DbError(QStringLiteral("Geçersiz alan adı: %1.%2").arg(m_table.table, c));
    m_selected = columns;
}

void RecordLogic::open(bool showRule)
{
    reload(QVariant());
    if (!showRule)
        return;
    if (m_table.variant == RecordVariant::Plain) {
        if (m_rows.isEmpty())
            newRecord();
        else
            m_current = rowCount() - 1;
    }
}

void RecordLogic::reload(const QVariant &keepKey)
{
    QStringList select;
    for (const QString &c : std::as_const(m_selected))
        select << quotedColumn(c);
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(select.isEmpty() ? QStringLiteral("*") : select.join(QStringLiteral(", ")), m_table.table);
    if (!m_table.condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_table.condition;
    sql += QStringLiteral(" ORDER BY ") + (m_table.orderBy.isEmpty() ? m_table.keyColumn : m_table.orderBy);
    db::Query q(m_conn, sql);
    q.bindAll(m_table.params);
    q.exec();
    m_columns.clear();
    for (int i = 0; i < q.columnCount(); ++i)
        m_columns << q.columnName(i);
    m_rows.clear();
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < m_columns.size(); ++i)
            row.insert(m_columns[i], q.value(i));
        m_rows << row;
    }
    m_state = State::Browse;
    m_edit.clear();
    m_editKey = QVariant();
    m_current = m_rows.isEmpty() ? -1 : 0;
    if (keepKey.isValid()) {
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].value(m_table.keyColumn).toDouble() == keepKey.toDouble()) {
                m_current = i;
                break;
            }
    }
}

QVariant RecordLogic::value(const QString &column) const
{
    if (isEditing())
        return m_edit.value(column);
    return m_current >= 0 ? m_rows[m_current].value(column) : QVariant();
}

QVariantMap RecordLogic::currentRow() const
{
    if (isEditing())
        return m_edit;
    return m_current >= 0 ? m_rows[m_current] : QVariantMap();
}

void RecordLogic::setValue(const QString &column, const QVariant &value)
{
    if (m_state == State::Browse) {
        if (m_current < 0)
            return;
        m_edit = m_rows[m_current];
        m_editKey = m_edit.value(m_table.keyColumn);
        m_state = State::Edit;
    }
    m_edit.insert(column, value);
    m_modified = true;
}

bool RecordLogic::leaveRow()
{
    // As a data-bound grid does: a new row the user has not touched is dropped, not stored.
    if (m_state == State::Insert && !m_modified) {
        discard();
        return true;
    }
    return !isEditing() || post();
}

void RecordLogic::moveTo(int index)
{
    if (!leaveRow())
        return;
    if (m_rows.isEmpty())
        return;
    m_current = std::clamp(index, 0, rowCount() - 1);
}

void RecordLogic::first() { moveTo(0); }
void RecordLogic::previous() { moveTo(m_current - 1); }
void RecordLogic::next() { moveTo(m_current + 1); }
void RecordLogic::last() { moveTo(rowCount() - 1); }

void RecordLogic::newRecord()
{
    if (!leaveRow())
        return;
    if (m_table.variant == RecordVariant::Card)
        m_conn.commit();
    // The id shown now is the table's MAX + 1; the row gets its final id under the table's lock
    // when it is saved, so two workstations starting a row at once still store different ids.
    QVariantMap row;
    for (const QString &c : m_columns)
        row.insert(c, QVariant());
    applyDefaults(row);
    row.insert(m_table.keyColumn, m_conn.ids().peek(m_table.idScope));
    if (m_table.variant == RecordVariant::Card)
        m_conn.commit();
    m_edit = row;
    m_editKey = QVariant();
    m_state = State::Insert;
    m_modified = false;
}

bool RecordLogic::post()
{
    QStringList columns;
    for (auto it = m_edit.cbegin(); it != m_edit.cend(); ++it)
        if (isIdentifier(it.key()) && (m_columns.isEmpty() || m_columns.contains(it.key())))
            columns << it.key();
    try {
        db::UnitOfWork work(m_conn);
        QVariantMap params;
        QString sql;
        if (m_state == State::Insert) {
            m_edit.insert(m_table.keyColumn, m_conn.ids().next(m_table.idScope));
            QStringList names;
            QStringList quoted;
            for (const QString &c : columns) {
                quoted << quotedColumn(c);
                names << QLatin1Char(':') + c;
                params.insert(c, m_edit.value(c));
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_table.table, quoted.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
        } else {
            QStringList sets;
            for (const QString &c : columns) {
                sets << quotedColumn(c) + QStringLiteral(" = :") + c;
                params.insert(c, m_edit.value(c));
            }
            params.insert(QStringLiteral("OLD_KEY_"), m_editKey);
            params.insert(m_table.params);
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table.table, sets.join(QStringLiteral(", ")), whereKey());
        }
        m_conn.execute(sql, params);
        postExtras(m_edit);
        work.commit();
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    reload(m_edit.value(m_table.keyColumn));
    return true;
}

QString RecordLogic::whereKey() const
{
    QString where = m_table.keyColumn + QStringLiteral(" = :OLD_KEY_");
    if (!m_table.condition.isEmpty())
        where += QStringLiteral(" AND (") + m_table.condition + QLatin1Char(')');
    return where;
}

QVariantMap RecordLogic::keyParams(const QVariant &key) const
{
    QVariantMap p = m_table.params;
    p.insert(QStringLiteral("OLD_KEY_"), key);
    return p;
}

bool RecordLogic::save()
{
    const bool card = m_table.variant == RecordVariant::Card;
    if (card) {
        m_conn.commit();
    } else if (!isEditing()) {
        return true;
    }
    const QString refused = check(currentRow());
    if (!refused.isEmpty()) {
        m_prompt.message(refused);
        return false;
    }
    if (!isEditing()) {
        if (m_current < 0)
            return false;
        // The card variant posts the row again even when nothing changed.
        m_edit = m_rows[m_current];
        m_editKey = m_edit.value(m_table.keyColumn);
        m_state = State::Edit;
    }
    if (!post())
        return false;
    if (!m_table.savedMessage.isEmpty())
        m_prompt.information(m_table.savedMessage);
    return true;
}

bool RecordLogic::deleteRecord()
{
    const bool card = m_table.variant == RecordVariant::Card;
    if (card)
        m_conn.commit();
    if (m_current < 0 && m_state != State::Insert)
        return false;
    if (!m_prompt.confirm(deleteQuestion()))
        return false;
    if (m_state == State::Insert) {
        discard();
        return true;
    }
    const QVariant key = m_state == State::Edit ? m_editKey : m_rows[m_current].value(m_table.keyColumn);
    const int at = m_current;
    try {
        db::UnitOfWork work(m_conn);
        m_conn.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table.table, whereKey()), keyParams(key));
        work.commit();
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    reload(QVariant());
    if (!m_rows.isEmpty())
        m_current = std::clamp(at, 0, rowCount() - 1);
    return true;
}

void RecordLogic::discard()
{
    m_state = State::Browse;
    m_edit.clear();
    m_editKey = QVariant();
    if (m_current >= rowCount())
        m_current = rowCount() - 1;
}

}  // namespace shell
