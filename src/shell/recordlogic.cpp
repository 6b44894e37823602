/*
 * Browses, inserts, edits and deletes the rows of one table for a screen. Each reload fills either
 * a chunked query or a key list, and stored() turns an index from either into a row. Moving,
 * saving and starting a new row go through post() or leaveRow(), which write the edit buffer
 * inside a unit of work and then reload, finding the written row again by its database key. An
 * edit or delete of a stored row first compares it with the copy taken when it was read. The
 * state, the edit buffer and the as-read copy change together, and reload() resets all three.
 */
#include "recordlogic.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/schema.h"
#include "db/query.h"
#include "db/unitofwork.h"
#include "session/prompt.h"

#include <QRegularExpression>

namespace shell {

namespace {

// Chunks kept in memory at most; scrolling further drops the ones read before.
constexpr int MaxChunks = 16;
// Must differ from the table's column names: the UPDATE in post() binds this parameter and the
// column values from one map.
const QString DbKeyParam = QStringLiteral("DBKEY_");

// Table and column names are concatenated into the SQL text, so they must pass here first. "SIRA"
// passes; "sira", "1A" and an empty name do not.
bool isIdentifier(const QString &name)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Z_][A-Z0-9_$]*$"));
    return ident.match(name).hasMatch();
}

// Some tables have a column named after a reserved word (BANKA."NOT").
QString quotedColumn(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Two nulls count as equal whatever types they carry, and null differs from every real value, 0
// included. Both the choice of columns to write and the conflict check rest on this.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

}  // namespace

QString deleteQuestion() { return QStringLiteral("Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?"); }

QString noRowToSaveMessage() { return QStringLiteral("Kaydedilecek bir kayıt yok; önce yeni bir kayıt açınız."); }

QString changedElsewhereMessage()
{
    return QStringLiteral("Bu kayıt, siz okuduktan sonra başka bir kullanıcı tarafından değiştirilmiş.\n"
                          "Kaydın son hali yeniden okundu; değişikliğinizi kontrol edip tekrar yapınız.");
}

QString deletedElsewhereMessage()
{
    return QStringLiteral("Bu kayıt, siz okuduktan sonra başka bir kullanıcı tarafından silinmiş.\nKayıtlar yeniden okundu.");
}

// The checks read m_table, as the argument has been moved from. An empty key column is allowed and
// means rows without an id; every other bad name throws before any SQL is built.
RecordLogic::RecordLogic(db::Connection &conn, session::Prompt &prompt, RecordTable table)
    : m_conn(conn), m_prompt(prompt), m_table(std::move(table))
{
    // Without a scope given by the screen, new ids are counted over the whole table.
    if (m_table.idScope.table.isEmpty() && !m_table.keyColumn.isEmpty())
        m_table.idScope = db::IdScope::allRows(m_table.table, m_table.keyColumn);
    if (!isIdentifier(m_table.table) || (!m_table.keyColumn.isEmpty() && !isIdentifier(m_table.keyColumn)))
        throw db::DbError(QStringLiteral("Geçersiz tablo veya alan adı: %1.%2").arg(m_table.table, m_table.keyColumn));
    for (const QString &c : std::as_const(m_table.keyColumns))
        if (!isIdentifier(c))
            throw db::DbError(QStringLiteral("Geçersiz alan adı: %1.%2").arg(m_table.table, c));
    // The limit in stored() is a multiple of this size; with 0 the cache would be emptied before
    // each row it takes in.
    m_table.chunkSize = std::max(m_table.chunkSize, 1);
}

// Call before open(). All names are checked before anything is stored, so a throw leaves the old
// selection in place. Clearing m_columns makes the next readColumns() ask again.
void RecordLogic::limitColumns(const QStringList &columns)
{
    for (const QString &c : columns)
        if (!isIdentifier(c))
            throw db::DbError(QStringLiteral("Geçersiz alan adı: %1.%2").arg(m_table.table, c));
    m_selected = columns;
    m_columns.clear();
}

// The database key comes first, so readers of this list take position 0 as the key and start the
// columns at 1. The star is qualified by the table because another item stands beside it.
QString RecordLogic::selectList() const
{
    QStringList select;
    for (const QString &c : std::as_const(m_selected))
        select << m_table.table + QLatin1Char('.') + quotedColumn(c);
    return m_table.table + QStringLiteral(".RDB$DB_KEY AS DB_KEY_, ") +
           (select.isEmpty() ? m_table.table + QStringLiteral(".*") : select.join(QStringLiteral(", ")));
}

QString RecordLogic::fromWhere() const
{
    QString sql = QStringLiteral(" FROM ") + m_table.table;
    if (!m_table.condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_table.condition;
    return sql;
}

// For a table BANKA ordered by CARIKODU this gives " ORDER BY CARIKODU, BANKA.RDB$DB_KEY"; with
// neither an order nor a key column, the database key alone decides.
QString RecordLogic::orderClause() const
{
    // The database key last: rows that tie (duplicate ids) keep one order from chunk to chunk.
    QString order = m_table.orderBy.isEmpty() ? m_table.keyColumn : m_table.orderBy;
    if (!order.isEmpty())
        order += QStringLiteral(", ");
    return QStringLiteral(" ORDER BY ") + order + m_table.table + QStringLiteral(".RDB$DB_KEY");
}

// FIRST 0 asks for the column names without any row. The loop starts at 1 to leave out the
// database key, and a filled list is kept until limitColumns() clears it.
void RecordLogic::readColumns()
{
    if (!m_columns.isEmpty())
        return;
    db::Query q(m_conn, QStringLiteral("SELECT FIRST 0 ") + selectList() + QStringLiteral(" FROM ") + m_table.table);
    for (int i = 1; i < q.columnCount(); ++i)
        m_columns << q.columnName(i);
}

// reload() already stands on the first row, which is where the card variant stays. The plain
// variant goes on to the last row, or starts a new one in an empty table.
void RecordLogic::open(bool showRule)
{
    readColumns();
    reload({});
    if (!showRule)
        return;
    if (m_table.variant == RecordVariant::Plain) {
        if (m_count == 0)
            newRecord();
        else
            setCurrent(m_count - 1);
    }
}

// Reads the rows again, drops any edit, and stands on the row with the given database key, or on
// the first row when the key is empty or not found. Callers that still need the edit state or the
// position must copy them beforehand.
void RecordLogic::reload(const QByteArray &keepDbKey)
{
    readColumns();
    m_query.reset();
    m_whole.clear();
    m_keys.clear();
    m_count = 0;
    try {
        // Keys reading fetches the key columns of every matching row now and leaves whole rows to
        // stored(); the other reading only opens the chunked query and takes its row count.
        if (m_table.load == RecordLoad::Keys) {
            const QStringList names = keyNames();
            db::Query q(m_conn, keySelect() + fromWhere() + orderClause());
            q.bindAll(m_table.params);
            q.exec();
            while (q.next()) {
                Stored s{q.value(0).toByteArray(), {}};
                for (int i = 0; i < names.size(); ++i)
                    s.values.insert(names[i], q.value(i + 1));
                m_keys << s;
            }
            m_count = static_cast<int>(m_keys.size());
        } else {
            QString order = orderClause();
            // ChunkedQuery receives the bare order list, so the leading " ORDER BY " (10
            // characters) is cut off.
            order.remove(0, QStringLiteral(" ORDER BY ").size());
            m_query = std::make_unique<ChunkedQuery>(m_conn, QStringLiteral("SELECT ") + selectList() + fromWhere(), order,
                                                     m_table.params, m_table.chunkSize);
            m_query->open();
            m_count = m_query->rowCount();
        }
    } catch (const db::DbError &e) {
        // A letter outside the Turkish code page cannot be in any stored value: nothing matches.
        if (!e.hasCode(db::gds::Transliteration))
            throw;
        m_count = 0;
        m_keys.clear();
        m_query.reset();
    }
    m_state = State::Browse;
    m_edit.clear();
    m_asRead.clear();
    m_editDbKey.clear();
    m_modified = false;
    int at = m_count > 0 ? 0 : -1;
    if (!keepDbKey.isEmpty()) {
        bool found = false;
        // In the Chunks reading each step may fetch another chunk, so a row far down the list
        // costs the reading of those before it.
        for (int i = 0; i < m_count && !found; ++i)
            if (dbKeyAt(i) == keepDbKey) {
                at = i;
                found = true;
            }
        // A row just saved that the screen's filter does not match stays on screen, last (it
        // used to give way to the first row the filter found).
        if (!found && m_table.load == RecordLoad::Keys)
            at = appendKey(keepDbKey, at);
    }
    setCurrent(at);
    // Called after the state is back to Browse and a row is current. open(), deleteRecord() and
    // refused() may still choose another row afterwards, so an override cannot take the current
    // index as final.
    rowsReread();
}

// The order here fixes the positions in keySelect(): name i is read from result column i + 1. With
// the id SIRA and key columns SIRA and CARIKODU, the list is SIRA, CARIKODU, so a repeated name
// does not shift the positions.
QStringList RecordLogic::keyNames() const
{
    QStringList names;
    if (!m_table.keyColumn.isEmpty())
        names << m_table.keyColumn;
    for (const QString &c : std::as_const(m_table.keyColumns))
        if (!names.contains(c))
            names << c;
    return names;
}

QString RecordLogic::keySelect() const
{
    QStringList cols{m_table.table + QStringLiteral(".RDB$DB_KEY")};
    for (const QString &c : keyNames())
        cols << m_table.table + QLatin1Char('.') + quotedColumn(c);
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", "));
}

// Looks the row up by database key alone, leaving out the screen's condition. With 12 keys listed,
// a found row gets index 12 and the count becomes 13; if the row is gone, the caller's fallback
// index comes back.
int RecordLogic::appendKey(const QByteArray &dbKey, int otherwise)
{
    const QStringList names = keyNames();
    db::Query q(m_conn, keySelect() + QStringLiteral(" FROM ") + m_table.table +
                            QStringLiteral(" WHERE ") + m_table.table + QStringLiteral(".RDB$DB_KEY = :") + DbKeyParam);
    q.bind(DbKeyParam, dbKey);
    q.exec();
    if (!q.next())
        return otherwise;
    Stored s{q.value(0).toByteArray(), {}};
    for (int i = 0; i < names.size(); ++i)
        s.values.insert(names[i], q.value(i + 1));
    m_keys << s;
    m_count = static_cast<int>(m_keys.size());
    return m_count - 1;
}

// The Keys reading answers from memory, so a search by database key does not read whole rows.
QByteArray RecordLogic::dbKeyAt(int index) const
{
    if (m_table.load == RecordLoad::Keys)
        return index >= 0 && index < m_keys.size() ? m_keys[index].dbKey : QByteArray();
    const std::optional<Stored> s = stored(index);
    return s ? s->dbKey : QByteArray();
}

// Gives no value for an index out of range or a failed read, which callers show as an empty row.
// In the Keys reading a row that has vanished since gives its database key with no values.
std::optional<RecordLogic::Stored> RecordLogic::stored(int index) const
{
    if (index < 0 || index >= m_count)
        return std::nullopt;
    if (m_table.load == RecordLoad::Keys) {
        auto it = m_whole.find(index);
        if (it == m_whole.end()) {
            // The whole cache goes at once rather than row by row: with the default chunk size of
            // 200 that happens on reading a further row when 3,200 are held.
            if (m_whole.size() >= MaxChunks * m_table.chunkSize)
                m_whole.clear();
            Stored s{m_keys[index].dbKey, {}};
            try {
                db::Query q(m_conn, QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") + m_table.table +
                                        QStringLiteral(" WHERE ") + m_table.table + QStringLiteral(".RDB$DB_KEY = :") + DbKeyParam);
                q.bind(DbKeyParam, s.dbKey);
                q.exec();
                if (q.next())
                    for (int i = 1; i < q.columnCount(); ++i)
                        s.values.insert(q.columnName(i), q.value(i));
            } catch (const db::DbError &) {
                // A grid asks while it paints: a failed read shows an empty row; the next command reports it.
                return std::nullopt;
            }
            it = m_whole.insert(index, s);
        }
        return it.value();
    }
    if (!m_query)
        return std::nullopt;
    const QVariantList values = m_query->rowValues(index);
    if (values.isEmpty())
        return std::nullopt;
    Stored s{values[0].toByteArray(), {}};
    const QStringList &names = m_query->columns();
    // Names and values share positions, with the database key at 0.
    for (int i = 1; i < values.size() && i < names.size(); ++i)
        s.values.insert(names[i], values[i]);
    return s;
}

int RecordLogic::loadedRows() const
{
    if (m_table.load == RecordLoad::Keys)
        return static_cast<int>(m_whole.size());
    return m_query ? m_query->loadedRows() : 0;
}

// The current row comes from its own copy, without a read and without the edits in progress.
QVariantMap RecordLogic::row(int index) const
{
    if (index == m_current && index >= 0)
        return m_currentRow.values;
    const std::optional<Stored> s = stored(index);
    return s ? s->values : QVariantMap();
}

// The row is copied, so it stays available when the caches are emptied. Index -1 leaves an empty
// row with an empty database key.
void RecordLogic::setCurrent(int index)
{
    m_current = index;
    m_currentRow = stored(index).value_or(Stored{});
}

QVariant RecordLogic::value(const QString &column) const
{
    if (isEditing())
        return m_edit.value(column);
    return m_currentRow.values.value(column);
}

QVariantMap RecordLogic::currentRow() const
{
    if (isEditing())
        return m_edit;
    return m_current >= 0 ? m_currentRow.values : QVariantMap();
}

void RecordLogic::setValue(const QString &column, const QVariant &value)
{
    // The first change takes two copies of the row: one to edit, and one that stays as read for
    // post() to compare with. Without a current row the value is ignored; a new row is already in
    // Insert and skips this.
    if (m_state == State::Browse) {
        if (m_current < 0)
            return;
        m_edit = m_currentRow.values;
        m_asRead = m_currentRow.values;
        m_editDbKey = m_currentRow.dbKey;
        m_state = State::Edit;
    }
    m_edit.insert(column, normalise(column, value));
    m_modified = true;
}

// Gate for every command that leaves the row: true means nothing is left to store. check() runs
// here only when the table asks for it, whereas save() runs it each time.
bool RecordLogic::leaveRow()
{
    // As a data-bound grid does: a new row the user has not touched is dropped, not stored.
    if (isUntouchedNew()) {
        discard();
        return true;
    }
    if (!isEditing())
        return true;
    if (m_table.checkOnMove) {
        const QString refused = check(currentRow());
        if (!refused.isEmpty()) {
            m_prompt.message(refused);
            return false;
        }
    }
    return post();
}

// The index is clamped, so previous() on the first row and next() on the last stay put and still
// return true, as does any move in an empty list.
bool RecordLogic::moveTo(int index)
{
    if (!leaveRow())
        return false;
    if (m_count == 0)
        return true;
    const int target = std::clamp(index, 0, m_count - 1);
    // An empty database key means the current row could not be read, so it is read again even when
    // the index stays the same.
    if (target != m_current || m_currentRow.dbKey.isEmpty())
        setCurrent(target);
    return true;
}

bool RecordLogic::first() { return moveTo(0); }
bool RecordLogic::previous() { return moveTo(m_current - 1); }
bool RecordLogic::next() { return moveTo(m_current + 1); }
bool RecordLogic::last() { return moveTo(m_count - 1); }

bool RecordLogic::moveToValue(const QString &column, const QVariant &value) { return moveToValues({{column, value}}); }

// The first match in row order wins, and an empty map matches the first row. In the Chunks reading
// the search pulls rows in as it goes.
bool RecordLogic::moveToValues(const QVariantMap &values)
{
    if (!leaveRow())
        return false;
    auto matches = [](const QVariant &v, const QVariant &wanted) {
        // A wanted number is compared as a number, so 5 finds a stored 5.0 or the text "5" but not
        // a null. Wanted texts and nulls go through sameValue().
        const bool numeric = wanted.typeId() != QMetaType::QString && wanted.canConvert<double>() && !wanted.isNull();
        return numeric ? (!v.isNull() && v.toDouble() == wanted.toDouble()) : sameValue(v, wanted);
    };
    for (int i = 0; i < m_count; ++i) {
        const QVariantMap r = m_table.load == RecordLoad::Keys ? m_keys[i].values : row(i);
        bool all = true;
        for (auto it = values.cbegin(); all && it != values.cend(); ++it)
            all = matches(r.value(it.key()), it.value());
        if (all) {
            setCurrent(i);
            return true;
        }
    }
    return false;
}

// The current index stays on the row shown before, so discard() can fall back to it. Nothing is
// written until post().
void RecordLogic::newRecord()
{
    if (!leaveRow())
        return;
    readColumns();
    if (m_table.variant == RecordVariant::Card)
        m_conn.commit();
    // The id shown now is the table's MAX + 1; the row gets its final id under the table's lock
    // when it is saved, so two workstations starting a row at once still store different ids.
    QVariantMap row;
    for (const QString &c : std::as_const(m_columns))
        row.insert(c, QVariant());
    // Defaults come before the id, because idScopeFor() is given the row and an override may
    // choose the scope from its values.
    applyDefaults(row);
    if (!m_table.keyColumn.isEmpty())
        row.insert(m_table.keyColumn, m_conn.ids().peek(idScopeFor(row)));
    if (m_table.variant == RecordVariant::Card)
        m_conn.commit();
    m_edit = row;
    m_asRead.clear();
    m_editDbKey.clear();
    m_state = State::Insert;
    m_modified = false;
}

// Must run inside a unit of work. It compares all the columns the screen reads, not just the
// edited ones, so a change elsewhere in a column the user left alone also counts as a conflict.
RecordLogic::Conflict RecordLogic::verify(const QByteArray &dbKey, const QVariantMap &asRead)
{
    // Locks the row for this unit of work, so nobody changes it between the check and the write.
    db::Query q(m_conn, QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") + m_table.table + QStringLiteral(" WHERE ") +
                            m_table.table + QStringLiteral(".RDB$DB_KEY = :") + DbKeyParam + QStringLiteral(" WITH LOCK"));
    q.bind(DbKeyParam, dbKey);
    q.exec();
    // An empty key, left by a row that could not be read, is reported as deleted.
    if (dbKey.isEmpty() || !q.next())
        return Conflict::Deleted;
    for (int i = 1; i < q.columnCount(); ++i)
        if (!sameValue(q.value(i), asRead.value(q.columnName(i))))
            return Conflict::Changed;
    return Conflict::None;
}

// The key and position are copied first because reload() clears them. A changed row is found again
// by key; for a deleted one the position is kept: the last of 10 rows was at 9, and with 9 left
// the cursor goes to 8.
void RecordLogic::refused(Conflict c)
{
    const QByteArray key = m_state == State::Edit ? m_editDbKey : m_currentRow.dbKey;
    const int at = m_current;
    m_prompt.warning(c == Conflict::Deleted ? deletedElsewhereMessage() : changedElsewhereMessage());
    reload(c == Conflict::Changed ? key : QByteArray());
    if (c == Conflict::Deleted && m_count > 0)
        setCurrent(std::clamp(at, 0, m_count - 1));
}

// Writes the edit buffer and reloads. A database error keeps the buffer and state so the user can
// correct and retry; a conflict goes through refused(), whose reload drops the edit.
bool RecordLogic::post()
{
    const bool inserting = m_state == State::Insert;
    QStringList columns;
    for (auto it = m_edit.cbegin(); it != m_edit.cend(); ++it) {
        // The buffer may hold names that are not columns of the screen, put there by
        // applyDefaults() or setValue(); they are not written, but postExtras() still sees them.
        if (!isIdentifier(it.key()) || !m_columns.contains(it.key()))
            continue;
        // A new row leaves its empty columns out; an edit writes only what changed, so another
        // workstation's values are never written back over with the ones read before.
        if (inserting ? !it.value().isNull() : !sameValue(it.value(), m_asRead.value(it.key())))
            columns << it.key();
    }
    QByteArray written;
    Conflict conflict = Conflict::None;
    try {
        db::UnitOfWork work(m_conn);
        QVariantMap params;
        if (inserting) {
            if (!m_table.keyColumn.isEmpty()) {
                // Replaces the id that newRecord() only peeked at. The buffer takes it too, so
                // postExtras() gets the row with its final id.
                m_edit.insert(m_table.keyColumn, m_conn.ids().next(idScopeFor(m_edit)));
                if (!columns.contains(m_table.keyColumn))
                    columns << m_table.keyColumn;
            }
            QStringList names;
            QStringList quoted;
            for (const QString &c : std::as_const(columns)) {
                quoted << quotedColumn(c);
                names << QLatin1Char(':') + c;
                params.insert(c, m_edit.value(c));
            }
            // No columns remain when the table has no key column and every value is null; an empty
            // column list is not valid SQL, hence the other form.
            const QString sql = columns.isEmpty()
                                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING RDB$DB_KEY").arg(m_table.table)
                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING RDB$DB_KEY")
                                          .arg(m_table.table, quoted.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
            db::Query q(m_conn, sql);
            q.bindAll(params);
            q.exec();
            if (q.next())
                written = q.value(0).toByteArray();
        } else {
            conflict = verify(m_editDbKey, m_asRead);
            // With nothing changed the UPDATE is left out, but the check before it and
            // postExtras() after it still run.
            if (conflict == Conflict::None && !columns.isEmpty()) {
                QStringList sets;
                for (const QString &c : std::as_const(columns)) {
                    sets << quotedColumn(c) + QStringLiteral(" = :") + c;
                    params.insert(c, m_edit.value(c));
                }
                params.insert(DbKeyParam, m_editDbKey);
                m_conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE RDB$DB_KEY = :%3")
                                   .arg(m_table.table, sets.join(QStringLiteral(", ")), DbKeyParam),
                               params);
            }
            written = m_editDbKey;
        }
        // On a conflict the unit of work ends without a commit.
        if (conflict == Conflict::None) {
            postExtras(m_edit);
            work.commit();
        }
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    // Reported only here, after the unit of work has gone out of scope, so the message does not
    // wait for the user inside it.
    if (conflict != Conflict::None) {
        refused(conflict);
        return false;
    }
    reload(written);
    return true;
}

int RecordLogic::textLength(const QString &column) const
{
    // The optional tells "not asked yet" from "no lengths found". A failed query is remembered as
    // an empty table too, so it is not repeated; 0 means no known length.
    if (!m_textLengths) {
        QHash<QString, int> lengths;
        try {
            for (const db::ColumnInfo &c : db::schema::columns(m_conn, m_table.table))
                if (c.type == QLatin1String("VARCHAR") || c.type == QLatin1String("CHAR"))
                    lengths.insert(c.name, c.length);
        } catch (const db::DbError &) {
            // No lengths known: the database still refuses a text too long, with a message.
        }
        m_textLengths = std::move(lengths);
    }
    return m_textLengths->value(column, 0);
}

// Only database errors are turned into a message; other exceptions pass through.
bool runShowingErrors(session::Prompt &prompt, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const db::DbError &e) {
        prompt.error(e.message());
        return false;
    }
}

// The plain variant returns true at once when nothing is being edited. The card variant goes on to
// check and post the row on screen even then.
bool RecordLogic::save()
{
    const bool card = m_table.variant == RecordVariant::Card;
    if (card) {
        m_conn.commit();
        // An empty list shows no row: what was typed into the fields belongs to none, and the
        // screen's own check ("... boş geçilmemelidir") would name a field that was filled in.
        if (!isEditing() && m_current < 0) {
            m_prompt.message(noRowToSaveMessage());
            return false;
        }
    } else if (!isEditing()) {
        return true;
    } else if (isUntouchedNew()) {
        // "Yeni" then "Kaydet" with nothing typed stores no empty row.
        discard();
        // False although nothing was refused: no row was stored.
        return false;
    }
    const QString refusedText = check(currentRow());
    if (!refusedText.isEmpty()) {
        m_prompt.message(refusedText);
        return false;
    }
    // Only the card variant gets here without an edit. Buffer and as-read copy are made equal, so
    // post() finds no changed column, yet still checks for conflicts, runs postExtras() and lets
    // the saved message appear.
    if (!isEditing()) {
        if (m_current < 0)
            return false;
        // The card variant posts the row again even when nothing changed.
        m_edit = m_currentRow.values;
        m_asRead = m_currentRow.values;
        m_editDbKey = m_currentRow.dbKey;
        m_state = State::Edit;
    }
    if (!post())
        return false;
    if (!m_table.savedMessage.isEmpty())
        m_prompt.information(m_table.savedMessage);
    return true;
}

// A new row is merely dropped after the question, with no database delete. A stored row is
// verified, deleted and committed in one unit of work.
bool RecordLogic::deleteRecord()
{
    const bool card = m_table.variant == RecordVariant::Card;
    if (card)
        m_conn.commit();
    // In an empty list a new row can exist while the current index is -1, so Insert is let
    // through.
    if (m_current < 0 && m_state != State::Insert)
        return false;
    if (!m_prompt.confirm(deleteQuestion()))
        return false;
    if (m_state == State::Insert) {
        discard();
        return true;
    }
    const bool editing = m_state == State::Edit;
    const QByteArray key = editing ? m_editDbKey : m_currentRow.dbKey;
    // While editing, the as-read copy is used: the user's own edits would otherwise look like
    // another workstation's change.
    const QVariantMap asRead = editing ? m_asRead : m_currentRow.values;
    const int at = m_current;
    Conflict conflict = Conflict::None;
    try {
        db::UnitOfWork work(m_conn);
        conflict = verify(key, asRead);
        if (conflict == Conflict::None) {
            m_conn.execute(QStringLiteral("DELETE FROM %1 WHERE RDB$DB_KEY = :%2").arg(m_table.table, DbKeyParam), {{DbKeyParam, key}});
            deleteExtras(asRead);
            work.commit();
        }
    } catch (const db::DbError &e) {
        m_prompt.error(e.message());
        return false;
    }
    if (conflict != Conflict::None) {
        refused(conflict);
        return false;
    }
    // reload() goes to the first row, so the old position is restored: deleting index 4 of 5 rows
    // leaves 4 and stands on 3.
    reload({});
    if (m_count > 0)
        setCurrent(std::clamp(at, 0, m_count - 1));
    return true;
}

// No read is needed: the current row still holds the values as read, and value() returns to them
// once the state is Browse.
void RecordLogic::discard()
{
    m_state = State::Browse;
    m_edit.clear();
    m_asRead.clear();
    m_editDbKey.clear();
    m_modified = false;
    if (m_current >= m_count)
        setCurrent(m_count - 1);
}

// Goes through moveTo(), so an untouched new row is dropped and check() runs under checkOnMove,
// just as when the row is left.
bool RecordLogic::postPending()
{
    if (!isEditing())
        return true;
    moveTo(m_current);
    return !isEditing();
}

bool RecordLogic::selectRow(int index)
{
    if (index < 0 || index >= m_count)
        return false;
    // The id is taken before the post, which may reorder the rows: if the edited row 2 moves to
    // the end, the row wanted at 5 is now at 4. Without an id the index is used as it stands;
    // among duplicate ids the first row wins.
    const QVariant key = m_table.keyColumn.isEmpty() ? QVariant() : row(index).value(m_table.keyColumn);
    if (!postPending())
        return false;
    if (key.isNull())
        return moveTo(index);
    for (int i = 0; i < m_count; ++i)
        if (sameValue(row(i).value(m_table.keyColumn), key))
            return moveTo(i);
    return false;
}

void RecordLogic::acceptStored(const QString &column, const QVariant &value)
{
    if (m_current < 0)
        return;
    m_currentRow.values.insert(column, value);
    if (m_state == State::Edit)
        m_asRead.insert(column, value);
    // Rows already held may carry the old value, so both readings are made to fetch again.
    m_whole.clear();
    if (m_query)
        m_query->open();
}

// The edited row is posted under the old condition first, since reload() would drop it. Condition
// and parameters are replaced together because the text names the parameters.
bool RecordLogic::setCondition(const QString &condition, const QVariantMap &params)
{
    if (!leaveRow())
        return false;
    m_table.condition = condition;
    m_table.params = params;
    reload({});
    return true;
}

}  // namespace shell
